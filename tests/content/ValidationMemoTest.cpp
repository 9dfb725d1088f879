#include "content/ValidationMemo.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "content/ContentError.h"
#include "content/DefineOverrides.h"
#include "core/Json.h"
#include "core/JsonCache.h"

namespace {

namespace fs = std::filesystem;
using content::ValidationMemo;

// A copy of the shipped content folder, pictures included, and a folder for the cache's entries
// (set for the test, turned off after it).
class ValidationMemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "arena-memo-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::copy(contenttest::ShippedContentDir(), root_ / "content", fs::copy_options::recursive);
        core::JsonCache::SetFolder(root_ / "cache");
    }
    void TearDown() override {
        core::JsonCache::SetFolder({});
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path dir() const { return root_ / "content"; }
    fs::path Memo() const {
        return core::JsonCache::EntryPath(root_ / "cache", "validated/content");
    }

    std::string Read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const fs::path& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    // What loading says: "" when it loads, else the content's problems.
    static std::string Load(const fs::path& dir,
                            const std::vector<content::DefineOverride>& overrides) {
        try {
            content::LoadContent(dir, overrides);
            return "";
        } catch (const content::ContentError& e) {
            return e.what();
        }
    }
    // The same with the cache off: what the content says without any memo.
    static std::string LoadUncached(const fs::path& dir,
                                    const std::vector<content::DefineOverride>& overrides) {
        const fs::path folder = core::JsonCache::Folder();
        core::JsonCache::SetFolder({});
        std::string said = Load(dir, overrides);
        core::JsonCache::SetFolder(folder);
        return said;
    }

    fs::path root_;
};

}  // namespace

// A sound verdict stands for the texts and overrides it was reached on: content changed in a
// file, an override the content's checks refuse and a picture gone are each reported as without
// the memo, and the unchanged content loads from it again.
TEST_F(ValidationMemoTest, ASoundVerdictIsTakenOnlyForTheContentItWasReachedOn) {
    ASSERT_EQ(Load(dir(), {}), "");
    ASSERT_TRUE(fs::exists(Memo()));
    const std::string memo = Read(Memo());
    ASSERT_EQ(Load(dir(), {}), "");
    EXPECT_EQ(Read(Memo()), memo);

    // A define's value that the checks refuse, written into the file.
    const std::string defines = Read(dir() / "defines.json");
    core::Value changed = core::ParseJson(defines);
    changed.AsTable()
        ->Get("PLAYER_RANK_POINTS")
        .AsTable()
        ->Set("value", core::ParseJson("[20, 10]"));
    Write(dir() / "defines.json", core::ToJson(changed));
    const std::string refused = LoadUncached(dir(), {});
    ASSERT_NE(refused.find("thresholds must rise"), std::string::npos) << refused;
    EXPECT_EQ(Load(dir(), {}), refused);
    Write(dir() / "defines.json", defines);
    EXPECT_EQ(Load(dir(), {}), "");

    // The same value as an override of the unchanged files.
    const std::vector<content::DefineOverride> overrides = {{"PLAYER_RANK_POINTS", "[20, 10]"}};
    const std::string overridden = LoadUncached(dir(), overrides);
    ASSERT_NE(overridden.find("thresholds must rise"), std::string::npos) << overridden;
    EXPECT_EQ(Load(dir(), overrides), overridden);
    EXPECT_EQ(Load(dir(), {}), "");

    // A picture is looked for at every start.
    fs::remove(dir() / "pictures" / "entity_hero" / "role" / "tank_blue.png");
    const std::string missing = Load(dir(), {});
    EXPECT_NE(missing.find("entity_hero/role/tank_blue.png"), std::string::npos) << missing;
    EXPECT_EQ(missing, LoadUncached(dir(), {}));
}

// The key changes with any text, its name, the overrides and their order; there is none for
// texts read without their hashes or without the cache's folder.
TEST_F(ValidationMemoTest, TheKeyIsEverythingTheVerdictDependsOn) {
    const auto key =
        [](std::vector<std::tuple<std::string, uint64_t, std::optional<uint64_t>>> files,
           const std::vector<content::DefineOverride>& overrides) {
            ValidationMemo::Texts texts;
            for (const auto& [name, size, hash] : files)
                texts.Add(name, size, hash);
            return ValidationMemo::Key(texts, overrides);
        };
    const auto base = key({{"a.json", 10, 1}, {"b.json", 20, 2}}, {});
    ASSERT_TRUE(base);
    EXPECT_EQ(key({{"a.json", 10, 1}, {"b.json", 20, 2}}, {}), base);
    const std::optional<uint64_t> others[] = {
        key({{"a.json", 10, 1}, {"b.json", 20, 3}}, {}),
        key({{"a.json", 11, 1}, {"b.json", 20, 2}}, {}),
        key({{"c.json", 10, 1}, {"b.json", 20, 2}}, {}),
        key({{"b.json", 20, 2}, {"a.json", 10, 1}}, {}),
        key({{"a.json", 10, 1}, {"b.json", 20, 2}}, {{"K", "1"}}),
        key({{"a.json", 10, 1}, {"b.json", 20, 2}}, {{"K", "2"}}),
        key({{"a.json", 10, 1}, {"b.json", 20, 2}}, {{"K", "1"}, {"L", "1"}}),
        key({{"a.json", 10, 1}, {"b.json", 20, 2}}, {{"L", "1"}, {"K", "1"}}),
    };
    for (size_t i = 0; i < std::size(others); ++i) {
        ASSERT_TRUE(others[i]) << i;
        EXPECT_NE(*others[i], *base) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(*others[i], *others[j]) << i << " " << j;
    }
    EXPECT_FALSE(key({{"a.json", 10, 1}, {"b.json", 20, std::nullopt}}, {}));
    core::JsonCache::SetFolder({});
    EXPECT_FALSE(key({{"a.json", 10, 1}}, {}));
}
