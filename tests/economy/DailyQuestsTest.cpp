/*
 * Builds daily quest pop-ups from hand-made server data and checks what their cards show: texts,
 * pictures, progress, highlights and the reset button. Quest and Menu make the data, a Show method
 * opens the view, and frames are run by hand so that animations and timers move on. Resets go
 * through the gateway and get the canned reply set beforehand; a successful one must also change
 * the quest data held by the client. A pop-up is closed, and given frames to leave, before a test
 * opens the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyScreenFixture.h"
#include "app/pictures/AsyncImage.h"
#include "app/pictures/ImageManager.h"
#include "core/Log.h"
#include "core/Quaternion.h"
#include "data/DailyQuestDatas.h"
#include "data/PlayerEntityDeck.h"
#include "economy/DailyQuestItem.h"
#include "economy/PopupDailyQuest.h"
#include "economy/Reward.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "support/DrawnText.h"
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;

class DailyQuestsTest : public economytest::EconomyScreenFixture {
protected:
    // A quest with a goal of 3, and so "2/3" by default. Its table can still be changed through
    // AsTable before it goes into a menu, which is how the tests add a hero, a picture or a chest.
    static Value Quest(int32_t id, const char* name, int32_t progress = 2) {
        return Value::Table({{"id", id},
                             {"name", name},
                             {"description", "Win"},
                             {"gold_reward", 50},
                             {"daily_quest_progress_value", progress},
                             {"goal_value", 3}});
    }
    // An id of 0 matches none of the quests used here, so nothing is highlighted. The quests are
    // taken by value because they are moved into the list.
    static Value Menu(std::vector<Value> quests, int32_t newId, bool canReset) {
        Value list = Value::List();
        for (Value& q : quests) {
            list.AsList()->Add(std::move(q));
        }
        return Value::Table({{"daily_quests", list},
                             {"new_quest_id", newId},
                             {"can_reset", canReset},
                             {"next", 0}});
    }
    // The comparison adds 1 for a match and 0 otherwise.
    int Sent(const std::string& command) const {
        int n = 0;
        for (const std::string& c : Commands()) {
            n += c == command;
        }
        return n;
    }
    // Alternates a frame with a short wait on the transport until the card's loading animation is
    // gone, the sign that the reply was handled. After 100 rounds it gives up, and the caller's
    // next check fails instead of the test hanging.
    void Settle(DailyQuestItem* card) {
        for (int i = 0; i < 100 && card->loadingAnim; ++i) {
            ui.Frame(1);
            platform::Http::Transport().Wait(1);
        }
    }
    static bool ResetShown(DailyQuestItem* item) {
        return item->btnReset->gameObject()->activeSelf();
    }
};

TEST_F(DailyQuestsTest, OnlyTheFirstNewQuestIsHighlightedAndResetsFollowTheServer) {
    // Two quests share the new id 4 on purpose: the first is highlighted and its twin is not.
    PopupDailyQuest* popup = PopupDailyQuest::ShowMenu(
        Menu({Quest(4, "a"), Quest(4, "b"), Quest(5, "c")}, 4, false), {}, {}, false);
    ASSERT_EQ(popup->items.size(), 3u);
    EXPECT_EQ(popup->items[0]->highlights, 1);
    EXPECT_EQ(popup->items[1]->highlights, 0);
    EXPECT_EQ(popup->items[0]->textProgress->text(), "GO !\nProgress: 2/3");
    for (const auto& item : popup->items) {
        EXPECT_FALSE(ResetShown(item.get()));  // the server allows no reset
    }
    popup->Close();
    ui.Frame(1);

    const Value menu = Menu({Quest(7, "old")}, 0, true);
    // The held data must be this menu, because a successful reset writes the new quest and the
    // spent reset into it, as the last checks read back.
    DailyQuestDatas::instance().dailyQuestDatas = menu.AsTable();
    popup = PopupDailyQuest::ShowMenu(menu, {}, {}, false);
    DailyQuestItem* card = popup->items[0].get();
    EXPECT_TRUE(ResetShown(card));

    // A refusal keeps the old quest; the buttons stay hidden.
    reply = Value::Table({{"success", false}, {"error", "Unknown quest: 7"}});
    card->ResetQuest();
    // The button goes as soon as the request is sent, so the player cannot ask twice while the
    // first is on its way.
    EXPECT_FALSE(ResetShown(card));
    EXPECT_TRUE(card->loadingAnim);
    Settle(card);
    EXPECT_FALSE(card->loadingAnim);
    EXPECT_EQ(card->textName->text(), "old");
    EXPECT_EQ(Sent("DailyQuestGateway_resetQuest"), 1);

    // The method is called directly, so the hidden button does not stand in the way of a second
    // try.
    reply = Value::Table({{"success", true}, {"new_quest", Quest(8, "new", 0)}});
    card->ResetQuest();
    Settle(card);
    EXPECT_EQ(card->textName->text(), "new");
    EXPECT_EQ(card->textProgress->text(), "GO !\nProgress: 0/3");
    const core::Table& held = *DailyQuestDatas::instance().GetDailyQuestDatas();
    EXPECT_EQ(held.Get("can_reset"), Value(false));
    // The new quest takes the old one's place in the list, at index 0.
    EXPECT_EQ(held.Get("daily_quests").AsList()->At(0).AsTable()->Get("name"), Value("new"));
}

TEST_F(DailyQuestsTest, AHeroQuestNeedsItsHeroInTheDeckAndAWaitingPopupHighlightsLater) {
    // The deck has hero 111 while the quest asks for 112, so the card cannot be played and says
    // why.
    PlayerEntityDeck::instance().SetHero(111, 1);
    Value quest = Quest(9, "hero");
    quest.AsTable()->Set("entity_type", "hero");
    quest.AsTable()->Set("daily_quest_type_params", 112);
    // Shown first, so the quest pop-up has to wait behind it. A highlight played while hidden
    // would be missed by the player.
    PopupAlert::Show("Busy", "another pop-up in front");
    PopupDailyQuest* popup = PopupDailyQuest::ShowMenu(Menu({quest}, 9, true), {}, {}, false);
    DailyQuestItem* card = popup->items[0].get();
    EXPECT_FALSE(card->IsPlayable());
    EXPECT_EQ(card->textProgress->text(), "GO !(hero not in deck)\nProgress: 2/3");
    EXPECT_EQ(card->highlights, 0);  // hidden behind the first pop-up
    PopupManager::current()->Close();
    ui.Frame(2);
    EXPECT_EQ(PopupManager::current().get(), popup);
    // Exactly one: the highlight was put off until the pop-up came to the front, not played twice.
    EXPECT_EQ(card->highlights, 1);
}

TEST_F(DailyQuestsTest, ARewardShowsItsSignedAmount) {
    struct Case {
        int32_t type, value;
        const char* text;
    };
    // A positive amount gets a plus sign, zero gets none, and a negative one keeps its own minus.
    for (const Case& c : std::vector<Case>{{0, 100, "+100"}, {2, 0, "0"}, {1, -5, "-5"}}) {
        Reward* reward = Reward::Create(canvas->transform());
        reward->Init(c.type, c.value);
        EXPECT_EQ(reward->text->text(), c.text);
        EXPECT_EQ(reward->type, c.type);
    }
}

}  // namespace

namespace {

// An empty menu counts down to the next quest from what is left of "next" since the data came;
// the progress view closes itself after 3 s; the success view shows the quest's card.
TEST_F(DailyQuestsTest, TheEmptyMenuCountsDownAndTheProgressViewClosesItself) {
    struct Case {
        int64_t next;
        int64_t ref;
        int64_t now;
        int32_t left;
    };
    // First row: 600 s have passed since the data came, 3600 - 600 = 3000. Second: 1000 s passed
    // of 60, so the result stops at 0. Third: the clock is 100 s behind the arrival, and the wait
    // stays 90 instead of growing to 190.
    for (const Case& c :
         {Case{3600, 1000, 1600, 3000}, Case{60, 1000, 2000, 0}, Case{90, 1000, 900, 90}}) {
        const Value datas = Value::Table({{"next", c.next}, {"next_ref", c.ref}});
        EXPECT_EQ(PopupDailyQuest::NextQuestSeconds(datas, c.now), c.left)
            << c.next << " " << c.now;
    }
    // Without an arrival time nothing can be subtracted, so "next" is returned as it is.
    EXPECT_EQ(PopupDailyQuest::NextQuestSeconds(Value::Table({{"next", 42}}), 5), 42);
    // The quest data stamps its arrival with the device clock, which has fractions.
    EXPECT_EQ(PopupDailyQuest::NextQuestSeconds(
                  Value::Table({{"next", 3600}, {"next_ref", 1700000000.25}}), 1700000600),
              3000);

    PopupDailyQuest* menu = PopupDailyQuest::ShowMenu(Menu({}, 0, false), {}, {}, false);
    ASSERT_TRUE(menu->panelNextTime);
    EXPECT_FALSE(menu->timerNextTime);  // "next" 0: due now, no countdown
    EXPECT_TRUE(menu->items.empty());
    EXPECT_FALSE(menu->confirmButton->gameObject()->activeSelf());
    menu->Close();
    // Half a second, so that the closed pop-up is gone before the next one is shown.
    ui.Frame(30);
    Value later = Menu({}, 0, false);
    later.AsTable()->Set("next", 7200);
    menu = PopupDailyQuest::ShowMenu(later, {}, {}, false);
    ASSERT_TRUE(menu->timerNextTime);
    // The tolerance of a second leaves room for time already counted since the timer was set.
    EXPECT_NEAR(menu->timerNextTime->GetTimer(), 7200.0f, 1.0f);
    menu->Close();
    ui.Frame(30);

    const Value list = Value::List({Quest(1, "a"), Quest(2, "b")});
    PopupDailyQuest* progress = PopupDailyQuest::ShowProgress(list, {}, {}, false);
    ASSERT_EQ(progress->items.size(), 2u);
    // This view shows the bare numbers, without the menu's "GO !" line.
    EXPECT_EQ(progress->items[1]->textProgress->text(), "2/3");
    ui.Frame(60);  // a second
    EXPECT_EQ(PopupManager::current().get(), progress);
    // 60 + 150 frames are 3.5 s at 60 frames a second, enough to pass the limit.
    ui.Frame(150);  // past 3 s
    EXPECT_NE(PopupManager::current().get(), progress);

    PopupDailyQuest* done = PopupDailyQuest::ShowSuccess(Quest(3, "c", 3), {}, {}, false);
    ASSERT_TRUE(done->dailyQuestItemSuccess);
    EXPECT_EQ(done->dailyQuestItemSuccess->textName->text(), "c");
    EXPECT_TRUE(done->success);
}

// A card shows the quest's picture and its chest's, a small card its progress as a bar that
// comes in with a flash; a new quest's card turns over and back and comes down where it was.
TEST_F(DailyQuestsTest, ACardShowsItsPicturesItsProgressBarAndItsHighlight) {
    core::LogCapture capture;  // the picture cache has nothing to show here
    // The checks read the category and file names a card asks for, not loaded pictures, so the
    // manager is given no threads.
    engine::GameObject::Create("ImageManager")->AddComponent<ImageManager>()->SetMaxThreads(0);
    Value quest = Quest(4, "a");
    quest.AsTable()->Set("image", "knight");
    quest.AsTable()->Set("chest_type_reward", 2);
    quest.AsTable()->Set("chest_reward", true);
    PopupDailyQuest* popup = PopupDailyQuest::ShowMenu(Menu({quest}, 4, true), {}, {}, false);
    ASSERT_EQ(popup->items.size(), 1u);
    DailyQuestItem* card = popup->items[0].get();
    ASSERT_TRUE(card->image);
    EXPECT_EQ(card->image->GetCategoryName(), "entity/icon");
    // The quest's "knight" becomes "B_knight.png". A missing name turns into an empty text here
    // and fails the comparison instead of throwing.
    EXPECT_EQ(card->image->GetFileName().value_or(""), "B_knight.png");
    ASSERT_TRUE(card->imageChestReward);
    EXPECT_EQ(card->imageChestReward->GetCategoryName(), "shop/chest_packs/close");
    EXPECT_EQ(card->imageChestReward->GetFileName().value_or(""), "Runes_pack_2.png");
    EXPECT_EQ(card->highlights, 1);
    ASSERT_TRUE(card->itemGO);
    bool turned = false;
    for (int i = 0; i < 120; ++i) {
        ui.Frame(1);
        // The back is visible for only part of the animation, so the flag remembers whether any
        // frame showed it with the front hidden. The final state alone could not tell a full turn
        // from no turn.
        turned = turned || (card->backface->activeSelf() && !card->content->activeSelf());
    }
    EXPECT_TRUE(turned);
    EXPECT_TRUE(card->content->activeSelf());
    EXPECT_FALSE(card->backface->activeSelf());
    // Compared as an angle with a small tolerance, because an animated rotation need not return to
    // the exact same floats.
    EXPECT_LT(core::Quaternion::Angle(card->itemGO->transform()->localRotation(),
                                      core::Quaternion::identity()),
              1e-3f);
    popup->Close();
    ui.Frame(30);

    PopupDailyQuest* progress =
        PopupDailyQuest::ShowProgress(Value::List({Quest(1, "a", 2)}), {}, {}, false);
    ASSERT_EQ(progress->items.size(), 1u);
    DailyQuestItem* tiny = progress->items[0].get();
    ASSERT_TRUE(tiny->progressBarImage);
    EXPECT_NEAR(tiny->progressBarImage->fillAmount(), 2.0f / 3.0f, 1e-5f);
    ASSERT_TRUE(tiny->imageProgressFlash);
    // The flash needs a moment to start; while it runs, the progress panel is hidden, and it comes
    // back once the flash is over.
    ui.Frame(2);
    EXPECT_EQ(tiny->progressFlashes, 1);
    EXPECT_FALSE(tiny->panelProgress->activeSelf());
    ui.Frame(30);  // past 0.25 s
    EXPECT_FALSE(tiny->imageProgressFlash->gameObject()->activeSelf());
    EXPECT_TRUE(tiny->panelProgress->activeSelf());
    EXPECT_TRUE(tiny->panelProgressImage->activeSelf());
}

// A card's name and description, drawn with the window's font, stand whole in their rectangles
// at the window's sizes: a description longer than its line shrinks rather than lose its end.
TEST_F(DailyQuestsTest, ACardsLongDescriptionIsDrawnWhole) {
    // Created before the cards, so that their texts are measured with this font from the start.
    // Without a usable system font there is nothing to measure, and the test stops here.
    testsupport::InstalledDrawer drawer;
    ASSERT_NE(drawer.get(), nullptr) << "no system font (the README installs DejaVu Sans)";
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        // Set before the pop-up is built, so that it is laid out for this size.
        engine::Screen::SetResolution(width, height);
        Value quest = Quest(4, "Brutus at work");
        quest.AsTable()->Set("description", "Play 2 matches with Brutus");
        PopupDailyQuest* popup = PopupDailyQuest::ShowMenu(Menu({quest}, 0, true), {}, {}, false);
        ASSERT_EQ(popup->items.size(), 1u);
        // Layout and text fitting need these frames; measured earlier, the long description might
        // not have shrunk yet.
        ui.Frame(2);
        DailyQuestItem* card = popup->items[0].get();
        for (engine::Text* text : {card->textName.get(), card->textDescription.get()})
            testsupport::ExpectDrawnWhole(*drawer.get(), *text, width, height);
        // Closed inside the loop, so that the second size gets a newly built pop-up and not the
        // one laid out for the first.
        popup->Close();
        ui.Frame(30);
    }
}

}  // namespace
