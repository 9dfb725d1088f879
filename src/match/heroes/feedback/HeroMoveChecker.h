#pragma once

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

// A trigger that follows an object and tells the bus what it runs into
// ("ON_MOVE_CHECKER_COLLIDE" with the collider met).
class HeroMoveChecker : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> owner;
    core::Vector3 oldPos;
    // Distance covered by the last jump, scene units.
    float speed = 0.0f;

    void SetOwner(engine::Transform* owner);
    float GetSpeed() const { return speed; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();
};
