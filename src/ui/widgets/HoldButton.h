#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

// A button that also reports a long press: onHoldClickDown fires once the press has lasted
// requiredHoldTime (while still held), onHoldClickUp on its release; a press that became a hold
// gives no ordinary click.
class HoldButton : public engine::Button {
public:
    bool pointerDown = false;
    float pointerDownTimer = 0.0f;
    float requiredHoldTime = 0.0f;
    engine::UIEvent<> onHoldClickDown;
    engine::UIEvent<> onHoldClickUp;
    bool buttonHolded = false;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void Update() override;

    static void Register();
};
