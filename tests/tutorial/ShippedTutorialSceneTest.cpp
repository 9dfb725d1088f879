// The tutorial as the boot scene ships it: the lobby's bar over each of its two sequences, and a
// press on its layer while a line waits for a tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/GameObject.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "lobby/LaunchMenu.h"
#include "main/Startup.h"
#include "platform/Http.h"
#include "support/EngineFixture.h"
#include "testing/FakeHttpTransport.h"
#include "testing/UIDriver.h"
#include "tutorial/DrawnHand.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialGameProgress.h"
#include "tutorial/TutorialMainMenu.h"
#include "tutorial/TutorialManager.h"

namespace {

bool IsSelfOrBelow(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::Transform* t = object != nullptr ? object->transform() : nullptr;
         t != nullptr; t = t->parent()) {
        if (t->gameObject() == root) {
            return true;
        }
    }
    return false;
}

class ShippedTutorialSceneTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterClientComponents();
        engine::Assets::SetRoot({});
        platform::Http::SetTransport(std::make_shared<platform::FakeHttpTransport>());
        engine::SceneManager::LoadScene("Boot", engine::LoadSceneMode::Single);
        manager = TutorialManager::_instance.get();
        ASSERT_NE(manager, nullptr);
    }

    // The lobby's tutorial hub once the boot scene went on to the lobby's; null when it did
    // not.
    TutorialMainMenu* ReachLobby() {
        for (int frame = 0; frame < 100 && !TutorialMainMenu::instance; ++frame) {
            Step(0.02);
        }
        Step(0.02);
        return TutorialMainMenu::instance.get();
    }

    TutorialManager* manager = nullptr;
};

// What the lobby's bar reads ("p/max") before each step of each shipped sequence: empty before
// the first, one stage more at each step after, full before the last match, never below nothing
// or past full.
TEST_F(ShippedTutorialSceneTest, TheBarCountsEachShippedSequenceFromEmptyToFull) {
    for (const int32_t mode : {1, 2}) {
        const size_t length = (mode == 2 ? manager->stepsPro : manager->stepsBeginner).size();
        ASSERT_GE(length, 2u) << "mode " << mode;
        std::vector<std::string> labels;
        int32_t max = 0;
        for (size_t step = 1; step <= length; ++step) {
            manager->LoadExternal(
                core::Value::Table({{"mode", mode}, {"current_step", static_cast<int32_t>(step)}}));
            max = manager->GetMaxProgressionVisible();
            labels.push_back(std::to_string(manager->GetGameProgression() - 1) + "/" +
                             std::to_string(max));
        }
        std::vector<std::string> expected;
        for (size_t step = 1; step <= length; ++step) {
            const int32_t shown = static_cast<int32_t>(std::min(step - 1, length - 2));
            expected.push_back(std::to_string(shown) + "/" + std::to_string(max));
        }
        EXPECT_EQ(static_cast<size_t>(max), length - 2) << "mode " << mode;
        EXPECT_EQ(labels, expected) << "mode " << mode;
    }
}

// While a line waits for a tap, the layer's click catcher covers the screen: a press on it goes
// on to the hero under it as the scene binds it.
TEST_F(ShippedTutorialSceneTest, APressOnTheLayerWhileALineWaitsReachesTheHeroUnderIt) {
    // The match's own layer, a hero's face in the middle of the screen.
    engine::GameObject* match = engine::GameObject::CreateUI("MatchCanvas");
    match->AddComponent<engine::Canvas>();
    match->AddComponent<engine::GraphicRaycaster>();
    tutorialtest::PressRecorder* recorder = tutorialtest::MakeHeroUnderPress(match->transform());

    ASSERT_TRUE(manager->tutorialCanvas && manager->clickCatcher);
    manager->tutorialCanvas->SetActive(true);
    manager->clickCatcher->gameObject()->SetActive(true);
    Frames(1);

    const core::Vector2 middle(static_cast<float>(engine::Screen::width()) * 0.5f,
                               static_cast<float>(engine::Screen::height()) * 0.5f);
    const std::vector<engine::RaycastResult> hits = engine::EventSystem::RaycastAll(middle);
    ASSERT_FALSE(hits.empty());
    ASSERT_EQ(hits.front().gameObject.get(), manager->clickCatcher->gameObject())
        << "the catcher lies over the match";
    engine::PointerEventData press(engine::EventSystem::current());
    press.position = middle;
    engine::ExecuteEvents::ExecuteHierarchy(hits.front().gameObject.get(), press,
                                            &engine::IPointerDownHandler::OnPointerDown);
    EXPECT_EQ(recorder->presses, 1);
}

}  // namespace

