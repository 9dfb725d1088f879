/*
 * Puts the turn code's requests behind the TurnHost interface, so that code needs only the base
 * class and not the classes that do the work. Const queries stand beside requests that change the
 * match, such as switching the turn or releasing stacked forces. The class declares no fields of
 * its own, so the state behind its answers lives elsewhere.
 */
#pragma once

#include "match/session/TurnHost.h"

// What the turn manager asks of the player control, its heroes and the powers, answered from
// the match scene's single instances (PlayerControl, StackingForceManager,
// GamePlayEntity_Manager).
class MatchTurnHost : public TurnHost {
public:
    // Hands out a reference, so the caller does not own the host and must not delete it.
    static MatchTurnHost& Shared();

    // The optional can be empty, so a caller must check it before using the side.
    std::optional<PLAYER_ID> LocalSide() const override;
    std::optional<PLAYER_ID> ActingSide() const override;
    PLAYER_ID OwnerOf(const HeroScript& hero) const override;
    void TintFluid(const engine::Gradient& colors) override;
    void SwitchTurn(bool localTurn, float timeBonus, int32_t nbLvlUp, int32_t orientation) override;
    void ChangeRound(bool localTurn) override;
    void ActivatePendingPowers() override;
    void TakeTurnStartVenom() override;
    void StartRound(bool localTurn) override;
    void HoldHeroesOffTurn(PLAYER_ID turn) override;
    bool EndRequested() const override;
    bool SpellsFinished() const override;
    void MarkEndRequested() override;
    void CancelRecall() override;
    void DeselectAll() override;
    void EndTurnReinit(float timeLeft) override;
    void HideLastRange() override;
    void CheckAllHeroesInactive(const std::string& debug) override;
    std::string DescribeBusy() const override;
    bool HeroesReturning() const override;
    float ReturnTime() const override;
    bool HasStackedForces() const override;
    void ReleaseStackedForces() override;
    bool ReleasingStackedForces() const override;
    void StandHeroesOnSpawnPoints() override;
    std::pair<int32_t, int32_t> SwapHeroes(int32_t draggedIndex, int32_t targetIndex) override;
};
