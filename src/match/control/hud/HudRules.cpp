/*
 * Answers the HUD's small questions about mode, side, turn, gold and round by reading the match's
 * singletons at each call, keeping nothing itself. Where a singleton is missing, a neutral answer
 * is given: player 1, not the player's turn, 0 gold or round 0.
 */
#include "match/control/hud/HudRules.h"

#include "match/control/PlayerControl.h"
#include "match/control/hud/HudHost.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"

namespace HudRules {

bool IsLocalMode() {
    return GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::LOCAL;
}

bool IsReplayMode() {
    return GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY;
}

PLAYER_ID LocalSide() {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr ? control->player_owner : PLAYER_ID::PLAYER_1;
}

// The flag counts only in LOCAL mode.
bool IsOneDeviceMatch() {
    return IsLocalMode() && GameConstants::oneDeviceMatch;
}

// Fixed to player 1 when both players share the device, so the view does not follow LocalSide().
PLAYER_ID ViewSide() {
    return IsOneDeviceMatch() ? PLAYER_ID::PLAYER_1 : LocalSide();
}

// Any value other than PLAYER_1, NEUTRAL included, gives PLAYER_1.
PLAYER_ID OtherSide(PLAYER_ID side) {
    return side == PLAYER_ID::PLAYER_1 ? PLAYER_ID::PLAYER_2 : PLAYER_ID::PLAYER_1;
}

bool IsPlayerTurn() {
    const PlayerControl* control = PlayerControl::Instance();
    return control != nullptr && control->IsPlayerTurn();
}

// Also true without a PlayerControl, since IsPlayerTurn() is then false.
bool PurchaseWindowOpen() {
    return !IsPlayerTurn() || IsLocalMode();
}

int32_t Gold() {
    const Resources_Manager* resources = Resources_Manager::instance.get();
    return resources != nullptr ? resources->GetResourceCounter(GameConstants::RESOURCE_GOLD) : 0;
}

void RemoveGold(int32_t amount) {
    if (Resources_Manager* resources = Resources_Manager::instance.get()) {
        resources->RemoveGold(amount);
    }
}

void AddGold(int32_t amount) {
    if (Resources_Manager* resources = Resources_Manager::instance.get()) {
        resources->AddGoldValue(amount);
    }
}

int32_t RoundCounter() {
    const Round_Manager* rounds = Round_Manager::Instance();
    return rounds != nullptr ? rounds->roundCounter : 0;
}

// May return null, so callers must check before starting a routine on it.
engine::Behaviour* LongLivedHost() {
    const HudHost* host = HudHost::Required("a long-lived routine");
    return host != nullptr ? host->LongLivedHost() : nullptr;
}

}  // namespace HudRules
