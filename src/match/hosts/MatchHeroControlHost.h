#pragma once

#include "match/heroes/HeroControlHost.h"

// What a hero asks of the local player's control and of the HUD, answered by the match scene's
// player control, its tooltips and the turn's player interface.
class MatchHeroControlHost : public HeroControlHost {
public:
    static MatchHeroControlHost& Shared();

    bool HasPlayerControl() const override;
    bool IsLocalPlayer(PLAYER_ID side) const override;
    bool IsPlayerTurn() const override;
    bool IsAdjustingLayers() const override;
    bool IsBeginningTurn() const override;
    bool IsRepositioningHeroes() const override;
    engine::Transform* MovingHeroContainer() const override;
    void HeroesLeaveRest() override;
    void OnHeroStopMoving(HeroScript& hero) override;
    bool CheckRemainingAction() override;
    bool OpenMoveForStrike(const char* label) override;
    void CloseMoveOfStrike(bool opened, const char* label) override;
    bool IsSelectedHero(const engine::GameObject* hero) const override;
    bool HasSelectedHero() const override;
    void FocusHero(engine::GameObject* hero) override;
    void SelectHero(engine::GameObject* hero, bool cancelRecall) override;
    void AnchorAimAtPointer() override;
    void OnHeroFocus(HeroScript& hero) override;
    HeroArrow* AimingArrow() const override;
    bool AnyLocalHeroLaunchable() const override;
    void ShowHeroTooltip(HeroScript& hero) override;
    void HideTooltips() override;
    void PulseEndTurnButton() override;
    void StopEndTurnButtonPulsing() override;
};
