// The spawn points' and bumpers' questions and notices to the powers, answered by the power
// manager: whether the teleportation power opens a side's base spawn points to a hero, a
// confirmed recall, a hero through a bumper.
#include "engine/GameObject.h"
#include "match/arena/MapEventHooks.h"
#include "match/control/SpwanScript.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/Entity_Teleportation.h"

namespace {
class ManagerMapHooks : public MapEventHooks {
public:
    explicit ManagerMapHooks(GamePlayEntity_Manager& manager) : manager_(manager) {}

    bool TeleportationActive(PLAYER_ID side) const override {
        return Teleportation(side) != nullptr;
    }
    // An active power always keeps its list (empty once every hero of the side used it).
    bool HasTeleportList(PLAYER_ID side) const override { return Teleportation(side) != nullptr; }
    bool MayTeleport(PLAYER_ID side, const HeroScript& hero) const override {
        const Entity_Teleportation* power = Teleportation(side);
        return power != nullptr && power->MayUseBase(&hero);
    }
    void OnHeroRecall(HeroScript& hero, engine::GameObject* spawnPoint) override {
        manager_.OnHeroRecall(
            &hero, spawnPoint != nullptr ? spawnPoint->GetComponent<SpwanScript>() : nullptr);
    }
    void OnHeroCollideBooster(HeroScript& hero, engine::GameObject* bumper) override {
        manager_.OnHeroCollideBooster(&hero, bumper);
    }
    void ShowToolTipTeleport(engine::GameObject* spawnPoint) override {
        ShowHudToolTipTeleport(spawnPoint);
    }
    void HideToolTips() override { HideHudToolTips(); }

private:
    const Entity_Teleportation* Teleportation(PLAYER_ID side) const {
        return dynamic_cast<const Entity_Teleportation*>(
            manager_.get_ActiveEntityWithID(GamePlayEntity_Manager::ENTITY_TELEPORTATION, side));
    }
    GamePlayEntity_Manager& manager_;
};
}  // namespace

std::unique_ptr<MapEventHooks> GamePlayEntity_Manager::MakeMapHooks(
    GamePlayEntity_Manager& manager) {
    // A recall point is its side's base one by its scene flag.
    Entity_Teleportation::isBaseSpawner = [](const SpwanScript* point) {
        return point != nullptr && point->isBaseSpawner;
    };
    return std::make_unique<ManagerMapHooks>(manager);
}
