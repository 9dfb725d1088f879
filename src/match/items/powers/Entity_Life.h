#pragma once

#include <string>
#include <vector>

#include "match/heroes/HeroAlterationMgr.h"
#include "match/items/powers/GamePlay_Entity.h"

// Extra maximum life for the side's heroes over the owner's turn and the opponent's reply
// (limited time): a "life" alteration of 2 turns on each hero.
class Entity_Life : public GamePlay_Entity {
public:
    Entity_Life(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                std::string imageName, std::string tierJsonExtras, std::string jsonExtras);

    int32_t LifeValue = 0;  // tier extras, entry 0
    int32_t roundCounter = 0;
    std::vector<HeroAlterationMgr::CaractPtr> listAlterationsLife;

    void OnActivation() override;
    void OnSwitchTurn(int32_t round) override;
    void OnEndActivation() override;
    int32_t Get_DurationMaxValue() const override { return 2 - roundCounter; }
};

// Shared by the powers that last two switches of turn: counts the switch while the power is
// active and ends it once the count passes 1. True when it ended the power.
bool CountLimitedTimeSwitch(GamePlay_Entity& power, int32_t& roundCounter);
