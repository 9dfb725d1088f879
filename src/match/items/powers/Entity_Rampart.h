#pragma once

#include <map>
#include <string>

#include "engine/Ref.h"
#include "match/items/powers/GamePlay_Entity.h"

namespace engine {
class GameObject;
}

// A shield on the side's towers and portals, and from tier 3 its core: each shielded building
// ignores the next hits of opponent heroes, one per charge (1, 2 or 3 by tier). The power ends
// when the last shielded building's shield breaks. The buildings count and absorb the hits on
// both clients, so both end the power at the same break.
class Entity_Rampart : public GamePlay_Entity {
public:
    Entity_Rampart(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                   std::string imageName, std::string tierJsonExtras, std::string jsonExtras);

    // The buildings shielded by this activation, with the charges each received.
    std::map<engine::GameObject*, int32_t> dict_BuildingsShieldCounter;

    // Charges per building at a tier.
    static int32_t ChargesForLevel(int32_t level);

    void OnActivation() override;
    void InitEntityRampart();
    void OnShieldBreak(engine::GameObject* _goBuilding);
    int32_t Get_DurationMaxValue() const override;
};
