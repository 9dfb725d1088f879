/*
 * Throws an 8-ball at the opponent kept by OnCollide once the player answers the event.
 * OnExecution starts LuckyDay_Attack and finishes the spell at once; the stick, its hit zone and
 * the routine holding both heroes then run on by themselves. The zone reports each entering hero
 * to OnAttackHeroTrigger, where the owner's two-face spell decides who may be hit and whether a
 * critical counts. Damage is thus dealt after the spell has finished, so nothing on that path may
 * rely on it being in progress or on goTargetOpponent.
 */
#include "match/spells/strikes/SpellLuckyDay.h"

#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/Routine.h"
#include "engine/physics/Collision2D.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/common/HeroHold.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/support/SpellTurn.h"
#include "match/spells/support/SpellTwoFace.h"

void SpellLucky8BallFeedback::Init(SpellLuckyDay* _owner, float _distance,
                                   core::Vector3 _targetPosition) {
    spellOwner = engine::Ref<SpellLuckyDay>(_owner);
    InitStick(_distance, _targetPosition);
}

// The animation decides when the zone appears; the spell link passes from stick to zone here,
// since the zone has no other way to reach the spell.
void SpellLucky8BallFeedback::OnAnimEventTrigger() {
    engine::GameObject* zone = strikestick::PlaceZone(
        Prefabs_Container::PREFAB_SPELL_LUCKY_8_BALL_HITBOX, *gameObject(), "Lucky8BallHitBox");
    if (auto* hitbox = strikestick::Ensure<SpellLucky8BallHitbox>(zone)) {
        hitbox->Init(spellOwner.get());
    }
}

int32_t SpellLucky8BallFeedback::PoolKey() const {
    return Prefabs_Container::PREFAB_SPELL_LUCKY_8_BALL_FEEDBACK;
}

// Open comes last: a hero entering while spellOwner is empty would be dropped by OnHeroEnter.
void SpellLucky8BallHitbox::Init(SpellLuckyDay* _spellOwner) {
    spellOwner = engine::Ref<SpellLuckyDay>(_spellOwner);
    Open();
}

void SpellLucky8BallHitbox::OnHeroEnter(HeroScript* hero, bool critical) {
    if (SpellLuckyDay* spell = spellOwner.get()) {
        spell->OnAttackHeroTrigger(hero, critical);
    }
}

int32_t SpellLucky8BallHitbox::PoolKey() const {
    return Prefabs_Container::PREFAB_SPELL_LUCKY_8_BALL_HITBOX;
}

SpellLuckyDay::SpellLuckyDay(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    prefImageName = Prefabs_Container::PREFAB_SPELL_TERRITORY;
    prefQteFeedbackKey = Prefabs_Container::PREFAB_SPELL_TERRITORY_QTE;
}

bool SpellLuckyDay::CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                        GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) {
    return SpellBase::CanSpellBeTriggered(heroHit, obstacleHit, jungleHit, bushHit);
}

// A target already kept blocks further contacts, so one event is raised for the first opponent
// struck. A broken event does not fill goTargetOpponent, and a later contact can still raise a
// working one.
void SpellLuckyDay::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* owner = heroOwner.get();
    engine::GameObject* other = _col.gameObject();
    if (owner == nullptr || other == nullptr || !other->CompareTag("HERO") || goTargetOpponent) {
        return;
    }
    HeroScript* struck = other->GetComponent<HeroScript>();
    if (struck == nullptr || struck->owner == owner->GetOwner()) {
        return;
    }
    if (breakQTE) {
        ShowBrokenQTE(struck);
        return;
    }
    goTargetOpponent = engine::Ref<engine::GameObject>(other);
    ShowQTE(owner->gameObject());
}

// The target argument is ignored in favour of the hero OnCollide stored. That hero is fetched
// before the reset and handed to SpellBase::OnExecution. If it is gone there is no attack, yet the
// spell still finishes.
void SpellLuckyDay::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)target;
    (void)spellArgs;
    engine::GameObject* struckObject = goTargetOpponent.get();
    HeroScript* struck =
        struckObject != nullptr ? struckObject->GetComponent<HeroScript>() : nullptr;
    if (struck != nullptr) {
        SpellBase::OnExecution(struck, nullptr);
        LuckyDay_Attack(struck);
    }
    goTargetOpponent.reset();
    // The spell does not stay in progress: the hold keeps both heroes counting as moving.
    FinishSpell();
}

// Takes the struck hero from the record, as goTargetOpponent belongs to the live event. On a
// client that does not decide for the owner this shows the stick and zone, without hold or damage.
void SpellLuckyDay::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    (void)spellArgs;
    if (auto* struck = dynamic_cast<HeroScript*>(goTarget)) {
        LuckyDay_Attack(struck);
    }
    goTargetOpponent.reset();
}

// Tests the hero's isActivated, not the spell's. Dropping the old target lets the new move raise
// its own event.
void SpellLuckyDay::OnMove() {
    HeroScript* owner = heroOwner.get();
    if (owner != nullptr && owner->isActivated) {
        goTargetOpponent.reset();
    }
}

