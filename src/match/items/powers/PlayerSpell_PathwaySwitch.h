#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

// A switchable booster of the arena: the redirection power turns it by half a turn and back.
// Every live one is listed, in the order they woke, so the power finds the arena's boosters.
class PlayerSpell_PathwaySwitch : public engine::Behaviour {
public:
    float nextSwitchAngle = 180.0f;  // degrees
    int32_t rotationSign = -1;

    void Awake() override;
    void OnDestroy() override;

    // Turns the object about the axis perpendicular to the arena by nextSwitchAngle x
    // rotationSign degrees, then flips the sign (-180, then +180, ...).
    void OnSwitchOrientation();
    void set_NextSwitchAngle() { rotationSign = -rotationSign; }

    static const std::vector<engine::Ref<PlayerSpell_PathwaySwitch>>& All();
    static void Register();
};
