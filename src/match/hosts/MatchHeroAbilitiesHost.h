/*
 * Declares the in-match receiver for a hero's movement, collision, turn and spell notices, and the
 * source of the answers the hero needs back. The notices are non-const because handling them may
 * change the match, while the questions are const. The class declares no fields, so its answers
 * have to come from elsewhere in the scene.
 */
#pragma once

#include "match/heroes/HeroAbilitiesHost.h"

// What a hero tells and asks of its spells, its side's items and the deck powers, answered by
// the hero's spell manager and the match scene's items and powers' manager.
class MatchHeroAbilitiesHost : public HeroAbilitiesHost {
public:
    // Handed out by reference, so callers have no null to check and must not delete it.
    static MatchHeroAbilitiesHost& Shared();

    void OnCollide(HeroScript& hero, const engine::Collision2D& collision, bool breakQTE) override;
    void OnHeroesCollideReplay(HeroScript& striker, HeroScript& struck) override;
    void OnMove(HeroScript& hero) override;
    void OnMovement(HeroScript& hero, core::Vector2 from, core::Vector2 to) override;
    void OnEndMove(HeroScript& hero) override;
    void OnHeroSetVisibility(HeroScript& hero, bool visible) override;
    void OnSpellsUpdate(HeroScript& hero) override;
    void OnSpellsBeginTurn(HeroScript& hero) override;
    void OnColliderRadius(HeroScript& hero, float radius) override;
    // Target and args are pointers, so unlike the hero they can be null.
    void ExecuteSpell(HeroScript& hero, int32_t spellID, GoColliderIndexed* target,
                      const RecordArgs* args) override;
    void ResetSpells(HeroScript& hero) override;
    int32_t SpellInProgress(const HeroScript& hero) const override;
    bool HasSpellActive(const HeroScript& hero) const override;
    bool IsSporeSpell(int32_t spellID) const override;
    void TakeOctopusSpells(HeroScript& hero) override;
    void OnOctopusRemove(HeroScript& hero) override;
    void DropOctopusSpells(HeroScript& hero) override;
    bool IsCamouflaged(PLAYER_ID side) const override;
    bool HasEnergyRecovery(PLAYER_ID side) const override;
    void OnCheckNextMove(HeroScript& hero) override;
    int32_t ExtraMoves(HeroScript& hero) const override;
};
