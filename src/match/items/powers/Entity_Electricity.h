#pragma once

#include <map>
#include <string>

#include "engine/Ref.h"
#include "match/items/powers/GamePlay_Entity.h"

namespace engine {
class GameObject;
}

// An electric charge picture on each hero of the side for the rest of the match (permanent);
// nothing else.
class Entity_Electricity : public GamePlay_Entity {
public:
    Entity_Electricity(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                       std::string imageName, std::string tierJsonExtras, std::string jsonExtras);

    std::map<HeroScript*, engine::Ref<engine::GameObject>> dict_ElectricityChargeByHero;

    void OnActivation() override;
    void InitElectricityOnHero(HeroScript* _hero);
    bool CheckReset() const { return true; }
};
