#pragma once

#include <map>
#include <string>

#include "core/Random.h"
#include "engine/Ref.h"
#include "match/items/powers/GamePlay_Entity.h"

namespace engine {
class GameObject;
}

// Disguises the side's heroes on the opponent's screen for the owner's turn and the
// opponent's reply (limited time): a picture over each hero, the neutral one below tier 4,
// from tier 4 the face of a hero of the side drawn at random on this client only (never
// recorded: the viewers may see different faces). The owner's screen is unchanged.
class Entity_Camouflage : public GamePlay_Entity {
public:
    Entity_Camouflage(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                      std::string imageName, std::string tierJsonExtras, std::string jsonExtras);

    int32_t roundCounter = 0;
    std::map<HeroScript*, engine::Ref<engine::GameObject>> dict_CamouflageImageByHero;

    void OnActivation() override;
    void OnHeroSetVisibility(HeroScript* hero, bool visible) override;
    void OnSwitchTurn(int32_t round) override;
    void OnEndActivation() override;
    int32_t Get_DurationMaxValue() const override { return 2 - roundCounter; }

    void CreateCamouflage(HeroScript* _hero);
    void ApplyCamouflage(HeroScript* _hero);
    void RemoveCamouflage(HeroScript* _hero);

private:
    void ShowDisguise(HeroScript* hero, bool shown);

    // The faces are drawn on the viewer's client only: from a generator of their own, so that
    // the shared one, which decides outcomes on both clients, stays in step.
    core::Random faces_;
};
