/*
 * Feeds a tower its targets and flies its cannon ball. The trigger collider adds enemy heroes to
 * the tower's nearby list on entry and removes them on exit, and that list decides whether a
 * charged shot may fire. The ball is pooled: InitBullet starts a flight, Update moves it toward
 * the target, and once the flight ends it is released for reuse. It deals no damage itself.
 */
#include "match/arena/TowerShot.h"

#include "app/pools/Particles_Manager.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/PhysicsUtils.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"
#include "match/session/MatchDefines.h"

void Tower_ShootCollider::Start() {
    // A tower that was already assigned is kept; the parent is just the fallback.
    if (!towerAttached_Script && transform()->parent() != nullptr) {
        towerAttached_Script = transform()->parent()->GetComponent<TowerScript>();
    }
}

engine::GameObject* Tower_ShootCollider::EnemyHero(engine::Collider2D* other) const {
    if (other == nullptr || !other->CompareTag("HERO") || !towerAttached_Script) {
        return nullptr;
    }
    engine::Rigidbody2D* body = other->attachedRigidbody();
    // The body's object stands for the hero, so its different colliders lead to the same object
    // and exit removes what entry added.
    engine::GameObject* object = body != nullptr ? body->gameObject() : other->gameObject();
    const HeroScript* hero = object->GetComponent<HeroScript>();
    if (hero == nullptr || hero->owner == towerAttached_Script->owner) {
        return nullptr;
    }
    return object;
}

void Tower_ShootCollider::OnTriggerEnter2D(engine::Collider2D* other) {
    if (engine::GameObject* hero = EnemyHero(other)) {
        towerAttached_Script->AddAtNearbyList(hero);
    }
}

void Tower_ShootCollider::OnTriggerExit2D(engine::Collider2D* other) {
    if (engine::GameObject* hero = EnemyHero(other)) {
        towerAttached_Script->RemoveAtNearbyList(hero);
    }
}

void Tower_ShootCollider::Register() {
    engine::ComponentRegistry::Register<Tower_ShootCollider>("Tower_ShootCollider")
        .Member("towerAttached_Script", &Tower_ShootCollider::towerAttached_Script);
}

void Tower_Bullet::Awake() {
    // The value already on the component serves as the fallback. ShootEnnemy waits on the same
    // define, so the ball's arrival and the hit fall together.
    ANIM_DURATION = MatchDefines::Float("TOWER_ATTACK_DURATION", ANIM_DURATION);
}

void Tower_Bullet::InitBullet(engine::GameObject* target) {
    const core::Vector3 p = transform()->position();
    startPosition = core::Vector2(p);
    goTarget = target;
    // Everything left from the previous flight is reset here, as the same ball is used again. Zero
    // starts the flight, and -1 marks it as over.
    elapsedTime = 0.0f;
    flown_ = true;
}

void Tower_Bullet::Update() {
    if (elapsedTime != -1.0f) {
        // A target destroyed in mid-flight ends the flight where the ball is.
        if (!goTarget) {
            elapsedTime = -1.0f;
        } else {
            const core::Vector3 start{startPosition.x, startPosition.y, transform()->position().z};
            // The target's position is read every frame, so the ball follows a moving hero from a
            // fixed starting point.
            elapsedTime = PhysicsUtils::LerpPosition(
                *transform(), goTarget->transform()->position(), start, elapsedTime, ANIM_DURATION);
        }
        return;
    }
    // Reached on the update after the flight ended. Clearing the flag first gives the ball back
    // once per flight and not on every idle frame.
    if (flown_) {
        // Arrived: back to the pool until its next flight.
        flown_ = false;
        if (auto particles = Particles_Manager::Instance()) {
            particles->ReleaseParticle(Particles_Manager::PARTICLE_TOWER_CANNON_BALL, gameObject());
        }
    }
}

void Tower_Bullet::Register() {
    engine::ComponentRegistry::Register<Tower_Bullet>("Tower_Bullet")
        .Member("ANIM_DURATION", &Tower_Bullet::ANIM_DURATION);
}
