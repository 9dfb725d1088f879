// Every component kind the client registers is in the shipped game: a shipped scene or template
// places it (or a registered kind derived from it), or the client's code adds it by name
// (AddComponent<Kind> in src/), or tests/fixtures/components/not-shipped.txt lists it with the
// reason it is not shipped. A kind
// in none is code that no player reaches; a listed kind that is shipped again, or no longer
// registered, is a stale line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/Json.h"
#include "core/Reflect.h"
#include "core/Value.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "main/Startup.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

std::string ReadShippedFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every "type" of a "components" entry anywhere in the document.
void CollectTypes(const core::Value& value, std::set<std::string>& types) {
    if (value.IsTable()) {
        const core::Table& table = *value.AsTable();
        const core::Value& components = table.Get("components");
        if (components.IsList()) {
            for (const core::Value& entry : *components.AsList()) {
                if (entry.IsTable() && entry.AsTable()->Get("type").IsText()) {
                    types.insert(entry.AsTable()->Get("type").AsText());
                }
            }
        }
        for (const auto& [key, child] : table) {
            (void)key;
            CollectTypes(child, types);
        }
    } else if (value.IsList()) {
        for (const core::Value& child : *value.AsList()) {
            CollectTypes(child, types);
        }
    }
}

std::map<std::string, std::string> PlacedKinds() {
    std::map<std::string, std::string> placed;  // kind -> one file that places it
    const fs::path assets = engine::Assets::SourceDir() / "assets";
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : fs::recursive_directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            std::set<std::string> types;
            CollectTypes(core::ParseJson(ReadShippedFile(entry.path())), types);
            for (const std::string& type : types) {
                placed.emplace(type, fs::relative(entry.path(), assets).string());
            }
        }
    }
    return placed;
}

// The kinds the client's sources add by name: AddComponent<engine::Image>() is "Image".
std::map<std::string, std::string> AddedByCode() {
    std::map<std::string, std::string> added;  // kind -> one file that adds it
    const std::regex call(
        R"(AddComponent<\s*(?:[A-Za-z_][A-Za-z0-9_]*::)*([A-Za-z_][A-Za-z0-9_]*)\s*>)");
    const fs::path src = engine::Assets::SourceDir() / "src";
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") {
            continue;
        }
        const std::string text = ReadShippedFile(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call);
             it != std::sregex_iterator(); ++it) {
            added.emplace((*it)[1].str(), fs::relative(entry.path(), src).string());
        }
    }
    return added;
}

// tests/fixtures/components/not-shipped.txt: "Kind reason" a line, # for comments.
std::map<std::string, std::string> NotShipped() {
    std::map<std::string, std::string> listed;
    std::istringstream in(ReadShippedFile(engine::Assets::SourceDir() / "tests" / "fixtures" /
                                          "components" / "not-shipped.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const size_t space = line.find(' ');
        const std::string kind = line.substr(0, space);
        const std::string reason = space == std::string::npos ? "" : line.substr(space + 1);
        EXPECT_FALSE(reason.empty()) << kind << " is listed without its reason";
        EXPECT_TRUE(listed.emplace(kind, reason).second) << kind << " is listed twice";
    }
    return listed;
}

class ShippedComponentsTest : public testsupport::EngineFixture {};

TEST_F(ShippedComponentsTest, EveryRegisteredKindIsPlacedAddedOrListedWithItsReason) {
    RegisterClientComponents();
    const std::map<std::string, std::string> placed = PlacedKinds();
    const std::map<std::string, std::string> added = AddedByCode();
    const std::map<std::string, std::string> listed = NotShipped();
    ASSERT_FALSE(placed.empty());
    const std::vector<std::string> registered = engine::ComponentRegistry::Names();
    const std::set<std::string> known(registered.begin(), registered.end());
    // A kind whose registered subclass is shipped is shipped with it (a base of a placed kind).
    std::map<std::string, std::string> bases;  // base -> one shipped kind that derives from it
    for (const auto* shipped : {&placed, &added}) {
        for (const auto& [kind, file] : *shipped) {
            (void)file;
            const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::Find(kind);
            for (const core::ReflectClass* base = entry != nullptr && entry->reflect != nullptr
                                                      ? entry->reflect->Base()
                                                      : nullptr;
                 base != nullptr; base = base->Base()) {
                bases.emplace(base->Name(), kind);
            }
        }
    }
    // AddComponent names a kind by its C++ name; a registered name may carry its namespace.
    const auto addedName = [&added](const std::string& kind) {
        const size_t colon = kind.rfind(':');
        const std::string bare = colon == std::string::npos ? kind : kind.substr(colon + 1);
        return added.count(kind) != 0 ? kind : added.count(bare) != 0 ? bare : std::string();
    };
    for (const std::string& kind : registered) {
        const bool shipped =
            placed.count(kind) != 0 || !addedName(kind).empty() || bases.count(kind) != 0;
        if (listed.count(kind) != 0) {
            EXPECT_FALSE(shipped) << kind << " is listed as not shipped, but "
                                  << (placed.count(kind) != 0
                                          ? "assets/" + placed.at(kind) + " places it"
                                      : !addedName(kind).empty()
                                          ? "src/" + added.at(addedName(kind)) + " adds it"
                                          : bases.at(kind) + " derives from it")
                                  << ": take its line out";
        } else {
            EXPECT_TRUE(shipped) << kind
                                 << " is registered, but no shipped scene or template places it "
                                    "and no code adds it: place it where it belongs, or list it "
                                    "with its reason in tests/fixtures/components/not-shipped.txt";
        }
    }
    for (const auto& [kind, reason] : listed) {
        EXPECT_TRUE(known.count(kind) != 0) << kind << " is listed but not registered: take its "
                                            << "line out (" << reason << ")";
    }
    // What a scene places must be a registered kind, or its load fails.
    for (const auto& [kind, file] : placed) {
        EXPECT_TRUE(known.count(kind) != 0)
            << "assets/" << file << " places " << kind << ", which is not registered";
    }
}

}  // namespace
