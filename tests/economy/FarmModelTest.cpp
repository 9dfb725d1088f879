// The farm's records, their clocks and the commands they send, over a scripted gateway.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/Log.h"
#include "data/GDDefinesTestSupport.h"
#include "economy/FarmMonsterInstance.h"
#include "net/GatewayTestSupport.h"
#include "net/ReplyRead.h"

namespace {

using V = core::Value;

// Gives each test an empty farm, defines for one monster type and a wall clock it can move.
// Records are built as the server would send them, and time passes only when a test says so, so
// the expected moments can be worked out exactly.
class FarmModelTest : public nettest::FakeGatewayFixture {
protected:
    void SetUp() override {
        FakeGatewayFixture::SetUp();
        // The farm is one object for the whole process, so it is emptied both before and after
        // each test; records left by one would be merged into the next.
        Farm::instance().Clear();
        // The numbers behind the times below: monster type 4 respawns after 60 s with 3 lives, and
        // a ripe bush can be looted for 20 s.
        datatest::LoadDefines(
            {{"FARM_SPAWNABLES", "array",
              V::List({V::Table({{"id", 4}, {"max_spawn_time", 60}, {"life", 3}})})},
             {"FARM_BUSH_LOOT_TIME_ON_GROUND", "float", "20"}});
    }
    void TearDown() override {
        Farm::instance().Clear();
        FakeGatewayFixture::TearDown();
    }
    // Moves the wall clock alone and runs no frame, so a state read afterwards has to catch up
    // with the clock by itself.
    void Later(double seconds) { wallClock().Set(wallClock().Now() + seconds); }
    // One frame's step, in which a command goes out and its scripted answer reaches the callback.
    void Answer() { Step(1.0 / 60); }

