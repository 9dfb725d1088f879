#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/InstalledSlot.h"
#include "match/api/GameConstants.h"

namespace core {
struct Vector3;
}
namespace engine {
class GameObject;
}
class HeroScript;
class HeroSpellsManager;
class PlayerControl;
class SpellBase;
class TowerScript;

// What the player's control (its registry, end-of-motion check, turns, selection, recall,
// level-ups, spell release and spawn points) asks of the floors above it: the arena's towers,
// cores and effects, the heroes' spells, the side's items and deck powers, and the HUD's
// tooltips of the spawn points. Installed where the match assembles its components
// (RegisterMatchComponents, or a test's fixture); Required() logs an error when none is.
class ControlHost : public core::Installable<ControlHost> {
public:
    static constexpr const char* kInstalledName = "control host";
    static constexpr const char* kLogDomain = "control";

    using PLAYER_ID = GameConstants::PLAYER_ID;

    virtual ~ControlHost() = default;

    // --- Notices to the side's items and powers ---
    // A level of the side changed: its items hear it.
    virtual void OnLevelChanged(PLAYER_ID side) = 0;
    // A hero arrived at a spawn point by a recall: the items, then the powers of its side.
    virtual void OnHeroRecall(HeroScript& hero, engine::GameObject* spawnPoint) = 0;
    // The side's quick-time event of the spell succeeded: its items, then its powers.
    virtual void OnSuccessQTE(PLAYER_ID side, SpellBase* spell) = 0;

    // --- The spawn points and the teleportation power ---
    // The teleportation power is active for the side (base spawn points open only then).
    virtual bool TeleportationActive(PLAYER_ID side) const = 0;
    // The side's active power keeps a list of the heroes that may still teleport.
    virtual bool HasTeleportList(PLAYER_ID side) const = 0;
    // The hero is in that list.
    virtual bool MayTeleport(PLAYER_ID side, const HeroScript& hero) const = 0;
    // The HUD's teleport tooltip of a jungle spawn point, and hiding every tooltip.
    virtual void ShowToolTipTeleport(engine::GameObject* spawnPoint) = 0;
    virtual void HideToolTips() = 0;

    // --- The arena's towers and cores, as the registry lists them ---
    // The set-up of the registry: the towers under its towers' container join its list, in
    // their order; outside a replay the fog revealers of the other side's towers go off.
    virtual void GatherTowers(PlayerControl& control) = 0;
    // The side's active towers of the registry's list, in its order.
    virtual std::vector<TowerScript*> SideTowers(const PlayerControl& control,
                                                 PLAYER_ID side) const = 0;
    // The objects under the towers' container that carry a tower of another side than this.
    virtual std::vector<engine::GameObject*> OpponentTowers(const PlayerControl& control,
                                                            PLAYER_ID side) const = 0;
    // No tower of the registry is firing, standing (active) or fallen with its return fire on
    // its way; the fallen ones whose fire is over leave the registry's list.
    virtual bool TowersIdle(PlayerControl& control) = 0;
    // Neither core of the registry is firing.
    virtual bool CoresIdle(const PlayerControl& control) const = 0;
    // What of them is firing, for the log ("tower <name> firing", "fallen tower firing", "core
    // firing"), each handed to `add`.
    virtual void DescribeFiringStructures(
        const PlayerControl& control, const std::function<void(const std::string&)>& add) const = 0;
    // A forced end of the move: every active tower and both cores back to idle; with
    // `fallenToo` the fallen towers' last shots as well, and the registry's list of them empties.
    virtual void ResetStructures(PlayerControl& control, bool fallenToo) = 0;
    // The local side's turn begins: every tower of the registry arms and hears it, then the
    // cores hear it.
    virtual void BeginTurnOfStructures(PlayerControl& control) = 0;
    // The turn ends: every tower of the registry forgets the heroes in its buff area.
    virtual void EndTurnOfStructures(PlayerControl& control) = 0;

    // --- The heroes' spells ---
    // The hero's spells hear that it was selected, or deselected.
    virtual void OnSpellsSelected(HeroSpellsManager& spells) = 0;
    virtual void OnSpellsDeselected(HeroSpellsManager& spells) = 0;
    // The ids of the hero's spells that are activated, in their order (for the log).
    virtual std::vector<int32_t> ActivatedSpells(const HeroSpellsManager& spells) const = 0;

    // --- The arena's effects ---
    // One of the particle pools' effects at a position (nothing while the effects are off).
    virtual void SpawnEffect(int32_t particleKey, const core::Vector3& position) = 0;
};
