#pragma once

#include "app/bus/BusEvent.h"

#include "engine/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

// The full-screen catcher behind the shown pop-up. A press asks the manager whether the
// current pop-up closes on a background tap, then tells the bus of the press (with the pointer
// event) whether or not anything closed.
class PopupBackground : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    // Argument: engine::PointerEventData* (valid during the broadcast only).
    static constexpr BusEvent<engine::PointerEventData*> ON_POPUP_POINTER_DOWN{
        "ON_POPUP_POINTER_DOWN"};

    void OnPointerDown(engine::PointerEventData& eventData) override;

    static void Register();
};
