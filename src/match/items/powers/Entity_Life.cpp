/*
 * Raises the maximum life of the side's heroes for a limited time and counts switches of turn to
 * know when to stop. Activation puts the alteration on the heroes and zeroes the counter; the
 * switches then advance it through a helper that other powers use with their own counters.
 */
#include "match/items/powers/Entity_Life.h"

#include <utility>

#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/GPE_GenericFeedback.h"
#include "match/items/powers/PowerContext.h"

bool CountLimitedTimeSwitch(GamePlay_Entity& power, int32_t& roundCounter) {
    if (!powerctx::IsActive(power)) {
        return false;
    }
    // Starting from 0, the first switch makes the count 1 and the power goes on; the second makes
    // it 2, which ends the power and zeroes the count. An inactive power never gets this far, so
    // its count stands still.
    ++roundCounter;
    if (roundCounter > 1) {
        powerctx::Desactivate(power);
        roundCounter = 0;
        return true;
    }
    return false;
}

Entity_Life::Entity_Life(PLAYER_ID owner_, int32_t goldCost_, int32_t level, int32_t rarity_,
                         std::string imageName_, std::string tierJsonExtras_,
                         std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_LIFE, goldCost_, level, rarity_,
                      std::move(imageName_), std::move(tierJsonExtras_), std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_LIMITED_TIME;
    LifeValue = ExtraInt(tierJsonExtras, 0, 0);
}

void Entity_Life::OnActivation() {
    GamePlay_Entity::OnActivation();
    roundCounter = 0;
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        const int32_t before = hero->get_baseHP();
        listAlterationsLife.push_back(hero->get_heroAlterationMgr().AddAlterationCaract(
            "life", static_cast<float>(LifeValue), 2));
        if (hero->get_baseHP() > before) {
            powerctx::ShowOnBoard(clientID, "hero " + std::to_string(hero->uniqueID) + " at " +
                                                std::to_string(hero->get_baseHP()) +
                                                " life at most");
        }
        // The alteration goes on fallen heroes too; only the visual feedback is kept for the
        // living.
        if (powerctx::IsAlive(*hero)) {
            GPE_GenericFeedback::Show(hero->transform(), imageName);
        }
    }
}

void Entity_Life::OnSwitchTurn(int32_t round) {
    GamePlay_Entity::OnSwitchTurn(round);
    CountLimitedTimeSwitch(*this, roundCounter);
}

void Entity_Life::OnEndActivation() {
    GamePlay_Entity::OnEndActivation();
    // Also covers an end that did not come from the counter, so the remaining duration reads 2
    // again.
    roundCounter = 0;
}
