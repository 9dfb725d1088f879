/*
 * Cancels the direct parent's local x and y scale by division on every update: a fixed 1 under a
 * parent at 2 becomes a local 0.5. Scales further up the hierarchy still apply.
 */
#include "ui/effects/FixScale.h"

#include "engine/Transform.h"

void FixScale::Update() {
    engine::Transform* t = transform();
    const engine::Transform* parent = t->parent();
    if (parent == nullptr) {
        t->SetLocalScale({fixedScaleX, fixedScaleY, fixedScaleZ});
        return;
    }
    const core::Vector3 ps = parent->localScale();
    const core::Vector3 own = t->localScale();
    t->SetLocalScale({ps.x != 0.0f ? fixedScaleX / ps.x : own.x,
                      ps.y != 0.0f ? fixedScaleY / ps.y : own.y, fixedScaleZ});
}
