#pragma once

#include "match/arena/ArenaHost.h"

// The arena's host in a match: the guardian shield, the buff-efficiency power and the side's
// structure items, and the heroes' spells.
class MatchArenaHost : public ArenaHost {
public:
    void ShieldChargeAdded(engine::Transform* holder, int32_t countBefore) override;
    void ShieldChargeUsed(engine::Transform* holder, int32_t countAfter) override;
    void ShowBuffEfficiency(const std::string& what) override;
    int32_t ShootWithStructureItem(TowerScript& tower, engine::GameObject* hero) override;
    bool HasScorchedJungleSpell(const HeroScript& hero) override;
    void OnGrowForestTriggerEnter(const HeroScript& hero, engine::Collider2D* trigger) override;

    // The one host of the process.
    static MatchArenaHost& Shared();
};
