#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// Copies the chosen axes of another object's position (world or local) every frame; the
// other axes keep their own values.
class TransformPositionCopy : public engine::Behaviour {
public:
    enum class CopySpaceMode : int32_t { World = 0, Local = 1 };

    engine::Ref<engine::Transform> target;
    CopySpaceMode mode = CopySpaceMode::World;
    bool x = true;
    bool y = true;
    bool z = true;

    void Update() override;
};
