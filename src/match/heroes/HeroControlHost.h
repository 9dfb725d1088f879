#pragma once

#include <string>

#include "core/InstalledSlot.h"
#include "match/api/GameConstants.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class HeroArrow;
class HeroScript;

// What a hero asks of the local player's control and of the match's HUD: who plays on this
// device, the control's state around a move (and the move a strike opens), the selection and
// aiming a finger on a hero starts, the tooltips and the end-turn button's hint. The match
// hands one over (HeroControlHost::Install) where it assembles its components. Each call does what
// the hero did there itself, with the same checks: without the control, or the piece of the
// HUD asked for, it does nothing and answers "no".
class HeroControlHost : public core::Installable<HeroControlHost> {
public:
    static constexpr const char* kInstalledName = "hero control host";
    static constexpr const char* kLogDomain = "heroes";

    using PLAYER_ID = GameConstants::PLAYER_ID;

    virtual ~HeroControlHost() = default;

    // --- Who plays here ---
    virtual bool HasPlayerControl() const = 0;
    // The control stands and plays that side on this device.
    virtual bool IsLocalPlayer(PLAYER_ID side) const = 0;
    // The control's player has the turn.
    virtual bool IsPlayerTurn() const = 0;

    // --- The control around a move ---
    // The physics layers are being adjusted: contacts mean nothing then.
    virtual bool IsAdjustingLayers() const = 0;
    virtual bool IsBeginningTurn() const = 0;
    virtual bool IsRepositioningHeroes() const = 0;
    // Where flying heroes move (null without one).
    virtual engine::Transform* MovingHeroContainer() const = 0;
    // A recorded move started: the heroes are no longer all at rest.
    virtual void HeroesLeaveRest() = 0;
    virtual void OnHeroStopMoving(HeroScript& hero) = 0;
    // Whether the player has any action left, kept by the control and answered.
    virtual bool CheckRemainingAction() = 0;
    // A strike that comes on the deciding client while no move is recorded opens one (true
    // when it did), which the end-of-motion check closes like any move.
    virtual bool OpenMoveForStrike(const char* label) = 0;
    virtual void CloseMoveOfStrike(bool opened, const char* label) = 0;

    // --- Selection and aiming ---
    virtual bool IsSelectedHero(const engine::GameObject* hero) const = 0;
    virtual bool HasSelectedHero() const = 0;
    // The hero under the finger, and the hero selected for aiming (the recall under way
    // cancelled first when asked).
    virtual void FocusHero(engine::GameObject* hero) = 0;
    virtual void SelectHero(engine::GameObject* hero, bool cancelRecall) = 0;
    // The aim starts from where the pointer stands now.
    virtual void AnchorAimAtPointer() = 0;
    virtual void OnHeroFocus(HeroScript& hero) = 0;
    // The aiming arrow (null without one).
    virtual HeroArrow* AimingArrow() const = 0;
    // One of the local side's heroes may still be launched this turn.
    virtual bool AnyLocalHeroLaunchable() const = 0;

    // --- The HUD ---
    virtual void ShowHeroTooltip(HeroScript& hero) = 0;
    virtual void HideTooltips() = 0;
    // The end-turn button pulses as a hint to end the turn, and stops when it pulses.
    virtual void PulseEndTurnButton() = 0;
    virtual void StopEndTurnButtonPulsing() = 0;
};
