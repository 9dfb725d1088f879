// The arena's questions and notices to the powers, answered by the power manager.
#include <optional>

#include "engine/GameObject.h"
#include "match/arena/ArenaPowers.h"
#include "match/arena/CoreScript.h"
#include "match/arena/TowerScript.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/Entity_BuffEfficiency.h"
#include "match/items/powers/Entity_Mines.h"
#include "match/items/powers/Entity_Missiles.h"
#include "match/items/powers/Entity_PiercingHit.h"
#include "match/items/powers/Entity_Rampart.h"
#include "match/items/slots/Player_Items.h"

namespace {
// Translates between the arena's references and the pointers the powers take. Questions look up
// the active power of the side concerned at call time, so nothing is cached between calls.
class ManagerArenaPowers : public ArenaPowers {
public:
    // Keeps only a reference: the manager must outlive this object, which it does by owning it as
    // arenaHooks_ and uninstalling it before it goes.
    explicit ManagerArenaPowers(GamePlayEntity_Manager& manager) : manager_(manager) {}

    PiercingTarget PiercingHit(const HeroScript& hero) const override {
        // The lookup gives null when the hero's side has no such power active, and dynamic_cast of
        // null is null, so one check below covers both a missing power and one of another class.
        auto* power = dynamic_cast<Entity_PiercingHit*>(manager_.get_ActiveEntityWithID(
            GamePlayEntity_Manager::ENTITY_PIERCING_HIT, hero.owner));
        if (power == nullptr || !power->HasPiercingHit(hero)) {
            return PiercingTarget::NONE;
        }
        // Maps the power's own enum to the arena's, so the arena need not know the power class. A
        // new target type needs a case here, otherwise it falls through to NONE.
        switch (power->Target()) {
            case Entity_PiercingHit::PIERCING_HIT_TYPE::TOWER:
                return PiercingTarget::TOWER;
            case Entity_PiercingHit::PIERCING_HIT_TYPE::TOWER_AND_PORTAL:
                return PiercingTarget::TOWER_AND_PORTAL;
            case Entity_PiercingHit::PIERCING_HIT_TYPE::EVERY_BUILDINGS:
                return PiercingTarget::EVERY_BUILDINGS;
        }
        return PiercingTarget::NONE;
    }
    bool MinesActive(PLAYER_ID side) const override {
        return manager_.HasEntityActive_WithOwner(GamePlayEntity_Manager::ENTITY_MINES, side);
    }
    int32_t ShootBombs(TowerScript& tower) override {
        // The tower's owner decides whose mines fire; without an active mines power the count is
        // 0.
        auto* mines = dynamic_cast<Entity_Mines*>(
            manager_.get_ActiveEntityWithID(GamePlayEntity_Manager::ENTITY_MINES, tower.owner));
        return mines != nullptr ? mines->ShootBombs(&tower) : 0;
    }
    int32_t MissilesLevel(PLAYER_ID side) const override {
        const GamePlay_Entity* power =
            manager_.get_ActiveEntityWithID(GamePlayEntity_Manager::ENTITY_MISSILES, side);
        // 0 stands for no active missiles power on that side.
        return power != nullptr ? power->Get_entityLevel() : 0;
    }
    int32_t ShootMissiles(TowerScript& tower, engine::GameObject* hero) override {
        // As with the bombs, the power is looked up by the tower's owner, and the result is 0 when
        // there is none.
        auto* missiles = dynamic_cast<Entity_Missiles*>(
            manager_.get_ActiveEntityWithID(GamePlayEntity_Manager::ENTITY_MISSILES, tower.owner));
        return missiles != nullptr ? missiles->ShootMissiles(&tower, hero) : 0;
    }
    bool RampartActive(PLAYER_ID side) const override {
        return manager_.HasEntityActive_WithOwner(GamePlayEntity_Manager::ENTITY_RAMPART, side);
    }
    void RampartShieldBreak(engine::GameObject* structure) override {
        // The notice carries no side, so the ramparts of both players hear of it and each gets the
        // structure to judge for itself.
        for (PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
            // Plain auto copies the list although the getter returns a reference. OnShieldBreak
            // may thus change the active powers without invalidating this loop, and the copied
            // pointers keep each power alive through it.
            const auto list = manager_.get_ActiveEntities_WithOwner(side);
            for (const auto& e : list) {
                if (auto* rampart = dynamic_cast<Entity_Rampart*>(e.get())) {
                    rampart->OnShieldBreak(structure);
                }
            }
        }
    }
    // Without this answer the camps and portals never heard of the power: it was bought and
    // started, and its buffs stayed as they were.
    std::optional<BuffEfficiency> BuffEfficiencyOf(PLAYER_ID side) const override {
        const auto* power = dynamic_cast<const Entity_BuffEfficiency*>(
            manager_.get_ActiveEntityWithID(GamePlayEntity_Manager::ENTITY_BUFF_EFFICIENCY, side));
        // An empty optional tells the arena that the power is not active, which differs from an
        // active power whose bonuses are zero.
        if (power == nullptr) {
            return std::nullopt;
        }
        // The values are matched by position, so their order must follow that of BuffEfficiency:
        // damage, range, retaliation, regeneration, life steal.
        return BuffEfficiency{
            static_cast<float>(power->get_jungle_DotExtraDamageValue()),
            power->get_jungle_RangeExtraRatio(), power->get_jungle_RetaliationExtraRatio(),
            power->get_portal_RegenExtraRatio(), power->get_portal_LifeStealExtraRatio()};
    }
    int32_t CatalystUpgrade(PLAYER_ID side) const override {
        const Player_Items* items = Player_Items::get_Instance();
        // -1 means there is no Player_Items to ask; otherwise its answer is passed on unchanged.
        return items != nullptr ? items->HasItemActive(side, Player_Items::ITEM_CATALYST) : -1;
    }
    // The structure's items hear each notice first, then its powers.
    void OnHitTower(TowerScript& tower, HeroScript& hero) override {
        if (Player_Items* items = Player_Items::get_Instance()) {
            items->OnHitTower(&tower, &hero);
        }
        manager_.OnHitTower(&tower, &hero);
    }
    HeroScript* OnHitCore(CoreScript& core, HeroScript& hero) override {
        // Both the items and the powers are told of the hit, even when the items already gave a
        // hero, so neither misses the notice.
        HeroScript* byItems = nullptr;
        if (Player_Items* items = Player_Items::get_Instance()) {
            byItems = items->OnHitCore(&core, &hero);
        }
        HeroScript* byPowers = manager_.OnHitCore(&core, &hero);
        // The items' answer wins. If the items return hero A and the powers hero B, the result is
        // A; if the items return null, it is B, which may be null too.
        return byItems != nullptr ? byItems : byPowers;
    }
    void OnHeroAllyEnterTowerCatalyseurCollider(HeroScript& hero, TowerScript& tower) override {
        if (Player_Items* items = Player_Items::get_Instance()) {
            items->OnHeroAllyEnterTowerCatalyseurCollider(&hero, &tower);
        }
        manager_.OnHeroAllyEnterTowerCatalyseurCollider(&hero, &tower);
    }
    void OnHeroAllyExitTowerCatalyseurCollider(HeroScript& hero, TowerScript& tower) override {
        if (Player_Items* items = Player_Items::get_Instance()) {
            items->OnHeroAllyExitTowerCatalyseurCollider(&hero, &tower);
        }
        manager_.OnHeroAllyExitTowerCatalyseurCollider(&hero, &tower);
    }
    void OnDoubleHitBuilding(HeroScript& hero, engine::GameObject* structure) override {
        // Only the powers hear of this one; the items are not told.
        manager_.OnDoubleHitBuilding(&hero, structure);
    }
    void OnTowerDestroy(TowerScript& tower) override {
        // A match without Player_Items still passes the notice to the powers.
        if (Player_Items* items = Player_Items::get_Instance()) {
            items->OnTowerDestroy(&tower);
        }
        manager_.OnTowerDestroy(&tower);
    }

private:
    GamePlayEntity_Manager& manager_;
};
}  // namespace

std::unique_ptr<ArenaPowers> GamePlayEntity_Manager::MakeArenaHooks(
    GamePlayEntity_Manager& manager) {
    // Ownership goes to the caller; the object does nothing for the arena until it is installed.
    return std::make_unique<ManagerArenaPowers>(manager);
}
