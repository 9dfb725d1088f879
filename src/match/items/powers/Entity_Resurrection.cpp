#include "match/items/powers/Entity_Resurrection.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/PowerContext.h"

Entity_Resurrection::Entity_Resurrection(PLAYER_ID owner_, int32_t goldCost_, int32_t level,
                                         int32_t rarity_, std::string imageName_,
                                         std::string tierJsonExtras_, std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_RESURRECTION, goldCost_, level,
                      rarity_, std::move(imageName_), std::move(tierJsonExtras_),
                      std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_CONSUMABLE;
    numberMaxOfResurrection = ExtraInt(tierJsonExtras, 0, 0);
}

void Entity_Resurrection::OnActivation() {
    GamePlay_Entity::OnActivation();
    currentNumberOfResurrection = 0;
}

void Entity_Resurrection::OnEndActivation() {
    GamePlay_Entity::OnEndActivation();
    currentNumberOfResurrection = 0;
}

void Entity_Resurrection::OnDead(HeroScript* hero) {
    GamePlay_Entity::OnDead(hero);
    if (hero != nullptr && hero->owner == owner && powerctx::IsPlayerTurn()) {
        OnUseResurrection(hero);
    }
}

void Entity_Resurrection::OnUseResurrection(HeroScript* _hero) {
    if (_hero == nullptr || !powerctx::IsPlayerTurn()) {
        return;
    }
    if (GamePlayEntity_Manager* manager = GamePlayEntity_Manager::Get_Instance()) {
        auto args = std::make_shared<RecordArgs>();
        args->Set(kRezKey, _hero->gameObject()->name());
        manager->DispatchEntityArgs(owner, clientID, std::move(args));
    }
    CountCharge();
}

void Entity_Resurrection::OnReceiveReplayArgs(const RecordArgs& args) {
    GamePlay_Entity::OnReceiveReplayArgs(args);
    const std::string* saved = args.Find(kRezKey);
    if (saved == nullptr) {
        return;
    }
    // The deciding client writes this record from inside the hero's death, before the death's
    // own record: the hero has not died here yet, and its death, played next, must be saved
    // even when this charge is the power's last. It may already lie at no life: a hit records
    // itself before it strikes, so the blow that killed it has played.
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        if (hero->gameObject()->name() == *saved && hero->deadNbRound <= 0 && !hero->isDying) {
            hero->isSavedByPlayedCharge = true;
        }
    }
    CountCharge();
}

void Entity_Resurrection::CountCharge() {
    ++currentNumberOfResurrection;
    if (currentNumberOfResurrection >= numberMaxOfResurrection) {
        powerctx::Desactivate(*this);
    }
}
