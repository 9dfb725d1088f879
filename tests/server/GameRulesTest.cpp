/*
 * Checks the game rules at three levels: roles and leagues set by hand on the built-in defaults,
 * small JSON documents turned into rules by FromContent, and the project's real content loaded
 * from ARENA_CONTENT_DIR. Many of the tests walk a table of cases and put the failing input into
 * the message. Bad content has to be refused with an error that names the offending part, first by
 * FromContent alone and then by the constructor of a whole server. For the latter the content
 * folder is copied, so that a file can be broken without touching the project's own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

#include <unistd.h>

#include "core/Json.h"
#include "server/LocalServer.h"
#include "server/rules/ContentSource.h"
#include "server/rules/GameRules.h"

namespace {

using server::GameRules;
using server::TeamRole;

TEST(GameRules, PromotionAndDemotionFollowThePowersWithTheFirstAmongEquals) {
    GameRules rules = GameRules::Defaults();
    rules.SetRoles({{1, "recruit", 10}, {2, "elder", 50}, {3, "veteran", 50}, {4, "leader", 100}});
    EXPECT_EQ(rules.Strongest().id, 4);
    EXPECT_EQ(rules.Weakest().id, 1);
    struct Case {
        int32_t from;
        int up;  // expected id, 0 for none
        int down;
    };
    // Roles 2 and 3 share power 50, so neither is a step up or down from the other: 3 is promoted
    // to 4, not to 2. Where both are candidates the one listed first wins, so 1 goes up to 2 and 4
    // goes down to 2. Role 9 is unknown and gets null both ways, as the ends of the ladder do on
    // their closed side.
    for (const Case& c : std::vector<Case>{{1, 2, 0}, {2, 4, 1}, {3, 4, 1}, {4, 0, 2}, {9, 0, 0}}) {
        const TeamRole* up = rules.Promotion(c.from);
        const TeamRole* down = rules.Demotion(c.from);
        EXPECT_EQ(up ? up->id : 0, c.up) << c.from;
        EXPECT_EQ(down ? down->id : 0, c.down) << c.from;
    }
    // When all powers are equal the same role, the first listed, is both the strongest and the
    // weakest.
    GameRules ties = GameRules::Defaults();
    ties.SetRoles({{5, "a", 1}, {6, "b", 1}});
    EXPECT_EQ(ties.Weakest().id, 5);
    EXPECT_EQ(ties.Strongest().id, 5);
    // An empty list would leave Strongest and Weakest without an answer, so it is refused here.
    EXPECT_THROW(ties.SetRoles({}), std::invalid_argument);
}

TEST(GameRules, LevelsFollowTheExperienceCurve) {
    const GameRules rules = GameRules::Defaults();
    struct Case {
        int32_t xp;
        int32_t level;
        int32_t previous;
        int32_t next;
    };
    // Level L starts at 50 * L * (L - 1) experience: 0, 100, 300, 600. A threshold belongs to the
    // level it opens, so 99 is still level 1 and 100 is level 2. Level 100 is the cap: it starts
    // at 50 * 100 * 99 = 495000, and the largest int32 stays there. The next threshold is still
    // given as 505000 at the cap, so the experience can lie above nextXp.
    for (const Case& c : std::vector<Case>{{0, 1, 0, 100},
                                           {99, 1, 0, 100},
                                           {100, 2, 100, 300},
                                           {299, 2, 100, 300},
                                           {300, 3, 300, 600},
                                           {2147483647, 100, 495000, 505000}}) {
        const auto info = rules.Level(c.xp);
        EXPECT_EQ(info.level, c.level) << c.xp;
        EXPECT_EQ(info.previousXp, c.previous) << c.xp;
        EXPECT_EQ(info.nextXp, c.next) << c.xp;
    }
}

// Summing is lenient where FromContent is strict. The text "2" counts as 2 and "gems" goes to the
// hard currency, while the chest, the unreadable "lots" and the entry that is no table add nothing
// and raise no error. A null value in place of the list gives zero as well.
TEST(GameRules, SumsRewardEntriesAndIgnoresOthers) {
    const core::Value entries = core::ParseJson(R"([
        {"type": "currency", "currency_name": "soft", "nb_coins": 5},
        {"type": "currency", "currency_name": "gems", "nb_coins": "2"},
        {"type": "xp", "nb_xp": 7},
        {"type": "chest", "chest_type": 1},
        {"type": "xp", "nb_xp": "lots"},
        "not a table"
    ])");
    const auto totals = GameRules::SumRewards(entries);
    EXPECT_EQ(totals.soft, 5);
    EXPECT_EQ(totals.hard, 2);
    EXPECT_EQ(totals.xp, 7);
    EXPECT_EQ(GameRules::SumRewards(core::Value()).soft, 0);
}

TEST(GameRules, ReadsTheContentPartsItApplies) {
    const core::Value content = core::ParseJson(R"({
        "heroes": [{"id": 113, "tiers": [{"tier": 1, "number_required": 0, "cost": 0},
                                          {"tier": 2, "number_required": 4, "cost": 50}]}],
        "items": [{"id": 9}],
        "defines": {"TEAM_MAX_MEMBERS_COUNT": 30, "FARM_BUSH_LOOT_TIME_ON_GROUND": 45.5,
                    "NB_ENTITY_PER_REQUEST": {"1": 3, "5": 1},
                    "REWARD_FIRST_CLAN": [{"type": "currency", "currency_name": "hard",
                                           "nb_coins": 25}, {"nb_coins": 99}],
                    "FARM_SPAWNABLES": [{"id": 4, "life": 6, "max_spawn_time": 90,
                                         "rewards": {"per_hit": [], "when_dead": []}}]},
        "team_roles": {"roles": [{"properties": {"id": "1", "slug": "chief", "power": "100"}},
                                 {"properties": {"id": "2", "slug": "member", "power": "1"}}]}
    })");
    const GameRules rules = GameRules::FromContent(*content.AsTable());
    // Fatal on failure, because the next lines dereference the entity.
    ASSERT_NE(rules.Entity(113), nullptr);
    EXPECT_TRUE(rules.Entity(113)->hero);
    // The tiers are indexed from 0, so index 1 holds tier 2 with its cost of 50.
    EXPECT_EQ(rules.Entity(113)->tiers.at(1).cost, 50);
    // Items are found through the same lookup as heroes and differ by the flag. This one has no
    // tiers in the content and is still accepted.
    EXPECT_FALSE(rules.Entity(9)->hero);
    EXPECT_EQ(rules.teamMaxMembers, 30);
    // The cards a team may be asked for: the listed rarities only.
    EXPECT_EQ(rules.social.amountByRarity, (std::map<int32_t, int32_t>{{1, 3}, {5, 1}}));
    // The second entry's 99 is neither added nor preferred.
    EXPECT_EQ(rules.firstTeamGems, 25);  // the first entry's
    // An empty reward list is valid and means no gems. The document also shows that content may
    // leave out heroes, items and roles altogether.
    EXPECT_EQ(GameRules::FromContent(
                  *core::ParseJson(R"({"defines": {"REWARD_FIRST_CLAN": []}})").AsTable())
                  .firstTeamGems,
              0);
    // The fraction is dropped, not rounded: rounding 45.5 would give 46.
    EXPECT_EQ(rules.bushLootSeconds, 45);
    ASSERT_EQ(rules.Monsters().size(), 1u);
    EXPECT_EQ(rules.Monster(4)->life, 6);
    EXPECT_EQ(rules.Strongest().slug, "chief");
    EXPECT_FALSE(rules.Bushes().empty());  // the content has none: the built-in ones stay
}

TEST(GameRules, RefusesMalformedContentNamingThePart) {
    struct Case {
        const char* json;
        const char* names;
    };
    // Each text on the right must occur in the error, so rewording a message in the loader can
    // break a case here. The values sit just past a rule: a life of 0 where 1 is the least, a tier
    // list that begins at 2, an id of 1.5 that must not be cut to 1. An empty role list is an
    // error, although an empty REWARD_FIRST_CLAN is not.
    const std::vector<Case> cases = {
        {R"({"heroes": [{"tiers": []}]})", "heroes record has no \"id\""},
        {R"({"heroes": [{"id": 1, "tiers": [{"tier": 2, "number_required": 1}]}]})",
         "not numbered"},
        {R"({"heroes": [{"id": 1.5}]})", "heroes id"},
        {R"({"defines": {"FARM_SPAWNABLES": [{"id": 1, "life": 0, "max_spawn_time": 5}]}})",
         "life below 1"},
        {R"({"defines": {"FARM_SPAWNABLES": {"id": 1}}})", "FARM_SPAWNABLES is not a list"},
        {R"({"team_roles": {"roles": []}})", "team_roles is empty"},
        {R"({"defines": {"TEAM_MAX_MEMBERS_COUNT": "many"}})", "TEAM_MAX_MEMBERS_COUNT"},
        {R"({"defines": {"REWARD_FIRST_CLAN": [{"nb_coins": -5}]}})", "negative amount"},
        {R"({"defines": {"REWARD_FIRST_CLAN": [{"type": "currency"}]}})", "nb_coins"},
        {R"({"defines": {"NB_ENTITY_PER_REQUEST": {"rare": 2}}})", "keys are rarities"},
        {R"({"defines": {"NB_ENTITY_PER_REQUEST": {"1": 0}}})", "fewer than one copy"},
        {R"({"defines": {"NB_ENTITY_PER_REQUEST": [1, 2]}})", "NB_ENTITY_PER_REQUEST"},
    };
    for (const Case& c : cases) {
        try {
            // Only the exception matters, so the result is dropped. It must be a runtime_error:
            // the invalid_argument that SetRoles throws on an empty list is a logic_error and
            // would pass this catch, so the empty team_roles case needs its own error.
            GameRules::FromContent(*core::ParseJson(c.json).AsTable());
            ADD_FAILURE() << c.json << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
}

TEST(GameRules, TheProjectsContentGivesTheRulesAndStarter) {
    const GameRules rules = server::LoadRules(ARENA_CONTENT_DIR);
    EXPECT_EQ(rules.Strongest().slug, "leader");
    // The client lists the cards one may ask for from the same define the server counts by.
    EXPECT_EQ(rules.social.amountByRarity,
              (std::map<int32_t, int32_t>{{1, 10}, {2, 5}, {3, 2}, {4, 1}}));
    ASSERT_FALSE(rules.starterCards.empty());
    // Starter cards name their entities by id only, so an edit to the heroes or items can leave a
    // card pointing at nothing. Every card must lead to an entity with at least one tier.
    for (const auto& card : rules.starterCards) {
        const auto* entity = rules.Entity(card.entityId);
        ASSERT_NE(entity, nullptr) << card.entityId;
        EXPECT_FALSE(entity->tiers.empty()) << card.entityId;
    }
}

namespace fs = std::filesystem;

// A copy of the project's content in a temporary folder, for tests that break it.
class ContentCopy {
public:
    // The process id keeps test processes that run side by side apart, but two copies in one
    // process would share the folder, so one must be gone before the next is made. Clearing first
    // removes what an earlier run with the same id may have left.
    ContentCopy()
        : dir_(fs::temp_directory_path() / ("arena-content-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::copy(ARENA_CONTENT_DIR, dir_, fs::copy_options::recursive);
    }
    ~ContentCopy() {
        // The overload with an error code does not throw. An exception leaving a destructor would
        // end the whole test program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Changes the first occurrence only. If the text is not found the assertion leaves this method
    // but not the calling test, which then goes on with an unchanged copy.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(dir_ / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The temporary stream is closed at the end of the statement, so the new text is written
        // out before a server reads the file.
        std::ofstream(dir_ / file, std::ios::trunc) << text;
    }
    std::string path() const { return dir_.string(); }

private:
    fs::path dir_;
};

TEST(GameRules, TheServerRefusesToStartOnInvalidContent) {
    {
        // An unedited copy has to start first; otherwise the failures below could come from the
        // copying and not from the edits. The block ends before the next copy is made, since both
        // use the same folder.
        ContentCopy good;
        server::ServerOptions options;
        options.contentDir = good.path();
        server::LocalServer server(options);
        const auto account = server.CreateAccount("newcomer");
        // The test reads the store directly, so it holds the database mutex. Declared last, the
        // lock is released before the server is destroyed.
        std::lock_guard lock(server.storage().database().mutex());
        EXPECT_EQ(server.storage().collection().List(account.id).size(),
                  server.rules().starterCards.size());
        EXPECT_EQ(server.storage().players().Find(account.id)->softCurrency,
                  server.rules().startSoftCurrency);
    }
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* names;
    };
    // The first edit leaves valid JSON with a value of the wrong type, and the error names the
    // part. The second breaks the syntax itself, and the error names the file.
    const std::vector<Case> cases = {
        {"team_roles.json", "\"power\": 127", "\"power\": \"strong\"", "team_roles"},
        {"defines.json", "{", "{,", "defines.json"},
    };
    for (const Case& c : cases) {
        ContentCopy broken;
        broken.Replace(c.file, c.from, c.to);
        server::ServerOptions options;
        options.contentDir = broken.path();
        try {
            server::LocalServer server(options);
            ADD_FAILURE() << c.file << ": the server started";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
    server::ServerOptions missing;
    missing.contentDir = "/nonexistent/content";
    EXPECT_ANY_THROW(server::LocalServer{missing});
}

// The shipped ladder numbers its leagues from the top: 1 is the best league, so a higher score
// gives a smaller id; the lowest league (the largest id) takes every score from 0.
TEST(GameRules, AScoreStandsInTheHighestLeagueItReachesCountedFromTheTop) {
    const GameRules rules = server::LoadRules(ARENA_CONTENT_DIR);
    const std::map<int32_t, int32_t> leagueOfScore = {
        {0, 6},    {299, 6},  {300, 5},  {699, 5},  {700, 4},  {1199, 4},
        {1200, 3}, {1799, 3}, {1800, 2}, {2499, 2}, {2500, 1}, {100000, 1},
    };
    // The scores come in pairs around each threshold: 299 is still league 6 and 300 is already 5.
    // Past the last threshold, 2500, every further score stays in league 1.
    for (const auto& [score, league] : leagueOfScore) {
        EXPECT_EQ(rules.LeagueOf(score), league) << "score " << score;
    }
    EXPECT_EQ(rules.TopLeague(), 1);
    ASSERT_NE(rules.League(6), nullptr);
    EXPECT_EQ(rules.League(6)->name, "Wood");
    EXPECT_EQ(rules.League(1)->name, "Legend");
    // Each league's end-of-season reward, as the content gives it.
    for (const auto& [id, type, value] : {std::tuple<int32_t, const char*, int32_t>{6, "soft", 100},
                                          {2, "hard", 50},
                                          {1, "chest", 4}}) {
        const core::Value& rewards = rules.League(id)->rewards;
        ASSERT_TRUE(rewards.IsTable()) << "league " << id;
        EXPECT_EQ(rewards.AsTable()->Get("type").AsText(), type) << "league " << id;
        EXPECT_EQ(rewards.AsTable()->Get("value").ToInt32(), value) << "league " << id;
    }

    // The order of the ladder's entries does not matter; without a ladder there is no league.
    GameRules shuffled = GameRules::Defaults();
    // 0 stands for no league, so it cannot serve as the id of a real one.
    EXPECT_EQ(shuffled.LeagueOf(5000), 0);
    // The second value is the score a league starts at. 50 reaches only league 3, 100 reaches
    // league 2 exactly, and 900 passes all three starts and gets league 1, although that one is
    // listed last.
    shuffled.leagues = {{2, 100, "B", {}}, {3, 0, "C", {}}, {1, 500, "A", {}}};
    EXPECT_EQ(shuffled.LeagueOf(50), 3);
    EXPECT_EQ(shuffled.LeagueOf(100), 2);
    EXPECT_EQ(shuffled.LeagueOf(900), 1);
    EXPECT_EQ(shuffled.TopLeague(), 1);
}

}  // namespace
