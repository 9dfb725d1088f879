#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/spells/framework/SpellBase.h"

class SpellShieldPush;

// The shock wave (on the pool's shield-push templates, given a circle trigger the first time):
// every opponent of the spell's owner entering it is thrown away from the owner. It lives
// TIME_TO_LIVE seconds and goes back to its pool once.
class SpellShieldPushTrigger : public engine::Behaviour {
public:
    static constexpr float kRadius = 150.0f;  // scene units

    engine::Ref<SpellShieldPush> spellOwner;
    bool isOffense = false;
    float TIME_TO_LIVE = 1.0f;  // seconds
    // Age in seconds; -1 once back in the pool.
    float timerLife = -1.0f;

    void Init(SpellShieldPush* _spellOwner, bool _isOffense);
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();
};

// Id 29, automatic: in its owner's own turn the owner passes through its allies while selected
// and while it rolls; in the opponent's turn an opponent hitting the owner sets off a wave from
// the owner towards the hitter that throws opponents away at SPELL_SHIELD_PUSH_DEFENSE_PUSH
// units / s. The wave deals no damage; its record {"pop_defense": "a"} makes it on the other
// client too.
class SpellShieldPush : public SpellBase {
public:
    using SpellBase::SpellBase;

    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove() override;
    void OnEndMove() override;

    void ShieldPush_Defense(engine::GameObject* _goHeroHit);
    void OnDefenseTrigger(HeroScript* _heroHit);

private:
    // The owner's side has the turn and the owner is not transformed.
    bool OwnTurnUntransformed() const;
};
