#pragma once

#include "engine/Behaviour.h"

// The event bus's companion component, on the hidden object "MessengerHelper" that the bus
// creates on first use. It only keeps its object across scene changes.
class MessengerHelper : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "MessengerHelper";

    void Awake() override;

    // Registers the component for scene files (and core::Reflect) as "MessengerHelper".
    static void Register();
};
