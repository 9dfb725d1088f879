#pragma once

#include <cstdint>

#include "engine/Behaviour.h"

// Removes its object after a delay, counted in frames or in seconds of game time (scaled).
class SelfDestroy : public engine::Behaviour {
public:
    enum class SelfDestroyMode : int32_t { Frames = 0, Seconds = 1 };

    SelfDestroyMode mode = SelfDestroyMode::Seconds;
    float delay = 5.0f;
    float timer = 0.0f;

    void Update() override;
};
