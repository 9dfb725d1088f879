/*
 * Skips the copy while the reference is null, so the object stays where it last was.
 */
#include "ui/effects/ObjectFollower.h"

#include "engine/Transform.h"

void ObjectFollower::Update() {
    if (const engine::GameObject* other = goToFollow.get())
        transform()->SetPosition(other->transform()->position());
}
