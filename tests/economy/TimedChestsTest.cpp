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
#include "ui/popups/PopupManager.h"

namespace {

using core::Value;

using testsupport::kNow;

class TimedChestsTest : public economytest::EconomyScreenFixture {
protected:
    void SetUp() override {
        EconomyScreenFixture::SetUp();
        datatest::LoadDefines({{"SCHEDULED_CHEST_RELOAD_TIME", "number", 240},
                               {"SCHEDULED_CHEST_TYPE", "number", 6},
                               {"DESTRUCTION_CHEST_RELOAD_TIME", "number", 60},
                               {"DESTRUCTION_CHEST_TYPE", "number", 7},
                               {"DESTRUCTION_REQUIRED_DESTRUCTION_CHEST", "number", 3}});
    }
    void SetClock(int32_t t) { wallClock().Set(double(t)); }
    static Value Schedule(int32_t reference) {
        return Value::Table({{"reference_available_time", reference}, {"server_time", kNow}});
    }
    static Value Destruction(int32_t count, int32_t reference) {
        return Value::Table({{"destruction_count", count},
                             {"reference_available_time", reference},
                             {"server_time", kNow}});
    }
    static std::string NoticeText(engine::GameObject* notice) {
        return notice->GetComponent<PopupFadingText>()->popupText->text();
    }
    int Count(const std::string& command) const {
        int n = 0;
        for (const std::string& c : Commands()) {
            n += c == command;
        }
        return n;
    }
};

TEST_F(TimedChestsTest, TheFreeChestCountdownEndsEvenWhenItsLastSecondIsMissed) {
    PlayerScheduledChest::instance().LoadExternal(Schedule(kNow + 3660));
    ScheduledChest* chest = ScheduledChest::Create(canvas->transform());
    ui.Frame(1);
    EXPECT_TRUE(chest->timerPanel->activeSelf());
    EXPECT_EQ(chest->timerText->text(), "Available in 1h1m");
    // The device slept through the reference time: the countdown does not count back up.
    SetClock(kNow + 3662);
    ui.Frame(2);
    EXPECT_FALSE(chest->timerPanel->activeSelf());
    EXPECT_TRUE(chest->openPanel->activeSelf());
    EXPECT_EQ(chest->openChestText->text(), "OPEN");
    EXPECT_EQ(chest->nbChestAvailable, 1);
    ui.Frame(3);
    EXPECT_EQ(Count("ChestGateway_setScheduledChestSeen"), 1);

    // One reload later a second chest waits, found at the next five-second check.
    SetClock(kNow + 3660 + 240 * 60);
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
    const Case cases[] = {
        {kNow - 240 * 60 - 10, true, true}, {kNow - 10, true, false}, {kNow + 600, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference - kNow);
        PlayerScheduledChest::instance().LoadExternal(Schedule(c.reference));
        ScheduledChest* chest = ScheduledChest::Create(canvas->transform());
        engine::Animator* animators[2];
        for (int i = 0; i < 2; ++i) {
            animators[i] = chest->chestImg[i]->gameObject()->AddComponent<engine::Animator>();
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
        Advance(0.2);
        EXPECT_EQ(ready(0), c.firstOn);
        EXPECT_FALSE(ready(1));  // not before 0.3 s
        Advance(1.0);
        EXPECT_EQ(ready(1), c.secondOn);
        engine::Object::Destroy(chest->gameObject());
        ui.Frame(1);
    }
}

TEST_F(TimedChestsTest, OpeningTheFreeChestSendsOnceAndATapMeanwhileOnlyReminds) {
    PlayerScheduledChest::instance().LoadExternal(Schedule(kNow - 10));
    ScheduledChest* chest = ScheduledChest::Create(canvas->transform());
    ui.Frame(1);
    fake->Hold(true);
    chest->OnClickOnChest();
    chest->OnClickOnChest();
    ui.Frame(1);
    EXPECT_EQ(Count("ChestGateway_openScheduledChest"), 1);
    EXPECT_NE(dynamic_cast<PopupChestOpenning*>(PopupManager::current().get()), nullptr);
    ASSERT_NE(chest->currentFadingPopup.get(), nullptr);
    EXPECT_EQ(NoticeText(chest->currentFadingPopup.get()),
              "You receive a scheduled chest every 4h");
}

TEST_F(TimedChestsTest, TheDestructionChestShowsItsBarsAndItsReminders) {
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
    DestructionChest* chest = DestructionChest::Create(canvas->transform());
    ui.Frame(1);
    SetClock(kNow + 4);
    ui.Frame(3);
    EXPECT_TRUE(chest->chestAvailable);
    EXPECT_EQ(chest->quantityTxt->text(), "0/3");
    EXPECT_EQ(Count("ChestGateway_setDestructionChestStarted"), 1);
}

}  // namespace
