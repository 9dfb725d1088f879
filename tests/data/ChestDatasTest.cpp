/*
 * Checks how the chest store takes in its sections and answers questions about countdowns, new
 * arrivals, daily chests and limits. The helpers build sections shaped like the server's, and the
 * tests hand them in either directly through the load methods or as a reply through the gateway,
 * which passes them on to the store and the message bus. Countdowns depend on the fixture's device
 * clock, which the tests move by hand. The store is a single instance, so what one load leaves
 * behind, such as the previous slots, affects the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "GDDefinesTestSupport.h"
#include "app/bus/Messenger.h"
#include "core/Log.h"
#include "data/ChestDatas.h"
#include "data/RecordReaders.h"
#include "net/QGateway.h"
#include "support/EngineFixture.h"

namespace {

// A chest entry: slot, start_time, open_time and, when elapsed >= 0, elapsed_time.
core::Value Chest(int32_t slot, int32_t startTime, int32_t openTime, int32_t elapsed) {
    core::Value chest = core::Value::Table(
        {{"id", slot * 10}, {"slot", slot}, {"start_time", startTime}, {"open_time", openTime}});
    // A negative value leaves the key out altogether, which is not the same as an elapsed time of
    // 0.
    if (elapsed >= 0) {
        chest.AsTable()->Set("elapsed_time", elapsed);
    }
    return chest;
}

core::Value ChestSection(std::vector<core::Value> chests) {
    core::Value list = core::Value::List();
    // The reference must not be const, or std::move would quietly copy each chest.
    for (core::Value& chest : chests) {
        list.AsList()->Add(std::move(chest));
    }
    return core::Value::Table({{"chest_list", list}});
}

// The start time of 0 means not started, so these chests differ only in slot and id; tests of
// arrivals need no more.
core::Value SlotsSection(std::initializer_list<int32_t> slots) {
    std::vector<core::Value> chests;
    for (int32_t slot : slots) {
        chests.push_back(Chest(slot, 0, 60, 0));
    }
    return ChestSection(std::move(chests));
}

core::Value ChestTypes(std::initializer_list<int32_t> types) {
    core::Value list = core::Value::List();
    for (int32_t type : types) {
        list.AsList()->Add(core::Value::Table({{"type", type}, {"open_time", 60}}));
    }
    return core::Value::Table({{"chest_infos_list", list}});
}

class ChestDatasTest : public testsupport::EngineFixture {
protected:
    ChestDatas& chests() { return ChestDatas::instance(); }
};

// The remaining time r is open_time minus elapsed_time, less the device time since receipt: 100 -
// 95 = 5. Opening needs r below 0, while activating needs no slot chest with r above 0, so at
// exactly 0 only activating is allowed.
TEST_F(ChestDatasTest, CountdownPredicatesFollowTheRemainingTime) {
    struct Case {
        const char* name;
        core::Value chest;
        bool canActive;
        bool canOpen;
    };
    const Case cases[] = {
        {"counting down, r = 5", Chest(1, 1, 100, 95), false, false},
        {"ready, r = -1", Chest(1, 1, 100, 101), true, true},
        {"r = 0 is neither", Chest(1, 1, 100, 100), true, false},
        {"not started", Chest(2, 0, 100, 150), true, false},
        {"started outside a slot", Chest(0, 1, 100, 95), true, false},
        // No receipt stamp: counted from 0, so long over.
        {"no elapsed time", Chest(3, 1, 100, -1), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case replaces the whole list, so its single chest alone decides both answers.
        chests().LoadExternal(ChestSection({c.chest}));
        EXPECT_EQ(chests().CanActiveChest(), c.canActive);
        EXPECT_EQ(chests().CanOpenChest(), c.canOpen);
    }
}

TEST_F(ChestDatasTest, TheCountdownRunsOnTheDeviceClockFromReceipt) {
    chests().LoadExternal(ChestSection({Chest(1, 1, 100, 95)}));  // r = 5 at receipt
    // This reference does not keep the table alive; the list in the store does, so no other
    // section may be loaded while it is in use.
    const core::Table& chest = *chests().GetChestList()->At(0).AsTable();
    // Loading stamps each chest with the device clock, and the countdown runs from that stamp.
    EXPECT_DOUBLE_EQ(chest.Get("remaining_time_ref").AsDouble(), kWallClockStart);

    wallClock().Advance(3.5);  // partial seconds count as whole ones
    // 5 - 3.5 leaves 1.5, which is rounded down to 1.
    EXPECT_EQ(ChestDatas::RemainingTime(chest), 1);
    EXPECT_FALSE(chests().CanActiveChest());
    wallClock().Advance(1.5);
    EXPECT_EQ(ChestDatas::RemainingTime(chest), 0);
    EXPECT_TRUE(chests().CanActiveChest());
    EXPECT_FALSE(chests().CanOpenChest());
    wallClock().Advance(0.25);
    // 5 - 5.25 is -0.25, rounded down to -1. Cutting towards zero would give 0 and keep the chest
    // shut for up to another second.
    EXPECT_EQ(ChestDatas::RemainingTime(chest), -1);
    EXPECT_TRUE(chests().CanOpenChest());
}

TEST_F(ChestDatasTest, ArrivalIsTheFirstChestWhoseSlotWasNotInThePreviousList) {
    chests().LoadExternal(SlotsSection({1, 2}));
    EXPECT_EQ(chests().GetNewSlot(), -1);  // the first list never reports an arrival

    chests().LoadDatas(SlotsSection({1, 2, 3}));
    // The result is the slot number minus one and not the position in the list: the last step of
    // this test loads slot 3 alone and also gets 2.
    EXPECT_EQ(chests().GetNewSlot(), 2);
    chests().LoadDatas(SlotsSection({2, 1}));
    EXPECT_EQ(chests().GetNewSlot(), 2);  // nothing new: the value is kept
    // Without the reset the earlier 2 would stay, and the next check could not tell a kept value
    // from a new arrival.
    chests().ResetNewSlot();
    chests().LoadDatas(SlotsSection({2, 1}));
    EXPECT_EQ(chests().GetNewSlot(), -1);

    // New chest types forget the previous slots: the next list's first chest is reported.
    chests().LoadChestInfos(ChestTypes({1, 2}));
    chests().LoadDatas(SlotsSection({3}));
    EXPECT_EQ(chests().GetNewSlot(), 2);
}

TEST_F(ChestDatasTest, DailyStackAndSlotLimitsComeFromTheDefines) {
    datatest::LoadDefines(
        {{"CHEST_NB_SLOT_MAX", "number", 3}, {"CHEST_DAILY_NB_STACK_MAX", "number", 2}});
    // Slot 0 with this state marks a daily chest, which lies outside the numbered slots.
    core::Value daily = Chest(0, 0, 60, 0);
    daily.AsTable()->Set("state", "daily_slot");
    chests().LoadExternal(ChestSection({Chest(1, 0, 60, 0), Chest(2, 0, 60, 0), daily}));
    EXPECT_TRUE(chests().CanActiveDailyQuestChest());
    EXPECT_EQ(chests().GetDailyQuestChestCount(), 1);
    EXPECT_TRUE(chests().CanStackDailyQuestChest());

    // Now all three slots are taken and two daily chests are stacked, so both limits are reached.
    // The same daily table appears twice in the list and is counted twice.
    chests().LoadDatasInit(
        ChestSection({Chest(1, 0, 60, 0), Chest(2, 0, 60, 0), Chest(3, 0, 60, 0), daily, daily}),
        false);
    EXPECT_FALSE(chests().CanActiveDailyQuestChest());
    EXPECT_EQ(chests().GetDailyQuestChestCount(), 2);
    EXPECT_FALSE(chests().CanStackDailyQuestChest());
}

TEST_F(ChestDatasTest, MalformedSectionsFailAndClearWhatTheyReplace) {
    // With no list loaded, CanOpenChest simply answers false while CanActiveChest throws, so
    // callers cannot treat the two alike.
    EXPECT_FALSE(chests().CanOpenChest());
    EXPECT_THROW(chests().CanActiveChest(), std::logic_error);

    // A valid list goes in first, so that the null checks after the failure prove it was cleared.
    chests().LoadExternal(SlotsSection({1}));
    EXPECT_THROW(chests().LoadDatasInit(core::Value("oops"), false), MalformedRecord);
    EXPECT_EQ(chests().chestDatas, nullptr);
    EXPECT_EQ(chests().GetChestList(), nullptr);

    EXPECT_THROW(chests().LoadDatasInit(core::Value::Table({{"chest_list", 3}}), false),
                 MalformedRecord);
    // The section itself was a table and is kept; only its list was unusable and stays null.
    EXPECT_NE(chests().chestDatas, nullptr);
    EXPECT_EQ(chests().GetChestList(), nullptr);

    // One element that is not a table makes the whole list fail; no partial list is kept.
    EXPECT_THROW(chests().LoadDatasInit(ChestSection({core::Value(7)}), false), MalformedRecord);
    EXPECT_EQ(chests().GetChestList(), nullptr);

    EXPECT_THROW(chests().LoadChestInfos(core::Value()), MalformedRecord);
    EXPECT_EQ(chests().GetChestCount(), 0);
    // Loading stops at the second 2, so types 1 and 2 are stored and 3 is never reached.
    EXPECT_THROW(chests().LoadChestInfos(ChestTypes({1, 2, 2, 3})), MalformedRecord);
    EXPECT_EQ(chests().GetChestCount(), 2);  // the types before the duplicate stay
    EXPECT_TRUE(chests().GetChestInfo(2).IsTable());
    EXPECT_TRUE(chests().GetChestInfo(3).IsNull());
}

TEST_F(ChestDatasTest, PushedSectionsReachTheBusAndABadOneKeepsTheReplysCallback) {
    int listUpdates = 0;
    std::vector<core::TablePtr> rewards;
    Messenger::AddListener(ChestDatas::ON_CHEST_LIST_UPDATE, [&] { ++listUpdates; });
    Messenger::AddListener(ChestDatas::OPEN_CHEST_REWARD,
                           [&](core::TablePtr r) { rewards.push_back(r); });
    // The listeners are already in place here, and the single update counted below comes from the
    // reply: loading directly does not announce the list.
    chests().LoadExternal(SlotsSection({1}));
    int callbacks = 0;
    const Ostrel::RemoteCallback callback([&](const core::Value&) { ++callbacks; });

    const core::Value reveal = core::Value::Table({{"gold", 40}});
    QGateway::Instance().Dispatch(core::Value::Table({{"success", true},
                                                      {"chests_datas", SlotsSection({1, 2})},
                                                      {"open_chest_reward", reveal}}),
                                  callback);
    EXPECT_EQ(listUpdates, 1);
    EXPECT_EQ(chests().GetNewSlot(), 1);
    ASSERT_EQ(rewards.size(), 1u);
    // Compares pointers: the listener receives the table from the reply itself and not a copy.
    EXPECT_EQ(rewards[0], reveal.AsTable());
    EXPECT_EQ(callbacks, 1);

    // The expectation has to be set before the dispatch that logs the error. The refusal is logged
    // and not thrown, so the rest of the reply is still handled.
    core::Log::ExpectMessage(core::LogLevel::Error, "pushed chest list refused");
    QGateway::Instance().Dispatch(
        core::Value::Table({{"chests_datas", "broken"}, {"open_chest_reward", "none"}}), callback);
    EXPECT_EQ(listUpdates, 1);
    ASSERT_EQ(rewards.size(), 2u);
    // A reward that is not a table still reaches the listener, as a null pointer, so listeners
    // must check for it.
    EXPECT_EQ(rewards[1], nullptr);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(ChestDatasTest, TheWonChestIsHandedOutOnce) {
    chests().SetWinChest(4);
    EXPECT_EQ(chests().GetWinChest(), 4);
    // Reading the won chest also clears it, so a caller that needs the number twice has to keep
    // it.
    EXPECT_EQ(chests().GetWinChest(), 0);
}

}  // namespace
