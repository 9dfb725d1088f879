#pragma once

#include "match/session/SessionHost.h"

// The session's questions answered from the match scene's controls (PlayerControl), the move
// stream's hero list, the HUD's item catalogue and the arena's and local match's defines.
class MatchSessionHost : public SessionHost {
public:
    static MatchSessionHost& Shared();

    std::optional<PLAYER_ID> ControlSide() const override;
    std::vector<HeroTally> Heroes(Roster roster) const override;
    std::optional<int32_t> HeroesMovedThisRound() const override;
    void SwitchControlsTo(PLAYER_ID side) override;
    void StandOpponentsOnSpawnPoints(PLAYER_ID side, const std::vector<int32_t>& heroIds) override;
    void FillDecks(const platform::SocketObject& start, const char* source) override;
    void FillTutorialMatchDefines() override;
};
