/*
 * Changes the motion of heroes that cross the river's triggers. On each physics step River passes
 * a hero's velocity through Regulate, until the hero's hit count or time in the water ends that;
 * leaving the trigger resets both. River and RiverMiddle share the hero's isRiverAffected mark:
 * leaving the middle sets it, entering either trigger clears it, and the middle pushes only a hero
 * that still carries it. PermanentRiverScript works apart from them and removes the jungle dot.
 */
#include "match/arena/River.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/ArenaSession.h"
#include "match/arena/StructureHero.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/Network_Synchronizator.h"

namespace RiverHero {

HeroScript* Of(engine::Collider2D* other) {
    if (other == nullptr || !other->CompareTag("HERO")) {
        return nullptr;
    }
    engine::Rigidbody2D* body = other->attachedRigidbody();
    // The collider may sit on a child object, so the hero is looked up on the object that owns the
    // body; a collider without a body uses its own object.
    engine::GameObject* object = body != nullptr ? body->gameObject() : other->gameObject();
    return object->GetComponent<HeroScript>();
}

}  // namespace RiverHero

void River::OnTriggerEnter2D(engine::Collider2D* other) {
    if (HeroScript* hero = RiverHero::Of(other)) {
        hero->isRiverAffected = false;
    }
}

void River::OnTriggerExit2D(engine::Collider2D* other) {
    if (HeroScript* hero = RiverHero::Of(other)) {
        HeroScript& s = *hero;
        s.riverHitCount = 0;
        s.timeSpentInRiver = 0.0f;
    }
}

void River::OnTriggerStay2D(engine::Collider2D* other) {
    HeroScript* hero = RiverHero::Of(other);
    engine::Rigidbody2D* body = hero != nullptr ? hero->RigidbodyHero() : nullptr;
    if (body == nullptr) {
        return;
    }
    HeroScript& s = *hero;
    if (s.riverHitCount > 0 || s.timeSpentInRiver > kMaxTimeInRiver) {
        return;
    }
    // Time counts even in a step where Regulate returns the velocity unchanged.
    s.timeSpentInRiver += engine::Time::fixedDeltaTime();
    body->SetVelocity(Regulate(body->velocity()));
}

core::Vector2 River::Regulate(core::Vector2 velocity) const {
    const float v = velocity.magnitude();
    if (v < EPSILON_SPEED || v > SPEED_MAX) {
        return velocity;
    }
    const core::Vector2 direction = velocity.normalized();
    if (v > SPEED_MIN) {
        const float r = (v - SPEED_MIN) / (SPEED_MAX - SPEED_MIN);
        float t = 1.0f;
        // Searches down from the end of the curve for the first sample that reaches r, which suits
        // a curve falling from 1 to 0. With a curve of 1 - t and the default speeds, 600 gives r =
        // 0.5, t stops near 0.5, next is about 0.6 and the new speed about 200 + 0.4 x 800 = 520.
        while (t >= 0.0f && slowSpeedCurve.Evaluate(t) < r) {
            t -= kCurveSearchStep;
        }
        if (t < 0.0f) {
            t = 0.0f;
        }
        const float next = std::min(t + kCurveAdvance, 1.0f);
        return direction * (SPEED_MIN + slowSpeedCurve.Evaluate(next) * (SPEED_MAX - SPEED_MIN));
    }
    if (v < SPEED_MIN / 1.1f) {
        const float r = v / SPEED_MIN;
        float t = 0.0f;
        // Searches upwards, for a rising curve: on the linear default a speed of 100 gives r =
        // 0.5, t near 0.5, next about 0.6 and a new speed of about 120.
        while (t <= 1.0f && increaseSpeedCurve.Evaluate(t) < r) {
            t += kCurveSearchStep;
        }
        if (t > 1.0f) {
            t = 0.0f;
        }
        const float next = std::min(t + kCurveAdvance, 1.0f);
        return direction * (increaseSpeedCurve.Evaluate(next) * SPEED_MIN);
    }
    // With the default SPEED_MIN only speeds from about 182 to just under 200 get here, because
    // slower ones have returned above; exactly SPEED_MIN passes through unchanged.
    if (v >= SPEED_MIN / 1.3f && v < SPEED_MIN) {
        // Tilted away from the river's up axis.
        const core::Vector3 up3 = transform()->up();
        const core::Vector2 tilted = direction * 7.0f - core::Vector2(up3);
        return tilted.normalized() * SPEED_MIN;
    }
    return velocity;
}

void River::Register() {
    engine::ComponentRegistry::Register<River>("River")
        .Member("SPEED_MIN", &River::SPEED_MIN)
        .Member("SPEED_MAX", &River::SPEED_MAX)
        .Member("slowSpeedCurve", &River::slowSpeedCurve)
        .Member("increaseSpeedCurve", &River::increaseSpeedCurve)
        .Member("EPSILON_SPEED", &River::EPSILON_SPEED);
}

void RiverMiddle::OnTriggerEnter2D(engine::Collider2D* other) {
    HeroScript* hero = RiverHero::Of(other);
    if (hero == nullptr) {
        return;
    }
    HeroScript& s = *hero;
    if (!s.isRiverAffected) {
        return;
    }
    // Cleared before the checks below, so a missing end or body uses up the mark as well.
    s.isRiverAffected = false;
    const engine::Ref<engine::Transform>& end =
        hero->transform()->position().x <= 0.0f ? botRiver : topRiver;
    engine::Rigidbody2D* body = hero->RigidbodyHero();
    if (!end || body == nullptr) {
        return;
    }
    const core::Vector3 p = end->position();
    // Points from the chosen end to the world origin, whatever the hero's own course: an end at
    // (0, -300) gives (0, 1).
    const core::Vector2 towardsCentre = (-core::Vector2(p)).normalized();
    body->AddForce(towardsCentre * kPushForce);
}

void RiverMiddle::OnTriggerExit2D(engine::Collider2D* other) {
    if (HeroScript* hero = RiverHero::Of(other)) {
        hero->isRiverAffected = true;
    }
}

void RiverMiddle::Register() {
    engine::ComponentRegistry::Register<RiverMiddle>("RiverMiddle")
        .Member("topRiver", &RiverMiddle::topRiver)
        .Member("botRiver", &RiverMiddle::botRiver);
}

void PermanentRiverScript::OnTriggerEnter2D(engine::Collider2D* other) {
    HeroScript* hero = RiverHero::Of(other);
    if (hero == nullptr || !StructureHero::HasJungleDot(*hero) || !ArenaSession::IsLocalTurn()) {
        return;
    }
    Network_Synchronizator* sync = Network_Synchronizator::Instance();
    // The sampler is started before the collision is added to it; without a synchronizer the dot
    // is still removed, only unrecorded.
    if (sync != nullptr) {
        sync->Start_Sampler("PermanentRiverScript");
    }
    hero->RemoveJungleDot();
    if (sync != nullptr) {
        const core::Vector3 p = hero->transform()->position();
        sync->AddCollisionInfo_Sampler(hero, hero, core::Vector2(p),
                                       MoveRecordFormat::CollisionType::HERO_REMOVE_JUNGLE_DOT);
    }
}

void PermanentRiverScript::Register() {
    engine::ComponentRegistry::Register<PermanentRiverScript>("PermanentRiverScript");
}
