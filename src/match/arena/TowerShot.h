#pragma once

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class TowerScript;

// The firing range of a tower or portal: a trigger on a child of the structure that tracks the
// enemy heroes inside it (heroes of the structure's own side are never tracked).
class Tower_ShootCollider : public engine::Behaviour {
public:
    engine::Ref<TowerScript> towerAttached_Script;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register();

private:
    // The enemy hero of that collider's body, or null.
    engine::GameObject* EnemyHero(engine::Collider2D* other) const;
};

// The cannon ball: flies from its start to where its target is now and arrives when the flight
// time is over.
class Tower_Bullet : public engine::Behaviour {
public:
    core::Vector2 startPosition;
    engine::Ref<engine::GameObject> goTarget;
    // Flight time, scaled seconds: "TOWER_ATTACK_DURATION" once made.
    float ANIM_DURATION = 1.0f;
    // Time flown; -1 when not flying.
    float elapsedTime = -1.0f;

    void Awake() override;
    void Update() override;
    void InitBullet(engine::GameObject* target);
    bool IsFlying() const { return elapsedTime != -1.0f; }

    static void Register();

private:
    bool flown_ = false;
};
