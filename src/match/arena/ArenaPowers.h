#pragma once

#include <cstdint>
#include <optional>

#include "match/api/GameConstants.h"

namespace engine {
class GameObject;
}
class HeroScript;
class TowerScript;
class CoreScript;

// What the arena's structures need from the sides' deck powers and items (piercing hit, mines,
// missiles, rampart, catalyst, the item that can intercept a strike on the core). The powers
// install an implementation while a match runs; without one no power or item is active and
// every notice goes nowhere (NoArenaPowers). Every call is to be answered by the powers.
class ArenaPowers {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    // Which structures the piercing-hit power of a side lets a hero strike twice.
    enum class PiercingTarget : int32_t {
        NONE = 0,
        TOWER = 1,
        TOWER_AND_PORTAL = 2,
        EVERY_BUILDINGS = 3
    };

    virtual ~ArenaPowers() = default;

    // NONE unless the hero's side has the piercing-hit power active and the hero is in its list.
    virtual PiercingTarget PiercingHit(const HeroScript& hero) const = 0;
    // The mines power of the side: whether it is active; ShootBombs answers the bombs launched,
    // each of which calls TowerScript::OnEndAttack when it ends.
    virtual bool MinesActive(PLAYER_ID side) const = 0;
    virtual int32_t ShootBombs(TowerScript& tower) = 0;
    // The missiles power of the side: its level (0 when not active); ShootMissiles answers the
    // missiles launched, each of which calls TowerScript::OnEndAttack when it ends.
    virtual int32_t MissilesLevel(PLAYER_ID side) const = 0;
    virtual int32_t ShootMissiles(TowerScript& tower, engine::GameObject* hero) = 0;
    // The upgrade of the catalyst item the side holds, -1 when it holds none.
    virtual int32_t CatalystUpgrade(PLAYER_ID side) const = 0;
    virtual bool RampartActive(PLAYER_ID side) const = 0;
    virtual void RampartShieldBreak(engine::GameObject* structure) = 0;
    // Notices of strikes and falls.
    virtual void OnHitTower(TowerScript& tower, HeroScript& hero) = 0;
    // The items of the core's owner first: the hero they name intercepts the strike (null: none).
    virtual HeroScript* OnHitCore(CoreScript& core, HeroScript& hero) = 0;
    virtual void OnDoubleHitBuilding(HeroScript& hero, engine::GameObject* structure) = 0;
    virtual void OnTowerDestroy(TowerScript& tower) = 0;

    // The buff-efficiency power of a side, while active: what it adds to the camps' and the
    // portals' buffs.
    struct BuffEfficiency {
        float jungle_DotExtraDamageValue = 0.0f;
        float jungle_RangeExtraRatio = 0.0f;
        float jungle_RetaliationExtraRatio = 0.0f;
        float portal_RegenExtraRatio = 0.0f;
        float portal_LifeStealExtraRatio = 0.0f;
    };
    virtual std::optional<BuffEfficiency> BuffEfficiencyOf(PLAYER_ID side) const = 0;
    // A hero of the structure's side entered or left the structure's catalyser area: the
    // side's items first, then its powers.
    virtual void OnHeroAllyEnterTowerCatalyseurCollider(HeroScript& hero,
                                                        TowerScript& structure) = 0;
    virtual void OnHeroAllyExitTowerCatalyseurCollider(HeroScript& hero,
                                                       TowerScript& structure) = 0;

    // The installed powers, or a set with nothing active (NoArenaPowers).
    static ArenaPowers& Current();
    // Not owned; Install(nullptr) when it goes.
    static void Install(ArenaPowers* powers);
    // The installed set, or null when none is.
    static ArenaPowers* Installed();
};

// No power or item active and no notice heard. What Current() answers when nothing is
// installed, and a base for powers that answer some calls otherwise.
class NoArenaPowers : public ArenaPowers {
public:
    PiercingTarget PiercingHit(const HeroScript& hero) const override;
    bool MinesActive(PLAYER_ID side) const override;
    int32_t ShootBombs(TowerScript& tower) override;
    int32_t MissilesLevel(PLAYER_ID side) const override;
    int32_t ShootMissiles(TowerScript& tower, engine::GameObject* hero) override;
    int32_t CatalystUpgrade(PLAYER_ID side) const override;
    bool RampartActive(PLAYER_ID side) const override;
    void RampartShieldBreak(engine::GameObject* structure) override;
    void OnHitTower(TowerScript& tower, HeroScript& hero) override;
    HeroScript* OnHitCore(CoreScript& core, HeroScript& hero) override;
    void OnDoubleHitBuilding(HeroScript& hero, engine::GameObject* structure) override;
    void OnTowerDestroy(TowerScript& tower) override;
    std::optional<BuffEfficiency> BuffEfficiencyOf(PLAYER_ID side) const override;
    void OnHeroAllyEnterTowerCatalyseurCollider(HeroScript& hero, TowerScript& structure) override;
    void OnHeroAllyExitTowerCatalyseurCollider(HeroScript& hero, TowerScript& structure) override;
};
