#pragma once

#include <cstdint>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/physics/Collision2D.h"
#include "match/spells/framework/SpellBase.h"

class CollidableObstacle;
class SpellDrill_Detector;

// The automatic spell that drills through the first destructible obstacle its launched owner
// hits: the owner stops dead, pays part of its life, the obstacle goes down, and the owner rolls
// on with the speed it had. A ring slightly larger than the owner samples that speed just before
// the impact. A hit on a slide part drills the obstacle the part belongs to.
class SpellDrill : public SpellBase {
public:
    // Seconds of the drill before the obstacle goes down, and after.
    static constexpr float kDrillWait = 0.5f;
    static constexpr float kAfterWait = 0.1f;
    static constexpr const char* kDetectorName = "DrillDetector";
    static constexpr const char* kFeedbackName = "DrillFeedback";

    SpellDrill(int32_t _id, HeroScript* _heroOwner);

    void OnSelect() override;
    void OnDeselect() override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* goTarget, SpellArgs spellArgs) override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnDead() override;
    void OnMove() override;
    void OnEndMove() override;
    void OnHeroRefreshColliderRadius(float newColliderRadius) override;

    // The detector met a collider: the owner's speed before an impact with an obstacle.
    void OnDetectorContact(engine::Collider2D* other);
    void EndSpell();
    // The owner's life cost: cut toward zero of percent x base life + flat.
    int32_t OwnerDamage() const;

    engine::Ref<CollidableObstacle> goObstacleToDrill;
    engine::Ref<engine::GameObject> goDetector;
    engine::Ref<engine::GameObject> goFeedback;
    bool canDoDrill = false;
    core::Vector2 ownerVelocity{0.0f, 0.0f};
    engine::Ref<engine::Rigidbody2D> ownerRigidbody;
    engine::Collision2D obstacleCollision;
    float drillHeroDamage = 0.0f;
    float drillHeroDamagePercent = 0.0f;

private:
    // The obstacle a contact with that object drills, or null when it is none to drill.
    CollidableObstacle* ObstacleOf(engine::GameObject* object) const;
    bool MayDrill() const;
    static engine::Routine Drilling(engine::Ref<SpellDrill> spell, core::Vector2 point);
    static engine::Routine DrillingReplay(engine::Ref<SpellDrill> spell, core::Vector2 point);
    void ShowFeedback(const core::Vector3& at, core::Vector2 up, engine::Transform* parent);
    void OwnerToGroundLayer();
};

// The drill's detector ring around its owner.
class SpellDrill_Detector : public engine::Behaviour {
public:
    engine::Ref<SpellDrill> spellOwner;

    void InitDetector(SpellDrill* _spellOwner);
    void OnHeroRefreshColliderRadius(float newColliderRadius);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();
};
