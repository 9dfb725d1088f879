#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/spells/framework/SpellBase.h"

class SpellBouncyHealingBall;
namespace engine {
class CircleCollider2D;
}

// The ball's healing circle: living allies entering it are healed.
class SpellBouncyHealingBall_HealingBox : public engine::Behaviour {
public:
    engine::Ref<SpellBouncyHealingBall> spellOwner;
    bool isInit = false;
    void Init(SpellBouncyHealingBall* _spellOwner);
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// The ball's solid circle, standing in for the owner's own: it keeps the speed under the cap
// after each bounce.
class SpellBouncyHealingBall_CollisionBox : public engine::Behaviour {
public:
    engine::Ref<SpellBouncyHealingBall> spellOwner;
    void Init(SpellBouncyHealingBall* _spellOwner);
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionExit2D(engine::Collision2D& collision) override;
};

// The parts the ball attaches to its owner: the detector (its own circle), the healing box and
// the collision box.
class SpellBouncyHealingBall_ComponentManager : public engine::Behaviour {
public:
    engine::Ref<SpellBouncyHealingBall> spellOwner;
    engine::Ref<engine::GameObject> goHealingBox;
    engine::Ref<engine::GameObject> goCollisionBox;
    engine::Ref<engine::GameObject> goFeedBack;
    float lifeTimer = 0.0f;
    bool isInitSpell = false;
    bool isInitDetector = false;

    // The parts, made on first use (the pooled object keeps them).
    void Build();
    void Reset();
    void InitDetector(SpellBouncyHealingBall* _spellOwner);
    void InitSpell(SpellBouncyHealingBall* _spellOwner);
    void OnHeroRefreshColliderRadius(float newColliderRadius);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void Update() override;

private:
    engine::CircleCollider2D* OwnCircle() const;
    engine::CircleCollider2D* CircleOf(engine::GameObject* go) const;
};

// Id 30 (automatic). While its owner rolls in a move its player launched it passes through
// allies; the first ally it touches turns it into a weightless, frictionless ball for a while:
// it bounces without dealing damage, stays under a speed cap and heals the living allies that
// enter its healing circle.
class SpellBouncyHealingBall : public SpellBase {
public:
    static constexpr float kEndSpeed = 500.0f;

    SpellBouncyHealingBall(int32_t _id, HeroScript* _heroOwner);

    float healRatio = 1.0f;
    int32_t ballBaseHeal = 35;
    float healingBoxSizeRatio = 1.75f;
    float spellDuration = 1.5f;
    float velocityMax = 1500.0f;
    bool healOnce = false;
    float saveHeroMass = 1.0f;
    float saveLinearDrag = 0.0f;
    std::vector<engine::Ref<HeroScript>> healedHeroes;
    engine::Ref<engine::GameObject> goComponentManager;
    bool canDoBouncyBall = false;

    float getHealRatio() const { return healRatio; }
    int32_t getBallBaseHeal() const { return ballBaseHeal; }
    float getHealingBoxSizeRatio() const { return healingBoxSizeRatio; }
    float getSpellDuration() const { return spellDuration; }
    float getVelocityMax() const { return velocityMax; }

    void OnSelect() override {}
    void OnDeselect() override {}
    void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnMove() override;
    void OnEndMove() override;
    void OnHeroRefreshColliderRadius(float newColliderRadius) override;

    // The detector met a collider.
    void OnDetectorContact(engine::Collider2D* other);
    void OnAllyTriggerEnter(HeroScript* _collidedAlliedHero);
    void OnHealHero(HeroScript* _collidedAlliedHero);
    void ApplyPhysicsOfBouncyBall();
    void BouncyHealingBallTransformation();
    void EndSpell();
    // base + trunc(ratio x attack).
    int32_t HealValue() const;
    // The owner's speed, brought down to `cap` in the same direction when above it.
    void CapSpeed(float cap) const;
    SpellBouncyHealingBall_ComponentManager* Manager() const;

private:
    bool AttachManager();
};
