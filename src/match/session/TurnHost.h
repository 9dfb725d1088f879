#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/InstalledSlot.h"
#include "match/api/GameConstants.h"

namespace engine {
class Gradient;
}
class HeroScript;

// What the turn manager asks of the player control, its heroes and the powers around a turn:
// the sides, the switch, the change and the launch of a turn, the end request and what holds
// the turn's end back. The match installs it (InstallMatchHosts); each call finds the
// scene's objects as they stand and does nothing where one is missing.
class TurnHost : public core::Installable<TurnHost> {
public:
    static constexpr const char* kInstalledName = "turn host";
    static constexpr const char* kLogDomain = "match";

    using PLAYER_ID = GameConstants::PLAYER_ID;

    virtual ~TurnHost() = default;

    // The side this device plays; none while no player control stands.
    virtual std::optional<PLAYER_ID> LocalSide() const = 0;
    // The side acting on this device now (the computer's side on its turn in a game against
    // the computer); none while no player control stands.
    virtual std::optional<PLAYER_ID> ActingSide() const = 0;
    virtual PLAYER_ID OwnerOf(const HeroScript& hero) const = 0;

    // The switch: the arena's fluid layer takes the colours of the side on turn, and the
    // player control switches to the local side's turn or to the other side's.
    virtual void TintFluid(const engine::Gradient& colors) = 0;
    virtual void SwitchTurn(bool localTurn, float timeBonus, int32_t nbLvlUp,
                            int32_t orientation) = 0;
    // The change of turn once the switch is shown, and what follows its handlers.
    virtual void ChangeRound(bool localTurn) = 0;
    virtual void ActivatePendingPowers() = 0;
    virtual void TakeTurnStartVenom() = 0;
    // The launch: the control starts the turn, and only the heroes of the side on turn move.
    virtual void StartRound(bool localTurn) = 0;
    virtual void HoldHeroesOffTurn(PLAYER_ID turn) = 0;

    // The end request: asked once per turn, refused while a spell runs.
    virtual bool EndRequested() const = 0;
    virtual bool SpellsFinished() const = 0;
    virtual void MarkEndRequested() = 0;
    virtual void CancelRecall() = 0;
    virtual void DeselectAll() = 0;
    virtual void EndTurnReinit(float timeLeft) = 0;
    virtual void HideLastRange() = 0;
    // The end at rest once every hero and spell is idle (the check ends the turn).
    virtual void CheckAllHeroesInactive(const std::string& debug) = 0;
    // What keeps the turn busy, for the log.
    virtual std::string DescribeBusy() const = 0;

    // What holds the switch back: heroes on their way back to life (for up to ReturnTime()),
    // and the knock-back stored in the turn, released before it passes.
    virtual bool HeroesReturning() const = 0;
    virtual float ReturnTime() const = 0;
    virtual bool HasStackedForces() const = 0;
    virtual void ReleaseStackedForces() = 0;
    virtual bool ReleasingStackedForces() const = 0;

    // The opening: online, every hero on its side's spawn point of its list index.
    virtual void StandHeroesOnSpawnPoints() = 0;
    // Exchanges two entries of the local side's hero list; the deck's slots (displaced hero's
    // former slot, dragged hero's former slot), 1-based, or {0, 0} when nothing was exchanged.
    virtual std::pair<int32_t, int32_t> SwapHeroes(int32_t draggedIndex, int32_t targetIndex) = 0;
};
