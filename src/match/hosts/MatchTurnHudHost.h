#pragma once

#include "match/session/TurnHudHost.h"

// What the turn manager shows on the match HUD (the control's Player_UI) and asks of the
// screen (the HUD's rules, the tutorial's video camera on the main camera).
class MatchTurnHudHost : public TurnHudHost {
public:
    static MatchTurnHudHost& Shared();

    void OpenHud(const engine::Ref<Player_UI>& hud) override;
    void ShowBonusTimerText(const engine::Ref<Player_UI>& hud, bool shown) override;
    void StopNextTurnButtonPulsing(const engine::Ref<Player_UI>& hud) override;
    void ResetEndTurnButtonScale(const engine::Ref<Player_UI>& hud) override;
    void ShowSecondsLeft(const engine::Ref<Player_UI>& hud, int32_t seconds) override;
    void ShowBonusCount(const engine::Ref<Player_UI>& hud, int32_t count) override;
    bool OneDeviceMatch() const override;
    bool TutorialVideoShown() const override;
};
