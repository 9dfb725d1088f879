#pragma once

// Physics-internal: the settings behind Physics2D (one set per process, reset by core::Statics).

#include <array>
#include <cstdint>

#include "core/Math.h"

namespace engine::detail {

struct PhysicsSettings {
    core::Vector2 gravity{0.0f, 0.0f};  // scene units / s^2
    int32_t velocityIterations = 8;
    int32_t positionIterations = 3;
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    float velocityThreshold = 100.0f;     // scene units / s: slower impacts do not bounce
    std::array<uint32_t, 32> layerMasks;  // bit j of entry i: layers i and j collide
    // Rises when something that fixtures carry (the layer matrix, the bounce threshold)
    // changes, so that the world refilters its fixtures.
    uint32_t version = 1;

    PhysicsSettings() { layerMasks.fill(0xFFFFFFFFu); }

    bool Collides(int32_t a, int32_t b) const {
        if (a < 0 || a > 31 || b < 0 || b > 31) {
            return false;
        }
        return (layerMasks[static_cast<size_t>(a)] >> static_cast<uint32_t>(b)) & 1u;
    }

    static PhysicsSettings& Get();
};

}  // namespace engine::detail
