/*
 * Tells a long press from a click by adding up frame time while the pointer is down. OnPointerDown
 * arms the count, Update ends it at the threshold, and OnPointerUp compares the same total to
 * choose the release event. buttonHolded outlives the release, so that OnPointerClick can still
 * drop the click that follows a hold.
 */
#include "ui/widgets/HoldButton.h"

#include "engine/Time.h"
#include "engine/scene/ComponentRegistry.h"

void HoldButton::OnPointerDown(engine::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    pointerDown = true;
    buttonHolded = false;
}

void HoldButton::Update() {
    if (!pointerDown) {
        return;
    }
    pointerDownTimer += engine::Time::deltaTime();
    if (pointerDownTimer >= requiredHoldTime) {
        buttonHolded = true;
        // Stops the count, so the event fires once per press; the total stays at or above the
        // threshold until OnPointerUp reads it.
        pointerDown = false;
        onHoldClickDown.Invoke();
    }
}

void HoldButton::OnPointerUp(engine::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    if (pointerDownTimer >= requiredHoldTime) {
        onHoldClickUp.Invoke();
    } else {
        buttonHolded = false;
    }
    pointerDown = false;
    // Cleared only after the comparison above, so the next press counts from zero.
    pointerDownTimer = 0.0f;
}

void HoldButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (!buttonHolded) {
        Button::OnPointerClick(eventData);
    }
}

void HoldButton::Register() {
    engine::ComponentRegistry::Register<HoldButton>("HoldButton")
        .Base<engine::Button>()
        .Member("requiredHoldTime", &HoldButton::requiredHoldTime)
        .Property(
            "onHoldClickDown", [](const HoldButton& b) { return b.onHoldClickDown.persistent; },
            [](HoldButton& b, const engine::PersistentCalls& calls) {
                b.onHoldClickDown.persistent = calls;
            })
        .Property(
            "onHoldClickUp", [](const HoldButton& b) { return b.onHoldClickUp.persistent; },
            [](HoldButton& b, const engine::PersistentCalls& calls) {
                b.onHoldClickUp.persistent = calls;
            });
}
