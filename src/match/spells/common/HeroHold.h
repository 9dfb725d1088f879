#pragma once

#include "core/Math.h"
#include "engine/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/heroes/HeroScript.h"

// Holds a hero still for a while during its move and lets it go again. Held, the hero keeps
// counting as moving (`ForceIsMovingTrue`) so that the move does not end under it, and its body
// is frozen: kinematic with no velocity and every axis constrained. What the body was (type,
// mass, constraints, velocity) is kept here and put back on release; a hero that died while
// held comes back to rest instead of rolling on.
//
// The hold names the hero and its body by handle: a hero destroyed meanwhile is simply
// forgotten by the release.
class HeroHold {
public:
    // Holds the hero. Nothing (false) without a hero or a body, or while this hold already
    // holds one (release it first).
    bool Hold(HeroScript* hero);
    // Lets the held hero go. Its body is restored only while it is still frozen entirely (the
    // freeze was not undone by another hand meanwhile), then gets back its kept velocity when
    // the hero is alive, zero otherwise. The hero stops counting as moving in every case, so
    // that its move can end. Nothing for a hold that holds nobody.
    void Release();

    bool IsHolding() const { return holding_; }
    // Whether the held body is still constrained on every axis.
    bool IsFrozen() const;
    HeroScript* hero() const { return hero_.get(); }
    engine::Rigidbody2D* body() const { return body_.get(); }
    core::Vector2 keptVelocity() const { return velocity_; }

private:
    engine::Ref<HeroScript> hero_;
    engine::Ref<engine::Rigidbody2D> body_;
    core::Vector2 velocity_;
    engine::RigidbodyType2D bodyType_ = engine::RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    engine::RigidbodyConstraints2D constraints_ = engine::RigidbodyConstraints2D::None;
    bool holding_ = false;
};
