#pragma once

#include "engine/Behaviour.h"

// Holds its object's z rotation at the local player's angle (0 for PLAYER_1, 180 for
// PLAYER_2, taken before the first frame) whatever the parents do, after every update.
class FixRotation : public engine::Behaviour {
public:
    float SavedZ = 0.0f;

    void Start() override;
    void LateUpdate() override;
};

// Holds its object's z rotation at 0, and its direct children's local z rotation too.
class FixRotationAndChildren : public engine::Behaviour {
public:
    void LateUpdate() override;
};
