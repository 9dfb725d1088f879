#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Collider2D;
}

class Slider_Inter;

// The entry trigger of a slider lane: a hero entering it has its velocity multiplied once, and
// every collider entering it keeps the lane open for one second more.
class Slider_Exter : public engine::Behaviour {
public:
    engine::Ref<Slider_Inter> linkedSliderInter;
    float speedMultiplier = 1.0f;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();
};

// The lane trigger, on an object switched on only while the lane is open: multiplies the
// velocity of a hero inside it at most once every kBoostPeriod seconds of lane time (the timer
// is the lane's, shared by every hero inside).
class Slider_Inter : public engine::Behaviour {
public:
    float speedMultiplier = 1.0f;
    // Seconds the lane stays open; seconds until the next boost may be given.
    float activeTimer = 0.0f;
    float speedUpTimer = 0.0f;
    static constexpr float kBoostPeriod = 0.1f;

    // Opens the lane for one second, or extends it by one.
    void ActivateCollider();
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

    static void Register();
};

// A slow zone: divides the velocity of a hero entering it.
class SlowObstacle : public engine::Behaviour {
public:
    float slowFactor = 1.5f;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();
};
