#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/InstalledSlot.h"
#include "core/Vector.h"
#include "match/api/GameConstants.h"

namespace engine {
class GameObject;
}

// What the turn manager asks of the board's pieces (towers, portals, cores, spawn points and
// the heroes' objects) for the opening's reveal, the swap, the fog and the round limit. The
// match installs it (InstallMatchHosts); pieces missing from the scene are left out.
class TurnBoardHost : public core::Installable<TurnBoardHost> {
public:
    static constexpr const char* kInstalledName = "turn board host";
    static constexpr const char* kLogDomain = "match";

    using PLAYER_ID = GameConstants::PLAYER_ID;

    virtual ~TurnBoardHost() = default;

    // The reveal: the standing towers' energy links, the portals' shields and the cores'
    // links, the cores' shields (red: side 1, blue: side 2), the spawn points' opening.
    virtual void ShowTowerLinks() = 0;
    virtual void ShowPortalShields(bool red, bool blue) = 0;
    virtual void ShowCoreShields(bool red, bool blue) = 0;
    virtual void OpenSpawnPoints() = 0;
    // The heroes of the move stream's list in its order: those of the local side (ownSide) or
    // of the other one appear, `appearing` hearing each one's index first; revealing the own
    // side checks the other side's visibility.
    virtual void RevealHeroes(bool ownSide, PLAYER_ID local,
                              const std::function<void(size_t)>& appearing) = 0;

    // The fog: the other side's heroes hidden where no vision of the local side sees them, or
    // (one device) the other side's heroes, towers and core clearing the fog around them.
    virtual void HideInFog(PLAYER_ID other) = 0;
    virtual void RevealFogAround(PLAYER_ID other) = 0;

    // The owner of a tower object; none when it carries no tower.
    virtual std::optional<PLAYER_ID> TowerOwner(const engine::GameObject& tower) const = 0;

    // The swap: the side's spawn points in the order of its hero list (none without a player
    // control; an entry may be null), the local side's heroes' objects in list order (an entry
    // may be null), the spawn point under an arena point.
    virtual std::vector<engine::GameObject*> SpawnPoints(PLAYER_ID side) const = 0;
    virtual std::vector<engine::GameObject*> PlayerHeroes() const = 0;
    // The local side's spawn point (its index) whose collider on `layers` is at the point, else
    // -1 (also when the first spawn point found there is the other side's).
    virtual int32_t SpawnIndexAt(core::Vector2 point, int32_t layers, PLAYER_ID local) const = 0;
    virtual core::Vector2 ScreenToWorld(core::Vector2 screen) const = 0;
    // The hero of a hero object: its side, its id, its physics during the swap.
    virtual PLAYER_ID HeroOwner(const engine::GameObject& hero) const = 0;
    virtual int32_t HeroID(const engine::GameObject& hero) const = 0;
    virtual void SetHeroPhysics(engine::GameObject& hero, bool activated) = 0;
    virtual void ShowSwapHint(engine::GameObject* from, engine::GameObject* to) = 0;
    virtual void HideSwapHint() = 0;
};
