#pragma once

#include <string>
#include <utility>

#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/GamePlay_Entity.h"

// Mines dropped by the side's towers. For now the card exists in the match and can be bought, with
// the base's hooks only; its effect comes with its own rules.
class Entity_Mines : public GamePlay_Entity {
public:
    Entity_Mines(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                 std::string imageName, std::string tierJsonExtras, std::string jsonExtras)
        : GamePlay_Entity(owner, GamePlayEntity_Manager::ENTITY_MINES, goldCost, level, rarity,
                          std::move(imageName), std::move(tierJsonExtras), std::move(jsonExtras)) {
        durationType = GamePlayEntity_DurationType::GPE_PERMANENT;
    }
};
