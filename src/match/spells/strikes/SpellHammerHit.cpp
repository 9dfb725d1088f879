/*
 * Turns a collision with an opponent into a hammer blow that runs through pooled objects.
 * HammerHit_Attack places a stick, the stick's animation event places a hit zone, and the zone
 * reports back to the spell: entering heroes to OnAttackOpponentTrigger, its closing to EndSpell.
 * Meanwhile a routine on the deciding client puts both heroes on hold, and EndSpell lets them go.
 * canDoHammerHit is armed by OnMove and spent by the first blow, which limits the spell to one per
 * move.
 */
#include "match/spells/strikes/SpellHammerHit.h"

#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/Routine.h"
#include "engine/physics/Collision2D.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/support/SpellTurn.h"

namespace {
using ALT = GameConstants::ALTERATION_TYPES;
}  // namespace

void SpellHammerHitFeedback::Init(SpellHammerHit* _owner, float _distance,
                                  core::Vector3 _targetPosition) {
    spellOwner = engine::Ref<SpellHammerHit>(_owner);
    InitStick(_distance, _targetPosition);
}

// The zone is placed at this point of the animation, not with the stick, and gets the spell link
// the stick was given in Init.
void SpellHammerHitFeedback::OnAnimEventTrigger() {
    engine::GameObject* zone = strikestick::PlaceZone(
        Prefabs_Container::PREFAB_SPELL_HAMMER_HIT_HITBOX, *gameObject(), "HammerHitHitBox");
    if (auto* hitbox = strikestick::Ensure<SpellHammerHitHitbox>(zone)) {
        hitbox->Init(spellOwner.get());
    }
}

int32_t SpellHammerHitFeedback::PoolKey() const {
    return Prefabs_Container::PREFAB_SPELL_HAMMER_HIT_FEEDBACK;
}

// The link is set before Open, because OnHeroEnter and OnClosed drop their report when spellOwner
// is empty.
void SpellHammerHitHitbox::Init(SpellHammerHit* _spellOwner) {
    spellOwner = engine::Ref<SpellHammerHit>(_spellOwner);
    Open();
}

void SpellHammerHitHitbox::OnHeroEnter(HeroScript* hero, bool critical) {
    if (SpellHammerHit* spell = spellOwner.get()) {
        spell->OnAttackOpponentTrigger(hero, critical);
    }
}

void SpellHammerHitHitbox::OnClosed() {
    if (SpellHammerHit* spell = spellOwner.get()) {
        spell->EndSpell();
    }
}

int32_t SpellHammerHitHitbox::PoolKey() const {
    return Prefabs_Container::PREFAB_SPELL_HAMMER_HIT_HITBOX;
}

SpellHammerHit::SpellHammerHit(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {}

void SpellHammerHit::OnMove() {
    SpellBase::OnMove();
    canDoHammerHit = true;
}

void SpellHammerHit::OnEndMove() {
    SpellBase::OnEndMove();
    canDoHammerHit = false;
}

void SpellHammerHit::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* owner = heroOwner.get();
    engine::GameObject* other = _col.gameObject();
    if (!canDoHammerHit || owner == nullptr || other == nullptr || !other->CompareTag("HERO")) {
        return;
    }
    HeroScript* struck = other->GetComponent<HeroScript>();
    // The blow needs a playing owner whose side has the turn, so a hero pushed into an opponent
    // during the other side's turn does not strike.
    if (struck == nullptr || !owner->playing || owner->owner != spellturn::TurnSide() ||
        struck->owner == owner->GetOwner() ||
        owner->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS)) {
        return;
    }
    OnExecution(struck, nullptr);
}

// A target that is not a hero leaves canDoHammerHit armed. It is cleared before the attack, so a
// second opponent touched in the same move is turned away by OnCollide.
void SpellHammerHit::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)spellArgs;
    auto* struck = dynamic_cast<HeroScript*>(target);
    if (struck == nullptr) {
        return;
    }
    SpellBase::OnExecution(target, nullptr);
    canDoHammerHit = false;
    HammerHit_Attack(struck);
}

void SpellHammerHit::OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) {
    auto* struck = dynamic_cast<HeroScript*>(target);
    if (struck == nullptr) {
        return;
    }
    SpellBase::OnExecutionReplay(target, spellArgs);
    HammerHit_Attack(struck);
}

