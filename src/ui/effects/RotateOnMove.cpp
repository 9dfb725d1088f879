/*
 * Looks up the owner once in Start, then turns the object in Update by the override or by the
 * owner's speed. The last measured speed stays in speedReference, so the turning goes on at that
 * rate when the owner or its body is gone.
 */
#include "ui/effects/RotateOnMove.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"

void RotateOnMove::Start() {
    engine::Transform* t = transform();
    // With fewer than three levels above, t ends up null and no owner is set.
    for (int level = 0; level < 3 && t != nullptr; ++level)
        t = t->parent();
    goHeroOwner = t != nullptr ? t->gameObject() : nullptr;
}

void RotateOnMove::Update() {
    float speed = overrideSpeed;
    if (!(speed > 0.0f)) {
        const engine::GameObject* owner = goHeroOwner.get();
        const auto* body = owner != nullptr ? owner->GetComponent<engine::Rigidbody2D>() : nullptr;
        if (body != nullptr)
            speedReference = body->velocity().magnitude();
        speed = speedReference;
    }
    // A speed of 90 in a frame of 0.02 s turns the ring by 1.8 degrees.
    transform()->Rotate({0.0f, 0.0f, speed * engine::Time::deltaTime()});
}

void RotateOnMove::OnDisable() {
    transform()->SetLocalRotation(core::Quaternion::Identity());
}

engine::Routine RotateOnMove::ResetOverrideSpeedAfterDelay(float _delay) {
    co_await engine::WaitForSeconds(_delay);
    // Clears whichever override is in force when the wait ends, even one set during the wait.
    overrideSpeed = 0.0f;
}

const engine::MethodTable& RotateOnMove::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable(&Behaviour::Methods())
            .Add("ResetOverrideSpeedAfterDelay", &RotateOnMove::ResetOverrideSpeedAfterDelay);
    return table;
}
