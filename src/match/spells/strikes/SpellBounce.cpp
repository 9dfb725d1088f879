/*
 * Runs a timed dash-and-strike loop against the opponent held in goTargetOpponent. OnCollide keeps
 * that opponent and raises the event, OnExecution takes the owner out of the physics and starts
 * the timer, and OnUpdate then moves the owner through UpdateBounceEffect until StopBounceEffects
 * gives the physics back. isBouncing, timerBounce and nbHit carry the loop from frame to frame,
 * while damage and hit count are read from the concentration spell when needed, so the stock must
 * stay until the last strike. The end is dispatched with an "end_bounce" entry, which
 * OnExecutionReplay looks for to clear the same state.
 */
#include "match/spells/strikes/SpellBounce.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/Time.h"
#include "engine/physics/Collision2D.h"
#include "match/heroes/HeroScript.h"
#include "match/items/GamePlayEntity_Manager.h"
#include "match/items/slots/Player_Items.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/support/SpellConcentration.h"
#include "match/spells/support/SpellTurn.h"

namespace {
// Seconds one flight takes, out or back; the factor 4 in UpdateBounceEffect is its inverse, so the
// two change together.
constexpr float kLeg = 0.25f;
constexpr float kShortOfTarget = 50.0f;

core::Vector3 Blend(const core::Vector3& from, const core::Vector3& to, float t) {
    t = std::min(t, 1.0f);
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
            from.z + (to.z - from.z) * t};
}
}  // namespace

SpellBounce::SpellBounce(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    prefImageName = Prefabs_Container::PREFAB_SPELL_BOUNCE;
    prefQteFeedbackKey = Prefabs_Container::PREFAB_SPELL_BOUNCE_QTE;
}

SpellConcentration* SpellBounce::Concentration() const {
    HeroScript* owner = heroOwner.get();
    HeroSpellsManager* spells = owner != nullptr ? owner->GetSpellMgr() : nullptr;
    if (spells == nullptr) {
        return nullptr;
    }
    return dynamic_cast<SpellConcentration*>(
        spells->GetSpellByID(HeroSpellsManager::SPELL_CONCENTRATION));
}

bool SpellBounce::HasStock() const {
    const SpellConcentration* concentration = Concentration();
    return concentration != nullptr && concentration->get_damageStocked() > 0 &&
           concentration->get_hitStocked() > 0;
}

HeroScript* SpellBounce::Target() const {
    engine::GameObject* go = goTargetOpponent.get();
    return go != nullptr ? go->GetComponent<HeroScript>() : nullptr;
}

// The zero-based nbHit picks the ratio key: strike 0 reads SPELL_BOUNCE_HIT1_RATIO, strike 3 reads
// SPELL_BOUNCE_HIT4_RATIO. With a ratio of 0.25, a stock of 10 gives 2.5 and so 2, and a stock of
// 14 gives 3.5 and so 4.
int32_t SpellBounce::StrikeDamage(int32_t nbHit, int32_t damageStocked) {
    float share = 0.0f;
    if (nbHit >= 0 && nbHit <= 3) {
        share = GDDefines::GetFloat("SPELL_BOUNCE_HIT" + std::to_string(nbHit + 1) + "_RATIO");
    }
    return std::max(SpellMath::RoundHalfEven(share * static_cast<float>(damageStocked)), 0);
}

bool SpellBounce::CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                      GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) {
    return SpellBase::CanSpellBeTriggered(heroHit, obstacleHit, jungleHit, bushHit) &&
           !isBouncing && HasStock();
}

void SpellBounce::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* owner = heroOwner.get();
    engine::GameObject* other = _col.gameObject();
    if (owner == nullptr || other == nullptr || !other->CompareTag("HERO")) {
        return;
    }
    HeroScript* hit = other->GetComponent<HeroScript>();
    // The first opponent struck stays the target until goTargetOpponent is cleared, so later
    // contacts raise no second event.
    if (hit == nullptr || hit->owner == owner->GetOwner() || goTargetOpponent || isBouncing ||
        !HasStock()) {
        return;
    }
    // A broken event leaves goTargetOpponent empty, so a later collision may still raise a working
    // one.
    if (breakQTE) {
        ShowBrokenQTE(hit);
        return;
    }
    goTargetOpponent = engine::Ref<engine::GameObject>(other);
    spellturn::Skill(owner->owner, "bounce_qte_attempt", 0);
    ShowQTE(owner->gameObject());
}

