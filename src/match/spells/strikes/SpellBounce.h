#pragma once

#include <cstdint>

#include "core/Vector.h"
#include "engine/Ref.h"
#include "match/spells/framework/SpellBase.h"

class SpellConcentration;

// Id 11 (tap). Spends what the owner's concentration spell stocked: hitting an opponent in its
// own move with a stock shows the event; on the tap the owner leaves the physics and dashes at
// that opponent, striking it once per stocked hit (a share of the stocked damage each) and
// flying back toward its start between strikes.
//
// A hero without the concentration spell has no stock: the spell never triggers.
class SpellBounce : public SpellBase {
public:
    SpellBounce(int32_t _id, HeroScript* _heroOwner);

    engine::Ref<engine::GameObject> goTargetOpponent;
    bool isBouncing = false;
    float timerBounce = 0.0f;
    int32_t nbHit = 0;
    core::Vector3 positionAtBounceStart;

    bool CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                             GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) override;
    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) override;
    void OnDead() override;
    void OnMove() override;
    void OnEndMove() override;
    void OnUpdate() override;
    void OnBeginTurn() override;

    void UpdateBounceEffect(float _timer);
    void BounceAttack(HeroScript* _targetHero, bool _isReplay);
    void StopBounceEffects();
    void StopBounceEffects_Replay();

    // The strike's damage: the share of strike `nbHit` (0 past the fourth) of the stock,
    // halves to even, never below 0.
    static int32_t StrikeDamage(int32_t nbHit, int32_t damageStocked);

private:
    // The owner's concentration spell (null when it has none).
    SpellConcentration* Concentration() const;
    bool HasStock() const;
    HeroScript* Target() const;
};
