/*
 * Pins z rotation in LateUpdate, after the frame's updates have moved things, and rereads x and y
 * each time so that those stay free.
 */
#include "ui/effects/FixRotation.h"

#include "app/LocalPlayerSide.h"
#include "engine/Transform.h"

void FixRotation::Start() {
    SavedZ = LocalPlayerSide::Get() == LocalPlayerSide::PLAYER_1 ? 0.0f : 180.0f;
}

void FixRotation::LateUpdate() {
    engine::Transform* t = transform();
    const core::Vector3 e = t->eulerAngles();
    t->SetRotation(core::Quaternion::Euler(e.x, e.y, SavedZ));
}

void FixRotationAndChildren::LateUpdate() {
    engine::Transform* t = transform();
    const core::Vector3 e = t->eulerAngles();
    t->SetRotation(core::Quaternion::Euler(e.x, e.y, 0.0f));
    // The children come after their parent and are set in local space, so they add no z turn of
    // their own to it; grandchildren are not touched.
    for (int32_t i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        const core::Vector3 c = child->localEulerAngles();
        child->SetLocalRotation(core::Quaternion::Euler(c.x, c.y, 0.0f));
    }
}
