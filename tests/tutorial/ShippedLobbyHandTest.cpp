// The pointing hand over the lobby's pop-ups, as the shipped lobby shows them for a new
// account on the local server.
#include <gtest/gtest.h>

#include "core/Value.h"
#include "economy/PopupPack.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "lobby/ShippedLobbyFixture.h"
#include "tutorial/DrawnHand.h"
#include "tutorial/HandHelper.h"
#include "tutorial/TutorialManager.h"

namespace {

using ShippedLobbyHandTest = lobbytest::ShippedLobbyFixture;

// The starter chest's pop-up as the chest map opens it for a chest not started yet: the hand
// that points at its START is drawn over the pop-up, its fingertip on the button.
TEST_F(ShippedLobbyHandTest, TheHandOnTheChestsStartIsDrawnOverItsPopUp) {
    ASSERT_TRUE(BootToLobby("hand-over-popup"));
    PopupPack* popup = PopupPack::Show(core::Value::Table({{"id", 13},
                                                           {"chest_type", 1},
                                                           {"slot", 3},
                                                           {"open_time", 10},
                                                           {"remaining_time", -1000000}}),
                                       {}, {}, false);
    Frames(3);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->panelTimer->gameObject()->activeInHierarchy()) << "no START to press";
    TutorialManager* manager = TutorialManager::_instance.get();
    ASSERT_NE(manager, nullptr);
    HandHelper* hand = manager->hand.get();
    ASSERT_NE(hand, nullptr);
    // The tutorial's layer as a running step shows it.
    for (engine::Transform* t = hand->transform(); t != nullptr; t = t->parent()) {
        t->gameObject()->SetActive(true);
    }
    hand->AnimateClickAtPosition(popup->panelTimer->gameObject(), 0.5f, 1.0f, true, 0.0f, 0.0f);
    Frames(3);
    ASSERT_TRUE(hand->IsVisible());
    core::Vector2 tip;
    ASSERT_TRUE(tutorialtest::DrawnFingertip(*hand, tip)) << "the hand is drawn under the pop-up";
    const core::Rect box = engine::RectTransformUtility::ScreenRect(
        *popup->panelTimer->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(box.Contains(tip))
        << "the fingertip at " << tip.x << "," << tip.y << " is outside START's box " << box.x
        << "," << box.y << " " << box.width << "x" << box.height;
}

}  // namespace
