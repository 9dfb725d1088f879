#pragma once

#include <cstdint>
#include <optional>

#include "engine/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "match/spells/framework/SpellBase.h"
#include "match/spells/zones/ZoneAreaSet.h"

// Id 14, tap: an obstacle its hero hits offers the quick-time event at the point of impact; a
// tap places a territory area there (two alive at most).
class SpellTerritory : public SpellBase {
public:
    SpellTerritory(int32_t _id, HeroScript* _heroOwner);
    ~SpellTerritory() override;

    engine::Ref<engine::GameObject> goObstacleHit;
    std::optional<engine::Collision2D> obstacleCollision;
    // Where the target marker of the event is shown.
    engine::Ref<engine::GameObject> placeToShowQTE;

    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    bool HideQTE(bool _forceHide) override;
    void OnEndMove() override;
    void OnDead() override;
    bool CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                             GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) override;

    void Spawn_TerritoryArea(core::Vector3 position) { areas.Spawn(position); }

    ZoneAreaSet areas;
};
