/*
 * Guards a spot for half a second of game time before an object returns there. InitRespawnChecker
 * sets the side, push centre and strength and starts the countdown; Update runs it down, brings
 * the object back and destroys the checker. Meanwhile OnTriggerEnter2D drives heroes of other
 * sides away.
 */
#include "match/heroes/HeroRespawn_Checker.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/Network_Synchronizator.h"

void HeroRespawn_Checker::InitRespawnChecker(PLAYER_ID owner_, engine::GameObject* objectToRespawn_,
                                             float forceAmplitude_, core::Vector3 position) {
    if (engine::GameObject* mapElements = engine::GameObject::Find("Map_Elements")) {
        transform()->SetParent(mapElements->transform());
    }
    owner = owner_;
    if (position.x != 0.0f || position.y != 0.0f || position.z != 0.0f) {
        ownerBasePosition = core::Vector2(position);
        transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
    } else {
        ownerBasePosition = owner == PLAYER_ID::PLAYER_1 ? kPlayer1Base : kOtherBase;
        transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    }
    objectToRespawn = engine::Ref<engine::GameObject>(objectToRespawn_);
    forceAmplitude = forceAmplitude_;
    isActive = true;
}

void HeroRespawn_Checker::Start() {
    lifeTimer = 0.0f;
}

void HeroRespawn_Checker::Update() {
    if (!isActive) {
        return;
    }
    // Tested before this frame's time is added, so the return comes one Update after the limit is
    // crossed: with 0.2 s frames the timer reads 0.6 after the third, and the fourth brings the
    // object back.
    if (lifeTimer >= kLifeTime) {
        isActive = false;
        BringBack();
        engine::Destroy(gameObject());
        return;
    }
    lifeTimer += engine::Time::deltaTime();
}

void HeroRespawn_Checker::BringBack() {
    // The object may be gone by now; nothing is brought back then, but Update still destroys the
    // checker.
    engine::GameObject* target = objectToRespawn.get();
    if (target == nullptr) {
        return;
    }
    // A hero takes this path alone: RespawnCheckerTarget components on the same object are not
    // told.
    if (auto* hero = target->GetComponent<HeroScript>()) {
        hero->ReinitHero_LastStep();
        return;
    }
    // Snapshot first: bringing an object back may add or remove components on it.
    std::vector<RespawnCheckerTarget*> targets;
    target->ForEachComponent([&targets](engine::Component* c) {
        if (auto* t = dynamic_cast<RespawnCheckerTarget*>(c)) {
            targets.push_back(t);
        }
    });
    for (RespawnCheckerTarget* t : targets) {
        t->OnRespawnCheckerDone();
    }
}

void HeroRespawn_Checker::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other == nullptr || !other->gameObject()->CompareTag("HERO")) {
        return;
    }
    HeroScript* hero = other->GetComponentInParent<HeroScript>();
    // GetOwner is the current side, so a hero under the spore effect is judged by its switched
    // side.
    if (hero == nullptr || hero->GetOwner() == owner) {
        return;
    }
    // Started when it does not run; when it does, the push is fresh motion of the move and
    // gives the move's watchdog its time again.
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance()) {
        sync->Start_Sampler("HeroRespawn_Checker");
    }
    hero->isMoving = true;
    const core::Vector3 at = hero->transform()->position();
    // Only the direction from the centre counts, not the distance: with the centre at (960, 540),
    // a hero at (960, 140) gets velocity (0, -forceAmplitude), replacing the one it had.
    const core::Vector2 away = (core::Vector2(at) - ownerBasePosition).normalized();
    if (engine::Rigidbody2D* rb = hero->RigidbodyHero()) {
        rb->SetVelocity({away.x * forceAmplitude, away.y * forceAmplitude});
    }
}

void HeroRespawn_Checker::Register() {
    engine::ComponentRegistry::Register<HeroRespawn_Checker>("HeroRespawn_Checker");
}
