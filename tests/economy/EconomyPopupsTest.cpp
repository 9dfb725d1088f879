#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "data/ChestDatas.h"
#include "data/PlayerReward.h"
#include "economy/PopupChestOpenning.h"
#include "economy/PopupCurrency.h"
#include "economy/PopupLeagueProcess.h"
#include "economy/PopupRewards.h"
#include "engine/ui/Button.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

class EconomyPopupsTest : public popuptest::PopupFixture {};

TEST_F(EconomyPopupsTest, TheLeagueActionRunsOnceWhicheverWayThePlayerCloses) {
    const std::vector<std::pair<const char*, std::function<void(PopupLeagueProcess*)>>> ways = {
        {"confirm button", [](PopupLeagueProcess* p) { p->confirmButton->Press(); }},
        {"close button", [](PopupLeagueProcess* p) { p->closeButton->Press(); }},
        {"back key", [](PopupLeagueProcess* p) { p->CloseWithBackButton(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        int runs = 0;
        PopupLeagueProcess* popup = PopupLeagueProcess::Show(
            core::Value::Table({{"msg", "Promoted"}}), Popup::Action([&runs] { ++runs; }), false);
        EXPECT_EQ(popup->GetMessage(), "Promoted");
        close(popup);
        ui.Frame(1);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(PopupManager::current().get(), nullptr);
    }
}

TEST_F(EconomyPopupsTest, TheCurrencyPopupNeverRunsThePurchaseWithoutAConversion) {
    int purchases = 0;
    int closes = 0;
    PopupCurrency* popup = PopupCurrency::Show("Not enough gold!", "Buy the missing gold", 40, 0, 3,
                                               Popup::Action([&] { ++purchases; }),
                                               Popup::Action([&] { ++closes; }), true);
    EXPECT_EQ(popup->softAmount, 40);
    EXPECT_EQ(popup->source, 3);
    EXPECT_TRUE(popup->forced);
    popup->confirmButton->Press();
    ui.Frame(1);
    EXPECT_EQ(purchases, 0);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(PopupManager::current().get(), nullptr);

    popup = PopupCurrency::Show("t", "m", 40, 0, 3, Popup::Action([&] { ++purchases; }),
                                Popup::Action([&] { ++closes; }), false);
    popup->CloseWithBackButton();
    EXPECT_EQ(purchases, 0);
    EXPECT_EQ(closes, 1);
}

TEST_F(EconomyPopupsTest, TheRewardsPopupListsTheKindsInTheRewardsOrder) {
    const PlayerReward reward(core::Value::Table({{"xp", 40}, {"softCurrency", 120}}), false);
    PopupRewards* popup = PopupRewards::Show("New Rewards !!!", "Well played", reward, {}, false);
    EXPECT_EQ(popup->GetTitle(), "New Rewards !!!");
    EXPECT_EQ(popup->rewardLines, (std::vector<std::string>{"Gold: 120", "Experience: 40"}));
    EXPECT_EQ(popup->GetMessage(), "Well played\nGold: 120\nExperience: 40");
}

TEST_F(EconomyPopupsTest, TheChestPopupKeepsContentThatArrivesLaterAndStopsListeningWhenGone) {
    PopupChestOpenning* popup = PopupChestOpenning::Show(4, {}, {}, false);
    EXPECT_EQ(popup->chestType, 4);
    EXPECT_EQ(popup->chestDatas, nullptr);
    const core::Value reveal = core::Value::Table({{"gold", 40}});
    ChestDatas::instance().OpenChest(reveal);
    EXPECT_EQ(popup->chestDatas, reveal.AsTable());

    popup->Close();
    ui.Frame(1);
    EXPECT_FALSE(Messenger::eventTable().contains(ChestDatas::OPEN_CHEST_REWARD.name));
    ChestDatas::instance().OpenChest(reveal);  // nobody listens: nothing to reach

    // A bus emptied by a scene change before the pop-up goes is no error either.
    PopupChestOpenning* second = PopupChestOpenning::Show(2, {}, {}, false);
    Messenger::Cleanup();
    second->Close();
    ui.Frame(1);
    EXPECT_EQ(PopupManager::current().get(), nullptr);
}

}  // namespace
