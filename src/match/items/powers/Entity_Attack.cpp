/*
 * Holds an attack bonus and the turn count that limits it. Activation restarts the count, each
 * turn switch passes it to CountLimitedTimeSwitch, and the end of the activation clears it again.
 */
#include "match/items/powers/Entity_Attack.h"

#include <utility>

#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/Entity_Life.h"
#include "match/items/powers/GPE_GenericFeedback.h"
#include "match/items/powers/PowerContext.h"

Entity_Attack::Entity_Attack(PLAYER_ID owner_, int32_t goldCost_, int32_t level, int32_t rarity_,
                             std::string imageName_, std::string tierJsonExtras_,
                             std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_ATTACK, goldCost_, level, rarity_,
                      std::move(imageName_), std::move(tierJsonExtras_), std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_LIMITED_TIME;
    AttackValue = ExtraInt(tierJsonExtras, 0, 0);
}

void Entity_Attack::OnActivation() {
    GamePlay_Entity::OnActivation();
    // With the counter at 0, Get_DurationMaxValue gives 2 again; a value left from before would
    // shorten the duration shown.
    roundCounter = 0;
    const auto heroes = powerctx::Heroes(owner);
    // The displayed values are refreshed for every hero in the list, living or not; the feedback
    // below goes to the living only.
    for (HeroScript* hero : heroes) {
        hero->RefreshDisplayInfos();
    }
    for (HeroScript* hero : heroes) {
        if (powerctx::IsAlive(*hero)) {
            GPE_GenericFeedback::Show(hero->transform(), imageName);
        }
    }
}

void Entity_Attack::OnSwitchTurn(int32_t round) {
    GamePlay_Entity::OnSwitchTurn(round);
    CountLimitedTimeSwitch(*this, roundCounter);
}

void Entity_Attack::OnEndActivation() {
    GamePlay_Entity::OnEndActivation();
    roundCounter = 0;
}
