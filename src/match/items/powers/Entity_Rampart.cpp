/*
 * Hands out hit-absorbing charges to the buildings of one side and tracks which of them are still
 * shielded. Activation rebuilds the map of buildings, then passes the charges on to each tower or
 * core component, which holds the working counter. A break reported through OnShieldBreak takes a
 * building off the map, and an empty map ends the power.
 */
#include "match/items/powers/Entity_Rampart.h"

#include <utility>

#include "engine/GameObject.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/PowerContext.h"

Entity_Rampart::Entity_Rampart(PLAYER_ID owner_, int32_t goldCost_, int32_t level, int32_t rarity_,
                               std::string imageName_, std::string tierJsonExtras_,
                               std::string jsonExtras_)
    : GamePlay_Entity(owner_, GamePlayEntity_Manager::ENTITY_RAMPART, goldCost_, level, rarity_,
                      std::move(imageName_), std::move(tierJsonExtras_), std::move(jsonExtras_)) {
    durationType = GamePlayEntity_DurationType::GPE_CONSUMABLE;
}

int32_t Entity_Rampart::ChargesForLevel(int32_t level) {
    if (level < 2) {
        return 1;
    }
    // Levels below 2 have already returned 1, so level 2 gives 2 and anything higher gives 3.
    return level == 2 ? 2 : 3;
}

void Entity_Rampart::OnActivation() {
    GamePlay_Entity::OnActivation();
    InitEntityRampart();
}

void Entity_Rampart::InitEntityRampart() {
    // Cleared before the control check, so without a control no buildings from an earlier
    // activation linger in the map.
    dict_BuildingsShieldCounter.clear();
    const int32_t charges = ChargesForLevel(entityLevel);
    const PlayerControl* control = PlayerControl::Instance();
    if (control == nullptr) {
        return;
    }
    for (TowerScript* tower : control->PlayerTowersList(owner)) {
        if (tower != nullptr && (tower->type == GameConstants::TOWER_TYPE::TOWER_BASIC ||
                                 tower->type == GameConstants::TOWER_TYPE::TOWER_PORTAL)) {
            dict_BuildingsShieldCounter[tower->gameObject()] = charges;
        }
    }
    if (entityLevel > 2) {
        if (CoreScript* core = control->PlayerCoreScript(owner)) {
            dict_BuildingsShieldCounter[core->gameObject()] = charges;
        }
    }
    if (!dict_BuildingsShieldCounter.empty()) {
        powerctx::ShowOnBoard(clientID, std::to_string(dict_BuildingsShieldCounter.size()) +
                                            " buildings of side " +
                                            std::to_string(static_cast<int32_t>(owner)) +
                                            " shielded, " + std::to_string(charges) + " hits each");
    }
    // The map is ordered by pointer, which can differ between clients; that is harmless because
    // each building receives its own charges independently of the others.
    for (const auto& [building, n] : dict_BuildingsShieldCounter) {
        CoreScript* core = building->GetComponent<CoreScript>();
        // The core is looked up first, and the tower component only when there is none, so a
        // building is charged through one component.
        TowerScript* tower = core == nullptr ? building->GetComponent<TowerScript>() : nullptr;
        for (int32_t i = 0; i < n; ++i) {
            if (core != nullptr) {
                core->Increment_nb_HitAbsorb();
            } else if (tower != nullptr) {
                tower->Increment_nb_HitAbsorb();
            }
        }
    }
}

void Entity_Rampart::OnShieldBreak(engine::GameObject* _goBuilding) {
    // Drops the whole entry whatever number it holds, so this is to be called when a shield is
    // gone, not for each absorbed hit. With three buildings shielded, the third break empties the
    // map and ends the power.
    dict_BuildingsShieldCounter.erase(_goBuilding);
    if (dict_BuildingsShieldCounter.empty()) {
        powerctx::Desactivate(*this);
    }
}

int32_t Entity_Rampart::Get_DurationMaxValue() const {
    if (!dict_BuildingsShieldCounter.empty()) {
        // Counts buildings, not charges: three buildings with 2 charges each give 3.
        return static_cast<int32_t>(dict_BuildingsShieldCounter.size());
    }
    if (entityLevel > 3) {
        return 5;
    }
    return entityLevel < 2 ? 2 : 4;
}
