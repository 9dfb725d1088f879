#pragma once

#include "match/session/SessionHudHost.h"

// The session's HUD pieces answered from the match scene's HUD rules, shop, menu and controls.
class MatchSessionHudHost : public SessionHudHost {
public:
    static MatchSessionHudHost& Shared();

    PLAYER_ID ViewSide() const override;
    void ResetShop() override;
    void RefreshShop() override;
    void HideShopItems() override;
    void HideMenu() override;
    void HideSpellTiming() override;
    void ShowAimingArrow(bool shown) override;
};
