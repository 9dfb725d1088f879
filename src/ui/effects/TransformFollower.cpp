/*
 * Update eases towards the target and Teleport jumps to it; both leave the object alone without a
 * target, but Teleport works with following switched off too.
 */
#include "ui/effects/TransformFollower.h"

#include "engine/Time.h"

void TransformFollower::Update() {
    const engine::Transform* target = transformToFollow.get();
    if (!follow || target == nullptr)
        return;
    engine::Transform* t = transform();
    // At speed 5 and a frame of 0.02 s, k is 0.1: a gap of 10 units shrinks to 9, then to 8.1, so
    // the approach slows down as it closes.
    const float k = engine::Time::deltaTime() * speed;
    t->SetPosition(core::Vector3::Lerp(t->position(), target->position(), k));
    t->SetRotation(core::Quaternion::Slerp(t->rotation(), target->rotation(), k));
    // Local scales are matched as they stand, so under parents of different scale the two can
    // still differ in size.
    t->SetLocalScale(core::Vector3::Lerp(t->localScale(), target->localScale(), k));
}

void TransformFollower::Teleport() {
    const engine::Transform* target = transformToFollow.get();
    if (target == nullptr)
        return;
    engine::Transform* t = transform();
    t->SetPosition(target->position());
    t->SetRotation(target->rotation());
    t->SetLocalScale(target->localScale());
}
