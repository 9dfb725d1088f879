#pragma once

#include "match/api/GameConstants.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"

namespace matchtest {

// On the loaded arena: side 1's first turn switched to, changed and launched, its start-of-turn
// record closed.
inline void LaunchFirstTurn() {
    Round_Manager& rounds = *Round_Manager::Instance();
    rounds.OnSwitchTurn(GameConstants::PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    rounds.OnChangeRound();
    rounds.OnLaunchRound();
    RunUntilMoveSent();
}

}  // namespace matchtest
