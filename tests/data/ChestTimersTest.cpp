/*
 * Checks the timers of the scheduled and the destruction chest, which compare a server time with
 * the device clock. Set-up loads the defines for periods, types and the required count, because
 * loading a chest section depends on them. Each section carries the server's current time, from
 * which the chest derives the offset between the two clocks. The tests then move the device clock
 * or load another section and read the availability again.
 */
#include <gtest/gtest.h>

#include "GDDefinesTestSupport.h"
#include "app/util/FormatException.h"
#include "data/GDDefines.h"
#include "data/PlayerDestructionChest.h"
#include "data/PlayerScheduledChest.h"
#include "data/RecordReaders.h"
#include "support/EngineFixture.h"

namespace {

class ChestTimersTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The reload times are in minutes: 10 gives the 600 s and 60 the 3600 s expected below.
        datatest::LoadDefines({{"SCHEDULED_CHEST_RELOAD_TIME", "number", 10},  // 600 s
                               {"SCHEDULED_CHEST_TYPE", "number", 6},
                               {"DESTRUCTION_CHEST_RELOAD_TIME", "number", 60},
                               {"DESTRUCTION_CHEST_TYPE", "number", 7},
                               {"DESTRUCTION_REQUIRED_DESTRUCTION_CHEST", "number", 5}});
    }

    // The server's clock runs 1000 s ahead of the device's.
    static constexpr int32_t kServerAhead = 1000;
    // Built from the fixed start time, so it does not move when a test advances the device clock.
    static int32_t ServerNow() { return static_cast<int32_t>(kWallClockStart) + kServerAhead; }
    static core::Value Section(int32_t reference) {
        return core::Value::Table({{"reference_available_time", reference},
                                   {"server_time", ServerNow()},
                                   {"destruction_count", 3}});
    }
};

TEST_F(ChestTimersTest, ScheduledChestsAccumulateOnePerPeriodUpToTwo) {
    PlayerScheduledChest& chest = PlayerScheduledChest::instance();
    chest.LoadExternal(Section(ServerNow() + 1));
    EXPECT_TRUE(chest.IsLoaded());
    EXPECT_EQ(chest.GetTimeBetweenChest(), 600);
    EXPECT_EQ(chest.GetChestType(), 6);
    // The offset is device time minus server time: start - (start + 1000) = -1000. Added to a
    // server time, it gives device time.
    EXPECT_EQ(chest.server_time_offset, -kServerAhead);

    // Nothing is available before the reference. From then on there is one chest plus one per full
    // 600 s, capped at two: 600 s after the load only 599 s have passed since the reference, so
    // the second comes at 601.
    struct Case {
        double secondsAfterLoad;
        int32_t available;
        int32_t remaining;
    };
    // The reference is 1 s after the load.
    const Case cases[] = {
        {0.0, 0, 1},      {1.0, 1, 0},
        {600.0, 1, -599}, {600.9, 1, -599},  // whole seconds of the device clock
        {601.0, 2, -600}, {10 * 86400.0, 2, -(10 * 86400 - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsAfterLoad);
        // Sets the time from the fixed start instead of advancing it, so the cases do not add up.
        wallClock().Set(kWallClockStart + c.secondsAfterLoad);
        EXPECT_EQ(chest.GetNbChestAvailable(), c.available);
        // The remaining time is not held at 0; it goes on falling, to -863,999 after ten days.
        EXPECT_EQ(chest.GetRemainingTimeBeforeAvailable(), c.remaining);
    }
}

TEST_F(ChestTimersTest, DestructionChestIsAvailableOnceItsReferencePassed) {
    PlayerDestructionChest& chest = PlayerDestructionChest::instance();
    // The reference lies 3 s in the server's past. The offset cancels the 1000 s lead, which
    // leaves -3 on the device clock.
    chest.LoadExternal(Section(ServerNow() - 3), false);
    EXPECT_EQ(chest.GetRemainingTimeBeforeAvailable(), -3);
    EXPECT_TRUE(chest.IsChestAvailable());
    EXPECT_EQ(chest.GetTimeBetweenChest(), 3600);
    EXPECT_EQ(chest.GetChestType(), 7);
    EXPECT_EQ(chest.GetNbDestructionRequired(), 5);
    EXPECT_EQ(chest.GetCurrentNbDestruction(), 3);
    EXPECT_EQ(chest.previousNbDestruction, 3);  // the first load starts the animation here

    chest.LoadExternal(Section(ServerNow() + 10), false);
    EXPECT_FALSE(chest.IsChestAvailable());
    core::Value more = Section(ServerNow() + 10);
    more.AsTable()->Set("destruction_count", 5);
    chest.LoadExternal(more, false);
    EXPECT_EQ(chest.previousNbDestruction, 3);  // later loads keep the shown count...
    // The same section again: only the flag differs, so it alone moves the shown count from 3 to
    // 5.
    chest.LoadExternal(more, true);
    EXPECT_EQ(chest.previousNbDestruction, 5);  // ...unless the widget restarts it
}

TEST_F(ChestTimersTest, ABadSectionChangesNothing) {
    PlayerScheduledChest& scheduled = PlayerScheduledChest::instance();
    scheduled.LoadExternal(Section(ServerNow() + 1));
    EXPECT_THROW(scheduled.LoadExternal(core::Value()), MalformedRecord);
    // The section is a table, but its time is text that is no number, hence a different exception
    // from the one for a wrong shape.
    EXPECT_THROW(scheduled.LoadExternal(core::Value::Table(
                     {{"reference_available_time", "x"}, {"server_time", ServerNow()}})),
                 FormatException);
    // The reference from the good load survives both failures, so values must be stored only after
    // everything has been read.
    EXPECT_EQ(scheduled.GetReferenceAvailableTime(), ServerNow() + 1);

    PlayerDestructionChest& destruction = PlayerDestructionChest::instance();
    EXPECT_THROW(destruction.LoadExternal(core::Value::List(), false), MalformedRecord);
    EXPECT_FALSE(destruction.IsLoaded());
    GDDefines::instance().LoadExternal(core::Value());  // defines gone
    // The section is fine this time, but the defines it needs are gone. The chest must stay
    // unloaded with firstLoad still set, so that the next good load counts as the first and starts
    // the animation count.
    EXPECT_THROW(destruction.LoadExternal(Section(ServerNow()), false), GDDefinesException);
    EXPECT_FALSE(destruction.IsLoaded());
    EXPECT_TRUE(destruction.firstLoad);
}

}  // namespace