    // Both times are on the server's clock, so only their difference counts: 1000 and 1030 mean a
    // kill 30 s ago.
    static V Monster(int32_t type, int32_t killed, int32_t serverTime, int32_t life) {
        return V::Table({{"FarmSpawnableInstance", V::Table({{"type_id", type},
                                                             {"last_killed_timestamp", killed},
                                                             {"server_time", serverTime},
                                                             {"life", life}})}});
    }
    // The name of the time field decides what the bush is: "remaining_time_before_spawn" loads one
    // that is still growing, "remaining_time_for_loot" one that already bears.
    static V Bush(int32_t id, int32_t reload, const char* timeKey, int32_t seconds) {
        return V::Table({{"FarmBushInstance", V::Table({{"id", id},
                                                        {"reload_time", reload},
                                                        {"rewards", V::List()},
                                                        {timeKey, seconds}})}});
    }
    // The bush is made outside the farm, with id 7, so only the test holds it.
    std::shared_ptr<FarmBushInstance> LoadBush(int32_t reload, const char* timeKey,
                                               int32_t seconds) {
        auto bush = std::make_shared<FarmBushInstance>();
        bush->LoadExternal(*Bush(7, reload, timeKey, seconds).AsTable());
        return bush;
    }
    double Now() { return wallClock().Now(); }
};

TEST_F(FarmModelTest, AKillMomentIsMovedToTheDeviceClockWhateverItIsSetTo) {
    // The server says the kill was 30 s before its own now; the device's clock differs by years.
    for (double deviceNow : {kWallClockStart, 100.0, 4.0e9}) {
        wallClock().Set(deviceNow);
        FarmMonsterInstance monster;
        monster.LoadExternal(*Monster(4, 1000, 1030, 0).AsTable());
        EXPECT_DOUBLE_EQ(monster.lastMonsterKillTimeUTC.ToUnixSeconds(), deviceNow - 30);
        // 60 s to respawn less the 30 s already gone.
        EXPECT_FLOAT_EQ(monster.GetRemainingTime(), 30.0f);
        Later(45);
        // 75 s have now passed since the kill, and the rest stops at zero instead of going to -15.
        EXPECT_FLOAT_EQ(monster.GetRemainingTime(), 0.0f);
    }
    // Type 99 is not in the defines: it has no respawn time, so there is nothing to wait for.
    FarmMonsterInstance unknown;
    unknown.LoadExternal(*Monster(99, 1000, 1030, 0).AsTable());
    EXPECT_EQ(unknown.GetMaxSpawnTime(), 0);
    EXPECT_FLOAT_EQ(unknown.GetRemainingTime(), 0.0f);
}

TEST_F(FarmModelTest, ABushRegrowsBearsSpoilsAndKeepsItsCycle) {
    // Regrowth of 0 s: bearing at the next clock step, with a window of the loot time.
    auto bush = LoadBush(40, "remaining_time_before_spawn", 0);
    Later(0.5);
    EXPECT_EQ(bush->GetState(), FarmBushInstance::Available);
    // While the bush bears, its reference time is the end of the window, not the moment it
    // ripened. That is the ripening time plus 20 s, and half a second is gone, so 19 whole seconds
    // remain.
    EXPECT_NEAR(bush->referenceTime.ToUnixSeconds(), kWallClockStart + 20, 1e-3);
    EXPECT_EQ(bush->GetRemainingSeconds(), 19);
    Later(20);
    EXPECT_EQ(bush->GetState(), FarmBushInstance::Outdated);

    // Slept through regrowth and window at once: Outdated in one step, and the next regrowth
    // lies on the cycle (period 20 + 40) anchored at the spoiled window's end.
    auto sleeper = LoadBush(40, "remaining_time_before_spawn", 10);
    const double windowEnd = Now() + 10 + 20;
    Later(10 + 20 + 2 * 60 + 5);  // 125 s past the window's end: two periods and 5 s
    EXPECT_EQ(sleeper->GetState(), FarmBushInstance::Outdated);
    const double next = sleeper->GetLastRespawnReferenceTime().ToUnixSeconds();
    // The respawn is the window's end, plus the whole periods that have passed since, plus one
    // regrowth: 2 * 60 + 40 = 160 s. Only 125 s have passed, so it lies 35 s ahead.
    EXPECT_NEAR(next, windowEnd + 2 * 60 + 40, 1e-2);
    EXPECT_LE(Now() - next, 60.0);
    // An outdated bush grows again from that respawn time without an answer from the server.
    sleeper->ResycLocal();
    EXPECT_EQ(sleeper->state, FarmBushInstance::Reloading);

    // A result in the past bears at once with the rest of its window.
    auto late = LoadBush(10, "remaining_time_for_loot", 0);
    Later(1 + 30 + 25);  // past the window end by one period (30) and 25 s
    EXPECT_EQ(late->GetState(), FarmBushInstance::Outdated);
    late->ResycLocal();
    // 56 s after the window's end, one period and a regrowth give 30 + 10 = 40 s, which is 16 s
    // ago. The new window of 20 s is therefore already running, with about 4 s left.
    EXPECT_LT(late->referenceTime.ToUnixSeconds(), Now());
    EXPECT_EQ(late->GetState(), FarmBushInstance::Available);
    EXPECT_GT(late->GetRemainingSeconds(), 0);
}

TEST_F(FarmModelTest, AHarvestIsSentOnceAndEndsConsumedWhateverTheAnswer) {
    auto reloading = LoadBush(40, "remaining_time_before_spawn", 30);
    int answers = 0;
    // A bush that is still growing ignores the hit: no command goes out and the callback is not
    // called, which the count at the end confirms.
    reloading->Hit([&](bool, const auto&) { ++answers; });
    Answer();
    EXPECT_TRUE(fake_->sent().empty());
    EXPECT_EQ(reloading->state, FarmBushInstance::Reloading);

    for (bool refused : {false, true}) {
        // The fake keeps the commands of both rounds, so each round counts from where it began.
        const size_t before = fake_->sent().size();
        auto bush = LoadBush(40, "remaining_time_for_loot", 15);
        if (refused) {
            ReplyWith(nettest::Envelope(V::Table(), {"The bush has no loot yet"}));
        } else {
            ReplyWith(nettest::Envelope(V::Table()));
        }
        // Starts empty, so that a callback that never ran differs from one that reported false.
        std::optional<bool> result;
        bush->Hit([&](bool ok, const auto&) { result = ok; });
        bush->Hit([&](bool, const auto&) { ++answers; });  // in flight: nothing more is sent
        EXPECT_EQ(bush->state, FarmBushInstance::Hiting);
        Answer();
        ASSERT_EQ(fake_->sent().size(), before + 1);
        EXPECT_EQ(LastArguments().AsTable()->Get("bush_id").ToInt64(), 7);
        EXPECT_EQ(result, std::optional<bool>(!refused));
        // A refusal ends the same way as a success: the bush is used up, and only the callback
        // tells the two apart.
        EXPECT_EQ(bush->state, FarmBushInstance::Consumed);
    }
    EXPECT_EQ(answers, 0);
}

TEST_F(FarmModelTest, AResyncTakesTheServersBushAndAFailureLeavesItAlone) {
    auto bush = LoadBush(40, "remaining_time_for_loot", 15);
    // Set by hand so that a failed resync has a state it could wrongly change.
    bush->state = FarmBushInstance::Consumed;
    ReplyWith(nettest::Envelope(V::Table(), {"Unknown bush"}));
    std::optional<bool> result;
    bush->ReSyncSpawn([&](bool ok, const auto&, const auto&) { result = ok; });
    Answer();
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_EQ(bush->state, FarmBushInstance::Consumed);

    ReplyWith(
        nettest::Envelope(V::Table({{"bush", Bush(7, 55, "remaining_time_before_spawn", 33)}})));
    // The callback is handed the bush that asked, updated in place, so whoever holds it sees the
    // new times.
    bush->ReSyncSpawn([&](bool ok, const auto&, const auto& same) {
        result = ok;
        EXPECT_EQ(same, bush);
    });
    Answer();
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(bush->state, FarmBushInstance::Reloading);
    EXPECT_EQ(bush->reloadTime, 55);
    // For a growing bush the reference time is the moment it will bear, 33 s from now.
    EXPECT_NEAR(bush->referenceTime.ToUnixSeconds(), Now() + 33, 1e-3);
}

TEST_F(FarmModelTest, AMonsterSyncTakesLifeAndKillMomentOnlyFromARecord) {
    Farm::instance().LoadExternal(
        *V::Table({{"monsters", V::List({Monster(4, 1000, 1000, 3)})}}).AsTable());
    const auto monster = Farm::instance().GetMonster(4);
    ASSERT_TRUE(monster);
    struct Case {
        V data;
        bool ok;
        int32_t life;
    };
    // The failure comes first, so the life of 3 it must leave alone is still the loaded one. The
    // second record has the monster killed 30 s before the server's now.
    const Case cases[] = {
        {V::Table(), false, 3},  // no monster record: a failure, nothing taken
        {V::Table({{"monster", Monster(4, 970, 1000, 0)}}), true, 0},
    };
    core::LogCapture capture;
    for (const Case& c : cases) {
        ReplyWith(nettest::Envelope(c.data));
        std::optional<bool> result;
        monster->SyncFromServer([&](bool ok) { result = ok; });
        Answer();
        EXPECT_EQ(result, std::optional<bool>(c.ok));
        EXPECT_EQ(monster->life, c.life);
    }
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "no monster record"));
    // The kill moment was taken along with the life: 60 s less 30.
    EXPECT_FLOAT_EQ(monster->GetRemainingTime(), 30.0f);
    EXPECT_EQ(LastArguments().AsTable()->Get("monster_type_id").ToInt64(), 4);
}

