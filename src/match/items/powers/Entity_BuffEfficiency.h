#pragma once

#include <string>

#include "match/items/powers/GamePlay_Entity.h"

// Stronger jungle and portal buffs for the side, for the rest of the match (permanent). The
// camps and portals read the getters: each is (1 + ValueRatio) times its base.
class Entity_BuffEfficiency : public GamePlay_Entity {
public:
    Entity_BuffEfficiency(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                          std::string imageName, std::string tierJsonExtras,
                          std::string jsonExtras);

    float ValueRatio = 0.0f;                   // tier extras, entry 0
    int32_t jungle_DotExtraDamageBase = 0;     // card extras, entry 0
    float jungle_RangeExtraBase = 0.0f;        // card extras, entry 1
    float jungle_RetaliationExtraBase = 0.0f;  // card extras, entry 2
    float portal_RegenExtraBase = 0.0f;        // card extras, entry 3
    float portal_LifeStealExtraBase = 0.0f;    // card extras, entry 4

    int32_t get_jungle_DotExtraDamageValue() const;  // rounded down
    float get_jungle_RangeExtraRatio() const;
    float get_jungle_RetaliationExtraRatio() const;
    float get_portal_RegenExtraRatio() const;
    float get_portal_LifeStealExtraRatio() const;

    void OnActivation() override;

private:
    float Scaled(float base) const { return (1.0f + ValueRatio) * base; }
};
