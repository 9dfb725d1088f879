#pragma once

#include <cstdint>

#include "core/Color.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/session/GoColliderIndexed.h"

namespace engine {
class Collider2D;
class Image;
}  // namespace engine
class HeroScript;
class TentacleCollider;

// One tentacle of the octopus: a solid body tagged "TENTACLE" that heroes bounce off, with a
// trigger child (TentacleCollider) that detects strikes. A strike makes the other tentacles
// lash out; a struck tentacle greys, plays its death and tells the octopus. The timings of
// the tentacle's animations (when the lash hits, when the death ends) are kept here as the
// animation calls of the test arena's tentacles.
class Tentacle : public GoColliderIndexed {
public:
    // Seconds from the start of the attack animation to its hit, and to the picture's reset.
    static constexpr float kAttackHitTime = 0.5f;
    static constexpr float kAttackResetTime = 2.1f;
    // Seconds from a strike to the death animation, and the death animation's length.
    static constexpr float kHitEndTime = 1.1f;
    static constexpr float kDeathTime = 0.5f;
    // The grey of a struck tentacle (each colour channel).
    static constexpr float kStruckGrey = 60.0f / 255.0f;

    int32_t tentacleIndex = -1;
    bool isHit = false;
    bool isAttacking = false;
    engine::Ref<TentacleCollider> tentacle_collider;
    engine::Ref<engine::GameObject> goParticleWaterLinked;
    // The picture's colour as the last reaction left it.
    core::Color tint = core::Color::white();

    void Activate(bool isActive);
    void SetTentacleIndex(int32_t index) { tentacleIndex = index; }
    int32_t GetTentacleIndex() const { return tentacleIndex; }
    // The trigger's strike (live): records it and tells every listener.
    void OnCollisionTriggered(engine::Collider2D* collider);
    // The played-back strike.
    void OnReplaySimulation_CollisionEnter(HeroScript* hero);
    void OnHit();
    void LauchAttackAnimation();
    void OnHitEnd();
    void ResetImage();
    void Reset();
    // The lash: a short-lived attack object at the tentacle that hurts the heroes it touches.
    void Attack();
    void OnTentacleAttackHitHero(HeroScript* hero);
    void AnimationCall_SpawnImpactFeedback();
    void AnimationCall_Death();

    static void Register();

private:
    void SetTint(const core::Color& colour);
    void ShowStrikeTrigger(bool shown);
    engine::Routine AttackAnimation();
    engine::Routine HitEndAfter();
    engine::Routine DeathAnimation();
    engine::Coroutine attackRoutine_;
    engine::Coroutine hitEndRoutine_;
};

// The strike trigger of a tentacle.
class TentacleCollider : public engine::Behaviour {
public:
    engine::Ref<Tentacle> owner;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();
};

// A tentacle's lash, alive kLifeTime seconds of game time.
class TentacleAttack : public engine::Behaviour {
public:
    static constexpr float kLifeTime = 0.1f;
    // Reach of a lash made without a template (scene units).
    static constexpr float kDefaultRadius = 60.0f;

    bool isInit = false;
    float lifeTimer = 0.0f;
    engine::Ref<Tentacle> owner;

    void InitTentacleAttack(Tentacle* tentacle);
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();
};

// The impact picture of a lash; its animation calls RemoveImpact.
class TentacleImpact : public engine::Behaviour {
public:
    void Init();
    void RemoveImpact();

    static void Register();
};
