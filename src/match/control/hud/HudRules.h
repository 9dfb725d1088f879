#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "match/api/GameConstants.h"

// The match facts the HUD elements share: mode, side, turn, gold and round.
namespace HudRules {

using PLAYER_ID = GameConstants::PLAYER_ID;

bool IsLocalMode();
bool IsReplayMode();
// The local side (PLAYER_1 without a registry).
PLAYER_ID LocalSide();
// Both sides played on one device by people at it (the tutorial's matches, on one device too,
// have one player).
bool IsOneDeviceMatch();
// The side a screen speaks for: on one device side 1, whose person sits at the bottom (the
// control passes to the side on turn, so the local side is every side in turn); else the
// local side.
PLAYER_ID ViewSide();
PLAYER_ID OtherSide(PLAYER_ID side);
// Whether the local side decides the current turn.
bool IsPlayerTurn();
// Purchases are open outside the local side's turn, and always on one device.
bool PurchaseWindowOpen();
int32_t Gold();
void RemoveGold(int32_t amount);
void AddGold(int32_t amount);
int32_t RoundCounter();
// Where routines that must outlive a HUD element run.
engine::Behaviour* LongLivedHost();

}  // namespace HudRules
