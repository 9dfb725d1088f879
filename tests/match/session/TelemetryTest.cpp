// The match telemetry: when it reports, the counters' rules and the posted values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "data/GDDefines.h"
#include "match/arena/CoreScript.h"
#include "match/arena/Jungle.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/control/SpwanScript.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/MatchTelemetryKeys.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;

// Exercises the match telemetry on the shipped arena by putting a recorder in place of the sender:
// whatever would be posted lands in posts_, in the order sent. A test calls Init with a server id
// to switch reporting on, then a turn switch to open the round's tables. It raises counters either
// directly or through game events such as a death or a falling tower. Results are read in two
// places: the live tables of Analytics_Manager for counters, and posts_ for the reports
// themselves. The later tests compare the arena's field names with the key lists, since a counter
// is found by its name.
class TelemetryTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        LoadArena();
        // Installed after LoadArena, since the hook belongs to the manager instance reached
        // through the singleton. The command arrives as a view, so it is copied into an owned
        // string before the call returns.
        analytics().post = [this](std::string_view command, const core::Value& args) {
            posts_.push_back({std::string(command), args});
        };
    }
    Analytics_Manager& analytics() const { return *Analytics_Manager::instance; }
    // Reads the live table and not a post, so a test can check a counter without sending a report.
    int32_t Resource(const char* key) const {
        return analytics().analyticsGameResources.AsTable()->Get(key).AsInt32();
    }

    struct Post {
        std::string command;
        core::Value args;
    };
    std::vector<Post> posts_;
};

TEST_F(TelemetryTest, OnlyMatchesWithAServerIdReport) {
    // Both conditions are needed: LOCAL and REPLAY stay off even with id 5, and PVP stays off with
    // id 0. PVP and AI with id 5 report.
    const struct {
        GAME_MODE mode;
        int64_t id;
        bool on;
    } cases[] = {{GAME_MODE::LOCAL, 5, false},
                 {GAME_MODE::REPLAY, 5, false},
                 {GAME_MODE::PVP, 0, false},
                 {GAME_MODE::PVP, 5, true},
                 {GAME_MODE::AI, 5, true}};
    for (const auto& k : cases) {
        // Cleared before each case, so a true found afterwards can come only from this Init and
        // not from the case before.
        analytics().IsActivated = false;
        GameConstants::GAME_MODE_CURRENT = k.mode;
        analytics().Init(k.id, 1);
        EXPECT_EQ(analytics().IsActivated, k.on) << static_cast<int>(k.mode) << " " << k.id;
    }
}

TEST_F(TelemetryTest, TheSwitchToRoundTwoPostsTheReportOfRoundOne) {
    analytics().Init(5, 1);
    // The first switch opens round 1. No round has been played yet, so there is nothing to report
    // and posts_ stays empty.
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    EXPECT_TRUE(posts_.empty());
    analytics().SetAnalyticsGameRound(PLAYER_ID::PLAYER_1, "tower_A", 1);
    analytics().SetAnalyticsHit(0, 5, 30, 1);
    // 12.5 s is posted as 12, because halves round to the even number; the timer value below is
    // the time left when the turn ended.
    rounds().GameDuration = 12.5;
    rounds().timerTurnToSend = 9.0f;
    // The switch that gives the turn to the other side: this side played round 1 and reports.
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    rounds().roundCounter = 2;
    // Called directly with round 2, after the turn owner and the round counter were set by hand,
    // so the report depends on these fields alone and not on the rest of a real switch.
    analytics().OnSwitchTurn(2);
    ASSERT_EQ(posts_.size(), 1u);
    EXPECT_EQ(posts_[0].command, "Analytics_receive");
    const core::Table& args = *posts_[0].args.AsTable();
    EXPECT_EQ(args.Get("game_id").AsInt32(), 5);
    EXPECT_EQ(args.Get("game_analytics").AsTable()->Get("global_time").AsInt32(), 12);
    // The report names the round that has ended, 1, although the counter already stands at 2.
    EXPECT_EQ(args.Get("game_analytics").AsTable()->Get("number_round").AsInt32(), 1);
    const core::Table& round1 = *args.Get("round_player_1").AsTable();
    EXPECT_EQ(round1.Get("tower_A").AsInt32(), 1);
    EXPECT_EQ(round1.Get("id_player").AsInt32(), 1);
    // The timer is posted as time used, not time left: 30 s less the 9 s left gives 21.
    EXPECT_EQ(round1.Get("round_timer").AsFloat(), 30.0f - 9.0f);
    // The hero list holds all eight heroes, whatever they did, while the hit list holds just the
    // one hit set above.
    EXPECT_EQ(args.Get("heroes").AsList()->Count(), 8u);
    EXPECT_EQ(args.Get("heroes_hit").AsList()->Count(), 1u);
    // The new round's tables start again at 0.
    EXPECT_EQ(analytics().analyticsGameRound[1].AsTable()->Get("tower_A").AsInt32(), 0);
    // The id shows that the table now belongs to round 2, so the zero above is a fresh counter and
    // not a report that missed the tower.
    EXPECT_EQ(analytics().analyticsGameRound[1].AsTable()->Get("id_round").AsInt32(), 2);
}