// Ignores its target argument: the strikes go to the opponent OnCollide stored. The flags are set
// before the owner test, so if the owner is gone the next OnUpdate takes its stop branch and
// clears isBouncing.
void SpellBounce::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)target;
    (void)spellArgs;
    HeroScript* owner = heroOwner.get();
    HideQTE(true);
    isActivated = true;
    DispatchSpell(nullptr, nullptr);
    isBouncing = true;
    timerBounce = 0.0f;
    nbHit = 0;
    if (owner == nullptr) {
        return;
    }
    owner->SetPhysics(false, "SpellBounce");
    if (Player_Items* items = Player_Items::get_Instance()) {
        items->OnHeroColliderDisabled(owner);
    }
    if (GamePlayEntity_Manager* powers = GamePlayEntity_Manager::instance.get()) {
        powers->OnHeroColliderDisabled(owner);
    }
    spellturn::Skill(owner->owner, "bounce_qte_success", 0);
    positionAtBounceStart = spellturn::Position(*owner);
}

void SpellBounce::OnUpdate() {
    SpellBase::OnUpdate();
    if (!isBouncing) {
        return;
    }
    timerBounce += engine::Time::deltaTime();
    HeroScript* owner = heroOwner.get();
    HeroScript* target = Target();
    if (owner != nullptr && owner->deadNbRound < 1 && target != nullptr &&
        target->deadNbRound < 1) {
        UpdateBounceEffect(timerBounce);
    } else {
        StopBounceEffects();
    }
}

// Works from timerBounce, not _timer. Positions are read afresh each frame, so the flight follows
// a moving target and each Blend covers a share of the distance still left: at 0.125 s that share
// is 4 x 0.125 = 0.5, half of what remains.
void SpellBounce::UpdateBounceEffect(float _timer) {
    (void)_timer;
    HeroScript* owner = heroOwner.get();
    HeroScript* target = Target();
    if (owner == nullptr || target == nullptr) {
        return;
    }
    const core::Vector3 targetAt = spellturn::Position(*target);
    const core::Vector3 ownerAt = spellturn::Position(*owner);
    const core::Vector3 d = targetAt - ownerAt;
    const core::Vector2 u = core::Vector2(d).normalized();
    // The goal lies 50 units before the target on the line from the owner: with the owner at x 0
    // and the target at x 300, it is x 250.
    const core::Vector3 strikeAt{targetAt.x - kShortOfTarget * u.x,
                                 targetAt.y - kShortOfTarget * u.y, targetAt.z};
    engine::Transform* t = owner->transform();
    if (nbHit == 0) {
        if (timerBounce < kLeg) {
            t->SetPosition(Blend(ownerAt, strikeAt, 4.0f * timerBounce));
            return;
        }
        t->SetPosition(strikeAt);
        BounceAttack(target, false);
        timerBounce = 0.0f;
        nbHit = 1;
        return;
    }
    const SpellConcentration* concentration = Concentration();
    // nbHit now counts the strikes made: with 3 hits stocked, strikes 0, 1 and 2 are made and the
    // update that finds nbHit at 3 ends the bounce.
    if (concentration == nullptr || nbHit >= concentration->get_hitStocked()) {
        StopBounceEffects();
        return;
    }
    // Later strikes take two legs: back towards the start up to 0.25 s, out again until 0.5 s,
    // then the strike. At 0.375 s the second leg's share is 4 x (0.375 - 0.25) = 0.5.
    if (timerBounce <= kLeg) {
        t->SetPosition(Blend(ownerAt, positionAtBounceStart, 4.0f * timerBounce));
    } else if (timerBounce < 2.0f * kLeg) {
        t->SetPosition(Blend(ownerAt, strikeAt, 4.0f * (timerBounce - kLeg)));
    } else {
        t->SetPosition(strikeAt);
        // Strikes before nbHit goes up, since BounceAttack uses it as the index of the strike
        // being made.
        BounceAttack(target, false);
        timerBounce = 0.0f;
        ++nbHit;
    }
}

