#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "match/spells/framework/SpellBase.h"
#include "match/spells/strikes/StrikeStick.h"

class SpellLuckyDay;

// The 8-ball's stick and head.
class SpellLucky8BallFeedback : public StrikeStickFeedback {
public:
    engine::Ref<SpellLuckyDay> spellOwner;
    SpellLuckyDay* get_spellOwner() const { return spellOwner.get(); }
    void Init(SpellLuckyDay* _owner, float _distance, core::Vector3 _targetPosition);
    void OnAnimEventTrigger() override;

protected:
    int32_t PoolKey() const override;
};

// The 8-ball's hit zone: it only goes back to its pool when it closes.
class SpellLucky8BallHitbox : public StrikeStickHitbox {
public:
    engine::Ref<SpellLuckyDay> spellOwner;
    void Init(SpellLuckyDay* _spellOwner);

protected:
    void OnHeroEnter(HeroScript* hero, bool critical) override;
    void OnClosed() override {}
    int32_t PoolKey() const override;
};

// Id 20 (tap). The first opponent the owner strikes in a move shows the event; on the tap both
// heroes are held for 1.5 s while an 8-ball stretches to the struck hero and a zone opens
// there. On the owner's lucky face (its two-face spell) the zone hits opponents, critically
// from 0.25 s on; on the unlucky face it hits every hero, never critically. An owner without
// the two-face spell hits nobody.
class SpellLuckyDay : public SpellBase {
public:
    static constexpr float kHoldSeconds = 1.5f;

    SpellLuckyDay(int32_t _id, HeroScript* _heroOwner);

    engine::Ref<engine::GameObject> goTargetOpponent;

    bool CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                             GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnBeginTurn() override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnDead() override;
    void OnMove() override;
    void OnEndMove() override;

    void LuckyDay_Attack(HeroScript* _targetHero);
    void OnAttackHeroTrigger(HeroScript* _heroHit, bool _isCritical);
    // floor(ratio x attack + base).
    int32_t BaseDamage() const;

private:
    static engine::Routine FreezeTargetDuringLuckyAttack(engine::Ref<HeroScript> owner,
                                                         engine::Ref<HeroScript> _target);
};
