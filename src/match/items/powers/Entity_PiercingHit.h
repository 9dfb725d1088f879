#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/powers/GamePlay_Entity.h"

class HeroScript;
class TowerScript;

// Piercing hit: while active, each hero of the side may once per own turn strike an enemy
// building twice (towers, and portals; every building, the core too, from level 1). Each extra
// hit used spends one use; the power ends when they are spent.
class Entity_PiercingHit : public GamePlay_Entity {
public:
    enum class PIERCING_HIT_TYPE : int32_t { TOWER = 0, TOWER_AND_PORTAL = 1, EVERY_BUILDINGS = 2 };

    Entity_PiercingHit(PLAYER_ID owner, int32_t goldCost, int32_t level, int32_t rarity,
                       std::string imageName, std::string tierJsonExtras, std::string jsonExtras);

    int32_t Get_DurationMaxValue() const override;
    void OnActivation() override;
    void OnEndActivation() override;
    void OnDoubleHitBuilding(HeroScript* _hero, engine::GameObject* _goBuilding) override;
    void OnSwitchTurn(int32_t round) override;
    void OnTowerDestroy(TowerScript* tower) override;

    void SetPiercingHitTarget(TowerScript* _towerToExclude);
    PIERCING_HIT_TYPE Target() const { return currentPiercingHitTarget; }
    // The heroes that still have their extra hit this turn.
    std::vector<HeroScript*> GetListHeroesWhoGetPiercingHit() const;
    bool HasPiercingHit(const HeroScript& hero) const;

private:
    std::vector<engine::Ref<HeroScript>> listHeroesWhoGetPiercingHit;
    int32_t currentNumberOfPiercingHitUsed = 0;
    int32_t numberMaxOfPiercingHits = 0;
    PIERCING_HIT_TYPE currentPiercingHitTarget = PIERCING_HIT_TYPE::TOWER_AND_PORTAL;
};