void SpellHammerHit::OnDead() {
    SpellBase::OnDead();
    EndSpell();
}

// Live play and replay both come here and both show the stick, but the heroes are held only by the
// client deciding for the owner. The stick's length ignores z: a target 30 across and 40 up is 50
// away.
void SpellHammerHit::HammerHit_Attack(HeroScript* _targetHero) {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr || _targetHero == nullptr) {
        return;
    }
    if (spellturn::DecidesFor(owner->GetOwner())) {
        spellturn::RoutineHost(owner)->StartCoroutine(FreezeTargetDuringHammerAttack(
            engine::Ref<SpellHammerHit>(this), engine::Ref<HeroScript>(_targetHero)));
    }
    spellturn::PlaySound("AudioS Boost");
    const float distance = (core::Vector2(spellturn::Position(*_targetHero)) -
                            core::Vector2(spellturn::Position(*owner)))
                               .magnitude();
    engine::GameObject* stick =
        strikestick::PlaceStick(Prefabs_Container::PREFAB_SPELL_HAMMER_HIT_FEEDBACK, *owner,
                                *_targetHero, "HammerHitFeedback");
    if (auto* feedback = strikestick::Ensure<SpellHammerHitFeedback>(stick)) {
        feedback->Init(this, distance, spellturn::Position(*_targetHero));
    }
}

// Static, with its references taken by value, so they live in the routine's own frame across the
// waits. The spell or the target may vanish while it is suspended, hence the new self.get() after
// them. The target is held once the frame has ended and a physics step has passed, and the owner
// right after it.
engine::Routine SpellHammerHit::FreezeTargetDuringHammerAttack(engine::Ref<SpellHammerHit> self,
                                                               engine::Ref<HeroScript> _target) {
    if (SpellHammerHit* spell = self.get()) {
        spell->goTargetOpponent = _target;
    }
    if (_target) {
        co_await engine::WaitForEndOfFrame{};
        co_await engine::WaitForFixedUpdate{};
        if (SpellHammerHit* spell = self.get()) {
            spell->targetHold.Hold(_target.get());
        }
    }
    if (SpellHammerHit* spell = self.get()) {
        spell->ownerHold.Hold(spell->heroOwner.get());
    }
    co_await engine::NextFrame{};
}

int32_t SpellHammerHit::HitDamage(bool critical) const {
    const HeroScript* owner = heroOwner.get();
    const int32_t attack = owner != nullptr ? owner->get_heroAttack(false) : 0;
    const int32_t damage = SpellMath::Floor(
        SpellMath::Scaled(GDDefines::GetFloat("SPELL_HAMMER_HIT_RATIO"), attack,
                          static_cast<float>(GDDefines::GetInt("SPELL_HAMMER_HIT_BASE_DAMAGE"))));
    return critical ? damage * 2 : damage;
}

// The sound comes before the checks, so it is heard on each client and for heroes that take no
// damage.
void SpellHammerHit::OnAttackOpponentTrigger(HeroScript* _heroHit, bool _isCritical) {
    spellturn::PlaySound("AudioS TowerHit");
    HeroScript* owner = heroOwner.get();
    // Only the client deciding the owner's turn deals the hits; the others get their records.
    if (owner == nullptr || _heroHit == nullptr || !spellturn::DecidesFor(owner->owner) ||
        _heroHit->GetOwner() == owner->owner) {
        return;
    }
    spellturn::StartSampler("Spell Hammer Hit Damage");
    const int32_t damage = HitDamage(_isCritical);
    // The hit's record before the hit, whose death record follows it (see LoseHPRecorded).
    spellturn::RecordHit(owner, _heroHit, damage, _isCritical);
    _heroHit->ReceiveHeroDmg(owner, damage, _isCritical ? 2 : 1,
                             strikestick::AngleDegrees(*_heroHit, *owner),
                             core::Vector2(spellturn::Position(*_heroHit)), false);
}

// Called both when the zone closes and when the owner dies; the isActivated test drops a call made
// while the spell is not active.
void SpellHammerHit::EndSpell() {
    if (!isActivated) {
        return;
    }
    // targetHold is released only while goTargetOpponent is set, so the reset has to come after
    // this test.
    if (goTargetOpponent) {
        targetHold.Release();
    }
    ownerHold.Release();
    goTargetOpponent.reset();
    FinishSpell();
}
