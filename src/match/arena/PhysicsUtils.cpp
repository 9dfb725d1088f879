/*
 * Computes midpoints and moves a transform one frame at a time along a straight line. No state is
 * kept here: the caller stores the returned time and passes it back to LerpPosition, while
 * TowardPosition measures from the current place.
 */
#include "match/arena/PhysicsUtils.h"

#include "engine/Time.h"
#include "engine/Transform.h"

core::Vector3 PhysicsUtils::GetMiddlePositon(const core::Vector3& a, const core::Vector3& b) {
    return (a + b) * 0.5f;
}

core::Vector2 PhysicsUtils::GetMiddlePosition(core::Vector2 a, core::Vector2 b) {
    return (a + b) * 0.5f;
}

float PhysicsUtils::LerpPosition(engine::Transform& placement, const core::Vector3& target,
                                 const core::Vector3& start, float elapsed, float total) {
    if (elapsed == -1.0f) {
        return -1.0f;
    }
    const float next = elapsed + engine::Time::deltaTime();
    // A zero or negative total lands on the target at once instead of dividing by it.
    const float t = total > 0.0f ? next / total : 1.0f;
    if (t >= 1.0f) {
        placement.SetPosition(target);
        return -1.0f;
    }
    placement.SetPosition(core::Vector3::Lerp(start, target, t));
    return next;
}

float PhysicsUtils::TowardPosition(engine::Transform& placement, const core::Vector3& target,
                                   const core::Vector3& start, float speed) {
    (void)start;
    const core::Vector3 here = placement.position();
    const core::Vector3 towards = target - here;
    const float distance = towards.magnitude();
    const float step = speed * engine::Time::deltaTime();
    if (distance <= step || distance == 0.0f) {
        placement.SetPosition(target);
        return 0.0f;
    }
    // At distance 10, speed 5 and a 0.5 s frame, the step is 2.5: a quarter of the way, leaving
    // 7.5.
    placement.SetPosition(here + towards * (step / distance));
    return distance - step;
}
