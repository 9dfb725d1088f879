#pragma once

#include <cstdint>
#include <string>

#include "core/Vector.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class HeroScript;
namespace engine {
class Transform;
}

// The values of a hero that the arena's structures read and write: its structure damage, life,
// tower-hit count, multi-hit mark and river counters. They sit on a small component of the
// hero's object, made on first use, so that the structures' rules stand on their own; the
// hero's damage, life and river rules take them over field by field.
class HeroStructureState : public engine::Component {
public:
    // Life points; the structures' shots take them off.
    int32_t life = 1000;
    // Structure damage of a strike (percent not 0).
    int32_t heroForceImpact = 100;
    // Base of the fireball formula (percent 0).
    int32_t FireballTourDamage = 100;
    int32_t level = 1;
    // The weapon text; a "Sword" hero deals 30 % to structures.
    std::string FireballWeapon;
    // The hero's role, the key of the structures' attack ratio tables.
    std::string role = "default";
    // Strikes on structures, reported at the end of the match.
    int32_t towerHitCount = 0;
    // Set while the hero performs extra hits on a structure.
    bool bIsDoingMultiHitOnBuilding = false;
    // River regulation: off once the hero collided after entering, and after 2 s inside.
    bool isRiverAffected = false;
    int32_t riverHitCount = 0;
    float timeSpentInRiver = 0.0f;  // seconds
    // Hidden in a bush (the structures do not aim at a hidden opponent).
    bool isInBush = false;
};

namespace StructureHero {

// The hero's structure values (made on first use).
HeroStructureState& State(HeroScript& hero);
// The hero on that object, or null.
HeroScript* FromObject(engine::GameObject* object);
bool IsDead(const HeroScript& hero);
// The attacker's structure damage: its impact force when percent is not 0, otherwise
// floor(FireballTourDamage x 1.1^(level - 1)) computed in float.
int32_t CalculateDamages(HeroScript& attacker, float percent);
// Takes the value off the hero's life; nothing while the hero is dead or inactive.
void LoseHP(HeroScript& hero, int32_t value, const char* label);
void increment_tower_hit(HeroScript& hero);
// The hero is performing extra hits on a structure.
bool IsDoingMultiHit(HeroScript& hero);
// Removes the jungle burn when the hero carries it.
void RemoveJungleDot(HeroScript& hero);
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
    bool HeroAlive() const { return static_cast<bool>(hero_); }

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
