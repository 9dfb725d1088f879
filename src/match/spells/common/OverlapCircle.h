#pragma once

#include <cstdint>
#include <vector>

#include "core/Vector.h"

namespace engine {
class Collider2D;
}

// Every collider on the layers of `mask` that overlaps the circle of `radius` scene units around
// `point`, nearest first. Triggers count only with `hitTriggers`; the choice is this call's alone
// (the physics' global trigger setting is neither read nor changed).
std::vector<engine::Collider2D*> OverlapCircle(core::Vector2 point, float radius, int32_t mask,
                                               bool hitTriggers);
