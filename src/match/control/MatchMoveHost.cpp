/*
 * Answers the move recorder from the match's single instances, looked up anew at each call, so the
 * object holds no state of its own. When an instance is missing, a side falls back to PLAYER_1 and
 * the gold to 0, while requests and resets are dropped.
 */
#include "match/control/MatchMoveHost.h"

#include "match/api/GameConstants.h"
#include "match/control/PlayerControl.h"
#include "match/session/Game.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"

// Built at the first call and the same object from then on: PlayerControl::OnDestroy compares the
// synchronizer's host with this address to know whether the host is its own to remove.
MatchMoveHost& MatchMoveHost::Shared() {
    static MatchMoveHost host;
    return host;
}

int32_t MatchMoveHost::LocalSide() const {
    const PlayerControl* control = PlayerControl::Instance();
    return static_cast<int32_t>(control != nullptr ? control->player_owner
                                                   : GameConstants::PLAYER_ID::PLAYER_1);
}

// Comes from the turn manager and not from the registry, so it differs from LocalSide while the
// other side plays.
int32_t MatchMoveHost::TurnSide() const {
    const Round_Manager* rounds = Round_Manager::instance.get();
    return static_cast<int32_t>(rounds != nullptr ? rounds->player_turn
                                                  : GameConstants::PLAYER_ID::PLAYER_1);
}

int32_t MatchMoveHost::LocalGold() const {
    const Resources_Manager* resources = Resources_Manager::instance.get();
    return resources != nullptr ? resources->GetResourceCounter(GameConstants::RESOURCE_GOLD) : 0;
}

void MatchMoveHost::SendRequestToServer(const std::string& rqName,
                                        const platform::SocketObject& args) {
    if (Game* game = Game::instance) {
        game->SendRequestToServer(rqName, args);
    }
}

void MatchMoveHost::ReleaseHeroesWaitingEndMove() {
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->ReleaseHeroesWaitingEndMove();
    }
}

void MatchMoveHost::ShowDamage(engine::GameObject* /*hero*/) {
    // The acting client's heroes keep their move's damage here, as they always did: showing it
    // (HeroScript::ShowDamage) changes what the heroes' later contacts count, a change of its own.
}

void MatchMoveHost::ForceStopSampler() {
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->ForceStopSampler();
    }
}
