#pragma once

#include <cstdint>
#include <string>

#include "core/InstalledSlot.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine
class HeroScript;
class TowerScript;

// What the arena's structures, camps and bush spots ask of the items, the powers and the
// spells above them. The match installs its host when it registers its components
// (src/match/hosts/MatchArenaHost.h); a call that finds none is logged as an error.
class ArenaHost : public core::Installable<ArenaHost> {
public:
    static constexpr const char* kInstalledName = "arena host";
    static constexpr const char* kLogDomain = "arena";

    virtual ~ArenaHost() = default;

    // The guardian shield's picture on a structure: a charge was added to the `countBefore`
    // it held, or one was used and `countAfter` remain.
    virtual void ShieldChargeAdded(engine::Transform* holder, int32_t countBefore) = 0;
    virtual void ShieldChargeUsed(engine::Transform* holder, int32_t countAfter) = 0;
    // The buff-efficiency power strengthened a buff: what the board shows of it.
    virtual void ShowBuffEfficiency(const std::string& what) = 0;
    // The bomb or missile item of the tower's side takes the tower's shot at the hero; answers
    // the projectiles launched (0 without the side's items).
    virtual int32_t ShootWithStructureItem(TowerScript& tower, engine::GameObject* hero) = 0;
    // The hero holds the scorched-jungle spell.
    virtual bool HasScorchedJungleSpell(const HeroScript& hero) = 0;
    // A hero entered a bare bush spot (its trigger): the hero's spells hear it.
    virtual void OnGrowForestTriggerEnter(const HeroScript& hero, engine::Collider2D* trigger) = 0;
};
