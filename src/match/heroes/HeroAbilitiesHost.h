#pragma once

#include <cstdint>

#include "core/InstalledSlot.h"
#include "core/Vector.h"
#include "match/api/GameConstants.h"

namespace engine {
class Collision2D;
}
class GoColliderIndexed;
class HeroScript;
class RecordArgs;

// What a hero tells its own spells, its side's items and the deck powers, and asks of them, as
// it moves, strikes, turns and is seen. The match hands one over (HeroAbilitiesHost::Install) where
// it assembles its components. Each call does what the hero did there itself, with the same checks:
// a hero without its spell manager, or a match without the items or the powers' manager, skips that
// listener and answers "none".
class HeroAbilitiesHost : public core::Installable<HeroAbilitiesHost> {
public:
    static constexpr const char* kInstalledName = "hero abilities host";
    static constexpr const char* kLogDomain = "heroes";

    using PLAYER_ID = GameConstants::PLAYER_ID;

    virtual ~HeroAbilitiesHost() = default;

    // --- What the hero does, told to each listener in the order given ---
    // A contact's handling: the spells (whether it breaks their quick-time event), the items,
    // the powers.
    virtual void OnCollide(HeroScript& hero, const engine::Collision2D& collision,
                           bool breakQTE) = 0;
    // A played-back strike of the hero on another: the items, the powers.
    virtual void OnHeroesCollideReplay(HeroScript& striker, HeroScript& struck) = 0;
    // A move starts: the spells, the items, the powers.
    virtual void OnMove(HeroScript& hero) = 0;
    // A physics step of a move: the items, the powers, the spells.
    virtual void OnMovement(HeroScript& hero, core::Vector2 from, core::Vector2 to) = 0;
    // A move has ended: the spells, the items, the powers.
    virtual void OnEndMove(HeroScript& hero) = 0;
    // The hero is shown to or hidden from the local viewer: the items, the powers.
    virtual void OnHeroSetVisibility(HeroScript& hero, bool visible) = 0;

    // --- The hero's spells ---
    // Every frame, and at the start of each turn.
    virtual void OnSpellsUpdate(HeroScript& hero) = 0;
    virtual void OnSpellsBeginTurn(HeroScript& hero) = 0;
    // The hero's body took a new radius.
    virtual void OnColliderRadius(HeroScript& hero, float radius) = 0;
    // The other client's spell, played here.
    virtual void ExecuteSpell(HeroScript& hero, int32_t spellID, GoColliderIndexed* target,
                              const RecordArgs* args) = 0;
    virtual void ResetSpells(HeroScript& hero) = 0;
    // The spell in progress (-1 without the spell manager) and whether one is active.
    virtual int32_t SpellInProgress(const HeroScript& hero) const = 0;
    virtual bool HasSpellActive(const HeroScript& hero) const = 0;
    // Whether the spell id is the spore's (its charge breaks the struck side's quick-time event).
    virtual bool IsSporeSpell(int32_t spellID) const = 0;
    // The octopus form: its two spells come (the active spells' quick-time events hidden
    // first); at its end the spells hear of it, and later its two spells go.
    virtual void TakeOctopusSpells(HeroScript& hero) = 0;
    virtual void OnOctopusRemove(HeroScript& hero) = 0;
    virtual void DropOctopusSpells(HeroScript& hero) = 0;

    // --- The deck powers ---
    // The camouflage keeps the side's heroes out of the other side's tooltips.
    virtual bool IsCamouflaged(PLAYER_ID side) const = 0;
    // The energy recovery gives the side's heroes extra moves: the check of a hero's next
    // move, and the extra moves the hero has.
    virtual bool HasEnergyRecovery(PLAYER_ID side) const = 0;
    virtual void OnCheckNextMove(HeroScript& hero) = 0;
    virtual int32_t ExtraMoves(HeroScript& hero) const = 0;
};
