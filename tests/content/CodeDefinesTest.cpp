// Every define the client and the local server read has a value in the shipped game: either
// content/defines.json ships it, with the type its reader takes, or its reader keeps a default
// of its own and docs/content.md lists it ("Defines read with a default of the code"). The names
// come from reading the sources, so a read that no match or test walks is held to it too.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DefineReads.h"
#include "core/Json.h"
#include "core/TextForm.h"
#include "core/Value.h"
#include "engine/scene/Assets.h"

namespace {

using definereads::Kind;
using definereads::Read;

// The names the code reads through a name it holds in a variable or puts together at run time,
// where the scan sees no literal name in the reader's call: file, names, how they are read.
struct Assembled {
    // Path from the source root. It marks where a name is read in failure messages, and the last
    // fixture test checks that the file exists.
    const char* file;
    std::vector<std::string> names;
    Kind kind;
};

// Both ends are included and the number is not padded: Numbered("SPELL_BOUNCE_HIT", 1, 4,
// "_RATIO") gives SPELL_BOUNCE_HIT1_RATIO to SPELL_BOUNCE_HIT4_RATIO. The list is empty when first
// is greater than last.
std::vector<std::string> Numbered(const std::string& prefix, int first, int last,
                                  const std::string& suffix = "") {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) {
        names.push_back(prefix + std::to_string(n) + suffix);
    }
    return names;
}

// Joins each prefix with each suffix and puts nothing between them, so the underscore has to be
// part of one side: "RAM_SPEED" with "_U1", but "GOLD_POP_" with "TOWER". Nine prefixes and three
// suffixes make 27 names.
std::vector<std::string> Crossed(const std::vector<std::string>& prefixes,
                                 const std::vector<std::string>& suffixes) {
    std::vector<std::string> names;
    for (const std::string& prefix : prefixes) {
        for (const std::string& suffix : suffixes) {
            names.push_back(prefix + suffix);
        }
    }
    return names;
}

// Built once and returned by reference, so begin() and end() taken from separate calls belong to
// the same vector. A file has one row per kind of read, as the kind decides which shipped types
// the names are held to. A name listed here is treated like a literal read: it must be shipped or
// documented too.
const std::vector<Assembled>& AssembledNames() {
    static const std::vector<Assembled> table = {
        // The respawn rule of the round's quarter: 1 to 4.
        {"src/match/heroes/HeroScriptDeath.cpp", Numbered("HERO_RESPAWN_TIMER", 1, 4), Kind::Int},
        {"src/match/heroes/HeroScriptDeath.cpp", Numbered("HERO_DEATH_NB_LEVEL_LOST_", 1, 4),
         Kind::Int},
        // An item's stat bonus: its prefix and the suffix of the shop level.
        {"src/match/items/slots/Player_Items.cpp",
         Crossed({"LIGHTNING_BOLT_ATTACK", "MUMMY_ATTACK", "WARHORN_HP", "WARHORN_VISION",
                  "CLOAK_HEALTH", "RAM_HEALTH", "RAM_SPEED", "BOOTS_SPEED", "CATALYST_HEALTH"},
                 {"_N", "_U1", "_U2"}),
         Kind::Float},
        {"src/match/items/slots/Player_Items.cpp", Numbered("ITEMS_UPGRADE_COST_", 1, 2),
         Kind::Int},
        {"src/match/items/attached/ItemLightning.cpp",
         {"LIGHTNING_BOLT_MAX_FUSION_PER_UPGRADE"},
         Kind::List},
        // "GOLD_POP_" and the source of the gold.
        {"src/match/session/Resources_Manager.cpp",
         Crossed({"GOLD_POP_"}, {"TOWER", "PORTAL", "BASE_HERO_KILL", "JUNGLE_A", "JUNGLE_B",
                                 "JUNGLE_C", "TENTACLE_A"}),
         Kind::List},
        {"src/match/arena/BoostBumper.cpp", Numbered("BOOSTER_SPEED_LEVEL_", 1, 3), Kind::Float},
        {"src/match/spells/strikes/SpellBounce.cpp", Numbered("SPELL_BOUNCE_HIT", 1, 4, "_RATIO"),
         Kind::Float},
        {"src/match/spells/zones/ZoneAreaSet.cpp",
         Crossed({"SPELL_HEALING_SPOT", "SPELL_TERRITORY"}, {"_DURATION", "_SIZE", "_BASE_HEAL"}),
         Kind::Int},
        {"src/match/spells/zones/ZoneAreaSet.cpp",
         Crossed({"SPELL_HEALING_SPOT", "SPELL_TERRITORY"}, {"_SPEED_BUFF", "_RATIO_HEAL"}),
         Kind::Float},
        {"src/match/heroes/HeroScriptDisplay.cpp",
         {"HERO_SIZE_N", "HERO_SIZE_N1", "HERO_SIZE_N2", "HERO_SIZE_N3"},
         Kind::Float},
        // A camp's first round and its return, by the kind of its place.
        {"src/match/arena/Jungle.cpp",
         Crossed({"JUNGLE_BUFF_DOT_VALUES", "JUNGLE_RANGE_ATTACK_VALUES", "BUFF_REFLECTION_PORTAL"},
                 {"_FIRST_SPAWN", "_RESPAWN"}),
         Kind::Int},
        {"src/match/arena/TowerScriptFire.cpp",
         {"TOWER_ATTACK_RATIO_BY_ROLE", "PORTAL_ATTACK_RATIO_BY_ROLE"},
         Kind::Table},
        // The computer player's tuning that the match server sends a bot client.
        {"server/match/MatchZone.cpp",
         {"MMR_AI_UPGRADE_START", "MMR_QTE_ALWAYS_SUCCEED", "MMR_USE_ITEMS",
          "MMR_MIN_TIME_TO_WAIT_BETWEEN_HEROES", "MAX_MMR_AI_IS_WEAK", "NB_HERO_TO_MOVE_WHEN_WEAK",
          "MAX_MMR_AI_IS_VERY_WEAK", "NB_HERO_TO_MOVE_WHEN_VERY_WEAK", "QTE_MIN_SUCCESS_PERCENTAGE",
          "MIN_TIME_TO_WAIT_BETWEEN_HEROES", "MAX_TIME_TO_WAIT_BETWEEN_HEROES",
          "MIN_TIME_TO_WAIT_BETWEEN_HEROES_TUTORIAL", "MAX_TIME_TO_WAIT_BETWEEN_HEROES_TUTORIAL",
          "CARRY_FOCUS_HERO_WEIGHT"},
         Kind::Any},
    };
    return table;
}