TEST_F(FarmModelTest, AReloadMergesIntoTheObjectsAlreadyHeld) {
    Farm& farm = Farm::instance();
    farm.LoadExternal(*V::Table({{"monsters", V::List({Monster(4, 0, 0, 3)})},
                                 {"bushs", V::List({Bush(7, 40, "remaining_time_for_loot", 5)})}})
                           .AsTable());
    const auto monster = farm.GetMonster(4);
    const auto bush = farm.GetBush(7);
    ASSERT_TRUE(monster && bush);

    farm.LoadExternal(*V::Table({{"monsters", V::List({Monster(4, 0, 0, 1)})},
                                 {"bushs", V::List({Bush(7, 90, "remaining_time_for_loot", 5)})}})
                           .AsTable());
    // The same objects have to survive a reload, since others may hold them: they take the new
    // values and are not replaced.
    EXPECT_EQ(farm.GetMonster(4), monster);
    EXPECT_EQ(monster->life, 1);
    EXPECT_EQ(farm.GetBush(7), bush);
    EXPECT_EQ(bush->reloadTime, 90);

    // "bushs" missing or empty keeps the bushes; no "monsters", or a bad record, merges nothing.
    farm.LoadExternal(*V::Table({{"monsters", V::List()}, {"bushs", V::List()}}).AsTable());
    EXPECT_EQ(farm.GetBushs().size(), 1u);
    EXPECT_THROW(farm.LoadExternal(*V::Table({{"bushs", V::List()}}).AsTable()), ReplyError);
    // The good record with a life of 2 stands before the bad one. All records must be read before
    // any is merged, or the monster would be left at 2 when the second one throws.
    EXPECT_THROW(
        farm.LoadExternal(
            *V::Table({{"monsters", V::List({Monster(4, 0, 0, 2), V::Table()})}}).AsTable()),
        std::exception);
    EXPECT_EQ(monster->life, 1);
    EXPECT_EQ(farm.GetMonster(99), nullptr);
}

}  // namespace
