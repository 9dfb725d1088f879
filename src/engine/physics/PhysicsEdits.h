#pragma once

// Physics-internal: a count of the edits on colliders, bodies and materials that the world's
// sync carries over to Box2D (shapes, trigger flags, materials). A sync that finds the same
// count, the same layers and no watched transform moved has nothing to do.

#include <cstdint>

namespace engine::detail {

inline uint64_t& PhysicsEditCount() {
    static uint64_t count = 0;
    return count;
}

inline void NotePhysicsEdit() {
    ++PhysicsEditCount();
}

}  // namespace engine::detail
