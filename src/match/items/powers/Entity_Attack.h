#pragma once

#include <string>

#include "match/items/powers/GamePlay_Entity.h"

// Extra attack for the side's heroes over the owner's turn and the opponent's reply (limited
// time). The heroes add AttackValue to their attack while the power is active.
class Entity_Attack : public GamePlay_Entity {
public:
    Entity_Attack(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                  std::string imageName, std::string tierJsonExtras, std::string jsonExtras);

    int32_t AttackValue = 0;  // tier extras, entry 0
    int32_t roundCounter = 0;

    void OnActivation() override;
    void OnSwitchTurn(int32_t round) override;
    void OnEndActivation() override;
    int32_t Get_DurationMaxValue() const override { return 2 - roundCounter; }
};
