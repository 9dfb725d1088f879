#pragma once

#include "engine/Behaviour.h"

// Holds its scale at the fixed values whatever its parent's x and y scale (z is taken as
// it is). A parent axis scaled to 0 leaves that axis as it was rather than making it
// infinite.
class FixScale : public engine::Behaviour {
public:
    float fixedScaleX = 1.0f;
    float fixedScaleY = 1.0f;
    float fixedScaleZ = 1.0f;

    void Update() override;
};
