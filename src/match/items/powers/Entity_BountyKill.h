#pragma once

#include <string>

#include "match/items/powers/GamePlay_Entity.h"

// Extra gold per kill of an opponent hero, for the rest of the match (permanent). The kill
// reward reads ExtraGoldPerKill.
class Entity_BountyKill : public GamePlay_Entity {
public:
    Entity_BountyKill(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                      std::string imageName, std::string tierJsonExtras, std::string jsonExtras);

    int32_t ExtraGoldPerKill = 0;  // tier extras, entry 0
};
