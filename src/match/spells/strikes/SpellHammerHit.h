#pragma once

#include <cstdint>

#include "core/Vector.h"
#include "engine/Ref.h"
#include "match/spells/common/HeroHold.h"
#include "match/spells/framework/SpellBase.h"
#include "match/spells/strikes/StrikeStick.h"

class SpellHammerHit;

// The hammer's stick and head.
class SpellHammerHitFeedback : public StrikeStickFeedback {
public:
    engine::Ref<SpellHammerHit> spellOwner;
    SpellHammerHit* get_spellOwner() const { return spellOwner.get(); }
    void Init(SpellHammerHit* _owner, float _distance, core::Vector3 _targetPosition);
    void OnAnimEventTrigger() override;

protected:
    int32_t PoolKey() const override;
};

// The hammer's hit zone.
class SpellHammerHitHitbox : public StrikeStickHitbox {
public:
    engine::Ref<SpellHammerHit> spellOwner;
    void Init(SpellHammerHit* _spellOwner);

protected:
    void OnHeroEnter(HeroScript* hero, bool critical) override;
    void OnClosed() override;
    int32_t PoolKey() const override;
};

// Id 33 (automatic). The owner, launched by its player, strikes an opponent: both heroes are
// held still while a hammer stretches to the struck hero and a zone opens there, hitting every
// opponent entering it (critically from 0.25 s on). When the zone closes the heroes roll on.
// Once per move.
class SpellHammerHit : public SpellBase {
public:
    SpellHammerHit(int32_t _id, HeroScript* _heroOwner);

    bool canDoHammerHit = false;
    engine::Ref<HeroScript> goTargetOpponent;
    HeroHold targetHold;
    HeroHold ownerHold;

    void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnDead() override;
    void OnMove() override;
    void OnEndMove() override;

    void HammerHit_Attack(HeroScript* _targetHero);
    void OnAttackOpponentTrigger(HeroScript* _heroHit, bool _isCritical);
    void EndSpell();

    // floor(ratio x attack + base), doubled when critical.
    int32_t HitDamage(bool critical) const;

private:
    static engine::Routine FreezeTargetDuringHammerAttack(engine::Ref<SpellHammerHit> self,
                                                          engine::Ref<HeroScript> _target);
};
