#pragma once

#include <cstdint>
#include <vector>

#include "match/computer/PlayerAI.h"

// The in-match shop as the unattended bot client's computer player presses it: the local
// side's power buttons and its level-up button, as a person would (a power bought outside the
// own turn waits for it; a bought level-up is applied at the start of the own turn).
class PlayerAIHudShop : public PlayerAIShop {
public:
    static PlayerAIHudShop& Shared();

    // The buttons of itemsByCost with a power whose linked power is not active and which is
    // not waiting for its activation, in shop order.
    std::vector<Item> UsableItems() const override;
    int32_t Gold() const override;
    bool LevelUpInteractable() const override;
    int32_t LevelUpCost() const override;
    void PressLevelUp() override;
    void PressItem(int32_t clientID) override;
};
