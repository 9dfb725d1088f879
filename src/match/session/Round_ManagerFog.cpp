// The fog: shown by the scene or the game mode, never by the turn flow itself.
#include <optional>

#include "engine/GameObject.h"
#include "match/session/Round_Manager.h"
#include "match/session/TurnBoardHost.h"
#include "match/session/TurnHost.h"

// Turns the fog object on whichever way it is called; the flag then picks between hiding the other
// side and revealing around it.
void Round_Manager::ActiveFog(bool opponent) {
    if (engine::GameObject* shown = fog.get()) {
        shown->SetActive(true);
    }
    const TurnHost* turn = TurnHost::Required("Round_Manager::ActiveFog");
    const std::optional<PLAYER_ID> local = turn != nullptr ? turn->LocalSide() : std::nullopt;
    // With no local side there is no opposite side to work out, so the board is left alone and
    // just the flag is recorded.
    if (!local.has_value()) {
        if (opponent) {
            isFogActive = true;
        }
        return;
    }
    const PLAYER_ID other =
        *local == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
    TurnBoardHost* board = TurnBoardHost::Required("Round_Manager::ActiveFog");
    if (opponent) {
        isFogActive = true;
        if (board != nullptr) {
            board->HideInFog(other);
        }
        return;
    }
    // Reached with opponent false: isFogActive keeps whatever value it had.
    if (board != nullptr) {
        board->RevealFogAround(other);
    }
}
