/*
 * Hangs a pooled charge object on each hero of the side and remembers it by hero. Activation runs
 * InitElectricityOnHero for each of them, which first gives back a charge the hero already has, so
 * a repeated call replaces it and does not stack a second one.
 */
#include "match/items/powers/Entity_Electricity.h"

#include <utility>

#include "app/pools/Prefabs_Container.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/PowerContext.h"

Entity_Electricity::Entity_Electricity(PLAYER_ID owner_, int32_t goldCost_, int32_t level,
                                       int32_t rarity_, std::string imageName_,
                                       std::string tierJsonExtras_, std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_ELECTRICITY, goldCost_, level, rarity_,
                      std::move(imageName_), std::move(tierJsonExtras_), std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_PERMANENT;
}

void Entity_Electricity::OnActivation() {
    GamePlay_Entity::OnActivation();
    for (HeroScript* hero : powerctx::Heroes(owner)) {
        InitElectricityOnHero(hero);
    }
}

void Entity_Electricity::InitElectricityOnHero(HeroScript* _hero) {
    if (_hero == nullptr) {
        return;
    }
    const auto found = dict_ElectricityChargeByHero.find(_hero);
    if (found != dict_ElectricityChargeByHero.end()) {
        // Returned before the entry is erased, since the map holds the reference used to find the
        // object.
        powerctx::ReturnToPool(Prefabs_Container::PREFAB_ENTITY_ELECTRICITY_CHARGE,
                               found->second.get());
        dict_ElectricityChargeByHero.erase(found);
    }
    engine::GameObject* charge = powerctx::TakeFromPool(
        Prefabs_Container::PREFAB_ENTITY_ELECTRICITY_CHARGE, _hero->transform()->position());
    // When the pool gives nothing, the hero stays without a charge and without an entry; an older
    // charge is already gone by now.
    if (charge == nullptr) {
        return;
    }
    // Without a container the charge is not attached to the hero and stays where the pool placed
    // it, but it is still filed.
    if (engine::GameObject* container = _hero->GetSpellEffectContainer()) {
        charge->transform()->SetParent(container->transform(), false);
    }
    dict_ElectricityChargeByHero[_hero] = charge;
    powerctx::ShowOnBoard(clientID, "hero " + std::to_string(_hero->uniqueID) + " charged");
}