// A file that cannot be opened gives an empty text and no error. For the docs this ends in an
// empty list of defaults, which the test of the listed defaults refuses.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Name -> type of every define content/defines.json ships.
std::map<std::string, std::string> ShippedTypes(const std::filesystem::path& root) {
    std::map<std::string, std::string> types;
    const core::Value defines = core::ParseJson(ReadFile(root / "content" / "defines.json"));
    for (const auto& [key, entry] : *defines.AsTable()) {
        // An entry without a text type is kept with an empty one: the define still counts as
        // shipped, and the type test compares the empty text with what its readers take.
        const core::Value& type = entry.AsTable()->Get("type");
        types[core::ToText(key)] = type.IsText() ? type.AsText() : "";
    }
    return types;
}

// Searched for as plain text, so rewording the heading in the docs means changing it here as well.
constexpr const char* kDefaultsHeading = "## Defines read with a default of the code";

// The names of the docs' table of code defaults: the first cell of each row, in backticks.
std::vector<std::string> ListedDefaults(const std::string& doc) {
    std::vector<std::string> names;
    const size_t start = doc.find(kDefaultsHeading);
    if (start == std::string::npos) {
        return names;
    }
    // The section runs to the next second-level heading, or to the end of the text when none
    // follows. A "###" heading does not end it, because the search wants a space after the second
    // "#".
    const size_t end = doc.find("\n## ", start + 1);
    std::istringstream section(doc.substr(start, end == std::string::npos ? end : end - start));
    std::string line;
    while (std::getline(section, line)) {
        // Rows with a backtick right after the first bar are taken, which leaves out a plain
        // heading row and the dashes below it. In "| `A_B` | 3 |" the name starts at index 3 and
        // the closing backtick is at 6, so three characters are cut out: A_B.
        if (line.rfind("| `", 0) == 0) {
            const size_t close = line.find('`', 3);
            names.push_back(line.substr(3, close - 3));
        }
    }
    return names;
}

// Serves the failure message only: the first accepted type stands for all of them, and a kind
// without types reads as "any".
std::string KindName(Kind kind) {
    const std::vector<std::string> types = definereads::TypesFor(kind);
    return types.empty() ? "any" : types.front();
}

