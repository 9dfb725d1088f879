#pragma once

#include <cstdint>

#include "match/api/GameConstants.h"

namespace engine {
class GameObject;
}
class HeroScript;

// What the recall, the spawn points and the boost bumpers need from the sides' deck powers
// from the tutorial and from the HUD's tooltips: the teleportation power (base spawn points open
// only while it is active, for the heroes it still lets teleport) and the notices of recalls and
// bumper passages. The powers install an implementation while a match runs; without one no
// power is active and every notice goes nowhere. Every call is to be answered by the hooks.
class MapEventHooks {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    virtual ~MapEventHooks() = default;

    // The teleportation power is active for the side.
    virtual bool TeleportationActive(PLAYER_ID side) const = 0;
    // The side's active teleportation power has a list of heroes that may still teleport
    // (false without the power or without a list).
    virtual bool HasTeleportList(PLAYER_ID side) const = 0;
    // The hero is in that list.
    virtual bool MayTeleport(PLAYER_ID side, const HeroScript& hero) const = 0;
    // A hero arrived at a spawn point by a recall (the powers of the hero's side).
    virtual void OnHeroRecall(HeroScript& hero, engine::GameObject* spawnPoint) = 0;
    // A hero passed through a boost bumper (the active powers of both sides; the bumper tells
    // the tutorial itself).
    virtual void OnHeroCollideBooster(HeroScript& hero, engine::GameObject* bumper) = 0;

    // The tooltips of the match HUD: the teleport tooltip of a jungle spawn point, and
    // hiding every tooltip. The shipped hooks answer with the HUD's own, below.
    virtual void ShowToolTipTeleport(engine::GameObject* spawnPoint) = 0;
    virtual void HideToolTips() = 0;
    static void ShowHudToolTipTeleport(engine::GameObject* spawnPoint);
    static void HideHudToolTips();

    // The installed hooks, or a set with nothing active.
    static MapEventHooks& Current();
    // That set with nothing active (Current() when nothing is installed).
    static MapEventHooks* None();
    // Not owned; Install(nullptr) when it goes.
    static void Install(MapEventHooks* hooks);
};

// No power active and no notice heard; the tooltips are the HUD's. What None() returns, and a
// base for hooks that answer some calls otherwise.
class NoMapEvents : public MapEventHooks {
public:
    bool TeleportationActive(PLAYER_ID side) const override;
    bool HasTeleportList(PLAYER_ID side) const override;
    bool MayTeleport(PLAYER_ID side, const HeroScript& hero) const override;
    void OnHeroRecall(HeroScript& hero, engine::GameObject* spawnPoint) override;
    void OnHeroCollideBooster(HeroScript& hero, engine::GameObject* bumper) override;
    void ShowToolTipTeleport(engine::GameObject* spawnPoint) override;
    void HideToolTips() override;
};
