#pragma once

#include <memory>

#include "core/Color.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine {
class Material;
}  // namespace engine

// The trail behind a hero launched with the marauder's cape: tinted from white towards magenta
// as the hero nears its next attack point, orange once it is about to win it. Each trail has
// its own material, so that tints never leak between trails.
class ItemArmorTrail : public engine::Behaviour {
public:
    static constexpr const char* kTintProperty = "_TintColor";
    static constexpr float kReleaseDelay = 5.0f;

    core::Color emptyColor{1.0f, 1.0f, 1.0f, 1.0f};
    core::Color nearFullColor{1.0f, 0.0f, 1.0f, 1.0f};
    core::Color fullColor{1.0f, 120.0f / 255.0f, 0.0f, 1.0f};

    void Awake() override;
    // The tint for a progress of 0..1 towards the next point.
    void InitTrail(float _coeffColor);
    core::Color Tint(float _coeffColor) const;
    // Waits 5 s of game time, then hands the trail back to its pool.
    engine::Routine ReleaseTrail_Coroutine();

    std::shared_ptr<engine::Material> material;

    static void Register();
};
