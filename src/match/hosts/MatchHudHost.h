#pragma once

#include "match/control/hud/HudHost.h"

// What the match HUD asks of the floors above the control, answered from the arena's
// structures and camps, the heroes' spells, the deck powers' manager and the application's
// long-lived manager.
class MatchHudHost : public HudHost {
public:
    static MatchHudHost& Shared();

    Structure Core(const CoreScript& core) const override;
    Structure Tower(const TowerScript& tower) const override;
    Camp JungleCamp(const Jungle& camp) const override;
    std::optional<int32_t> CampRoundsToReactivate(const engine::GameObject& object) const override;
    float CampBuffValue(float min, float max) const override;
    float CampDefine(const char* key) const override;
    GoColliderIndexed* TerraformingObstacle(const engine::GameObject& spot) const override;
    std::optional<int32_t> SpellId(const HeroSpellsManager& spells, int32_t slot) const override;
    bool SpellTriggers(const HeroSpellsManager& spells, int32_t slot, HeroScript* heroHit,
                       GoColliderIndexed* obstacleHit, GoColliderIndexed* jungleHit,
                       GoColliderIndexed* bushHit) const override;
    float CriticalHitChance(HeroScript* hero) const override;
    engine::Behaviour* LongLivedHost() const override;
};
