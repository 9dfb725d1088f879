#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "match/items/powers/GamePlay_Entity.h"

namespace engine {
class GameObject;
}

// A chance of a critical hit on opponent heroes for the side's heroes, growing with the allied
// auras within reach (permanent). Each living, shown hero of the side carries an aura whose
// radius is its vision range; two auras reach each other when their circles overlap.
class Entity_CriticalSuperiority : public GamePlay_Entity {
public:
    Entity_CriticalSuperiority(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                               std::string imageName, std::string tierJsonExtras,
                               std::string jsonExtras);

    struct Aura {
        engine::Ref<HeroScript> heroOwner;
        engine::Ref<engine::GameObject> go;  // the aura's object
        bool pooled = false;                 // taken from the pool (else made for it)
    };
    std::vector<Aura> listCriticalSuperiorityColliders;
    float valueRatio = 0.0f;  // tier extras, entry 0
    // Chance with 0, 1, 2, and 3 or more allied auras in reach: card extras 0..3 times
    // (1 + valueRatio).
    float aura1_CritChance = 0.05f;
    float aura2_CritChance = 0.1f;
    float aura3_CritChance = 0.2f;
    float aura4_CritChance = 0.3f;

    void OnActivation() override;
    void OnDead(HeroScript* hero) override;
    void OnHeroGameObjectDesactivated(HeroScript* hero) override;
    void OnHeroResurrection(HeroScript* _heroRez) override;
    void OnHeroGameObjectReactivated(HeroScript* hero) override;

    void InitEntityCriticalSuperiority();
    void CreateColliderPrefabOnHero(HeroScript* _heroOwner);
    void RemoveColliderPrefabFromHero(HeroScript* _heroOwner);
    float RequestCriticalHitChanceOnHero(HeroScript* _hero) const;
    const Aura* AuraOf(const HeroScript* hero) const;
};