// Gathers both sides of the comparison anew for each test: what the code reads, from the scan and
// the hand-kept table, and what the game provides, from the shipped defines and the docs.
class CodeDefinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::Assets::SourceDir();
        const definereads::TreeScan scan = definereads::ScanTree(root, {"src", "server"});
        reads = scan.reads;
        fragments = scan.fragments;
        // The table's names join the scanned reads, so the tests below check both alike. The added
        // note in the place tells a failure from the table apart from one with a scanned line.
        for (const Assembled& row : AssembledNames()) {
            for (const std::string& name : row.names) {
                reads.push_back({name, std::string(row.file) + " (put together)", row.kind});
            }
        }
        shipped = ShippedTypes(root);
        listed = ListedDefaults(ReadFile(root / "docs" / "content.md"));
    }

    std::filesystem::path root;
    std::vector<Read> reads;
    // Kept apart from reads because a piece such as "HERO_RESPAWN_TIMER" is only the start of a
    // name and would be reported as a define that nobody ships.
    std::vector<Read> fragments;
    std::map<std::string, std::string> shipped;
    // Stays a list and not a set, so that a name written twice in the docs can still be noticed.
    std::vector<std::string> listed;
};

// Misses are collected by name first, so a define read in five places gives one failure that names
// all five. The map also keeps the failures in alphabetical order.
TEST_F(CodeDefinesTest, EveryDefineTheCodeReadsIsShippedOrHasItsDefaultListed) {
    // The scan sees the readers of every layer (a floor against a scan that finds nothing).
    ASSERT_GT(reads.size(), 300u);
    const std::set<std::string> documented(listed.begin(), listed.end());
    std::map<std::string, std::vector<std::string>> gaps;
    for (const Read& read : reads) {
        if (shipped.count(read.name) == 0 && documented.count(read.name) == 0) {
            gaps[read.name].push_back(read.where);
        }
    }
    for (const auto& [name, where] : gaps) {
        std::string at;
        for (const std::string& w : where) {
            at += " " + w;
        }
        ADD_FAILURE() << name << " is neither in content/defines.json nor in docs/content.md's "
                      << "table of code defaults; read at" << at;
    }
}

TEST_F(CodeDefinesTest, EveryShippedDefineHasTheTypeItsReadersTake) {
    for (const Read& read : reads) {
        const auto found = shipped.find(read.name);
        const std::vector<std::string> types = definereads::TypesFor(read.kind);
        // A name that is not shipped has no type to compare and is the previous test's concern; a
        // kind with no types accepts whatever is shipped.
        if (found == shipped.end() || types.empty()) {
            continue;
        }
        EXPECT_NE(std::find(types.begin(), types.end(), found->second), types.end())
            << read.name << " is shipped as \"" << found->second << "\" and read as \""
            << KindName(read.kind) << "\" at " << read.where;
    }
}

// Holds the docs to the code in the other direction: a define has its default listed or is
// shipped, never both, and a row whose last reader is gone must go too.
TEST_F(CodeDefinesTest, EveryListedDefaultIsReadByTheCodeAndNotShipped) {
    // Without this stop an empty list would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(listed.empty()) << "docs/content.md has no \"" << kDefaultsHeading << "\" table";
    std::set<std::string> read;
    for (const Read& r : reads) {
        read.insert(r.name);
    }
    std::set<std::string> seen;
    for (const std::string& name : listed) {
        EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
        EXPECT_EQ(read.count(name), 1u) << name << " is listed but no code reads it";
        EXPECT_EQ(shipped.count(name), 0u)
            << name << " is listed as a code default but content/defines.json ships it";
    }
}

// Guards the hand-kept table against new code: when a name is built from a literal piece, some
// listed name has to begin with that piece. "HERO_RESPAWN_TIMER" is covered by
// HERO_RESPAWN_TIMER1. Only the beginning is compared, and with the names of every row, so neither
// the endings nor the row's file are confirmed here.
TEST_F(CodeDefinesTest, EveryNamePutTogetherAtRunTimeIsInTheTableBesideTheScan) {
    for (const Read& piece : fragments) {
        const bool known =
            std::any_of(AssembledNames().begin(), AssembledNames().end(), [&](const Assembled& a) {
                return std::any_of(a.names.begin(), a.names.end(), [&](const std::string& name) {
                    return name.rfind(piece.name, 0) == 0;
                });
            });
        EXPECT_TRUE(known) << piece.where << " puts a define name together from \"" << piece.name
                           << "\": list the names it makes in AssembledNames()";
    }
    // A row would otherwise outlive a moved or renamed source and point the reader of a failure to
    // a file that is gone.
    for (const Assembled& row : AssembledNames()) {
        EXPECT_TRUE(std::filesystem::exists(root / row.file)) << row.file;
    }
}

// The scanner itself, on small texts.
struct ScanCase {
    const char* label;
    const char* text;
    // Must be written in sorted order, by name and then kind, because the found reads are sorted
    // before they are compared.
    std::vector<std::pair<std::string, Kind>> reads;
    // Must be in the order the scanner returns them; these are compared unsorted.
    std::vector<std::string> fragments;
};

