#pragma once

#include "match/sync/MoveSyncHost.h"

// What the move recorder asks of the match around it, answered from the match scene's
// single instances: the registry's local side, the turn manager's side, the local gold, the
// session's way out, and the registry's resets.
class MatchMoveHost : public MoveSyncHost {
public:
    static MatchMoveHost& Shared();

    int32_t LocalSide() const override;
    int32_t TurnSide() const override;
    int32_t LocalGold() const override;
    void SendRequestToServer(const std::string& rqName,
                             const platform::SocketObject& args) override;
    void ReleaseHeroesWaitingEndMove() override;
    void ShowDamage(engine::GameObject* hero) override;
    void ForceStopSampler() override;
};
