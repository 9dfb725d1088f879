#pragma once

#include <cstdint>

#include "core/Math.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

// A pooled particle trail that travels in a straight line from one point to another over
// travelTime seconds (scaled), lingers 0.2 s for its particles, then goes back to its pool.
class TrailParticles : public engine::Behaviour {
public:
    static constexpr float kLingerSeconds = 0.2f;

    core::Vector3 startingPosition;
    core::Vector3 targetPosition;
    float travelTime = 1.0f;
    int32_t category = 0;
    float orientationAngle = 0.0f;

    void InitTrailParticle(core::Vector2 startPosition, core::Vector2 targetPosition,
                           int32_t category, float travelTime);

private:
    engine::Routine Travel();

    engine::Coroutine travel_;  // a new journey replaces one still under way
};
