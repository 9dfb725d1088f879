#pragma once

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/anim/AnimationCurve.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine
class HeroScript;

// The river: while a launched hero crosses it, its speed is regulated towards the band
// [SPEED_MIN, SPEED_MAX] along two curves, until the hero collides with something or has spent
// 2 s in the water. Its effect reaches the other client through the sampled positions.
class River : public engine::Behaviour {
public:
    // Speeds in scene units per second.
    float SPEED_MIN = 200.0f;
    float SPEED_MAX = 1000.0f;
    // Profiles evaluated on [0, 1] (scene settings).
    engine::AnimationCurve slowSpeedCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::AnimationCurve increaseSpeedCurve =
        engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Below this speed the river leaves a hero alone.
    float EPSILON_SPEED = 10.0f;
    // Seconds in the water after which the regulation stops until the hero leaves.
    static constexpr float kMaxTimeInRiver = 2.0f;
    // Steps of the curve search and of each regulation.
    static constexpr float kCurveSearchStep = 0.02f;
    static constexpr float kCurveAdvance = 0.1f;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    // The regulated velocity of a hero at `velocity` for one physics step (the input when the
    // river leaves it alone).
    core::Vector2 Regulate(core::Vector2 velocity) const;

    static void Register();
};

// The trigger in the middle of the river: pushes a launched hero towards the arena's centre.
class RiverMiddle : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> topRiver;
    engine::Ref<engine::Transform> botRiver;
    // The push, mass x units / s^2, for one physics step.
    static constexpr float kPushForce = 15000.0f;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register();
};

// The trigger over the river's water: washes off the jungle burn of a hero that enters it, on
// the client whose side owns the turn, and records it.
class PermanentRiverScript : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();
};

namespace RiverHero {
// The hero whose body carries that collider, when the collider is tagged "HERO".
HeroScript* Of(engine::Collider2D* other);
}  // namespace RiverHero
