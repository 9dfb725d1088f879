/*
 * Builds a position from the target's chosen axes and the object's own remaining ones, and writes
 * it back in the same space; without a target nothing moves.
 */
#include "ui/effects/TransformPositionCopy.h"

namespace {

// With only y chosen, own (1, 2, 3) and other (7, 8, 9) give (1, 8, 3).
core::Vector3 Pick(const core::Vector3& own, const core::Vector3& other, bool x, bool y, bool z) {
    return {x ? other.x : own.x, y ? other.y : own.y, z ? other.z : own.z};
}

}  // namespace

void TransformPositionCopy::Update() {
    const engine::Transform* other = target.get();
    if (other == nullptr)
        return;
    engine::Transform* t = transform();
    // Local positions are relative to each object's own parent, so the world positions can differ
    // after a local copy.
    if (mode == CopySpaceMode::World)
        t->SetPosition(Pick(t->position(), other->position(), x, y, z));
    else
        t->SetLocalPosition(Pick(t->localPosition(), other->localPosition(), x, y, z));
}
