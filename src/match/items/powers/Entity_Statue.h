#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "match/items/powers/GamePlay_Entity.h"

namespace engine {
class GameObject;
class PhysicsMaterial2D;
}  // namespace engine

// Turns the side's heroes to stone at the end of each of their moves: a statue is frozen in place
// (neither pushed nor turned), takes the statue's physics material and shows the statue look;
// launching the hero frees it until the end of its next move. Each hero holds charges: every hit
// it takes from an opponent hero stops it dead and uses one. A hero without charges stops being
// a statue for good, and the power ends when no hero holds charges (consumable).
//
// Both clients freeze and free the heroes: the deciding one from the hero hooks, the other one
// from the "m_effect_on" and "desactive" records (which name a hero by its collider index).
class Entity_Statue : public GamePlay_Entity {
public:
    Entity_Statue(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                  std::string imageName, std::string tierJsonExtras, std::string jsonExtras);

    struct StatueInfo {
        int32_t numberOfHitBeforeRemovingEffect = 0;
        std::shared_ptr<engine::PhysicsMaterial2D> oldPhysicMaterial;
        // The hero stands as a statue now: its own material is already kept.
        bool isStatue = false;
    };

    static constexpr const char* kEffectOnKey = "m_effect_on";
    static constexpr const char* kDesactiveKey = "desactive";

    // Hits each hero can absorb (tier extras, entry 0).
    int32_t nbHitToRemoveEffect = 1;
    // The heroes that still hold charges.
    std::map<HeroScript*, StatueInfo> dictStatueInfo;
    // The statue visual of each hero of the side.
    std::map<HeroScript*, engine::Ref<engine::GameObject>> prefabDict;

    void OnActivation() override;
    void OnEndActivation() override;
    void OnEndMove(HeroScript* hero) override;
    void OnHeroPlay(HeroScript* hero) override;
    void OnHitOpponent(HeroScript* heroSrc, HeroScript* heroTarget) override;
    void OnDead(HeroScript* hero) override;
    void OnReceiveReplayArgs(const RecordArgs& args) override;
    int32_t Get_DurationMaxValue() const override;

    void ActivateAndPropageEffect(HeroScript* hero);
    void ActivateStatueEffect(HeroScript* _targetHero);
    void DesactivateStatueEffect(HeroScript* _targetHero);
    // The material a statue takes: the mummy's at tiers 1 and 2, none (the physics default)
    // from tier 3.
    std::shared_ptr<engine::PhysicsMaterial2D> statueMaterial() const;

private:
    void Dispatch(const char* key, HeroScript* hero);
    void ShowVisual(HeroScript* hero, bool shown);
};
