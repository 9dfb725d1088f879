/*
 * Advances projectiles one frame per call and leaves the decision to go on to the caller. The
 * glide keeps its state between calls and marks its end with a sentinel time, the stake keeps
 * none, and a bullet is handed to the physics once launched.
 */
#include "match/arena/ProjectileMotion.h"

#include <cmath>
#include <numbers>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/arena/PhysicsUtils.h"

void LerpToTarget::Begin(const core::Vector3& start, engine::Transform* target, float duration) {
    start_ = start;
    target_ = target;
    duration_ = duration;
    // Without a target the glide never starts, so the first Step answers false.
    elapsed_ = target != nullptr ? 0.0f : kStopped;
}

bool LerpToTarget::Step(engine::Transform& placement) {
    // The exact float comparison holds because kStopped is stored as a constant, not computed.
    if (elapsed_ == kStopped)
        return false;
    engine::Transform* target = target_.get();
    if (target == nullptr) {
        elapsed_ = kStopped;
        return false;
    }
    elapsed_ =
        PhysicsUtils::LerpPosition(placement, target->position(), start_, elapsed_, duration_);
    return elapsed_ != kStopped;
}

core::Vector2 QuadraticBezierPoint(float t, core::Vector2 p0, core::Vector2 p1, core::Vector2 p2) {
    const float u = 1.0f - t;
    const float a = u * u;
    const float b = 2.0f * u * t;
    const float c = t * t;
    return {a * p0.x + b * p1.x + c * p2.x, a * p0.y + b * p1.y + c * p2.y};
}

bool StakeMotion::Step(engine::Transform& stake, const core::Vector3& target) {
    const core::Vector3 here = stake.position();
    const core::Vector3 towards = target - here;
    // A target straight above gives 90 + 270 = 360, no turn, so the unrotated stake points up.
    const float angle =
        std::atan2(towards.y, towards.x) * 180.0f / std::numbers::pi_v<float> + 270.0f;
    stake.SetEulerAngles({0.0f, 0.0f, angle});
    if (core::Vector3::Distance(here, target) <= kStickDistance)
        return true;
    // MoveTowards does not overshoot, however long the frame.
    stake.SetPosition(core::Vector3::MoveTowards(here, target, kSpeed * engine::Time::deltaTime()));
    return false;
}

void PhysicsBullet::Launch(engine::Rigidbody2D& body, core::Vector2 direction, float speed,
                           float mass, float linearDrag, float angularDrag) {
    body.SetMass(mass);
    body.SetDrag(linearDrag);
    body.SetAngularDrag(angularDrag);
    body.SetVelocity(direction.normalized() * speed);
}
