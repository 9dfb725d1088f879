#pragma once

#include "core/InstalledSlot.h"
#include "match/api/GameConstants.h"

// The pieces of the match's HUD that the session shows, hides and asks: the side the screen
// shows, the shop, the menu and its pop-ups, the spell's timing prompt and the aiming arrow.
// The match's hosts implement it (MatchSessionHudHost).
class SessionHudHost : public core::Installable<SessionHudHost> {
public:
    static constexpr const char* kInstalledName = "session HUD host";
    static constexpr const char* kLogDomain = "match";

    using PLAYER_ID = GameConstants::PLAYER_ID;

    virtual ~SessionHudHost() = default;

    // The side whose words the screen shows (side 1 on one device).
    virtual PLAYER_ID ViewSide() const = 0;
    // The shop closes and shows the side that plays next.
    virtual void ResetShop() = 0;
    // The shop's buttons follow the gold.
    virtual void RefreshShop() = 0;
    virtual void HideShopItems() = 0;
    // The menu panel and its surrender pop-ups.
    virtual void HideMenu() = 0;
    virtual void HideSpellTiming() = 0;
    // The aiming arrow's parts and its move-count label; hiding releases what the arrow
    // touches.
    virtual void ShowAimingArrow(bool shown) = 0;
};
