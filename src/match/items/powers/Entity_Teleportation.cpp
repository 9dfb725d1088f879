/*
 * Gives each hero of one side a limited recall to the base. Activation fills a list of heroes that
 * still have a recall; a confirmed base recall strikes the hero off, sends a record and counts a
 * use; a switch to the player's own turn puts struck heroes back. A record played back only counts
 * the use. Both paths meet in CountUse, which ends the power once the limit is reached.
 */
#include "match/items/powers/Entity_Teleportation.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/bus/Messenger.h"
#include "core/Statics.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/PowerContext.h"
#include "match/session/MatchEvents.h"

std::function<bool(const SpwanScript*)> Entity_Teleportation::isBaseSpawner;

namespace {
void RefreshRecallPoints() {
    // Sent when the power starts or ends, after the list has changed, so a listener that asks
    // MayUseBase gets the new answer.
    Messenger::Broadcast(MatchEvents::EVENT_HERO_SELECTED,
                         static_cast<int>(SpwanScriptState::IDLE));
}
}  // namespace

Entity_Teleportation::Entity_Teleportation(PLAYER_ID owner_, int32_t goldCost_, int32_t level,
                                           int32_t rarity_, std::string imageName_,
                                           std::string tierJsonExtras_, std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_TELEPORTATION, goldCost_, level,
                      rarity_, std::move(imageName_), std::move(tierJsonExtras_),
                      std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_CONSUMABLE;
    // Reads the member and not the parameter, which has been moved from by now. Without a readable
    // entry 0 the limit is 0, and the first counted use already ends the power (1 >= 0).
    numberMaxOfTeleport = ExtraInt(tierJsonExtras, 0, 0);
}

void Entity_Teleportation::OnActivation() {
    GamePlay_Entity::OnActivation();
    currentNumberOfTeleport = 0;
    listHeroesWhoGetTeleport.clear();
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        listHeroesWhoGetTeleport.emplace_back(hero);
    }
    RefreshRecallPoints();
}

bool Entity_Teleportation::MayUseBase(const HeroScript* hero) const {
    return std::any_of(listHeroesWhoGetTeleport.begin(), listHeroesWhoGetTeleport.end(),
                       [&](const engine::Ref<HeroScript>& h) { return h.get() == hero; });
}

void Entity_Teleportation::OnHeroRecall(HeroScript* hero, SpwanScript* targetSpawner) {
    GamePlay_Entity::OnHeroRecall(hero, targetSpawner);
    // Calling an empty std::function throws, hence the test before the call. A null spawner counts
    // as not the base.
    OnHeroRecallTo(hero, targetSpawner != nullptr && isBaseSpawner && isBaseSpawner(targetSpawner));
}

void Entity_Teleportation::OnHeroRecallTo(HeroScript* hero, bool toBase) {
    if (!toBase || !MayUseBase(hero)) {
        return;
    }
    // Struck off before the use is counted, since CountUse may end the power.
    listHeroesWhoGetTeleport.erase(
        std::remove_if(listHeroesWhoGetTeleport.begin(), listHeroesWhoGetTeleport.end(),
                       [&](const engine::Ref<HeroScript>& h) { return h.get() == hero; }),
        listHeroesWhoGetTeleport.end());
    if (GamePlayEntity_Manager* manager = GamePlayEntity_Manager::Get_Instance()) {
        auto args = std::make_shared<RecordArgs>();
        args->SetInt(kUseKey, hero != nullptr ? hero->uniqueID : -1);
        manager->DispatchEntityArgs(owner, clientID, std::move(args));
    }
    powerctx::ShowOnBoard(
        clientID,
        "hero " + std::to_string(hero != nullptr ? hero->uniqueID : -1) + " recalled to its base");
    CountUse();
}

void Entity_Teleportation::CountUse() {
    ++currentNumberOfTeleport;
    // With a limit of 2, the first use gives 1 and the power stays active; the second gives 2 and
    // ends it.
    if (currentNumberOfTeleport >= numberMaxOfTeleport) {
        powerctx::Desactivate(*this);
    }
}

void Entity_Teleportation::OnReceiveReplayArgs(const RecordArgs& args) {
    GamePlay_Entity::OnReceiveReplayArgs(args);
    if (powerctx::ParseHeroUniqueID(args, kUseKey).has_value()) {
        CountUse();
    }
}

void Entity_Teleportation::OnSwitchTurn(int32_t round) {
    GamePlay_Entity::OnSwitchTurn(round);
    if (!powerctx::IsPlayerTurn() || !powerctx::IsActive(*this)) {
        return;
    }
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        // Adds only heroes that are missing, so one that did not recall last turn does not save up
        // a second recall.
        if (!MayUseBase(hero)) {
            listHeroesWhoGetTeleport.emplace_back(hero);
        }
    }
}

void Entity_Teleportation::OnEndActivation() {
    GamePlay_Entity::OnEndActivation();
    listHeroesWhoGetTeleport.clear();
    currentNumberOfTeleport = 0;
    RefreshRecallPoints();
}
