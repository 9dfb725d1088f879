/*
 * Opens the economy's pop-ups, by their own Show calls or by the news events of the data tables,
 * then closes or answers them and checks what the player sees and which actions ran. The defines
 * and the player's balance are set before a price is asked for, since both decide it. Closing a
 * pop-up only marks it: the next ui.Frame destroys it and takes it off PopupManager, so a test
 * steps a frame before it looks for an empty screen or opens another. The player, the data tables
 * and the message bus are shared by the whole process, and what a test leaves there stays for its
 * next step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "core/Log.h"
#include "data/ChestDatas.h"
#include "data/DailyQuestDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "data/LeagueDatas.h"
#include "data/PlayerData.h"
#include "data/PlayerDataTestSupport.h"
#include "data/PlayerReward.h"
#include "economy/DataNewsPopups.h"
#include "economy/PopupChestOpenning.h"
#include "economy/PopupCurrency.h"
#include "economy/PopupDailyQuest.h"
#include "economy/PopupLeagueProcess.h"
#include "economy/PopupRewards.h"
#include "engine/ui/Button.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupManager.h"

namespace {

class EconomyPopupsTest : public popuptest::PopupFixture {};

TEST_F(EconomyPopupsTest, TheLeagueActionRunsOnceWhicheverWayThePlayerCloses) {
    // Each way of closing gets a pop-up of its own, so a run count above 1 can only come from that
    // one way calling the action twice.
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
        // The action is counted after the frame as well, which also catches a second run made
        // while the pop-up is being destroyed.
        ui.Frame(1);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(PopupManager::current().get(), nullptr);
    }
}

TEST_F(EconomyPopupsTest, TheGemPriceIsTheRatioTimesTheGoldRoundedUp) {
    // 0.1 times 25 is 2.5, and a part of a gem costs a whole one, so 3.
    EXPECT_EQ(PopupCurrency::GemPrice(0.1f, 25), 3);
    EXPECT_EQ(PopupCurrency::GemPrice(0.3f, 100), 31);  // the float product is above 30
    // The product has to be rounded to float before it is rounded up: 0.1f times 10 is exactly 1
    // as a float, but about 1.000000015 in double precision, which would cost 2 gems.
    EXPECT_EQ(PopupCurrency::GemPrice(0.1f, 10), 1);

    datatest::LoadDefines({{"_RATIO_SOFT_TO_HARD", "float", 0.3f}});
    PlayerData* player = datatest::MakePlayerData();
    // The price is 31 gems, so the two balances lie on either side of the limit: exactly enough
    // converts, one short does not.
    for (const auto& [gems, canConvert] : {std::pair{31, true}, std::pair{30, false}}) {
        player->GetHardCurrencyBalance().InitBalance(gems);
        PopupCurrency* popup = PopupCurrency::Show("t", "m", 100, 0, 3, {}, {}, true);
        EXPECT_EQ(popup->amount, 100);
        EXPECT_EQ(popup->gemPrice, 31);
        EXPECT_EQ(popup->canConvert, canConvert);
        // The normal label is filled in even when the red one is shown in its place, so its text
        // holds for both balances.
        EXPECT_EQ(popup->txtAmount->text(), "31");
        EXPECT_EQ(popup->txtAmount->gameObject()->activeSelf(), canConvert);
        EXPECT_EQ(popup->txtAmountRed->gameObject()->activeSelf(), !canConvert);
        // The pop-up has to be gone before the next round shows its own for the other balance.
        popup->Close();
        ui.Frame(1);
    }
    // A gold pack is priced by its gems alone.
    PopupPurchaseGold* pack =
        PopupPurchaseGold::Show("t", "m", 0, 50, 4, "SoftCurrencyPack1", {}, {}, false);
    // The ratio of 0.3 plays no part here: 50 gems stay 50, where a conversion of 50 gold would
    // have cost 15 or 16.
    EXPECT_EQ(pack->amount, 50);
    EXPECT_EQ(pack->gemPrice, 50);
    // The last round of the loop left 30 gems, fewer than the 50 asked.
    EXPECT_FALSE(pack->canConvert);
}

TEST_F(EconomyPopupsTest, OnlyACleanReplyPaysThePurchaseAndAnythingElseGivesTheButtonsBack) {
    // With this ratio the 40 gold asked for below cost 4 gems, which the balances of 3 and 4 are
    // chosen around.
    datatest::LoadDefines({{"_RATIO_SOFT_TO_HARD", "float", 0.1f}});
    PlayerData* player = datatest::MakePlayerData();
    int purchases = 0;
    // A helper, because the test needs two pop-ups: the first is closed for lack of gems, the
    // second takes all the replies.
    const auto show = [&] {
        return PopupCurrency::Show("Not enough gold!", "Buy the missing gold", 40, 0, 3,
                                   Popup::Action([&] { ++purchases; }), {}, true);
    };
    // Too few gems: confirming closes and sends nothing.
    player->GetHardCurrencyBalance().InitBalance(3);
    PopupCurrency* popup = show();
    popup->confirmButton->Press();
    EXPECT_FALSE(popup->waiting);
    ui.Frame(1);  // the closed pop-up is destroyed: nothing of it is read after
    EXPECT_EQ(PopupManager::current().get(), nullptr);
    EXPECT_EQ(purchases, 0);

    // Exactly the price, so confirming now sends the conversion and waits for its reply.
    player->GetHardCurrencyBalance().InitBalance(4);
    // One way the conversion can end. The reply is handed to the pop-up's callback as it stands,
    // and a null one is never handed over.
    struct Case {
        const char* what;
        core::Value reply;  // null: no answer at all
        bool clean;
    };
    // The clean reply has to stay last, because it closes the pop-up that the failures before it
    // share. The envelope case carries no "success" at all: its non-empty error list is what makes
    // it a failure.
    const Case cases[] = {
        {"transport failure", core::Value("Bad server response"), false},
        {"refusal", core::Value::Table({{"success", false}, {"error", "Not enough gems"}}), false},
        {"envelope errors",
         core::Value::Table(
             {{"GatewayMessage", core::Value::Table({{"data", core::Value::Table()},
                                                     {"errors", core::Value::List({"no"})}})}}),
         false},
        {"no answer", core::Value(), false},
        {"success", core::Value::Table({{"success", true}}), true},
    };
    // One pop-up goes through all the replies, so each press after a failure also proves that the
    // player can try again.
    popup = show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so that the warning of an earlier failure cannot pass for
        // this one's.
        core::LogCapture capture;
        popup->confirmButton->Press();
        EXPECT_TRUE(popup->waiting);
        // Both buttons are hidden while the reply is awaited, so the player can neither send a
        // second conversion nor close the pop-up by its button in between.
        EXPECT_FALSE(popup->confirmButton->gameObject()->activeSelf());
        EXPECT_FALSE(popup->closeButton->gameObject()->activeSelf());
        // Silence is played by letting the clock run half a second past the limit, so the pop-up
        // has to give up by itself.
        if (c.reply.IsNull()) {
            Advance(PopupCurrency::REPLY_TIMEOUT_SECONDS + 0.5);
        } else {
            popup->ConvertHardToSoftCB(c.reply);
        }
        ui.Frame(1);
        // After a clean reply the frame above has already destroyed the pop-up, so the loop must
        // end here: the checks below read its fields.
        if (c.clean) {
            EXPECT_EQ(purchases, 1);
            EXPECT_EQ(PopupManager::current().get(), nullptr);
            break;
        }
        EXPECT_EQ(purchases, 0);
        EXPECT_FALSE(popup->waiting);
        EXPECT_TRUE(popup->confirmButton->gameObject()->activeSelf());
        EXPECT_TRUE(popup->closeButton->gameObject()->activeSelf());
        EXPECT_TRUE(popup->txtError->gameObject()->activeSelf());
        // A failure keeps the same pop-up open, with its error text, instead of replacing it.
        EXPECT_EQ(PopupManager::current().get(), popup);
        EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "the gold conversion failed"));
    }
}

TEST_F(EconomyPopupsTest, TheBackKeyClosesTheCurrencyPopupWithItsCloseAction) {
    datatest::LoadDefines({{"_RATIO_SOFT_TO_HARD", "float", 0.1f}});
    int purchases = 0;
    int closes = 0;
    PopupCurrency* popup =
        PopupCurrency::Show("t", "m", 40, 0, 3, Popup::Action([&] { ++purchases; }),
                            Popup::Action([&] { ++closes; }), false);
    popup->CloseWithBackButton();
    EXPECT_EQ(purchases, 0);
    // No frame is stepped first: the close action runs inside the call itself.
    EXPECT_EQ(closes, 1);
}

TEST_F(EconomyPopupsTest, TheRewardsPopupListsTheKindsInTheRewardsOrder) {
    // The experience is written first here, yet the lines below put the gold first, so the order
    // is the reward's own and not that of this table.
    const PlayerReward reward(core::Value::Table({{"xp", 40}, {"softCurrency", 120}}), false);
    PopupRewards* popup = PopupRewards::Show("New Rewards !!!", "Well played", reward, {}, false);
    EXPECT_EQ(popup->GetTitle(), "New Rewards !!!");
    EXPECT_EQ(popup->rewardLines, (std::vector<std::string>{"Gold: 120", "Experience: 40"}));
    // The message is the given text followed by the reward lines, one to a row.
    EXPECT_EQ(popup->GetMessage(), "Well played\nGold: 120\nExperience: 40");
}

// The tables below the economy raise their news; each opens its pop-up at once, and only one
// however often the economy's registration ran.
TEST_F(EconomyPopupsTest, EachTablesNewsOpensOnePopupOfItsKind) {
    datatest::LoadDefines({{"_RATIO_SOFT_TO_HARD", "float", 0.1f}});
    datatest::MakePlayerData();
    ListenToDataNews();
    ListenToDataNews();
    const PlayerReward reward(core::Value::Table({{"softCurrency", 120}}), false);
    // A news item to raise and a test for the pop-up it should open. The test is handed the base
    // type, and its cast gives null for another kind of pop-up, which is why each one checks the
    // pointer before a field.
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::function<bool(Popup*)> shown;
    };
    // The numbers raised come back in the checks: chest type 4, and 40 gold lacking with source 3,
    // which shows that the handlers pass them on in the right order.
    const Case cases[] = {
        {"quest menu",
         [] {
             DailyQuestDatas::instance().onNews.Invoke(
                 DailyQuestDatas::News::Menu,
                 core::Value::Table({{"daily_quests", core::Value::List()}, {"next", 60}}));
         },
         [](Popup* p) {
             auto* quests = dynamic_cast<PopupDailyQuest*>(p);
             return quests && quests->view == PopupDailyQuest::View::Menu;
         }},
        {"quest success",
         [] {
             DailyQuestDatas::instance().onNews.Invoke(DailyQuestDatas::News::Success,
                                                       core::Value::Table({{"id", 7}}));
         },
         [](Popup* p) {
             auto* quests = dynamic_cast<PopupDailyQuest*>(p);
             return quests && quests->view == PopupDailyQuest::View::Success;
         }},
        {"league report",
         [] {
             LeagueDatas::instance().onReport.Invoke(core::Value::Table({{"msg", "Promoted"}}), {});
         },
         [](Popup* p) {
             auto* league = dynamic_cast<PopupLeagueProcess*>(p);
             return league && league->GetMessage() == "Promoted";
         }},
        {"season chest", [] { LeagueDatas::instance().onSeasonChest.Invoke(4); },
         [](Popup* p) {
             auto* chest = dynamic_cast<PopupChestOpenning*>(p);
             return chest && chest->chestType == 4;
         }},
        {"gold lacking", [] { PlayerData::news().goldLacking.Invoke(40, 3, {}); },
         [](Popup* p) {
             auto* gold = dynamic_cast<PopupCurrency*>(p);
             return gold && gold->amount == 40 && gold->source == 3 && gold->IsForced() &&
                    gold->GetTitle() == "Not enough gold!";
         }},
        {"rewards",
         [&reward] { PlayerData::news().rewards.Invoke("New LEVEL !!!", "Well played", reward); },
         [](Popup* p) {
             auto* rewards = dynamic_cast<PopupRewards*>(p);
             return rewards && rewards->GetTitle() == "New LEVEL !!!" &&
                    !rewards->backgroundCanClose;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.raise();
        // Two sets of handlers would make this 2. It is an assertion because the next line needs a
        // pop-up to look at.
        ASSERT_EQ(PopupManager::popupStack().size(), 1u);
        EXPECT_TRUE(c.shown(PopupManager::current().get()));
        // The stack has to be empty again, or the count of one would fail for the next case.
        PopupManager::current()->Close();
        ui.Frame(1);
    }
}

TEST_F(EconomyPopupsTest, TheChestPopupKeepsContentThatArrivesLaterAndStopsListeningWhenGone) {
    PopupChestOpenning* popup = PopupChestOpenning::Show(4, {}, {}, false);
    EXPECT_EQ(popup->chestType, 4);
    // The pop-up may open before the content is known: until the chest is opened it holds null.
    EXPECT_EQ(popup->chestDatas, nullptr);
    const core::Value reveal = core::Value::Table({{"gold", 40}});
    ChestDatas::instance().OpenChest(reveal);
    // Pointers are compared, so the pop-up has to hold the very table that was sent, not an equal
    // copy.
    EXPECT_EQ(popup->chestDatas, reveal.AsTable());

    popup->Close();
    ui.Frame(1);
    // The pop-up was the last listener, and the event's entry goes with it. A listener left behind
    // would be called on a destroyed pop-up by the next chest.
    EXPECT_FALSE(Messenger::eventTable().contains(ChestDatas::OPEN_CHEST_REWARD.name));
    ChestDatas::instance().OpenChest(reveal);  // nobody listens: nothing to reach

    // A bus emptied by a scene change before the pop-up goes is no error either.
    PopupChestOpenning* second = PopupChestOpenning::Show(2, {}, {}, false);
    // The bus forgets the listener while the pop-up is still open, so closing it then tries to
    // remove something that is no longer there.
    Messenger::Cleanup();
    second->Close();
    ui.Frame(1);
    EXPECT_EQ(PopupManager::current().get(), nullptr);
}

}  // namespace
