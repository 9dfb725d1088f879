#pragma once

#include "core/Vector.h"

namespace engine {
class Transform;
}

// Small vector operations of the arena's moving effects (cannon balls, lines between heroes).
class PhysicsUtils {
public:
    static core::Vector3 GetMiddlePositon(const core::Vector3& a, const core::Vector3& b);
    static core::Vector2 GetMiddlePosition(core::Vector2 a, core::Vector2 b);
    // One frame of a timed straight-line move from start to target over `total` seconds: the
    // placement goes to lerp(start, target, (elapsed + frame) / total), or onto the target once
    // that reaches 1. Answers the new elapsed time, or -1 when the move is over (or was not
    // started: elapsed -1 moves nothing).
    static float LerpPosition(engine::Transform& placement, const core::Vector3& target,
                              const core::Vector3& start, float elapsed, float total);
    // One frame of a move towards the target at `speed` units per second; answers the distance
    // left. The start is not read.
    static float TowardPosition(engine::Transform& placement, const core::Vector3& target,
                                const core::Vector3& start, float speed);
};
