#pragma once

#include "match/session/EndGameHost.h"

// The end of the match answered from the move stream, the arena's cores, the controls' heroes,
// the replay's controls, the tutorial's hub and the powers' table.
class MatchEndGameHost : public EndGameHost {
public:
    static MatchEndGameHost& Shared();

    void StopMoveRecording(const std::string& reason) override;
    void BringCoreDown(engine::GameObject* base) override;
    void StopHeroAnimations(PLAYER_ID side) override;
    void ToggleSurrenderPopup(engine::GameObject* base) override;
    void AskLeaveReplay() override;
    void DisableReplayControls() override;
    void CollapseReplaySpeed() override;
    void ShowReplayEnd() override;
    std::vector<LineUpCard> LineUps() const override;
};
