#pragma once

#include <cstdint>

#include "match/api/GameConstants.h"

namespace core {
struct Vector3;
}
namespace engine {
class GameObject;
}
class HeroScript;
class SpellBase;

// What the player's control (its registry, recall, level-ups, spell release and spawn points)
// asks of the floors above it: the arena's effects, the side's items and deck powers, and the
// HUD's tooltips of the spawn points. Installed where the match assembles its components
// (RegisterMatchComponents, or a test's fixture); Get() logs an error when none is.
class ControlHost {
public:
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

    // --- The arena's effects ---
    // One of the particle pools' effects at a position (nothing while the effects are off).
    virtual void SpawnEffect(int32_t particleKey, const core::Vector3& position) = 0;

    // The installed host, or null after logging an error that names what asked for it.
    static ControlHost* Get(const char* asking);
    // Not owned; Install(nullptr) when it goes.
    static void Install(ControlHost* host);
};
