/*
 * Records a journey, turns the particles to suit it and starts the coroutine that moves the
 * object, waits and gives it back to the pool. Travel reads the journey from the fields on every
 * frame, so InitTrailParticle fills them before starting it.
 */
#include "ui/effects/TrailParticles.h"

#include "app/pools/EffectPool.h"
#include "core/Mathf.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"

void TrailParticles::InitTrailParticle(core::Vector2 startPosition, core::Vector2 target,
                                       int32_t pool, float time) {
    startingPosition = core::Vector3(startPosition.x, startPosition.y, 0.0f);
    targetPosition = core::Vector3(target.x, target.y, 0.0f);
    travelTime = time;
    category = pool;
    // Measured between the horizontal from the start towards x = 0 and the path itself: from (100,
    // 0) to (0, 100) it is 45 degrees, and the particles start at 225 degrees, converted to
    // radians.
    orientationAngle =
        core::Vector2::Angle(core::Vector2(-startPosition.x, 0.0f), target - startPosition);
    if (auto* particles = GetComponent<engine::ParticleSystem>())
        particles->main.startRotation = (orientationAngle + 180.0f) * core::Mathf::Deg2Rad;
    // An old journey left running would move the object as well, and release it to the pool in the
    // middle of the new one.
    if (travel_)
        StopCoroutine(travel_);
    travel_ = StartCoroutine(Travel());
}

engine::Routine TrailParticles::Travel() {
    if (auto* particles = GetComponent<engine::ParticleSystem>())
        particles->Play();
    float elapsed = 0.0f;
    // A time of 0 or less skips the loop, so the division below never sees 0 and the object goes
    // straight to the target.
    while (elapsed < travelTime) {
        transform()->SetPosition(
            core::Vector3::Lerp(startingPosition, targetPosition, elapsed / travelTime));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The loop stops short of the end by up to a frame: finish on the target itself.
    transform()->SetPosition(targetPosition);
    co_await engine::WaitForSeconds(kLingerSeconds);
    // Comes last, since the pool may give the object to another user from here on.
    EffectPool::ReleaseGO(gameObject(), category);
}
