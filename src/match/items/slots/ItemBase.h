#pragma once

#include <cstdint>
#include <vector>

#include "core/Vector.h"
#include "match/api/GameConstants.h"
#include "match/sync/record/RecordArgs.h"

namespace engine {
class Collision2D;
}  // namespace engine

class CoreScript;
class HeroScript;
class SpellBase;
class TowerScript;

// One of the nine per-turn items in a side's slot (a plain object, not a scene component). The
// slots relay the side's gameplay events to it through the hooks below, which do nothing here: a
// plain ItemBase with id -1 fills an empty slot.
//
// Life: constructed by the item factory, OnActivation (before the item sits in its slot and
// before its stat alterations exist), then any number of OnSwitchTurn, gameplay hooks,
// OnReceiveReplayArgs and OnUpgrade, and last OnEndActivation when its slot changes.
class ItemBase {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    ItemBase(int32_t _id, PLAYER_ID _owner, int32_t _upgrade);
    virtual ~ItemBase() = default;
    ItemBase(const ItemBase&) = delete;
    ItemBase& operator=(const ItemBase&) = delete;

    int32_t GetID() const { return id; }
    int32_t GetUpgrade() const { return upgrade; }
    PLAYER_ID GetOWner() const { return owner; }

    // The hooks, in slot order.
    virtual void OnUpgrade(int32_t _upgrade);
    virtual void OnActivation() {}
    virtual void OnEndActivation() {}
    virtual void OnReceiveReplayArgs(const RecordArgs& args) { (void)args; }
    virtual void OnSwitchTurn(int32_t round) { (void)round; }
    virtual void OnKill(HeroScript* heroSrc, HeroScript* heroTarget,
                        const std::vector<int32_t>& assistHeroesUniqueIDs) {
        (void)heroSrc;
        (void)heroTarget;
        (void)assistHeroesUniqueIDs;
    }
    virtual void OnSuccessQTE(SpellBase* _spell) { (void)_spell; }
    virtual void OnHitOpponent(HeroScript* heroSrc, HeroScript* heroTarget) {
        (void)heroSrc;
        (void)heroTarget;
    }
    virtual void OnCollide(HeroScript* hero, const engine::Collision2D& col) {
        (void)hero;
        (void)col;
    }
    virtual void OnHeroesCollideReplay(HeroScript* heroSrc, HeroScript* heroTarget) {
        (void)heroSrc;
        (void)heroTarget;
    }
    virtual void OnOpponnentHereoResurrection(HeroScript* hero) { (void)hero; }
    virtual void OnMove(HeroScript* hero) { (void)hero; }
    virtual void OnMovement(HeroScript* hero, core::Vector2 previousPosition,
                            core::Vector2 currentPosition) {
        (void)hero;
        (void)previousPosition;
        (void)currentPosition;
    }
    virtual void OnEndMove(HeroScript* hero) { (void)hero; }
    virtual void OnDead(HeroScript* hero) { (void)hero; }
    virtual void OnEnnemyDead(HeroScript* hero) { (void)hero; }
    virtual void OnLevelUp(PLAYER_ID _owner) { (void)_owner; }
    virtual void OnHeroSetVisibility(HeroScript* hero, bool visible) {
        (void)hero;
        (void)visible;
    }
    virtual void OnHeroAllyEnterTowerCatalyseurCollider(HeroScript* hero, TowerScript* tower) {
        (void)hero;
        (void)tower;
    }
    virtual void OnHeroAllyExitTowerCatalyseurCollider(HeroScript* hero, TowerScript* tower) {
        (void)hero;
        (void)tower;
    }
    virtual void OnHeroPlay(HeroScript* hero) { (void)hero; }
    virtual void OnHeroLoseHP(HeroScript* hero, int32_t hpBeforeDamages) {
        (void)hero;
        (void)hpBeforeDamages;
    }
    virtual void OnHeroHPChanged(HeroScript* hero) { (void)hero; }
    virtual void OnHeroColliderDisabled(HeroScript* hero) { (void)hero; }
    virtual void OnTowerDestroy(TowerScript* tower) { (void)tower; }
    // The hero that takes the strike instead of the structure, or null.
    virtual HeroScript* OnHitTower(TowerScript* tower, HeroScript* heroSrc) {
        (void)tower;
        (void)heroSrc;
        return nullptr;
    }
    virtual HeroScript* OnHitCore(CoreScript* core, HeroScript* heroSrc) {
        (void)core;
        (void)heroSrc;
        return nullptr;
    }
    virtual void OnHeroRecall(HeroScript* hero) { (void)hero; }
    virtual void OnHeroChangeAllegiance(HeroScript* _srcHero) { (void)_srcHero; }

protected:
    PLAYER_ID owner;
    int32_t id;
    int32_t upgrade;
};
