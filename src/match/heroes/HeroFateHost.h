#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/InstalledSlot.h"
#include "core/Vector.h"
#include "engine/Ref.h"
#include "match/api/GameConstants.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

class HeroScript;
class HeroSpellsManager;

// What a hero's set-up, damage, death and return ask of the floors above the heroes: the
// match's registry of heroes (the control), the arena's bushes, cores and sight colliders, the
// items and deck powers, and the hero's spells. The match hands one over (HeroFateHost::Install)
// where it assembles its components. Each call does what the hero did there itself, with the
// same checks: without the registry or the manager it asks for, it does nothing and answers
// "none".
class HeroFateHost : public core::Installable<HeroFateHost> {
public:
    static constexpr const char* kInstalledName = "hero fate host";
    static constexpr const char* kLogDomain = "heroes";

    using PLAYER_ID = GameConstants::PLAYER_ID;
    using HeroList = std::vector<engine::Ref<HeroScript>>;
    using SpawnPoints = std::vector<engine::Ref<engine::GameObject>>;

    // The deck powers a hero's damage and death read or show.
    enum class Power { Attack, CriticalSuperiority, Resurrection, BountyKill };
    // The spells whose presence on a side changes what a death leaves on the board.
    enum class Spell { Necromancy, VoraciousWisdom };

    virtual ~HeroFateHost() = default;

    // --- The match's registry of heroes ---
    // The side playing on this device; none without the registry.
    virtual std::optional<PLAYER_ID> LocalSide() const = 0;
    // The side facing it; none without the registry.
    virtual std::optional<PLAYER_ID> OpponentSide() const = 0;
    // The hero of that uniqueID; null when none.
    virtual HeroScript* HeroById(int32_t id) const = 0;
    // A side's heroes and its return points; null without the registry.
    virtual const HeroList* HeroesOf(PLAYER_ID side) const = 0;
    virtual const SpawnPoints* SpawnPointsOf(PLAYER_ID side) const = 0;
    // Whether a hero of the side (any of the registry's lists of it) holds the spell.
    virtual bool SideHasSpell(PLAYER_ID side, Spell spell) const = 0;
    // The registry's object, which stays active while a hero object is off: the routines that
    // outlive a hero's own run on it. Null without the registry.
    virtual engine::Behaviour* Registry() const = 0;
    // A hero starts its return: the registry's heroes are no longer all at rest.
    virtual void HeroesNoLongerImmobile() = 0;
    // The hero's physics layer for its side and state.
    virtual void ApplyHeroLayer(HeroScript& hero) = 0;

    // --- The arena ---
    // Where the side's core stands; none without the registry or the core.
    virtual std::optional<core::Vector3> CorePosition(PLAYER_ID side) const = 0;
    // The live exit (recorded) of the bush the hero is marked in, if any.
    virtual void LeaveBush(HeroScript& hero) = 0;
    // The hero's sight collider lets go of the heroes it saw before it goes off.
    virtual void ReleaseSight(engine::GameObject& sight) = 0;

    // --- The deck powers ---
    // Whether the power is active for the side (false without the powers' manager).
    virtual bool PowerActive(Power power, PLAYER_ID side) const = 0;
    // The attack power's bonus of the side, and the chance of a critical hit of the striker.
    virtual int32_t AttackPowerValue(PLAYER_ID side) const = 0;
    virtual float CriticalHitChance(HeroScript& striker) const = 0;
    // The bounty power's gold over a kill by the side (0 without the manager).
    virtual int32_t ExtraGoldPerKill(PLAYER_ID side) const = 0;
    // The census line of what a power did on the board.
    virtual void ShowPowerOnBoard(Power power, const std::string& what) = 0;

    // --- The items and the powers, told in that order ---
    virtual void OnHeroHPChanged(HeroScript& hero) = 0;
    virtual void OnHitOpponent(HeroScript* striker, HeroScript& struck) = 0;
    virtual void OnHeroLoseHP(HeroScript& hero, int32_t hpBefore) = 0;
    virtual void OnKill(HeroScript* killer, HeroScript& dead,
                        const std::vector<int32_t>& assistIds) = 0;
    virtual void OnHeroDead(HeroScript& hero) = 0;
    // The items, then the powers' "an opponent's hero is back" and "a hero is back".
    virtual void OnHeroResurrection(HeroScript& hero) = 0;
    virtual void OnHeroColliderDisabled(HeroScript& hero) = 0;
    // The retaliation's spikes on the hero, started like the mummy's (they go back to its pool).
    virtual void StrikeBackSpikes(HeroScript& spiked) = 0;

    // --- The hero's spells ---
    // The spell manager on the hero's object; null without one.
    virtual HeroSpellsManager* SpellsOf(const HeroScript& hero) const = 0;
    // The hero's two spells into its manager.
    virtual void AddHeroSpells(HeroScript& hero, int32_t spell1, int32_t spell2) = 0;
    // A two-face hero wears its current clover over the face just set.
    virtual void WearTwoFaceClover(HeroScript& hero) = 0;
    // The hero's spells at its death.
    virtual void OnSpellsDead(HeroScript& hero) = 0;
    // The concentration spell hears the damage; true when it absorbs it whole.
    virtual bool ConcentrationAbsorbs(HeroScript& hero, HeroScript* source, int32_t damage) = 0;
    // The knowledge-transfer links on the hero (an ally linked by its owner): the damage that
    // reaches it is stocked for the payout, and its death pays the link's owner.
    virtual void StockLinkedDamage(HeroScript& hero, int32_t damage) = 0;
    virtual void OnLinkedHeroDeath(HeroScript& hero) = 0;
    // The levels a death costs, no longer the voracious wisdom's level-ups to take back.
    virtual void OnHeroLostLevels(HeroScript& hero, int32_t levels) = 0;
};
