#include "match/arena/StructureHero.h"

#include <cmath>

#include "match/heroes/HeroScript.h"

namespace StructureHero {

HeroStructureState& State(HeroScript& hero) {
    engine::GameObject* object = hero.gameObject();
    if (auto* state = object->GetComponent<HeroStructureState>()) {
        return *state;
    }
    return *object->AddComponent<HeroStructureState>();
}

HeroScript* FromObject(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<HeroScript>() : nullptr;
}

bool IsDead(const HeroScript& hero) { return hero.deadNbRound > 0; }

int32_t CalculateDamages(HeroScript& attacker, float percent) {
    HeroStructureState& s = State(attacker);
    if (percent != 0.0f) {
        return s.heroForceImpact;
    }
    const float growth = std::pow(1.1f, static_cast<float>(s.level - 1));
    return static_cast<int32_t>(std::floor(static_cast<float>(s.FireballTourDamage) * growth));
}

void LoseHP(HeroScript& hero, int32_t value, const char* label) {
    (void)label;  // names the cause for the hero's own log
    if (IsDead(hero) || !hero.gameObject()->activeInHierarchy()) {
        return;
    }
    State(hero).life -= value;
}

void increment_tower_hit(HeroScript& hero) { ++State(hero).towerHitCount; }

bool HasJungleDot(const HeroScript& hero) {
    return hero.alterations.HasSpecialAlterationID(
        GameConstants::ALTERATION_TYPES::ALT_JUNGLE_DOT);
}

void RemoveJungleDot(HeroScript& hero) {
    hero.alterations.RemoveAlterationSpecial(GameConstants::ALTERATION_TYPES::ALT_JUNGLE_DOT);
}

}  // namespace StructureHero
