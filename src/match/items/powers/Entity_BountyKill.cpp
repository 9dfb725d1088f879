/*
 * Sets up a permanent power that is pure data: the constructor reads one number and no event is
 * handled here.
 */
#include "match/items/powers/Entity_BountyKill.h"

#include <utility>

#include "match/items/GamePlayEntity_Manager.h"

Entity_BountyKill::Entity_BountyKill(PLAYER_ID owner_, int32_t goldCost_, int32_t level,
                                     int32_t rarity_, std::string imageName_,
                                     std::string tierJsonExtras_, std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_BOUNTY_KILL, goldCost_, level, rarity_,
                      std::move(imageName_), std::move(tierJsonExtras_), std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_PERMANENT;
    // Reads the inherited tierJsonExtras, because the parameter tierJsonExtras_ was moved from in
    // the initialiser list.
    ExtraGoldPerKill = ExtraInt(tierJsonExtras, 0, 0);
}
