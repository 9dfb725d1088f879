// arena-inspect replay census: what it counts in replay containers, how it judges a list of
// expected kinds, and that the checked-in list names exactly what the shipped game can produce.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CensusCommand.h"
#include "core/Json.h"
#include "engine/scene/Assets.h"
#include "match/api/MatchEntry.h"
#include "match/items/GamePlayEntity_Classes.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/Player_Items.h"
#include "match/sync/record/MoveMessage.h"
#include "match/sync/record/ReplayContainer.h"

namespace censustest {

using F = MoveRecordFormat;
using Kind = F::CollisionType;

F::CollisionInfo Record(Kind kind, int32_t src) {
    F::CollisionInfo r;
    r.type = kind;
    r.idSrc = src;
    return r;
}

platform::SocketObject Move(std::vector<F::CollisionInfo> collisions,
                            std::vector<std::vector<MoveMessage::SampleEntry>> samples = {
                                {{0, 0.0f, 0.0f}}, {{0, 10.0f, 0.0f}}}) {
    MoveMessage m;
    m.samples = std::move(samples);
    m.collisions = std::move(collisions);
    m.gold = MoveMessage::Gold{1, 10};
    return m.ToSocketObject();
}

platform::SocketObject TurnMessage(const char* param) {
    platform::SocketObject o;
    o.PutUtfString("turn_param", param);
    if (std::string(param) == "0") {
        o.PutInt("player_turn", 2);
    }
    return o;
}

// Side 1's stream: a launch of hero #5 with a spell, a power, an item and its death; a level-up
// and a timer loot in a move of their own; a move without a launch where hero 1 jumps across
// the arena (a recall), one where it slides (a push, no recall) and one where it jumps while a
// hero dies (put back at its base by its death, no recall); then #5 launched again (a respawn).
ReplayContainer SideOneMatch() {
    MoveMessage launch;
    launch.samples = {{{0, 0.0f, 0.0f}}, {{0, 40.0f, 0.0f}}};
    launch.collisions = {Record(Kind::SELECTED_HERO, 5), Record(Kind::HERO_DEATH, 5),
                         Record(Kind::STOP_SAMPLER, -1)};
    launch.spells = {{5, 27, 0.1f, -1, nullptr}};
    launch.items = {{1, 3, 0, 0.2f, 1, nullptr}};
    launch.entities = {{1, 4, 0.3f, nullptr}};
    launch.gold = MoveMessage::Gold{1, 8};
    const std::vector<std::vector<MoveMessage::SampleEntry>> jump = {
        {{1, 0.0f, 0.0f}}, {{1, 600.0f, 300.0f}}, {}, {{1, 600.0f, 300.0f}}};
    const std::vector<std::vector<MoveMessage::SampleEntry>> slide = {
        {{1, 0.0f, 0.0f}}, {{1, 90.0f, 0.0f}}, {{1, 90.0f, 0.0f}}, {{1, 180.0f, 0.0f}}};
    ReplayContainer c;
    c.firstPlayer = 1;
    c.replayPlayer1 = {
        TurnMessage("3"),
        launch.ToSocketObject(),
        Move({Record(Kind::SINGLE_HERO_LEVEL_UP, 2), Record(Kind::TIMER_INJECTING, -1)}),
        Move({Record(Kind::STOP_SAMPLER, -1)}, jump),
        Move({Record(Kind::STOP_SAMPLER, -1)}, slide),
        Move({Record(Kind::HERO_DEATH, 2)}, jump),
        Move({Record(Kind::SELECTED_HERO, 5)}),
        TurnMessage("0"),
    };
    return c;
}

// Each test runs in a process of its own beside the others: the files carry its process id.
std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::filesystem::path WriteReplay(const std::string& name, const ReplayContainer& c) {
    const std::vector<uint8_t> bytes = c.Encode();
    return Write(name, std::string(bytes.begin(), bytes.end()));
}

struct CensusRun {
    int status = -1;
    std::string out;
    std::string err;
};

CensusRun RunCensus(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    CensusRun r;
    r.status = inspect::RunCensus(args, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(InspectCensusTest, CountsEachKindAndTheFilesItOccursIn) {
    std::ostringstream warnings;
    inspect::Census census;
    census.AddReplay(SideOneMatch(), "one", warnings);
    ReplayContainer second;
    second.replayPlayer1 = {TurnMessage("3"), Move({Record(Kind::SELECTED_HERO, 3)})};
    census.AddReplay(second, "two", warnings);
    EXPECT_EQ(warnings.str(), "");
    EXPECT_EQ(census.Files(), 2);

    struct Case {
        const char* kind;
        int64_t count;
        int32_t files;
    };
    const Case cases[] = {
        {"spell:27", 1, 1},
        {"item:3", 1, 1},
        {"power:4", 1, 1},
        {"record:SELECTED_HERO", 3, 2},
        {"record:HERO_DEATH", 2, 1},
        {"record:SINGLE_HERO_LEVEL_UP", 1, 1},
        {"level-up", 1, 1},
        {"loot", 1, 1},
        {"recall", 1, 1},
        {"respawn", 1, 1},
        {"message:start-of-turn", 2, 2},
        {"message:switch-of-turn", 1, 1},
    };
    for (const Case& c : cases) {
        const auto it = census.Counts().find(c.kind);
        ASSERT_NE(it, census.Counts().end()) << c.kind;
        EXPECT_EQ(it->second.count, c.count) << c.kind;
        EXPECT_EQ(it->second.files, c.files) << c.kind;
    }
    EXPECT_EQ(census.Counts().count("message:end-of-game"), 0u);
}

TEST(InspectCensusTest, AHeroLaunchedAgainWithoutDyingIsNoRespawn) {
    ReplayContainer c;
    c.replayPlayer1 = {Move({Record(Kind::SELECTED_HERO, 5)}),
                       Move({Record(Kind::SELECTED_HERO, 5)}), Move({Record(Kind::HERO_DEATH, 6)})};
    std::ostringstream warnings;
    inspect::Census census;
    census.AddReplay(c, "one", warnings);
    EXPECT_EQ(census.Counts().count("respawn"), 0u);
}

// A record says a power or spell was played; the board's lines say what it did: a saved hero
// back, a spawn point opened, a power's effect ("power N: ..."). A resurrection record whose hero
// did not come back, an outpost cast on a camp without a spawn point, or a power record with no
// effect on the board, leaves no board line and counts no effect.
TEST(InspectCensusTest, CountsWhatTheBoardShowedFromTheMatchesLogs) {
    const std::filesystem::path replay = WriteReplay("arena-census-board.bin", SideOneMatch());
    const std::filesystem::path shown =
        Write("arena-census-board-1.log",
              "12:00:01.000 I [board] saved: hero 2 of side 1 back\n"
              "12:00:02.000 I [match] power 36 of side 1 active\n"
              "12:00:03.000 I [board] saved: hero 5 of side 2 back\n"
              "12:00:04.000 W [board] saved: a warning is no board line\n"
              "12:00:05.000 I [board] outpost: the spawn point of camp Jungle_1 opens\n"
              "12:00:06.000 I [board] power 18: hero 1 at 340 life at most\n"
              "12:00:07.000 I [board] power 18: hero 2 at 390 life at most\n");
    const std::filesystem::path none =
        Write("arena-census-board-2.log", "12:00:01.000 I [match] power 36 of side 2 active\n");
    const std::filesystem::path list =
        Write("arena-census-board-list.txt",
              "board:saved saved\nboard:outpost outpost\nboard:power:18 life\n");
    const CensusRun r = RunCensus({"--expect", list.string(), "--board", shown.string(), "--board",
                                   none.string(), replay.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::regex saved(R"(board:saved +saved +2 +1\n)");
    const std::regex outpost(R"(board:outpost +outpost +1 +1\n)");
    const std::regex life(R"(board:power:18 +life +2 +1\n)");
    EXPECT_TRUE(std::regex_search(r.out, saved)) << r.out;
    EXPECT_TRUE(std::regex_search(r.out, outpost)) << r.out;
    EXPECT_TRUE(std::regex_search(r.out, life)) << r.out;
    // A match whose board showed no saved hero leaves the kind unplayed.
    const CensusRun unplayed =
        RunCensus({"--expect", list.string(), "--board", none.string(), replay.string()});
    EXPECT_EQ(unplayed.status, 3);
    EXPECT_NE(unplayed.err.find("census: board:saved (saved) never occurred"), std::string::npos)
        << unplayed.err;
    const CensusRun missing =
        RunCensus({"--board", "/nonexistent/arena-board.log", replay.string()});
    EXPECT_EQ(missing.status, 1) << missing.err;
    for (const auto& file : {replay, shown, none, list}) {
        std::filesystem::remove(file);
    }
}

TEST(InspectCensusTest, JudgesTheListedKindsAgainstWhatOccurred) {
    const std::filesystem::path replay = WriteReplay("arena-census-test.bin", SideOneMatch());
    struct Case {
        std::string list;
        int status;
        std::string err;  // a line standard error holds; empty: nothing at all
    };
    const Case cases[] = {
        {"spell:27 minigun\nrespawn respawn\n", 0, ""},
        {"spell:27 minigun\nspell:5 poison\n", 3, "census: spell:5 (poison) never occurred\n"},
        {"spell:5 poison gap the quick-time event is never tapped\n", 0, ""},
        {"spell:5 poison out no hero of these matches has it\n", 0, ""},
        {"item:3 boot gap nothing buys items yet\n", 3,
         "census: item:3 (boot) is listed as gap but occurred (1 in 1 replays): take it off the "
         "list\n"},
        {"recall recall out the computer never recalls\n", 3,
         "census: recall (recall) is listed as out but occurred (1 in 1 replays): take it off "
         "the list\n"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path list = Write("arena-census-list.txt", c.list);
        const CensusRun r = RunCensus({"--expect", list.string(), replay.string()});
        EXPECT_EQ(r.status, c.status) << c.list << r.err;
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "") << c.list;
        } else {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << c.list << r.err;
        }
        // Every listed kind is a row of the table, with its count and files.
        EXPECT_NE(r.out.find("1 replays\n"), std::string::npos) << r.out;
    }
    const std::filesystem::path list =
        Write("arena-census-list.txt", "spell:5 poison gap the quick-time event is never tapped\n");
    const CensusRun r = RunCensus({"--expect", list.string(), replay.string()});
    EXPECT_NE(r.out.find("spell:5"), std::string::npos);
    EXPECT_NE(r.out.find("gap: the quick-time event is never tapped"), std::string::npos);
    // What occurred without being listed is shown as such.
    EXPECT_NE(r.out.find("not listed"), std::string::npos) << r.out;
    std::filesystem::remove(list);
    std::filesystem::remove(replay);
}

TEST(InspectCensusTest, RefusesBadListsFilesAndUsageWithOneLine) {
    const std::filesystem::path replay = WriteReplay("arena-census-test.bin", SideOneMatch());
    const std::filesystem::path notReplay = Write("arena-census-not-replay.bin", "not gzip");
    struct Case {
        std::string list;  // empty: no --expect
        std::vector<std::string> files;
        int status;
        std::string reason;
    };
    const Case cases[] = {
        {"spell:5\n", {replay.string()}, 1, "expectation line 1: a kind needs a name"},
        {"# a comment\n\nspell:5 poison gap\n",
         {replay.string()},
         1,
         "expectation line 3: spell:5 is listed as gap without a reason"},
        {"spell:5 poison later\n",
         {replay.string()},
         1,
         "expectation line 1: \"later\" is neither out nor gap"},
        {"spell:5 a\nspell:5 b\n",
         {replay.string()},
         1,
         "expectation line 2: spell:5 is listed twice"},
        {"", {notReplay.string()}, 1, "is not a replay container"},
        {"", {"/nonexistent/replay.bin"}, 1, "cannot open /nonexistent/replay.bin"},
        {"", {}, 2, "usage: arena-inspect replay census"},
        {"", {"--json"}, 2, "unknown option --json"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args;
        if (!c.list.empty()) {
            args = {"--expect", Write("arena-census-list.txt", c.list).string()};
        }
        args.insert(args.end(), c.files.begin(), c.files.end());
        const CensusRun r = RunCensus(args);
        EXPECT_EQ(r.status, c.status) << c.reason;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        if (c.status == 1) {
            EXPECT_EQ(r.out, "") << c.reason;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        }
    }
    std::filesystem::remove(replay);
    std::filesystem::remove(notReplay);
}

// The checked-in list of the census names every kind the shipped game can produce, and no
// other: the spells of the released heroes, the per-turn items, every power with a class (by
// its card), the four counted events, every record kind and the turn messages. A hero, an item or
// a power added without its line fails here.
TEST(InspectCensusTest, TheCheckedInListNamesEverythingTheShippedGameCanProduce) {
    RegisterMatchComponents();
    const std::filesystem::path root = engine::Assets::SourceDir();
    const auto read = [&](const std::string& file) {
        std::ifstream in(root / "content" / file);
        std::stringstream text;
        text << in.rdbuf();
        return core::ParseJson(text.str());
    };
    std::map<int64_t, std::string> spellSlugs;  // by content id
    std::map<int64_t, int64_t> spellClientIds;
    // Each document held while its rows are walked.
    const core::Value spells = read("spells.json");
    const core::Value heroes = read("heroes.json");
    const core::Value items = read("items.json");
    for (const core::Value& spell : *spells.AsList()) {
        const auto& row = *spell.AsTable();
        spellSlugs[row.Get("id").ToInt64()] = row.Get("slug").AsText();
        spellClientIds[row.Get("id").ToInt64()] = row.Get("client_id").ToInt64();
    }
    std::map<std::string, std::string> wanted;  // kind to name
    for (const core::Value& hero : *heroes.AsList()) {
        const auto& row = *hero.AsTable();
        if (row.Get("released").ToInt64() == 0) {
            continue;
        }
        for (const char* key : {"spell1_id", "spell2_id"}) {
            const int64_t id = row.Get(key).ToInt64();
            ASSERT_EQ(spellClientIds.count(id), 1u) << key << " " << id;
            wanted["spell:" + std::to_string(spellClientIds[id])] = spellSlugs[id];
        }
    }
    // The spells of the towers' octopus form, which the arena casts of itself.
    for (const auto& [id, slug] : spellSlugs) {
        if (slug.rfind("octopus_", 0) == 0) {
            wanted["spell:" + std::to_string(spellClientIds[id])] = slug;
        }
    }
    // The per-turn items by their analytics names; the powers by their cards' slugs: the card
    // catalogue holds a card of every power that has a class.
    for (int32_t id = 0; id < Player_Items::kItemCount; ++id) {
        wanted["item:" + std::to_string(id)] = Player_Items::AnalyticsName(id);
    }
    std::map<int64_t, std::string> cardSlugs;  // by power id
    for (const core::Value& item : *items.AsList()) {
        const auto& row = *item.AsTable();
        cardSlugs[row.Get("client_id").ToInt64()] = row.Get("slug").AsText();
    }
    for (size_t id = 0; id < GamePlayEntity_Classes::kSize; ++id) {
        if (GamePlayEntity_Classes::Table()[id]) {
            const auto card = cardSlugs.find(static_cast<int64_t>(id));
            ASSERT_NE(card, cardSlugs.end()) << "no card of power " << id << " in items.json";
            wanted["power:" + std::to_string(id)] = card->second;
        }
    }
    for (const char* event : {"level-up", "recall", "loot", "respawn"}) {
        wanted[event] = event;
    }
    for (const char* shown : {"saved", "outpost"}) {
        wanted[std::string("board:") + shown] = shown;
    }
    // Every power's effects on the board, by its card's slug; the resurrection's is "saved".
    for (size_t id = 0; id < GamePlayEntity_Classes::kSize; ++id) {
        if (GamePlayEntity_Classes::Table()[id] &&
            id != GamePlayEntity_Manager::ENTITY_RESURRECTION) {
            wanted["board:power:" + std::to_string(id)] = cardSlugs.at(static_cast<int64_t>(id));
        }
    }
    for (int32_t k = 0; k < F::kCollisionTypeCount; ++k) {
        wanted["record:" + std::string(F::Name(static_cast<Kind>(k)))] = std::to_string(k);
    }
    for (const char* message : {"start-of-turn", "switch-of-turn", "end-of-game"}) {
        wanted[std::string("message:") + message] = message;
    }

    std::ifstream file(root / "tests" / "fixtures" / "census" / "expected.txt");
    ASSERT_TRUE(file) << "tests/fixtures/census/expected.txt";
    const std::vector<inspect::CensusExpectation> listed = inspect::ParseCensusExpectations(file);
    std::set<std::string> seen;
    for (const inspect::CensusExpectation& e : listed) {
        seen.insert(e.kind);
        const auto it = wanted.find(e.kind);
        ASSERT_NE(it, wanted.end()) << e.kind << " is listed but the game cannot produce it";
        EXPECT_EQ(e.name, it->second) << e.kind;
    }
    for (const auto& [kind, name] : wanted) {
        EXPECT_EQ(seen.count(kind), 1u) << kind << " (" << name << ") is not listed";
    }
}

}  // namespace censustest
