#pragma once

#include <cstdint>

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

    ShowHeroSpeed() { ++live_; }
    ~ShowHeroSpeed() override { --live_; }

    void Update() override;

    // Whether any display exists at all: a launch looks for one in the scene only then (the
    // match scene has none, and the walk over every component was most of a launch).
    static bool AnyExists() { return live_ > 0; }

    // The hero's speed: its HeroSpeedSource, else its body's; 0 without either.
    static float SpeedOf(const engine::GameObject& hero);

private:
    static inline int32_t live_ = 0;
};
