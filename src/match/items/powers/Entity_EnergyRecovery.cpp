/*
 * Grants heroes an extra move until a budget of uses is spent. OnCheckNextMove grants and counts
 * the moves on the playing side and dispatches each use; OnReceiveReplayArgs counts the dispatched
 * uses on the receiving side. Both share currentNbOfMoveUsed and deactivate the power at
 * numberMaxOfMoves.
 */
#include "match/items/powers/Entity_EnergyRecovery.h"

#include <memory>
#include <utility>

#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/PowerContext.h"

Entity_EnergyRecovery::Entity_EnergyRecovery(PLAYER_ID owner_, int32_t goldCost_, int32_t level,
                                             int32_t rarity_, std::string imageName_,
                                             std::string tierJsonExtras_, std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_ENERGY_RECOVERY, goldCost_, level,
                      rarity_, std::move(imageName_), std::move(tierJsonExtras_),
                      std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_CONSUMABLE;
    numberMaxOfMoves = ExtraInt(tierJsonExtras, 0, 0);
}

void Entity_EnergyRecovery::OnActivation() {
    GamePlay_Entity::OnActivation();
    currentNbOfMoveUsed = 0;
    dictHeroesWhoGetTheMovementBuff.clear();
}

void Entity_EnergyRecovery::OnCheckNextMove(HeroScript* hero) {
    GamePlay_Entity::OnCheckNextMove(hero);
    if (hero == nullptr || hero->owner != owner) {
        return;
    }
    // A hero goes through three states: no entry (move still to be granted), 1 (granted), 0
    // (used). The first call grants, the second counts the use, and later calls do nothing until
    // the map is cleared.
    const auto found = dictHeroesWhoGetTheMovementBuff.find(hero);
    if (found == dictHeroesWhoGetTheMovementBuff.end()) {
        hero->set_canBeActivated(true);
        dictHeroesWhoGetTheMovementBuff[hero] = 1;
        powerctx::ShowOnBoard(clientID,
                              "hero " + std::to_string(hero->uniqueID) + " may move again");
    } else if (found->second == 1) {
        found->second = 0;
        ++currentNbOfMoveUsed;
        if (GamePlayEntity_Manager* manager = GamePlayEntity_Manager::Get_Instance()) {
            auto args = std::make_shared<RecordArgs>();
            // Only the use is sent, not the grant, so the receiver's count rises once per extra
            // move.
            args->SetInt(kUseKey, hero->uniqueID);
            manager->DispatchEntityArgs(owner, clientID, std::move(args));
        }
    }
    // Tested after every call for the side. With a maximum of 2, hero A's grant and use make 1,
    // and hero B's use makes 2 and ends the power.
    if (currentNbOfMoveUsed >= numberMaxOfMoves) {
        powerctx::Desactivate(*this);
        for (HeroScript* h : powerctx::Heroes(owner)) {
            // Heroes that have moved lose an extra move granted but not yet used; those that have
            // not moved keep their normal one.
            if (h->hasBeenMovedByPlayer) {
                h->canBeActivated = false;
                h->SetColor(true);
                h->SetGrayscale(true);
            }
        }
    }
}

int32_t Entity_EnergyRecovery::CheckIfHeroHasAnExtraMove(HeroScript* _hero) const {
    // The whole condition decides between 1 and 0: a null hero gives 0, as does one with any
    // entry, granted or used.
    return _hero != nullptr && dictHeroesWhoGetTheMovementBuff.count(_hero) == 0 ? 1 : 0;
}

void Entity_EnergyRecovery::OnSwitchTurn(int32_t round) {
    GamePlay_Entity::OnSwitchTurn(round);
    if (powerctx::IsPlayerTurn() && powerctx::IsActive(*this)) {
        // Each hero may be granted a move again, but currentNbOfMoveUsed stays: the budget covers
        // the whole activation, not one turn.
        dictHeroesWhoGetTheMovementBuff.clear();
    }
}

void Entity_EnergyRecovery::OnReceiveReplayArgs(const RecordArgs& args) {
    GamePlay_Entity::OnReceiveReplayArgs(args);
    // The id only proves that these args report a use; without it nothing is counted. The map is
    // not touched here.
    if (!powerctx::ParseHeroUniqueID(args, kUseKey).has_value()) {
        return;
    }
    ++currentNbOfMoveUsed;
    if (currentNbOfMoveUsed >= numberMaxOfMoves) {
        powerctx::Desactivate(*this);
    }
}

void Entity_EnergyRecovery::OnEndActivation() {
    GamePlay_Entity::OnEndActivation();
    dictHeroesWhoGetTheMovementBuff.clear();
    currentNbOfMoveUsed = 0;
}
