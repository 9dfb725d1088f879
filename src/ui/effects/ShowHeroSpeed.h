#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// What a display may read of a hero in motion. The hero piece implements it once it exists;
// until then, and for any object without it, the speed is that of the object's Rigidbody2D.
class HeroSpeedSource {
public:
    virtual ~HeroSpeedSource() = default;
    // Units per second.
    virtual float HeroSpeed() const = 0;
};

// On a text: the speed of the hero being launched ("Speed : 312"), followed until it slows to
// 50 or below ("Speed : ----").
class ShowHeroSpeed : public engine::Behaviour {
public:
    static constexpr float kMinShownSpeed = 50.0f;

    engine::Ref<engine::GameObject> heroFocused;

    void Update() override;

    // The hero's speed: its HeroSpeedSource, else its body's; 0 without either.
    static float SpeedOf(const engine::GameObject& hero);
};
