#include "economy/MapChest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "core/Log.h"
#include "data/ChestDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "economy/PopupPack.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;

// A map whose chests come from ChestDatas: types 1 to 3 have info tables (type 2 counts down
// 10800 s, the others 900 s).
class MapChestTest : public popuptest::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        datatest::LoadDefines({{"CHEST_NB_SLOT_MAX", "number", 4},
                               {"CHEST_DAILY_NB_STACK_MAX", "number", 3},
                               {"CHEST_UNLOCK_HARD_SECONDE_RATIO", "number", 60}});
        Value infos = Value::List();
        for (int32_t type : {1, 2, 3}) {
            infos.AsList()->Add(Value::Table({{"type", type},
                                              {"open_time", type == 2 ? 10800 : 900},
                                              {"card_number", 3},
                                              {"currency", "soft"}}));
        }
        ChestDatas::instance().LoadChestInfos(Value::Table({{"chest_infos_list", infos}}));
        Load({});
        map = MapChest::Create(canvas->transform());
        ui.Frame(1);
    }
    static void Load(std::vector<Value> chests) {
        Value list = Value::List();
        for (Value& c : chests) {
            list.AsList()->Add(std::move(c));
        }
        ChestDatas::instance().LoadDatas(Value::Table({{"chest_list", list}}));
    }
    // A slotted chest; elapsed < 0: not started.
    static Value Chest(int32_t id, int32_t type, int32_t slot, int32_t elapsed = -1) {
        Value chest = Value::Table({{"id", id},
                                    {"chest_type", type},
                                    {"slot", slot},
                                    {"start_time", elapsed < 0 ? 0 : 1}});
        if (elapsed >= 0) {
            chest.AsTable()->Set("elapsed_time", elapsed);
        }
        return chest;
    }
    static Value Daily(int32_t id) {
        return Value::Table({{"id", id},
                             {"chest_type", 1},
                             {"slot", 0},
                             {"state", "daily_slot"},
                             {"start_time", 0}});
    }
    MapChestItem* Item(int32_t slot) const {
        auto it = map->chestItemsDict.find(slot - 1);
        return it == map->chestItemsDict.end() ? nullptr : it->second.get();
    }

    MapChest* map = nullptr;
};

TEST_F(MapChestTest, EachRecordShowsItsStateAndItsPath) {
    using S = MapChestItem::State;
    struct Case {
        Value record;
        S state;
        int32_t pathKind;
    };
    const std::vector<Case> cases = {
        {Chest(1, 1, 1), S::Iddle, 0},
        {Chest(2, 1, 2, 900), S::InProgress, 0},  // 0 s left still counts down
        {Chest(3, 3, 3, 901), S::Available, 0},   // -1 s: ready at once
        {Chest(4, 2, 4, 0), S::InProgress, 1},    // type 2 takes the slow path
    };
    std::vector<Value> records;
    for (const Case& c : cases) {
        records.push_back(c.record);
    }
    Load(records);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(Item(int32_t(i) + 1), nullptr);
        EXPECT_EQ(Item(int32_t(i) + 1)->GetState(), cases[i].state);
        EXPECT_EQ(Item(int32_t(i) + 1)->pathKind, cases[i].pathKind);
    }
    ui.Frame(2);
    EXPECT_EQ(Item(2)->GetState(), S::InProgress);
    wallClock().Set(kWallClockStart + 1.0);
    ui.Frame(1);
    EXPECT_EQ(Item(2)->GetState(), S::Available);  // its countdown from 0 has ended
    EXPECT_EQ(Item(4)->GetState(), S::InProgress);
}

TEST_F(MapChestTest, ANewListKeepsUnchangedSlotsDropsEmptiedOnesAndCountsTheDailyStack) {
    Load({Chest(1, 1, 1), Chest(2, 1, 2), Daily(5), Daily(6)});
    MapChestItem* first = Item(1);
    ASSERT_NE(Item(2), nullptr);
    EXPECT_TRUE(map->dailyQuestSlot->gameObject()->activeSelf());
    EXPECT_EQ(map->dailyQuestSlot->textCounter->text(), "2/3");

    // A chest type without its info table is shown as it is (with a warning), not dropped.
    core::Log::ExpectMessage(core::LogLevel::Warning, "of type 9 has no chest info");
    Load({Chest(1, 1, 1), Chest(7, 9, 3)});
    ui.Frame(1);
    EXPECT_EQ(Item(1), first);
    EXPECT_EQ(Item(2), nullptr);
    ASSERT_NE(Item(3), nullptr);
    EXPECT_EQ(Item(3)->GetState(), MapChestItem::State::Iddle);
    EXPECT_FALSE(map->dailyQuestSlot->gameObject()->activeSelf());
}

TEST_F(MapChestTest, ALockedChestOpensItsPopupWithTheDurationAndAStartMarksIt) {
    Load({Chest(11, 2, 1)});
    Item(1)->OnClick();
    ui.Frame(1);
    auto* popup = dynamic_cast<PopupPack*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtTimer->text(), "3 h ");
    EXPECT_TRUE(popup->panelTimer->gameObject()->activeSelf());
    EXPECT_FALSE(popup->panelUnlock->gameObject()->activeSelf());

    Messenger::Broadcast(MapChest::START_UNLOCK, 11);
    EXPECT_TRUE(Item(1)->predictUnlock);

    // Another chest counting down: the pop-up offers only the unlock for gems.
    popup->Close();
    ui.Frame(1);
    Load({Chest(11, 2, 1), Chest(12, 1, 2, 300)});
    Item(1)->OnClick();
    ui.Frame(1);
    popup = dynamic_cast<PopupPack*>(PopupManager::current().get());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->panelTimer->gameObject()->activeSelf());
    EXPECT_EQ(popup->textLocked->text(), "There already is a chest in progress");
    EXPECT_EQ(popup->txtHardUnlockAmount->text(), "180");
}

}  // namespace
