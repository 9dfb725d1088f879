#pragma once

#include <string>

#include "engine/Routine.h"
#include "match/items/powers/GamePlay_Entity.h"

// An instant heal of the side's living heroes by a share of their base life (consumable: one
// use, ended two frames after activation).
class Entity_Heal : public GamePlay_Entity {
public:
    Entity_Heal(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                std::string imageName, std::string tierJsonExtras, std::string jsonExtras);

    float healRatio = 0.0f;  // tier extras, entry 0

    // floor(healRatio x base life), base life with its "life" alterations.
    static int32_t HealAmount(float healRatio, int32_t baseHP);

    void OnActivation() override;
    int32_t Get_DurationMaxValue() const override { return 1; }
    engine::Routine CoroutineDesactivateAfterOneFrame();
};
