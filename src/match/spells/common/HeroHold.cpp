/*
 * Freezes a hero's body and later restores it from a snapshot. Hold fills the snapshot and sets
 * holding_, IsFrozen checks that the freeze still stands, and Release uses that answer to decide
 * whether to write the snapshot back.
 */
#include "match/spells/common/HeroHold.h"

#include "engine/physics/Rigidbody2D.h"
#include "match/heroes/HeroScript.h"
#include "match/sync/Network_Synchronizator.h"

bool HeroHold::Hold(HeroScript* hero) {
    if (holding_ || hero == nullptr) {
        return false;
    }
    engine::Rigidbody2D* body = hero->RigidbodyHero();
    if (body == nullptr) {
        return false;
    }
    hero_ = engine::Ref<HeroScript>(hero);
    body_ = engine::Ref<engine::Rigidbody2D>(body);
    // The snapshot must come before the freeze below, which overwrites velocity, type and
    // constraints; read later, it would restore a frozen body.
    velocity_ = body->velocity();
    bodyType_ = body->bodyType();
    mass_ = body->mass();
    constraints_ = body->constraints();
    holding_ = true;
    hero->setForceIsMovingTrue(true);
    body->SetVelocity(core::Vector2::zero());
    body->SetAngularVelocity(0.0f);
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    return true;
}

bool HeroHold::IsFrozen() const {
    const engine::Rigidbody2D* body = body_.get();
    return holding_ && body != nullptr &&
           engine::HasFlag(body->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
}

void HeroHold::Release() {
    if (!holding_) {
        return;
    }
    HeroScript* hero = hero_.get();
    engine::Rigidbody2D* body = body_.get();
    // IsFrozen also proves the body exists, so it needs no null check inside this branch.
    if (IsFrozen()) {
        body->SetConstraints(constraints_);
        body->SetBodyType(bodyType_);
        body->SetMass(mass_);
        const bool alive = hero != nullptr && hero->deadNbRound <= 0;
        body->SetVelocity(alive ? velocity_ : core::Vector2::zero());
        // The hero rolls on as from a fresh push: the time it stood held does not count
        // against the longest a move may last, which starts again here.
        Network_Synchronizator* sync = Network_Synchronizator::Instance();
        // Only a hero that really rolls on, with a sampler already active, restarts the count.
        if (alive && velocity_ != core::Vector2::zero() && sync != nullptr &&
            sync->isSamplerActive) {
            sync->Start_Sampler("HeroHold release");
        }
    }
    // Outside the frozen branch, so the flag set by Hold is cleared even when the body was changed
    // or lost.
    if (hero != nullptr) {
        hero->setForceIsMovingTrue(false);
    }
    holding_ = false;
    hero_.reset();
    body_.reset();
}