TEST_F(TelemetryTest, TheMarkRuleStoresOneForAMarkAndAddsAnAmount) {
    analytics().Init(5, 1);
    analytics().OnSwitchTurn(1);
    const struct {
        // A value of 0 or below is a mark: it stores 1 whatever was held, so 7 becomes 1. A
        // positive value is an amount and adds up: 7 and 3 give 10.
        int32_t held, value, after;
    } cases[] = {{7, 0, 1}, {7, -2, 1}, {7, 3, 10}, {0, 0, 1}};
    for (const auto& k : cases) {
        // The held value is written straight into the table, past the rule under test.
        analytics().analyticsGameResources.AsTable()->Set("gold_kill", k.held);
        analytics().SetAnalyticsGameResources("gold_kill", k.value);
        EXPECT_EQ(Resource("gold_kill"), k.after) << k.held << " " << k.value;
    }
    // Counted before the unknown name is used: such a name must leave a warning and must not grow
    // the table, or the report would carry a key outside the key list.
    const size_t keys = analytics().analyticsGameResources.AsTable()->Count();
    // The expected warning is registered before the call that logs it.
    core::Log::ExpectMessage(core::LogLevel::Warning, "no telemetry counter \"gold_unknown\"");
    analytics().SetAnalyticsGameResources("gold_unknown", 0);
    EXPECT_EQ(analytics().analyticsGameResources.AsTable()->Count(), keys);
    EXPECT_EQ(keys, MatchTelemetryKeys::kResourceKeys.size());
}

TEST_F(TelemetryTest, TheMatchDurationIsPostedRoundedHalfToEven) {
    const struct {
        double seconds;
        // The first two cases tell the rule apart from rounding halves up, which would give 13 for
        // 12.5, and from cutting off, which would give 13 for 13.5.
        int32_t posted;
    } cases[] = {{12.5, 12}, {13.5, 14}, {12.49, 12}, {0.0, 0}};
    for (const auto& k : cases) {
        EXPECT_EQ(Analytics_Manager::GlobalTime(k.seconds), k.posted) << k.seconds;
    }
}

TEST_F(TelemetryTest, AGameIdBeyond32BitsIsPostedAsItsLowBitsAndLogged) {
    // The id is 2^32 + 5, so its low 32 bits are 5.
    analytics().Init(int64_t{0x100000005}, 1);
    core::LogCapture log;
    EXPECT_EQ(analytics().GameIdForPost(), 5);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "low 32 bits"));
}

TEST_F(TelemetryTest, TheEndOfAWonMatchPostsTheReportAndTheVictoryThenStops) {
    analytics().Init(5, 1);
    analytics().OnSwitchTurn(1);
    // An end in round 1 posts nothing and must also leave reporting switched on, since the same
    // call in round 3 still has to post.
    rounds().roundCounter = 1;
    analytics().sendEndGame(PLAYER_ID::PLAYER_1);
    EXPECT_TRUE(posts_.empty());  // nothing before round 2
    rounds().roundCounter = 3;
    analytics().sendEndGame(PLAYER_ID::PLAYER_1);
    // The order matters: the round's report goes first and the end message second, so the victory
    // is read from posts_[1].
    ASSERT_EQ(posts_.size(), 2u);
    EXPECT_EQ(posts_[1].command, "Analytics_endgame");
    EXPECT_EQ(posts_[1].args.AsTable()->Get("victory").AsInt32(), 1);
    EXPECT_FALSE(analytics().IsActivated);
    // Once the end is sent, a further send must be dropped, so the count stays at 2.
    analytics().sendResourcesToServer();
    EXPECT_EQ(posts_.size(), 2u);
}

}  // namespace

