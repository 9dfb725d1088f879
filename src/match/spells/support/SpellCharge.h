#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/spells/framework/SpellBase.h"

class SpellCharge;

// The charge's detection circle on the rolling owner: it finds the first living ally.
class SpellChargeDetection : public engine::Behaviour {
public:
    engine::Ref<SpellCharge> spellOwner;
    void InitChargeDetection(SpellCharge* _spellOwner);
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// Id 6 (automatic). While its owner rolls in a move its player launched, it passes through its
// allies, and the first living ally it touches gets a shield alteration for two turns.
class SpellCharge : public SpellBase {
public:
    static constexpr int32_t CHARGE_SHIELD_DURATION = 2;

    SpellCharge(int32_t _id, HeroScript* _heroOwner);

    engine::Ref<engine::GameObject> goChargeDetection;
    engine::Ref<engine::GameObject> goHeroToShield;

    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnBeginTurn() override;
    void OnDead() override;
    void OnMove() override;
    void OnEndMove() override;

    void setHeroToShield(engine::GameObject* _goHeroToShield);
    void OnChargeDetectionCollide(HeroScript* _targetHeroColliding);
    void OnChargeDetectionCollideReplay(HeroScript* _targetHeroColliding);
    void EndChargeEffects();
    // round(ratio x the caster's base life + base), halves to even.
    int32_t ShieldValue() const;

private:
    // The owner was put on the pass-allies layer by this spell (and goes back at the end).
    bool passesAllies_ = false;
    // Steps both clients share: the alteration, its effect and the visual.
    void GiveShield(HeroScript& ally);
};
