/*
 * Scales a hero's velocity when it touches a slider lane or a slow zone. Slider_Exter boosts on
 * entry and calls ActivateCollider on its linked Slider_Inter, which switches its own object on,
 * boosts heroes inside it and switches itself off from Update when its time runs out. SlowObstacle
 * stands alone.
 */
#include "match/arena/SpeedZones.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

// The body of a collider tagged "HERO", or null.
engine::Rigidbody2D* HeroBody(engine::Collider2D* other) {
    return other != nullptr && other->CompareTag("HERO") ? other->attachedRigidbody() : nullptr;
}

}  // namespace

void Slider_Exter::OnTriggerEnter2D(engine::Collider2D* other) {
    if (engine::Rigidbody2D* body = HeroBody(other)) {
        body->SetVelocity(body->velocity() * speedMultiplier);
    }
    if (linkedSliderInter) {
        linkedSliderInter->ActivateCollider();
    }
}

void Slider_Exter::Register() {
    engine::ComponentRegistry::Register<Slider_Exter>("Slider_Exter")
        .Member("linkedSliderInter", &Slider_Exter::linkedSliderInter)
        .Member("speedMultiplier", &Slider_Exter::speedMultiplier);
}

void Slider_Inter::ActivateCollider() {
    // A closed lane starts at 1 second; one with 0.4 left goes to 1.4, so entries add up.
    if (activeTimer <= 0.0f) {
        gameObject()->SetActive(true);
        activeTimer = 1.0f;
    } else {
        activeTimer += 1.0f;
    }
}

void Slider_Inter::Update() {
    if (activeTimer <= 0.0f) {
        return;
    }
    activeTimer -= engine::Time::deltaTime();
    speedUpTimer -= engine::Time::deltaTime();
    if (activeTimer <= 0.0f) {
        activeTimer = 0.0f;
        // Clearing the boost timer lets the first hero of the next opening be boosted at once.
        speedUpTimer = 0.0f;
        gameObject()->SetActive(false);
    }
}

void Slider_Inter::OnTriggerStay2D(engine::Collider2D* other) {
    engine::Rigidbody2D* body = HeroBody(other);
    if (body == nullptr || speedUpTimer > 0.0f) {
        return;
    }
    // Boosts compound: with a multiplier of 1.2, two of them make 1.44 times the speed.
    body->SetVelocity(body->velocity() * speedMultiplier);
    speedUpTimer = kBoostPeriod;
}

void Slider_Inter::Register() {
    engine::ComponentRegistry::Register<Slider_Inter>("Slider_Inter")
        .Member("speedMultiplier", &Slider_Inter::speedMultiplier)
        .Member("activeTimer", &Slider_Inter::activeTimer);
}

void SlowObstacle::OnTriggerEnter2D(engine::Collider2D* other) {
    if (engine::Rigidbody2D* body = HeroBody(other)) {
        const core::Vector2 v = body->velocity();
        // Direction is kept: at the default 1.5, (300, 0) becomes (200, 0), and each new entry
        // divides again.
        body->SetVelocity({v.x / slowFactor, v.y / slowFactor});
    }
}

void SlowObstacle::Register() {
    engine::ComponentRegistry::Register<SlowObstacle>("SlowObstacle")
        .Member("slowFactor", &SlowObstacle::slowFactor);
}