TEST_F(TelemetryTest, ADeathCountsItsKillAndAssistsAndTheReportCarriesHeroesAndStructures) {
    analytics().Init(5, 1);
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    PlayerControl& control = *PlayerControl::Instance();
    // Heroes are indexed from 0 and telemetry slots from 1: index 4 is slot 5, a hero of side 2.
    HeroScript& dead = *control.hero(4);
    // The round's hero table is a snapshot of the hero as the round starts.
    const core::Table& before = *analytics().analyticsGameHeroes[5].AsTable();
    EXPECT_EQ(before.Get("id_player").AsInt32(), 2);
    EXPECT_EQ(before.Get("role").AsText(), dead.role);
    EXPECT_EQ(before.Get("attack").AsInt32(), dead.get_heroAttack(false));
    EXPECT_EQ(before.Get("health").AsInt32(), dead.HP());
    EXPECT_EQ(before.Get("health_max").AsInt32(), dead.get_baseHP());
    EXPECT_EQ(before.Get("vision").AsInt32(), dead.get_visionRange());

    // The assist keys are hero indexes, so 1 and 2 appear below as slots 2 and 3. The killer,
    // index 0, is slot 1 and gets the kill but no assist.
    dead.assistHeroes = {{1, {1, 0}}, {2, {2, 1}}};
    dead.OnDeath(control.hero(0));
    const auto counter = [this](int32_t slot, const char* key) {
        return analytics().analyticsGameHeroes[slot].AsTable()->Get(key).AsInt32();
    };
    EXPECT_EQ(counter(5, "death"), 1);
    EXPECT_EQ(counter(1, "kill"), 1);
    EXPECT_EQ(counter(1, "assist"), 0);
    EXPECT_EQ(counter(2, "assist"), 1);
    EXPECT_EQ(counter(3, "assist"), 1);
    const core::List& fights = *analytics().analyticsGameHeroesFight.AsList();
    ASSERT_EQ(fights.Count(), 3u);
    // Rows are slot, type and target slot. The kill comes first with type 0, then the two assists
    // with type 1, all against slot 5.
    const int32_t expected[3][3] = {{1, 0, 5}, {2, 1, 5}, {3, 1, 5}};
    for (size_t i = 0; i < 3; ++i) {
        const core::Table& fight = *fights[i].AsTable();
        EXPECT_EQ(fight.Get("id_slot").AsInt32(), expected[i][0]) << i;
        EXPECT_EQ(fight.Get("type").AsInt32(), expected[i][1]) << i;
        EXPECT_EQ(fight.Get("id_slot_target").AsInt32(), expected[i][2]) << i;
    }

    // Each standing structure's attack goes out under its field name, in its side's table.
    analytics().sendDatasToServer();
    ASSERT_EQ(posts_.size(), 1u);
    const core::Table& args = *posts_[0].args.AsTable();
    for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        const core::Table& objects =
            *args.Get(side == PLAYER_ID::PLAYER_1 ? "objects_player_1" : "objects_player_2")
                 .AsTable();
        const std::vector<TowerScript*> towers = control.PlayerTowersList(side);
        // An empty list would let the loop below pass without checking a single tower.
        ASSERT_FALSE(towers.empty());
        for (const TowerScript* tower : towers) {
            const std::string key = tower->analytics_field + "_attack";
            // Find returns null for a missing key, so a tower absent from the report fails here by
            // name instead of being compared as a number.
            const core::Value* attack = objects.Find(std::string_view(key));
            ASSERT_NE(attack, nullptr) << tower->analytics_field;
            EXPECT_EQ(attack->AsInt32(), tower->Attack(nullptr));
        }
    }
}

