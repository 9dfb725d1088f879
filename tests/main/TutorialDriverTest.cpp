// The tutorial's scripted player: it reads before it acts, taps the narrator and what the hand
// taps on (never what the hand only drags across), and tells each completed step and the end.
#include "main/TutorialDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/util/TimeUtils.h"
#include "core/Value.h"
#include "economy/MapChest.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestKit.h"
#include "match/api/GameConstants.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPopup.h"

namespace {

// An entry that takes the finger itself, as the match shop's do: it acts on the lift that follows
// its press.
class FingerEntry : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override { touches.push_back("down"); }
    void OnPointerUp(engine::PointerEventData&) override { touches.push_back("up"); }
    std::vector<std::string> touches;
};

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
        // The driver presses as a finger does: what it presses stands on a canvas.
        canvas_ = uitest::MakeCanvas("Screen", 5);
        if (engine::EventSystem::current() == nullptr) {
            uitest::MakeEventSystem();
        }
    }
    // A place of its own on the screen for each object made.
    engine::GameObject* MakeTarget(const std::string& name) {
        const float x = 20.0f + 120.0f * static_cast<float>(made_++);
        return uitest::MakeImage(name, canvas_, uitest::At(x, 20.0f, 100.0f, 100.0f));
    }
    engine::GameObject* canvas_ = nullptr;
    int made_ = 0;
    // Frames of the fixed step, the driver after each.
    void Drive(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            driver.Step();
        }
    }
    engine::Button* MakeButton(const std::string& name) {
        engine::Button* button = MakeTarget(name)->AddComponent<engine::Button>();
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

TEST_F(TutorialDriverTest, WhatTheHandTapsOnIsTouchedWhenItHasNoButton) {
    auto* entry = MakeTarget("ShopEntry")->AddComponent<FingerEntry>();
    hand->AnimateClickAtPosition(entry->gameObject(), 0.5f, 1.0f, true, 0.0f, 0.0f);
    Drive(TutorialDriver::kReadFrames + 3);
    EXPECT_EQ(entry->touches, (std::vector<std::string>{"down", "up"}));
}

// A tab of the lobby's navigation bar is a toggle and a button on one object: the tap reaches
// both, as a finger's click does, so the tab is switched on and its screen opened.
TEST_F(TutorialDriverTest, ATapOnATabSwitchesItsToggleAndPressesItsButton) {
    engine::Button* tab = MakeButton("Deck");
    auto* toggle = tab->gameObject()->AddComponent<engine::Toggle>();
    std::vector<bool> switched;
    toggle->onValueChanged.AddListener([&switched](bool on) { switched.push_back(on); });
    hand->AnimateClickAtPosition(tab->gameObject(), 0.5f, 1.0f, true, 0.0f, 0.0f);
    Drive(TutorialDriver::kReadFrames + 3);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(switched, std::vector<bool>{true});
    EXPECT_EQ(presses, std::vector<std::string>{"Deck"});
}

// Where a hero strikes: what opens the way to the core first, never what a shield covers, and
// what strikes began before something fresh of the same kind.
// With the hand hidden while a chest counts down, the run waits for the chest, and says so,
// not for the last thing the hand pointed at.
TEST_F(TutorialDriverTest, WhileAChestCountsDownTheRunSaysItWaitsForThatChest) {
    const ChestLobby lobby = MakeChestLobby();
    lobby.play->SetInteractable(false);  // as the chest step leaves it
    Frames(1);                           // the map's first frame, from the (empty) chest list
    const engine::Ref<MapChestItem> chest = lobby.map->AddChestInMap(
        core::Value::Table({{"id", 7}, {"chest_type", 1}, {"slot", 2}, {"name", "Wooden chest"}})
            .AsTable());
    engine::GameObject* timer = MakeButton("PanelTimer")->gameObject();
    hand->AnimateClickAtPosition(timer, 0.5f, 1.0f, true, 0.0f, 0.0f);
    Drive(TutorialDriver::kReadFrames + 2);
    EXPECT_NE(driver.Situation().find("\"PanelTimer\""), std::string::npos) << driver.Situation();

    // The unlock starts: the hand goes, the chest counts down 20 s.
    ASSERT_TRUE(chest);
    hand->Hide();
    chest->datas->Set("start_time", 1);
    chest->datas->Set("open_time", 20);
    chest->datas->Set("elapsed_time", 0);
    chest->datas->Set("remaining_time_ref", core::Value(TimeUtils::GetTimeStamp()));
    chest->SetStateInProgress(20, 20);
    Drive(TutorialDriver::kIdlePopupFrames + 2);
    const std::string situation = driver.Situation();
    EXPECT_NE(situation.find("waiting for the Wooden chest in slot 2 to open (counting down, "),
              std::string::npos)
        << situation;
    EXPECT_EQ(situation.find("PanelTimer"), std::string::npos) << situation;
}

TEST(TutorialDriverStrikeTest, TheStrikeGoesWhereItOpensTheWayToTheCore) {
    using Strike = TutorialDriver::Strike;
    using Kind = Strike::Kind;
    struct Case {
        const char* name;
        std::vector<Strike> structures;
        int32_t struck;
    };
    const Case cases[] = {
        {"nothing stands", {}, -1},
        {"everything is shielded",
         {{Kind::Core, true, 600, 1.0f}, {Kind::Portal, true, 300, 1.0f}},
         -1},
        {"a tower that shields a portal before a nearer plain one",
         {{Kind::Tower, false, 300, 1.0f}, {Kind::ShieldingTower, false, 300, 9.0f}},
         1},
        {"an open portal before any tower",
         {{Kind::ShieldingTower, false, 100, 1.0f}, {Kind::Portal, false, 300, 9.0f}},
         1},
        {"the open core before all",
         {{Kind::Portal, false, 100, 1.0f}, {Kind::Core, false, 600, 9.0f}},
         1},
        {"the shielded core is passed over",
         {{Kind::Core, true, 600, 1.0f}, {Kind::Tower, false, 300, 9.0f}},
         1},
        {"the shielded portal is passed over",
         {{Kind::Portal, true, 300, 1.0f}, {Kind::ShieldingTower, false, 300, 9.0f}},
         1},
        {"the one struck before, though farther",
         {{Kind::ShieldingTower, false, 300, 1.0f}, {Kind::ShieldingTower, false, 200, 9.0f}},
         1},
        {"the nearest of equal life",
         {{Kind::Tower, false, 300, 9.0f}, {Kind::Tower, false, 300, 1.0f}},
         1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TutorialDriver::NextStrike(c.structures), c.struck) << c.name;
    }
}

}  // namespace
