#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

class HeroScript;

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
// Removes the jungle burn when the hero carries it.
void RemoveJungleDot(HeroScript& hero);
bool HasJungleDot(const HeroScript& hero);

}  // namespace StructureHero
