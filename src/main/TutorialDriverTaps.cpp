/*
 * Turns the scripted player's choices into pointer presses by working out which object would take
 * the finger and handing it to the UI driver. Both Tap overloads end in Press, which turns a
 * driver error into a false result and a text kept in PressProblem. TapAt goes by a screen point
 * instead and leaves that text alone.
 */
#include "main/TutorialDriverTaps.h"

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransformUtility.h"
#include "testing/UIDriver.h"
#include "tutorial/HandHelper.h"

namespace tutorialdriver {

namespace {

// The button a tap on the object reaches: its own or its nearest parent's, when it would take
// the tap now.
engine::Button* TappableButton(engine::GameObject* object) {
    for (engine::Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        // The nearest button decides: when it is inactive or not interactable the walk ends with
        // null, and a working button further up is not tried.
        if (auto* button = t->gameObject()->GetComponent<engine::Button>()) {
            return button->gameObject()->activeInHierarchy() && button->IsInteractable() ? button
                                                                                         : nullptr;
        }
    }
    return nullptr;
}

bool IsUnder(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::Transform* t = object != nullptr ? object->transform() : nullptr;
         t != nullptr; t = t->parent()) {
        // The root counts as under itself, since the walk starts at the object.
        if (t->gameObject() == root) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Did(const std::string& what) {
    core::Log::Info("tutorial", "scripted player: " + what);
}

// One text shared by all callers. Press sets or clears it, but a Tap that finds nothing to press
// leaves the old text, so a caller that reports it after a false result clears it first, as
// PressIdleButton does.
std::string& PressProblem() {
    static std::string problem;
    return problem;
}

bool Press(engine::GameObject* object) {
    if (object == nullptr) {
        return false;
    }
    try {
        // The press plays frames, so the object may be gone afterwards; nothing below uses it.
        engine::testing::UIDriver(engine::Runtime::Get().stepSize()).Press(object);
        PressProblem().clear();
        return true;
    } catch (const engine::testing::DriverError& error) {
        PressProblem() = error.what();
        Did(std::string("cannot press: ") + error.what());
        return false;
    }
}

bool Tap(engine::GameObject* object) {
    if (object == nullptr) {
        return false;
    }
    // An object with its own Button skips this branch, so that the interactable check below
    // applies to it.
    if (engine::ExecuteEvents::CanHandleEvent<engine::IPointerDownHandler>(object) &&
        engine::ExecuteEvents::CanHandleEvent<engine::IPointerUpHandler>(object) &&
        object->GetComponent<engine::Button>() == nullptr) {
        return Press(object);
    }
    if (engine::Button* button = TappableButton(object)) {
        return Press(button->gameObject());
    }
    return false;
}

bool Tap(engine::Button* button) {
    return button != nullptr && Tap(button->gameObject());
}

bool TapAt(HandHelper& hand, const core::Vector3& point) {
    const auto* rect = hand.gameObject()->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    const core::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(*rect, point);
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screen)) {
        engine::GameObject* object = hit.gameObject.get();
        if (object != nullptr && !IsUnder(object, hand.gameObject())) {
            // Only the first hit outside the hand counts: if it takes no tap, the tap is given up
            // instead of reaching what lies behind it.
            if (TappableButton(object) == nullptr &&
                !engine::ExecuteEvents::CanHandleEvent<engine::IPointerDownHandler>(object)) {
                return false;
            }
            engine::testing::UIDriver(engine::Runtime::Get().stepSize()).TapAt(screen);
            return true;
        }
    }
    return false;
}

}  // namespace tutorialdriver
