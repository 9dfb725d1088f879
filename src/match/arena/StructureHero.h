#pragma once

#include <cstdint>

#include "core/Vector.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class HeroScript;
namespace engine {
class Transform;
}

// What the arena's structures ask of a hero, in one place.
namespace StructureHero {

// The hero on that object, or null.
HeroScript* FromObject(engine::GameObject* object);
bool IsDead(const HeroScript& hero);
// The attacker's structure damage: its impact force when percent is not 0, the fireball formula
// when it is 0; 30 % of it, truncated, for a "Sword" hero.
int32_t StructureDamage(HeroScript& attacker, float percent);
// Takes the value off the hero's life (nothing while it is dead or inactive).
void LoseHP(HeroScript& hero, int32_t value, const char* label);
bool HasJungleDot(const HeroScript& hero);

// The pose of a hero performing extra hits on a structure: its body held still (kinematic for
// a core), its graphics ("Animated_Graphics_Container") grown and shrunk once per hit, and the
// hero's multi-hit mark set. Release (or the end of the routine holding it, also when the hits
// are cut short) restores the scale, the body and its velocities, and clears the mark, so the
// mark never outlives the extra hits.
class ExtraHitPose {
public:
    // One half of a hit, scaled seconds.
    static constexpr float kHalf = 0.3f;

    ExtraHitPose(HeroScript& hero, bool kinematic);
    ~ExtraHitPose();
    ExtraHitPose(const ExtraHitPose&) = delete;
    ExtraHitPose& operator=(const ExtraHitPose&) = delete;

    // Grows to three times the size (or shrinks back) over kHalf, frame by frame.
    engine::Routine Half(bool grow);
    void Release();

private:
    engine::Ref<HeroScript> hero_;
    engine::Ref<engine::Transform> graphics_;
    core::Vector3 size_{1.0f, 1.0f, 1.0f};
    core::Vector2 velocity_;
    float angular_ = 0.0f;
    bool kinematic_ = false;
    bool released_ = false;
};

}  // namespace StructureHero