// The first upgrade's guidance as the shipped lobby places it: with both locks up and the
// progress widget shown, a finger still reaches every tab of the navigation bar (the hand points
// at the Deck tab, and the step takes a press on another tab back to it), and the hand that
// points at the Deck tab, at the screen's bottom edge, stands wholly on the screen.
TEST_F(ShippedTutorialSceneTest, TheLobbyLocksLeaveTheTabsToAFingerAndTheHandOnTheScreen) {
    TutorialMainMenu* hub = ReachLobby();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->backgroundContentPaneLock && hub->backgroundContentPaneLockTop &&
                hub->gameProgress && hub->buildToggle);
    hub->backgroundContentPaneLock->SetActive(true);
    hub->backgroundContentPaneLockTop->SetActive(true);
    // Shown as the manager shows it at the lobby's load.
    hub->gameProgress->gameObject()->SetActive(true);
    hub->gameProgress->transform()->SetLocalPosition({0.0f, 50.0f, 0.0f});
    Step(0.02);

    engine::testing::UIDriver ui(0.02);
    // The application takes its loading screen away once the lobby shows.
    if (engine::GameObject* top = ui.TopMostAt(ui.ScreenCenterOf("LobbyCanvas/NavBar/Deck"));
        top != nullptr && top->name() == "LoadingScreen") {
        top->SetActive(false);
    }
    for (const char* tab : {"Shop", "Deck", "Spells", "Home", "Farm", "Team"}) {
        const std::string path = std::string("LobbyCanvas/NavBar/") + tab;
        if (!ui.IsActive(path)) {
            continue;
        }
        engine::GameObject* top = ui.TopMostAt(ui.ScreenCenterOf(path));
        ASSERT_NE(top, nullptr) << tab;
        EXPECT_TRUE(IsSelfOrBelow(top, ui.Find(path))) << tab << " is covered by " << top->name();
    }

    HandHelper* hand = manager->hand.get();
    ASSERT_NE(hand, nullptr);
    // The tutorial's layer as a running step shows it.
    for (engine::Transform* t = hand->transform(); t != nullptr; t = t->parent()) {
        t->gameObject()->SetActive(true);
    }
    hand->AnimateClickAtPosition(hub->buildToggle->gameObject(), 0.5f, 1.0f, true, 0.0f, 0.0f);
    ui.Frame(5);
    ASSERT_TRUE(hand->IsVisible());
    const core::Rect picture =
        engine::RectTransformUtility::ScreenRect(*hand->graphic->rectTransform());
    const core::Rect tab = ui.ScreenRectOf("LobbyCanvas/NavBar/Deck");
    EXPECT_GE(picture.x, 0.0f);
    EXPECT_GE(picture.y, 0.0f);
    EXPECT_LE(picture.x + picture.width, static_cast<float>(engine::Screen::width()));
    EXPECT_LE(picture.y + picture.height, static_cast<float>(engine::Screen::height()));
    // Still pointing at the tab: the picture touches it.
    EXPECT_LT(picture.y, tab.y + tab.height);
    EXPECT_GT(picture.x + picture.width, tab.x);
    EXPECT_LT(picture.x, tab.x + tab.width);
}

// Each lobby target the tutorial's hand taps on, as the shipped lobby places it and the window
// draws it: the fingertip a person sees lies in the middle of the target's box, so a press
// where it points presses the target (the Deck tab at the screen's bottom edge, where the hand
// is turned over, among them).
TEST_F(ShippedTutorialSceneTest, TheDrawnHandsFingertipPointsAtTheMiddleOfEachLobbyTarget) {
    TutorialMainMenu* hub = ReachLobby();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->buildToggle && hub->baseToggle && hub->playerButton);
    engine::testing::UIDriver ui(0.02);
    if (engine::GameObject* top = ui.TopMostAt(ui.ScreenCenterOf("LobbyCanvas/NavBar/Deck"));
        top != nullptr && top->name() == "LoadingScreen") {
        top->SetActive(false);
    }
    HandHelper* hand = manager->hand.get();
    ASSERT_NE(hand, nullptr);
    for (engine::Transform* t = hand->transform(); t != nullptr; t = t->parent()) {
        t->gameObject()->SetActive(true);
    }
    struct Case {
        const char* what;
        engine::GameObject* target;
    };
    const Case cases[] = {
        {"the PLAY button, away from the edges", hub->playerButton->gameObject()},
        {"the Deck tab", hub->buildToggle->gameObject()},
        {"the Home tab", hub->baseToggle->gameObject()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hand->AnimateClickAtPosition(c.target, 0.5f, 1.0f, true, 0.0f, 0.0f);
        ui.Frame(3);
        ASSERT_TRUE(hand->IsVisible());
        core::Vector2 tip;
        ASSERT_TRUE(tutorialtest::DrawnFingertip(*hand, tip)) << "no hand drawn";
        auto* rect = c.target->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const core::Rect box = engine::RectTransformUtility::ScreenRect(*rect);
        EXPECT_TRUE(box.Contains(tip))
            << "the fingertip at " << tip.x << "," << tip.y << " is outside the box " << box.x
            << "," << box.y << " " << box.width << "x" << box.height;
        // In its middle half: not at an edge a finger may miss.
        EXPECT_LE(std::fabs(tip.x - box.center().x), box.width / 4.0f);
        EXPECT_LE(std::fabs(tip.y - box.center().y), box.height / 4.0f);
        hand->Hide();
    }
}
