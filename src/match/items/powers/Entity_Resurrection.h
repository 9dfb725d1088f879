#pragma once

#include <string>

#include "match/items/powers/GamePlay_Entity.h"

// Saves the side's heroes from death: a hero that dies while the power is active is brought
// back where it fell once the move is over (consumable: one charge per saved hero). The
// charges are counted by the client that owns the turn, which writes a "rez" record (the
// hero's object name) that the other client counts.
class Entity_Resurrection : public GamePlay_Entity {
public:
    Entity_Resurrection(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                        std::string imageName, std::string tierJsonExtras, std::string jsonExtras);

    int32_t currentNumberOfResurrection = 0;
    int32_t numberMaxOfResurrection = 0;  // tier extras, entry 0
    static constexpr const char* kRezKey = "rez";

    void OnActivation() override;
    void OnEndActivation() override;
    void OnDead(HeroScript* hero) override;
    void OnReceiveReplayArgs(const RecordArgs& args) override;
    int32_t Get_DurationMaxValue() const override {
        return numberMaxOfResurrection - currentNumberOfResurrection;
    }
    void OnUseResurrection(HeroScript* _hero);

private:
    void CountCharge();
};
