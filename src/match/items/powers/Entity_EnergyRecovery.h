#pragma once

#include <map>
#include <string>

#include "match/items/powers/GamePlay_Entity.h"

// A second move in a turn for each hero of the side, until the power's extra moves are used up
// over the match (consumable). The hero asks the power at the end of its own moves, on the
// client that simulates the turn; that client writes a "move_used" record (the hero's
// uniqueID) for each extra move used, so the other client's copy counts the same and ends at
// the same move.
class Entity_EnergyRecovery : public GamePlay_Entity {
public:
    Entity_EnergyRecovery(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                          std::string imageName, std::string tierJsonExtras,
                          std::string jsonExtras);

    // Per hero, this turn: absent = its extra move is to come; 1 = granted, not used; 0 = used.
    std::map<HeroScript*, int32_t> dictHeroesWhoGetTheMovementBuff;
    int32_t currentNbOfMoveUsed = 0;
    int32_t numberMaxOfMoves = 0;  // tier extras, entry 0

    void OnActivation() override;
    void OnCheckNextMove(HeroScript* hero) override;
    void OnSwitchTurn(int32_t round) override;
    void OnEndActivation() override;
    int32_t Get_DurationMaxValue() const override { return numberMaxOfMoves - currentNbOfMoveUsed; }
    int32_t CheckIfHeroHasAnExtraMove(HeroScript* _hero) const;
    // {"move_used": uniqueID}: an extra move used on the deciding client.
    void OnReceiveReplayArgs(const RecordArgs& args) override;
    static constexpr const char* kUseKey = "move_used";
};
