#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/spells/framework/SpellBase.h"

class SpellTerraforming_Obstacle;

// The tap spell that raises a fallen obstacle again: when its owner rolls over a terraforming
// spot the quick-time event shows on the spot, and a tap in time brings the spot's obstacle back
// at full strength. While the owner is selected every spot shows its marker.
class SpellTerraforming : public SpellBase {
public:
    SpellTerraforming(int32_t _id, HeroScript* _heroOwner);

    bool HideQTE(bool _forceHide) override;
    bool CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                             GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnCollideTerraformingTrigger(engine::Collider2D* _col) override;
    void OnDead() override;
    void OnEndMove() override;

    // Full strength, colliders on, and the stack's way back to its first state.
    static void ResetObstacle(engine::GameObject* _goObstacle);

    // The spot touched in this move, whose event is shown or pending.
    engine::Ref<engine::GameObject> goObstacleHit;

private:
    static void ShowMarkers(bool shown);
};

// A terraforming spot (a trigger tagged "OBSTACLE_TERRAFORMING"): it names the obstacle it
// raises and has a marker image, its child "Image", hidden by default.
class SpellTerraforming_Obstacle : public engine::Behaviour {
public:
    static constexpr const char* kMarkerName = "Image";

    engine::Ref<engine::GameObject> goObstacleToSpawn;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void ShowMarker(bool shown);
    // The spots of the scene, in the order they woke.
    static const std::vector<SpellTerraforming_Obstacle*>& All();

    static void Register();
};