namespace {

// Compares by content and takes any range whose elements convert to a string view, so one helper
// serves the round, resource, object and skill lists.
bool Holds(const auto& keys, const std::string& key) {
    for (std::string_view k : keys) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

// Every counter the shipped arena's structures, camps and spawn points raise is a key of the
// table it goes to: a scene field that names no counter would be lost.
TEST_F(TelemetryTest, EveryFieldNameOfTheShippedArenaIsACounterOfItsTables) {
    namespace K = MatchTelemetryKeys;
    int32_t structures = 0;
    for (TowerScript* tower : engine::Object::FindObjectsOfType<TowerScript>(true)) {
        const std::string& f = tower->analytics_field;
        SCOPED_TRACE(tower->gameObject()->name() + ": " + f);
        // One field name feeds four counters, built by adding a prefix or a suffix. Renaming a
        // tower's field in the scene therefore needs all four keys: for tower_A these are tower_A,
        // gold_tower_A, tower_A_attack and tower_A_hit.
        EXPECT_TRUE(Holds(K::kRoundKeys, f));
        EXPECT_TRUE(Holds(K::kResourceKeys, "gold_" + f));
        EXPECT_TRUE(Holds(K::kObjectKeys, f + "_attack"));
        EXPECT_TRUE(Holds(K::kObjectKeys, f + "_hit"));
        ++structures;
    }
    // The exact count guards the loop: a search that found nothing would otherwise pass.
    EXPECT_EQ(structures, 8);
    int32_t cores = 0;
    for (CoreScript* core : engine::Object::FindObjectsOfType<CoreScript>(true)) {
        SCOPED_TRACE(core->gameObject()->name());
        EXPECT_TRUE(Holds(K::kRoundKeys, core->analytics_field)) << core->analytics_field;
        ++cores;
    }
    EXPECT_EQ(cores, 2);
    int32_t camps = 0;
    for (Jungle* camp : engine::Object::FindObjectsOfType<Jungle>(true)) {
        const std::string& f = camp->analytics_field;
        SCOPED_TRACE(camp->gameObject()->name() + ": " + f);
        EXPECT_TRUE(Holds(K::kRoundKeys, f));
        // A camp has a second round counter, its name with _slot added, besides its gold.
        EXPECT_TRUE(Holds(K::kRoundKeys, f + "_slot"));
        EXPECT_TRUE(Holds(K::kResourceKeys, "gold_" + f));
        ++camps;
    }
    EXPECT_EQ(camps, 6);
    int32_t spawns = 0;
    for (SpwanScript* spawn : engine::Object::FindObjectsOfType<SpwanScript>(true)) {
        const std::string& f = spawn->analytics_field;
        SCOPED_TRACE(spawn->gameObject()->name() + ": " + f);
        EXPECT_TRUE(Holds(K::kRoundKeys, f));
        // Base spawners need just the round key; the other spawn points also count in the skill
        // table.
        if (!spawn->isBaseSpawner) {
            EXPECT_TRUE(Holds(K::kSkillKeys, f));
        }
        ++spawns;
    }
    EXPECT_GE(spawns, 12);
}

// A fallen tower, portal or core is counted under its field name in the round table of the side
// that felled it.
TEST_F(TelemetryTest, AFallenStructureCountsForTheSideThatFelledIt) {
    GDDefines::instance().AddValue("GOLD_POP_TOWER",
                                   core::Value::Table({{"type", GDDefines::DEFINE_TYPE_JSON_ARRAY},
                                                       {"value", core::Value::List({10, 0, 0})}}));
    analytics().Init(5, 1);
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    PlayerControl& control = *PlayerControl::Instance();
    const std::vector<TowerScript*> enemy = control.PlayerTowersList(PLAYER_ID::PLAYER_2);
    ASSERT_FALSE(enemy.empty());
    TowerScript* tower = nullptr;
    // Picks the tower by field name, so the counter checked below is known beforehand.
    for (TowerScript* t : enemy) {
        if (t->analytics_field == "tower_A") {
            tower = t;
        }
    }
    ASSERT_NE(tower, nullptr);
    tower->DestroyTower(false, false);
    const auto round = [this](int32_t side, const char* key) {
        return analytics().analyticsGameRound[side].AsTable()->Get(key).AsInt32();
    };
    EXPECT_EQ(round(1, "tower_A"), 1);
    // The owner's own table must stay at 0: counting the tower for the side that lost it would
    // swap the two results.
    EXPECT_EQ(round(2, "tower_A"), 0);
    CoreScript* core = control.PlayerCoreScript(PLAYER_ID::PLAYER_1);
    ASSERT_NE(core, nullptr);
    // The mirrored case: side 1's core falls, so the count goes to side 2.
    core->DestroyCore();
    EXPECT_EQ(round(2, core->analytics_field.c_str()), 1);
    EXPECT_EQ(round(1, core->analytics_field.c_str()), 0);
}

}  // namespace
