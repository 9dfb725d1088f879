/*
 * Writes the followed hero's speed each frame and lets go of the hero once it is slow; heroFocused
 * then has to be set again to follow another.
 */
#include "ui/effects/ShowHeroSpeed.h"

#include <string>

#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"

float ShowHeroSpeed::SpeedOf(const engine::GameObject& hero) {
    if (const auto* source = hero.GetComponent<HeroSpeedSource>())
        return source->HeroSpeed();
    if (const auto* body = hero.GetComponent<engine::Rigidbody2D>())
        return body->velocity().magnitude();
    return 0.0f;
}

void ShowHeroSpeed::Update() {
    const engine::GameObject* hero = heroFocused.get();
    if (hero == nullptr)
        return;
    auto* text = GetComponent<engine::Text>();
    const float speed = SpeedOf(*hero);
    // The fraction is cut off for display: 312.9 shows as 312, and 50.4 still counts as moving and
    // shows as 50.
    if (speed > kMinShownSpeed) {
        if (text != nullptr)
            text->SetText("Speed : " + std::to_string(static_cast<int32_t>(speed)));
        return;
    }
    // With the hero released, later updates return early: the dashes stay, and a hero that speeds
    // up again is not picked up by itself.
    heroFocused = nullptr;
    if (text != nullptr)
        text->SetText("Speed : ----");
}
