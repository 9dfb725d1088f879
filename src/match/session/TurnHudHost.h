#pragma once

#include <cstdint>

#include "core/InstalledSlot.h"
#include "engine/Ref.h"

class Player_UI;

// What the turn manager shows on the match HUD (its scene link, Round_Manager::Players_UI,
// may be unset: then nothing is shown) and asks of the screen: the rules of the HUD on one
// device, and the tutorial's video, during which the clock stands still. The match installs
// it (InstallMatchHosts).
class TurnHudHost : public core::Installable<TurnHudHost> {
public:
    static constexpr const char* kInstalledName = "turn HUD host";
    static constexpr const char* kLogDomain = "match";

    virtual ~TurnHudHost() = default;

    // Shows the HUD and sets it up for the match.
    virtual void OpenHud(const engine::Ref<Player_UI>& hud) = 0;
    virtual void ShowBonusTimerText(const engine::Ref<Player_UI>& hud, bool shown) = 0;
    virtual void StopNextTurnButtonPulsing(const engine::Ref<Player_UI>& hud) = 0;
    virtual void ResetEndTurnButtonScale(const engine::Ref<Player_UI>& hud) = 0;
    virtual void ShowSecondsLeft(const engine::Ref<Player_UI>& hud, int32_t seconds) = 0;
    virtual void ShowBonusCount(const engine::Ref<Player_UI>& hud, int32_t count) = 0;
    // One device plays both sides.
    virtual bool OneDeviceMatch() const = 0;
    // The tutorial's video camera runs on the main camera.
    virtual bool TutorialVideoShown() const = 0;
};
