#pragma once

#include <cstdint>

#include "core/Vector.h"
#include "engine/Ref.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

// The ways a spell's or an item's projectile travels. Positions are scene units, times seconds of
// scaled game time, speeds units per second; every step reads the frame time of the phase it is
// called in (Time::deltaTime).

// A timed straight-line glide onto a target that may move: each frame the placement goes to the
// blend of the fixed start and the target's current position at (elapsed + frame) / duration, and
// onto the target once that reaches 1 (PhysicsUtils::LerpPosition). A glide whose target is gone
// ends where it stands.
class LerpToTarget {
public:
    static constexpr float kStopped = -1.0f;

    void Begin(const core::Vector3& start, engine::Transform* target, float duration);
    // One frame; answers whether the glide goes on (false once it landed, was stopped or lost its
    // target).
    bool Step(engine::Transform& placement);
    void Stop() { elapsed_ = kStopped; }

    bool running() const { return elapsed_ != kStopped; }
    float elapsed() const { return elapsed_; }
    const core::Vector3& start() const { return start_; }
    engine::Transform* target() const { return target_.get(); }

private:
    core::Vector3 start_;
    engine::Ref<engine::Transform> target_;
    float elapsed_ = kStopped;
    float duration_ = 0.0f;
};

// (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2, in float, t not clamped.
core::Vector2 QuadraticBezierPoint(float t, core::Vector2 p0, core::Vector2 p1, core::Vector2 p2);

// A stake flying at a target: it faces the target (the direction's angle + 270 degrees about z)
// and closes in at kSpeed until it is within kStickDistance, where it sticks.
struct StakeMotion {
    static constexpr float kSpeed = 1000.0f;
    static constexpr float kStickDistance = 50.0f;

    // One frame; answers true when the stake is (now) within reach and sticks, without moving.
    static bool Step(engine::Transform& stake, const core::Vector3& target);
};

// A physics bullet: a dynamic body launched along a direction that bounces off what it meets
// until its allowance of bounces is spent.
class PhysicsBullet {
public:
    // Body settings and launch: velocity = direction normalised x speed.
    static void Launch(engine::Rigidbody2D& body, core::Vector2 direction, float speed, float mass,
                       float linearDrag, float angularDrag);

    void Arm(int32_t bounces) { bouncesLeft_ = bounces; }
    // A contact that was no hit ended: one bounce spent. Answers whether the bullet flies on (at
    // least 0 bounces left).
    bool ContactEnded() { return --bouncesLeft_ >= 0; }
    int32_t bouncesLeft() const { return bouncesLeft_; }

private:
    int32_t bouncesLeft_ = 0;
};
