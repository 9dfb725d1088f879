// The tutorial's scripted player: it reads before it acts, taps the narrator and what the hand
// taps on (never what the hand only drags across), and tells each completed step and the end.
#include "main/TutorialDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "match/api/GameConstants.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

class TutorialDriverTest : public tutorialtest::TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        BeginnerSteps(2);
        manager->LoadExternal(core::Value::Table({{"mode", 1}, {"current_step", 1}}));
        manager->OnApplicationReady();
        ASSERT_TRUE(manager->IsActive());
        Frames(1);  // the widgets' first frame: hidden, defaults applied
        // As the boot scene binds it.
        manager->clickCatcher->onClick.AddListener([this] { manager->OnClickCatched(); });
    }
    // Frames of the fixed step, the driver after each.
    void Drive(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            driver.Step();
        }
    }
    engine::Button* MakeButton(const std::string& name) {
        engine::Button* button = engine::GameObject::CreateUI(name)->AddComponent<engine::Button>();
        button->onClick.AddListener([this, name] { presses.push_back(name); });
        return button;
    }

    std::vector<std::string> lines;
    std::vector<std::string> presses;
    TutorialDriver driver{[this](const std::string& line) { lines.push_back(line); }};
};

TEST_F(TutorialDriverTest, EachCompletedStepIsToldAndTheEndOnceTheTutorialLetsGo) {
    Drive(1);
    EXPECT_TRUE(driver.started());
    manager->terminateCurrentStep();
    Drive(1);
    EXPECT_EQ(lines, std::vector<std::string>{"tutorial step 1 done"});
    Drive(static_cast<int>(TutorialManager::NEXT_STEP_SECONDS * 60) + 5);
    manager->terminateCurrentStep();
    Drive(1);
    // Past the last step, but the tutorial holds on for its 2 s.
    EXPECT_FALSE(driver.finished());
    Drive(static_cast<int>(TutorialManager::NEXT_STEP_SECONDS * 60) + 5);
    EXPECT_TRUE(driver.finished());
    EXPECT_FALSE(GameConstants::isTutorial);
    EXPECT_EQ(lines, (std::vector<std::string>{"tutorial step 1 done", "tutorial step 2 done",
                                               "tutorial finished"}));
}

TEST_F(TutorialDriverTest, ALineThatATapHidesIsReadThenTappedAway) {
    struct Case {
        const char* name;
        bool clickToHide;
        bool tappedAway;
    };
    for (const Case& c :
         {Case{"a tap hides it", true, true}, Case{"it goes by itself", false, false}}) {
        popup->SetText("WELCOME");
        popup->delayBeforeHide = 100.0f;
        popup->SetClickToHide(c.clickToHide);
        popup->Show();
        Drive(TutorialDriver::kReadFrames - 2);
        EXPECT_TRUE(popup->IsVisible()) << c.name << ": read first";
        Drive(5);
        EXPECT_EQ(!popup->IsVisible(), c.tappedAway) << c.name;
        popup->Hide();
        Drive(1);
    }
}

TEST_F(TutorialDriverTest, WhatTheHandTapsOnIsPressedButNotWhatItDragsAcross) {
    engine::Button* tapped = MakeButton("Chest");
    engine::Button* dragged = MakeButton("Hero");
    hand->AnimateMoveLinear(HandHelper::Target(dragged->gameObject()),
                            HandHelper::Target(core::Vector3(10.0f, 0.0f, 0.0f)), 1.0f, 0.5f, 0.5f,
                            1.0f, true);
    Drive(TutorialDriver::kReadFrames * 3);
    EXPECT_TRUE(presses.empty()) << "a drag hint is not a tap";

    hand->AnimateClickAtPosition(tapped->gameObject(), 0.5f, 1.0f, true, 0.0f, 0.0f);
    Drive(TutorialDriver::kReadFrames - 2);
    EXPECT_TRUE(presses.empty()) << "read first";
    Drive(5);
    EXPECT_EQ(presses, std::vector<std::string>{"Chest"});
    // Still pointed at: tapped again only after a while.
    Drive(TutorialDriver::kRetapFrames - 10);
    EXPECT_EQ(presses.size(), 1u);
    Drive(15);
    EXPECT_EQ(presses.size(), 2u);

    // A button that does not take taps now is left alone.
    tapped->SetInteractable(false);
    Drive(TutorialDriver::kRetapFrames * 2);
    EXPECT_EQ(presses.size(), 2u);
}

}  // namespace