void SpellLuckyDay::OnEndMove() {
    SpellBase::OnEndMove();
    HideQTE(false);
}

void SpellLuckyDay::OnDead() {
    SpellBase::OnDead();
    HideQTE(false);
    goTargetOpponent.reset();
}

void SpellLuckyDay::OnBeginTurn() {
    SpellBase::OnBeginTurn();
    goTargetOpponent.reset();
}

// A target already dead gets neither hold nor stick. The distance is taken in the plane, z left
// out: offsets of 60 and 80 give a stick length of 100.
void SpellLuckyDay::LuckyDay_Attack(HeroScript* _targetHero) {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr || _targetHero == nullptr || _targetHero->deadNbRound > 0) {
        return;
    }
    if (spellturn::DecidesFor(owner->GetOwner())) {
        spellturn::RoutineHost(owner)->StartCoroutine(FreezeTargetDuringLuckyAttack(
            engine::Ref<HeroScript>(owner), engine::Ref<HeroScript>(_targetHero)));
    }
    const float distance = (core::Vector2(spellturn::Position(*_targetHero)) -
                            core::Vector2(spellturn::Position(*owner)))
                               .magnitude();
    engine::GameObject* stick =
        strikestick::PlaceStick(Prefabs_Container::PREFAB_SPELL_LUCKY_8_BALL_FEEDBACK, *owner,
                                *_targetHero, "CloverLucky8Ball");
    if (auto* feedback = strikestick::Ensure<SpellLucky8BallFeedback>(stick)) {
        feedback->Init(this, distance, spellturn::Position(*_targetHero));
    }
}

// Takes no reference to the spell, which has already finished by the time the hold runs out. The
// heroes' references are passed by value so they outlast the wait. With no target it leaves before
// holding anyone, so the owner is never frozen alone.
engine::Routine SpellLuckyDay::FreezeTargetDuringLuckyAttack(engine::Ref<HeroScript> owner,
                                                             engine::Ref<HeroScript> _target) {
    if (!_target) {
        co_return;
    }
    // The hold keeps what it froze: this routine alone lets both go.
    HeroHold targetHold;
    HeroHold ownerHold;
    targetHold.Hold(_target.get());
    ownerHold.Hold(owner.get());
    co_await engine::WaitForSeconds(kHoldSeconds);
    targetHold.Release();
    ownerHold.Release();
}

// With a ratio of 0.75, an attack of 50 and a base of 20, 57.5 is floored to 57; a critical hit
// then doubles the floored value to 114. A missing owner counts as attack 0.
int32_t SpellLuckyDay::BaseDamage() const {
    const HeroScript* owner = heroOwner.get();
    const int32_t attack = owner != nullptr ? owner->get_heroAttack(false) : 0;
    return SpellMath::Floor(
        SpellMath::Scaled(GDDefines::GetFloat("SPELL_LUCKY_8_BALL_RATIO"), attack,
                          static_cast<float>(GDDefines::GetInt("SPELL_LUCKY_8_BALL_BASE_DAMAGE"))));
}

// Every client's zone may report a hero, but only the one deciding for the owner goes on to record
// and deal the hit. Without a two-face spell it stops before anything is recorded.
void SpellLuckyDay::OnAttackHeroTrigger(HeroScript* _heroHit, bool _isCritical) {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr || _heroHit == nullptr || !spellturn::DecidesFor(owner->owner)) {
        return;
    }
    HeroSpellsManager* spells = owner->GetSpellMgr();
    auto* twoFace =
        spells != nullptr
            ? dynamic_cast<SpellTwoFace*>(spells->GetSpellByID(HeroSpellsManager::SPELL_TWO_FACE))
            : nullptr;
    if (twoFace == nullptr) {
        return;
    }
    int32_t damage = BaseDamage();
    bool critical = false;
    // The face is read as the hero enters the zone, not at the tap, so a change in between counts.
    // On the unlucky face the side test is skipped, allies are hit too, and critical stays false
    // whatever the zone reported; the record and the hit below both use this local value.
    if (twoFace->get_isLuckyFace()) {
        if (_heroHit->GetOwner() == owner->owner) {
            return;
        }
        critical = _isCritical;
        if (critical) {
            damage *= 2;
        }
    }
    spellturn::StartSampler("Spell Lucky 8 Ball Damage");
    // The hit's record before the hit, whose death record follows it (see LoseHPRecorded).
    spellturn::RecordHit(owner, _heroHit, damage, critical);
    _heroHit->ReceiveHeroDmg(owner, damage, critical ? 2 : 1,
                             strikestick::AngleDegrees(*_heroHit, *owner),
                             core::Vector2(spellturn::Position(*_heroHit)), false);
    // The ball lands as its throw's animation plays, often after the move that cast it was
    // closed: the hit opened a recording of its own, which the end-of-motion check closes.
    if (PlayerControl* control = PlayerControl::Instance()) {
        control->CheckAllHeroesInactive("Lucky 8 ball", false);
    }
}