// The concentration feedback is released even when a dead or lost hero stops the strike. Without a
// concentration spell the stock counts as 0, and so does the damage.
void SpellBounce::BounceAttack(HeroScript* _targetHero, bool _isReplay) {
    SpellConcentration* concentration = Concentration();
    HeroScript* owner = heroOwner.get();
    if (concentration != nullptr) {
        concentration->ReleaseConcentrationFeedback();
    }
    if (owner == nullptr || _targetHero == nullptr || owner->deadNbRound > 0 ||
        _targetHero->deadNbRound > 0) {
        return;
    }
    const int32_t damage =
        StrikeDamage(nbHit, concentration != nullptr ? concentration->get_damageStocked() : 0);
    if (Particles_Manager* particles = spellturn::Particles()) {
        if (engine::GameObject* slash = particles->SpawnParticle(
                Particles_Manager::PARTICLE_BOUNCE_ATTACK, spellturn::Position(*_targetHero))) {
            if (engine::GameObject* container = _targetHero->GetSpellEffectContainer()) {
                slash->transform()->SetParent(container->transform(), true);
            }
            slash->SetName("BounceAttack");
        }
    }
    spellturn::PlaySound("AudioS Slash");
    spellturn::Skill(owner->owner, "bounce_damages", damage);
    if (_isReplay) {
        _targetHero->LoseHP(damage, owner, "SpellBounce", 1);
        return;
    }
    isInProgress = true;
    spellturn::StartSampler(SamplerLabel(id));
    _targetHero->LoseHPRecorded(damage, owner, "SpellBounce",
                                core::Vector2(spellturn::Position(*_targetHero)));
}

void SpellBounce::StopBounceEffects() {
    SpellConcentration* concentration = Concentration();
    HeroScript* owner = heroOwner.get();
    if (concentration != nullptr) {
        concentration->ReleaseConcentrationFeedback();
    }
    timerBounce = 0.0f;
    isBouncing = false;
    if (owner != nullptr) {
        // Set before the physics return, so the flag already stands when the owner is back in
        // them.
        owner->set_isRespawningWithoutCollision(true);
        owner->SetPhysics(true, "SpellBounce");
    }
    auto args = std::make_shared<RecordArgs>();
    args->Set("end_bounce", "e");
    DispatchSpell(nullptr, args);
    if (owner != nullptr) {
        owner->StartCoroutine(FinishSpellAfterDelay(0.5f));
    }
    if (concentration != nullptr) {
        concentration->RemoveStockedDamage();
    }
    goTargetOpponent.reset();
}

// Clears the bounce state and the stock as the live end does, but leaves out the physics, the
// dispatch and the delayed finish, so replaying an end dispatches no new one.
void SpellBounce::StopBounceEffects_Replay() {
    SpellConcentration* concentration = Concentration();
    if (concentration != nullptr) {
        concentration->ReleaseConcentrationFeedback();
    }
    timerBounce = 0.0f;
    isBouncing = false;
    if (concentration != nullptr) {
        concentration->RemoveStockedDamage();
    }
    goTargetOpponent.reset();
}

void SpellBounce::OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) {
    (void)target;
    if (spellArgs != nullptr && spellArgs->Find("end_bounce") != nullptr) {
        StopBounceEffects_Replay();
    }
}

// Hides both kinds of event. A bounce in flight is not stopped here: with the target cleared,
// Target() gives null and the next OnUpdate ends it.
void SpellBounce::OnDead() {
    HideQTE(true);
    HideQTE(false);
    goTargetOpponent.reset();
}

void SpellBounce::OnMove() {
    SpellBase::OnMove();
    HeroScript* owner = heroOwner.get();
    if (owner != nullptr && owner->isActivated) {
        goTargetOpponent.reset();
    }
}

void SpellBounce::OnEndMove() {
    SpellBase::OnEndMove();
    HideQTE(false);
}

// A target left over from an unanswered event would make OnCollide turn away each opponent in the
// new turn.
void SpellBounce::OnBeginTurn() {
    isActivated = false;
    ReleaseQTEFeeback();
    goTargetOpponent.reset();
}
