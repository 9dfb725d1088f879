#pragma once

#include <cstdint>
#include <optional>

#include "engine/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "match/spells/framework/SpellBase.h"
#include "match/spells/zones/ZoneAreaSet.h"

// Id 34, automatic: the first allied hero its hero touches in a move gets a healing spot at
// the point of contact (at most one a move, two alive).
class SpellHealingSpot : public SpellBase {
public:
    SpellHealingSpot(int32_t _id, HeroScript* _heroOwner);

    bool canDoHealingSpot = false;
    // The contact that placed the spot; its first point is the spot's position.
    std::optional<engine::Collision2D> obstacleCollision;

    void OnMove() override;
    void OnEndMove() override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    bool CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                             GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) override;

    void Spawn_HealingSpot(core::Vector3 _goObstacleHitPosition) {
        areas.Spawn(_goObstacleHitPosition);
    }
    void ReleaseAreaWithID(int32_t _areaID) { areas.ReleaseAreaWithID(_areaID); }

    ZoneAreaSet areas;
};

// Shared by both: true for a predicted contact with a standing obstacle while the hero is not
// octopus-transformed.
bool ZoneSpellPreview(SpellBase& spell, GoColliderIndexed* obstacleHit);
