/*
 * Drives the scheduled chest and destruction chest widgets through waiting, ready and opening,
 * against a wall clock that the tests move by hand. Each test first loads server-shaped data into
 * a player singleton, then creates the widget on the canvas, runs frames, and reads back panels,
 * texts, animators and sent commands. Times are given as offsets from kNow, so a positive
 * reference is a countdown and a negative one is a chest already earned. The singletons outlive a
 * single widget, which is why looped cases load their own data and destroy their widget before the
 * next case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyScreenFixture.h"
#include "data/GDDefinesTestSupport.h"
#include "data/PlayerDestructionChest.h"
#include "data/PlayerScheduledChest.h"
#include "economy/DestructionChest.h"
#include "economy/PopupChestOpenning.h"
#include "economy/ScheduledChest.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/gamepopups/PopupFadingText.h"
#include "ui/popups/PopupAlert.h"
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;

using testsupport::kNow;

class TimedChestsTest : public economytest::EconomyScreenFixture {
protected:
    void SetUp() override {
        EconomyScreenFixture::SetUp();
        // Reload times are in minutes: 240 reads as "4h" in the reminder and is 240 * 60 seconds
        // on the clock, and 60 reads as "1h". The requirement of 3 destructions also sets the
        // number of progress bars.
        datatest::LoadDefines({{"SCHEDULED_CHEST_RELOAD_TIME", "number", 240},
                               {"SCHEDULED_CHEST_TYPE", "number", 6},
                               {"DESTRUCTION_CHEST_RELOAD_TIME", "number", 60},
                               {"DESTRUCTION_CHEST_TYPE", "number", 7},
                               {"DESTRUCTION_REQUIRED_DESTRUCTION_CHEST", "number", 3}});
    }
    void SetClock(int32_t t) { wallClock().Set(double(t)); }
    // The server time stays at kNow, so the distance from kNow to the reference is the whole
    // countdown in seconds.
    static Value Schedule(int32_t reference) {
        return Value::Table({{"reference_available_time", reference}, {"server_time", kNow}});
    }
    static Value Destruction(int32_t count, int32_t reference) {
        return Value::Table({{"destruction_count", count},
                             {"reference_available_time", reference},
                             {"server_time", kNow}});
    }
    // The component is dereferenced unchecked, so the notice must carry a PopupFadingText; callers
    // assert first that the notice itself exists.
    static std::string NoticeText(engine::GameObject* notice) {
        return notice->GetComponent<PopupFadingText>()->popupText->text();
    }
    // Counts exact matches over the commands returned by Commands(), so a test can tell sent once
    // from sent again on a later frame.
    int Count(const std::string& command) const {
        int n = 0;
        for (const std::string& c : Commands()) {
            n += c == command;
        }
        return n;
    }
};

TEST_F(TimedChestsTest, TheFreeChestCountdownEndsEvenWhenItsLastSecondIsMissed) {
    // 3660 seconds is 60 minutes plus 1, hence "1h1m" below.
    PlayerScheduledChest::instance().LoadExternal(Schedule(kNow + 3660));
    ScheduledChest* chest = ScheduledChest::Create(canvas->transform());
    ui.Frame(1);
    EXPECT_TRUE(chest->timerPanel->activeSelf());
    EXPECT_EQ(chest->timerText->text(), "Available in 1h1m");
    // The device slept through the reference time: the countdown does not count back up.
    SetClock(kNow + 3662);
    // The clock jumped from kNow to two seconds past the reference, so no frame ever saw a
    // remaining time of exactly zero. A countdown that ended only on equality would leave the
    // timer panel up.
    ui.Frame(2);
    EXPECT_FALSE(chest->timerPanel->activeSelf());
    EXPECT_TRUE(chest->openPanel->activeSelf());
    EXPECT_EQ(chest->openChestText->text(), "OPEN");
    EXPECT_EQ(chest->nbChestAvailable, 1);
    ui.Frame(3);
    // Still one after further frames with the chest waiting: the seen command goes out on the
    // change, not on every frame.
    EXPECT_EQ(Count("ChestGateway_setScheduledChestSeen"), 1);

    // One reload later a second chest waits, found at the next five-second check.
    SetClock(kNow + 3660 + 240 * 60);
    // The clock now stands exactly one reload after the reference, which makes two chests: one for
    // the reference and one for the 240 minutes since. The extra 0.1 s carries the widget past its
    // next check.
    Advance(5.1);
    EXPECT_EQ(chest->nbChestAvailable, 2);
}

// Waiting chests come alive: the first gets "CanOpen" 0.1 s after the widget shows them, the
// second 0.3 to 1 s after; a widget counting down keeps its animators off.
TEST_F(TimedChestsTest, TheWaitingFreeChestsAnimatorsAreToldTheyCanOpen) {
    struct Case {
        int32_t reference;
        bool firstOn;
        bool secondOn;
    };
    // One reload plus 10 s in the past gives two waiting chests, 10 s in the past gives one, and a
    // reference 10 minutes ahead gives none.
    const Case cases[] = {
        {kNow - 240 * 60 - 10, true, true}, {kNow - 10, true, false}, {kNow + 600, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference - kNow);
        PlayerScheduledChest::instance().LoadExternal(Schedule(c.reference));
        ScheduledChest* chest = ScheduledChest::Create(canvas->transform());
        engine::Animator* animators[2];
        for (int i = 0; i < 2; ++i) {
            animators[i] = chest->chestImg[i]->gameObject()->AddComponent<engine::Animator>();
            // Idle leaves for Ready on the "CanOpen" trigger alone, so the state name reveals
            // whether the trigger has arrived. The animators are attached before the first frame
            // because their enabled state is checked right after it.
            animators[i]->SetRuntimeAnimatorController(
                engine::AnimatorController::FromJson("chest", R"({
              "parameters": [{"name": "CanOpen", "type": "Trigger"}],
              "layers": [{"name": "Base Layer", "states": [
                {"name": "Idle", "transitions": [{"to": "Ready",
                  "conditions": [{"parameter": "CanOpen", "mode": "If"}]}]},
                {"name": "Ready"}]}]})"));
        }
        const auto ready = [&](int i) {
            return animators[i]->GetCurrentAnimatorStateInfo(0).name == "Ready";
        };
        ui.Frame(1);
        EXPECT_EQ(animators[0]->enabled(), c.firstOn);
        EXPECT_EQ(animators[1]->enabled(), c.secondOn);
        // 0.2 s lies between the first chest's 0.1 s and the earliest moment for the second, so
        // the two can be told apart here.
        Advance(0.2);
        EXPECT_EQ(ready(0), c.firstOn);
        EXPECT_FALSE(ready(1));  // not before 0.3 s
        // Brings the total to 1.2 s, past the latest moment of 1 s, so the second result does not
        // depend on the delay picked.
        Advance(1.0);
        EXPECT_EQ(ready(1), c.secondOn);
        engine::Object::Destroy(chest->gameObject());
        // Destroy takes effect at the end of a frame, so this frame removes the widget before the
        // next case loads its data.
        ui.Frame(1);
    }
}

TEST_F(TimedChestsTest, OpeningTheFreeChestSendsOnceAndATapMeanwhileOnlyReminds) {
    PlayerScheduledChest::instance().LoadExternal(Schedule(kNow - 10));
    ScheduledChest* chest = ScheduledChest::Create(canvas->transform());
    ui.Frame(1);
    fake->Hold(true);
    chest->OnClickOnChest();
    // The second tap comes before any frame has run and while the first opening is still under
    // way. It must leave the command count at one and show the reminder instead.
    chest->OnClickOnChest();
    ui.Frame(1);
    EXPECT_EQ(Count("ChestGateway_openScheduledChest"), 1);
    EXPECT_NE(dynamic_cast<PopupChestOpenning*>(PopupManager::current().get()), nullptr);
    ASSERT_NE(chest->currentFadingPopup.get(), nullptr);
    EXPECT_EQ(NoticeText(chest->currentFadingPopup.get()),
              "You receive a scheduled chest every 4h");
}

TEST_F(TimedChestsTest, TheDestructionChestShowsItsBarsAndItsReminders) {
    // `shown` is both the trace label and the selector for the checks below; a label other than
    // "rest" or "open" takes the progress bar branch.
    struct Case {
        int32_t count;
        int32_t reference;
        const char* shown;     // the panel shown
        const char* reminder;  // the notice of a tap
    };
    const std::vector<Case> cases = {
        {1, kNow - 5, "2 bars empty", "Destroy 3 structures in game to unlock this chest"},
        {0, kNow + 600, "rest", "Come back every 1h to claim your destruction chest"},
        {3, kNow - 5, "open", ""},
    };
    // With one destruction of three the text is "1/3", bar 0 is full and bar 1 empty. A reference
    // 600 s ahead gives "Available in 10m" whatever the count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        PlayerDestructionChest::instance().LoadExternal(Destruction(c.count, c.reference), true);
        DestructionChest* chest = DestructionChest::Create(canvas->transform());
        ui.Frame(1);
        EXPECT_EQ(chest->progressBars.size(), 3u);
        if (std::string(c.shown) == "rest") {
            EXPECT_TRUE(chest->timerPanel->activeSelf());
            EXPECT_EQ(chest->timerText->text(), "Available in 10m");
        } else if (std::string(c.shown) == "open") {
            EXPECT_TRUE(chest->openPanel->activeSelf());
        } else {
            EXPECT_EQ(chest->quantityTxt->text(), "1/3");
            EXPECT_FLOAT_EQ(chest->progressBars[0]->fillAmount(), 1.0f);
            EXPECT_FLOAT_EQ(chest->progressBars[1]->fillAmount(), 0.0f);
        }
        // The open case has no reminder and is not tapped, since a tap there would go to opening
        // the chest.
        if (*c.reminder != '\0') {
            chest->OnClickOnChest();
            ASSERT_NE(chest->currentFadingPopup.get(), nullptr);
            EXPECT_EQ(NoticeText(chest->currentFadingPopup.get()), c.reminder);
        }
        engine::Object::Destroy(chest->gameObject());
        ui.Frame(1);
    }
    // The rest ends on a missed second too, and says so to the server once.
    PlayerDestructionChest::instance().LoadExternal(Destruction(0, kNow + 2), true);
    // The rest ends at kNow + 2 while the clock goes from kNow straight to kNow + 4. Three frames
    // then run, so a command repeated per frame would be counted more than once.
    DestructionChest* chest = DestructionChest::Create(canvas->transform());
    ui.Frame(1);
    SetClock(kNow + 4);
    ui.Frame(3);
    EXPECT_TRUE(chest->chestAvailable);
    EXPECT_EQ(chest->quantityTxt->text(), "0/3");
    EXPECT_EQ(Count("ChestGateway_setDestructionChestStarted"), 1);
}

// The destructions won since the screen last showed them fly in as stars, five at most, each
// filling its bar when it lands; a pop-up in front holds them back.
TEST_F(TimedChestsTest, NewDestructionsFlyInAsStarsThatFillTheirBars) {
    // The landing checks below work within a few hundredths of a second, so the frames must be
    // finer than that.
    runtime().SetStepSize(0.01);
    struct Case {
        const char* what;
        int32_t required;
        int32_t shown;  // what the screen showed last
        int32_t now;
        bool popupInFront;
        int stars;
        // Bars full once every star has landed, and the panel then.
        int barsFull;
        const char* text;  // the count, or "open"
    };
    // Stars are the new count minus the shown one, capped at five, and full bars are the shown
    // count plus the stars. For "five at most", 7 - 0 is cut to 5, so the text ends at "5/8".
    const std::vector<Case> cases = {
        {"two stars reach the requirement", 3, 1, 3, false, 2, 3, "open"},
        {"a pop-up holds them back", 3, 1, 2, true, 1, 2, "2/3"},
        {"five at most", 8, 0, 7, false, 5, 5, "5/8"},
        {"nothing new", 3, 2, 2, false, 0, 2, "2/3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        datatest::LoadDefines({{"SCHEDULED_CHEST_RELOAD_TIME", "number", 240},
                               {"SCHEDULED_CHEST_TYPE", "number", 6},
                               {"DESTRUCTION_CHEST_RELOAD_TIME", "number", 60},
                               {"DESTRUCTION_CHEST_TYPE", "number", 7},
                               {"DESTRUCTION_REQUIRED_DESTRUCTION_CHEST", "number", c.required}});
        PlayerDestructionChest& data = PlayerDestructionChest::instance();
        // The first load, with true, sets the count as already shown; the second, with false,
        // brings the new count and leaves the difference to fly in. Swapping them would lose the
        // stars.
        data.LoadExternal(Destruction(c.shown, kNow - 5), true);
        data.LoadExternal(Destruction(c.now, kNow - 5), false);
        DestructionChest* chest = DestructionChest::Create(canvas->transform());
        // The chest's animator runs only while the chest can be opened.
        auto* animator = chest->chestImg->gameObject()->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(engine::AnimatorController::FromJson("chest", R"({
          "parameters": [{"name": "CanOpen", "type": "Trigger"}],
          "layers": [{"name": "Base Layer", "states": [
            {"name": "Idle", "transitions": [{"to": "Ready",
              "conditions": [{"parameter": "CanOpen", "mode": "If"}]}]},
            {"name": "Ready"}]}]})"));
        ui.Frame(1);
        PopupAlert* front = c.popupInFront ? PopupAlert::Show("Front", "in front") : nullptr;
        ui.Frame(1);
        chest->Init();
        // The text still gives the old count, "1/3" in the first case, because the new
        // destructions count on screen as their stars land.
        EXPECT_EQ(chest->quantityTxt->text(),
                  std::to_string(c.shown) + "/" + std::to_string(c.required));
        // Counts stars still in flight. A landed star can remain a child until its frame ends, so
        // inactive ones and those pending destruction are left out.
        const auto flying = [chest] {
            int n = 0;
            for (int32_t i = 0; i < chest->transform()->childCount(); ++i) {
                const engine::GameObject* child = chest->transform()->GetChild(i)->gameObject();
                n += child->name() == "Star" && child->activeSelf() && !child->IsDestroyPending();
            }
            return n;
        };
        if (front) {
            // Two seconds is longer than a whole flight. Finding the full number of stars after
            // Close therefore shows that they waited and did not land behind the pop-up.
            Advance(2.0);
            EXPECT_EQ(flying(), 0);
            front->Close();
            ui.Frame(1);
        }
        ui.Frame(1);
        EXPECT_EQ(flying(), c.stars);
        if (c.stars > 0) {
            // 0.5 s before leaving, then 0.75 s plus a thirtieth of a second per bar index.
            const float first = 0.5f + 0.75f + float(c.shown) / 30.0f;
            // Bar c.shown is the first empty one. With c.shown = 1, `first` is about 1.283 s: the
            // bar must be empty at about 1.253 s and full at about 1.303 s.
            Advance(first - 0.03);
            EXPECT_FLOAT_EQ(chest->progressBars[static_cast<size_t>(c.shown)]->fillAmount(), 0.0f);
            Advance(0.05);
            EXPECT_FLOAT_EQ(chest->progressBars[static_cast<size_t>(c.shown)]->fillAmount(), 1.0f);
        }
        // Covers the later stars: bar index 4 fills at about 1.383 s, well within this extra
        // second.
        Advance(1.0);
        EXPECT_EQ(flying(), 0);
        int full = 0;
        for (const auto& bar : chest->progressBars) {
            full += bar->fillAmount() == 1.0f;
        }
        EXPECT_EQ(full, c.barsFull);
        const bool open = std::string(c.text) == "open";
        if (open) {
            EXPECT_TRUE(chest->openPanel->activeSelf());
        } else {
            EXPECT_EQ(chest->quantityTxt->text(), c.text);
        }
        EXPECT_EQ(animator->enabled(), open);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name == "Ready", open);
        // The whole new count is marked as shown, even past the cap: 7 in the "five at most" case,
        // though five stars flew.
        EXPECT_EQ(data.previousNbDestruction, c.now);
        engine::Object::Destroy(chest->gameObject());
        ui.Frame(1);
    }
    // After an opening the count starts again and no star flies for it.
    PlayerDestructionChest::instance().LoadExternal(Destruction(0, kNow - 5), true);
    DestructionChest* chest = DestructionChest::Create(canvas->transform());
    ui.Frame(1);
    // The reply is handed over directly, without a tap. Its reference is 3600 s ahead, a full
    // 60-minute reload, so the widget must go to its timer panel.
    chest->OnOpenDestructionChest(Destruction(0, kNow + 3600));
    chest->Init();
    ui.Frame(2);
    EXPECT_TRUE(chest->timerPanel->activeSelf());
    EXPECT_EQ(chest->transform()->Find("Star"), nullptr);
}

}  // namespace