// The cases pair what must be found with look-alikes that must not be: names in comments, getters
// of other classes, and pieces in a text that reads no define. A new form of reader call belongs
// here together with its look-alike.
TEST(DefineReadsTest, FindsTheLiteralNamesOfReaderCallsAndThePiecesOfBuiltOnes) {
    const ScanCase cases[] = {
        {"a getter", "int a = GDDefines::GetInt(\"A_B\");", {{"A_B", Kind::Int}}, {}},
        {"a call over lines",
         "float f = MatchDefines::Float(\n    \"LONG_NAME\",\n    1.0f);",
         {{"LONG_NAME", Kind::Float}},
         {}},
        {"two names in one call",
         "float v = BuffValue(\"A_MIN\", \"A_MAX\");",
         {{"A_MAX", Kind::Float}, {"A_MIN", Kind::Float}},
         {}},
        {"a choice between two",
         "auto s = StepsOf(soft ? \"SOFT_STEPS\" : \"HARD_STEPS\");",
         {{"HARD_STEPS", Kind::List}, {"SOFT_STEPS", Kind::List}},
         {}},
        {"a presence test through the table",
         "GDDefine d; if (GDDefines::instance().GetDefine(\"A_B\", d)) {}",
         {{"A_B", Kind::Any}},
         {}},
        {"a helper with any qualifier",
         "int n = heroctx::DefineInt(\"A_B\", 0) + Jungle::DefineInt(\"C_D\");",
         {{"A_B", Kind::Int}, {"C_D", Kind::Int}},
         {}},
        {"the server's define table",
         "if (defines.Find(\"FARM_X\")) {}",
         {{"FARM_X", Kind::Any}},
         {}},
        {"comments are no reads",
         "// GDDefines::GetInt(\"IN_LINE\")\n/* HeroDefines::Int(\"IN_BLOCK\", 1) */\n"
         "int a = GDDefines::GetInt(\"REAL_ONE\"); // MatchDefines::Has(\"AFTER\")",
         {{"REAL_ONE", Kind::Int}},
         {}},
        {"a // inside a string is no comment",
         "auto u = GDDefines::GetString(\"URL_X\"); const char* w = \"http://x\";\n"
         "int b = GDDefines::GetInt(\"B_C\");",
         {{"B_C", Kind::Int}, {"URL_X", Kind::Text}},
         {}},
        {"other classes' getters and texts are no reads",
         "Prefs::GetInt(\"NOT_A_DEFINE\", 0); TextManager::Tr(\"MENU_TITLE\");\n"
         "object->CompareTag(\"HERO_ARROW\");",
         {},
         {}},
        {"a name held in a variable is for the table", "GDDefines::GetInt(key);", {}, {}},
        {"a name put together is a piece",
         "int r = HeroDefines::Int(\"HERO_RESPAWN_TIMER\" + std::to_string(n), 1);",
         {},
         {"HERO_RESPAWN_TIMER"}},
        {"a piece put together before the call",
         "const std::string key = \"BOOSTER_SPEED_LEVEL_\" + std::to_string(l);\n"
         "float s = MatchDefines::Float(key.c_str(), 0.0f);",
         {},
         {"BOOSTER_SPEED_LEVEL_"}},
        {"a suffix after a piece is neither",
         "float r = GDDefines::GetFloat(\"SPELL_BOUNCE_HIT\" + std::to_string(n) + \"_RATIO\");",
         {},
         {"SPELL_BOUNCE_HIT"}},
        {"no pieces where no define is read", "LogEvent(\"TOWER_DESTROYED_\" + side);", {}, {}},
        {"short picture prefixes are no pieces",
         "SetImage(\"B_\" + name); int a = GDDefines::GetInt(\"A_B\");",
         {{"A_B", Kind::Int}},
         {}},
    };
    for (const ScanCase& c : cases) {
        std::vector<std::pair<std::string, Kind>> found;
        for (const Read& read : definereads::Scan(c.text, "f.cpp")) {
            found.emplace_back(read.name, read.kind);
        }
        // Makes the order of the scan irrelevant: the choice between two names has SOFT_STEPS
        // first in its text, yet is expected with HARD_STEPS first.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.reads) << c.label;
        std::vector<std::string> pieces;
        for (const Read& piece : definereads::Fragments(c.text, "f.cpp")) {
            pieces.push_back(piece.name);
        }
        EXPECT_EQ(pieces, c.fragments) << c.label;
    }
}

TEST(DefineReadsTest, GivesTheLineOfEachRead) {
    const std::vector<Read> reads =
        definereads::Scan("// a\n\nint a = GDDefines::GetInt(\n\"A_B\");\n", "x/f.cpp");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].where, "x/f.cpp:4");
}

}  // namespace
