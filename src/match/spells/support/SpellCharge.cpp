/*
 * Shields the first living ally that the owner touches during a move. OnMove puts the owner on a
 * layer that passes through allies and attaches a pooled trigger circle to it. A valid contact on
 * that circle runs setHeroToShield, OnExecution and OnChargeDetectionCollide in turn, ending in
 * GiveShield, a dispatch and FinishSpell. A replayed record enters through OnExecutionReplay and
 * reaches the same GiveShield without dispatching again. End of move, death and the start of a
 * turn all go through EndChargeEffects, which undoes what OnMove set up.
 */
#include "match/spells/support/SpellCharge.h"

#include <algorithm>

#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/strikes/StrikeStick.h"
#include "match/spells/support/SpellTurn.h"

namespace {
using ALT = GameConstants::ALTERATION_TYPES;
using Effects = HeroSpellsEffectManager;

// The detection reaches a little past the owner's own circle.
constexpr float kDetectionReach = 1.1f;

// The clamp lets a caller pass a t beyond 1 after a long frame and still land exactly on b.
core::Vector3 Lerp(const core::Vector3& a, const core::Vector3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Drops the shield image onto the hero over half a second, shrinking it to the scale of the hero's
// graphics. At 0.25 s, t is 0.5, so with a final scale of 1 the image stands at height 500 with a
// scale of 13. Without an image or a hero it ends at once.
engine::Routine ApplyShieldScaleVariation(engine::Ref<engine::GameObject> _goShield,
                                          engine::Ref<HeroScript> heroTarget) {
    engine::GameObject* shield = _goShield.get();
    engine::Transform* image =
        shield != nullptr ? shield->transform()->Find("ShieldImage") : nullptr;
    if (image == nullptr || !heroTarget) {
        co_return;
    }
    engine::Transform* graphics = heroTarget->transform()->Find("Animated_Graphics_Container");
    const core::Vector3 finalScale =
        graphics != nullptr ? graphics->localScale() : core::Vector3{1.0f, 1.0f, 1.0f};
    // The coroutine sleeps between frames and the image may be gone when it wakes, so a reference
    // is tested again on each pass instead of keeping the raw pointer.
    const engine::Ref<engine::Transform> imageRef(image);
    for (float elapsed = 0.0f; elapsed < 0.5f && imageRef; elapsed += engine::Time::deltaTime()) {
        const float t = 2.0f * elapsed;
        imageRef->SetLocalScale(Lerp({25.0f, 25.0f, 1.0f}, finalScale, t));
        imageRef->SetLocalPosition(Lerp({0.0f, 1000.0f, 1.0f}, core::Vector3::zero(), t));
        co_await engine::NextFrame{};
    }
    // The loop stops with t somewhere below 1, so the exact end pose has to be written here.
    if (engine::Transform* done = imageRef.get()) {
        done->SetLocalScale(finalScale);
        done->SetLocalPosition(core::Vector3::zero());
    }
}
}  // namespace

void SpellChargeDetection::InitChargeDetection(SpellCharge* _spellOwner) {
    spellOwner = engine::Ref<SpellCharge>(_spellOwner);
}

// Filters contacts down to a hero of the same player, other than the owner, that is alive and
// doesn't hold the flag effect. Contacts made while a turn is beginning are dropped too.
void SpellChargeDetection::OnTriggerEnter2D(engine::Collider2D* other) {
    SpellCharge* spell = spellOwner.get();
    HeroScript* owner = spell != nullptr ? spell->heroOwner.get() : nullptr;
    engine::GameObject* go = other != nullptr ? other->gameObject() : nullptr;
    if (owner == nullptr || go == nullptr || spellturn::IsBeginningTurn() ||
        !go->CompareTag("HERO")) {
        return;
    }
    HeroScript* ally = go->GetComponent<HeroScript>();
    if (ally == nullptr || ally == owner || ally->GetOwner() != owner->GetOwner() ||
        ally->deadNbRound > 0 || ally->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_FLAG)) {
        return;
    }
    spell->setHeroToShield(go);
}

SpellCharge::SpellCharge(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {}

void SpellCharge::OnMove() {
    // Re-arms the spell: setHeroToShield refuses a new ally while this reference is set. It comes
    // before the guards, so a move that doesn't arm the charge still forgets the previous ally.
    goHeroToShield.reset();
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr || !owner->isActivated ||
        owner->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS)) {
        return;
    }
    spellturn::SetHeroLayer(*owner, spellturn::NoAllyLayer(owner->owner));
    // Tells EndChargeEffects that the layer is this spell's to restore.
    passesAllies_ = true;
    Prefabs_Container* pool = spellturn::Pool();
    // A circle still attached from an earlier call is kept, so the owner doesn't carry two.
    if (pool == nullptr || goChargeDetection) {
        return;
    }
    engine::GameObject* detection =
        pool->GetGO(Prefabs_Container::PREFAB_SPELL_CHARGE_DETECTION, spellturn::Position(*owner),
                    core::Quaternion::identity());
    if (detection == nullptr) {
        return;
    }
    engine::Transform* regen = owner->transform()->Find("RegenCollider");
    // The circle follows the owner because it is its child. The hero's root serves when there is
    // no RegenCollider, and the zero local position centres it on whichever parent was used.
    detection->transform()->SetParent(regen != nullptr ? regen : owner->transform(), true);
    detection->transform()->SetLocalPosition(core::Vector3::zero());
    if (auto* circle = strikestick::Ensure<engine::CircleCollider2D>(detection)) {
        const engine::CircleCollider2D* own = owner->circleCollider();
        circle->SetIsTrigger(true);
        // An owner without a collider counts as radius 50, which gives a detection radius of 55.
        circle->SetRadius((own != nullptr ? own->radius() : 50.0f) * kDetectionReach);
    }
    if (auto* component = strikestick::Ensure<SpellChargeDetection>(detection)) {
        component->InitChargeDetection(this);
    }
    goChargeDetection = engine::Ref<engine::GameObject>(detection);
}

void SpellCharge::setHeroToShield(engine::GameObject* _goHeroToShield) {
    HeroScript* owner = heroOwner.get();
    // The first ally wins: later contacts in the same move stop here.
    if (goHeroToShield || _goHeroToShield == nullptr || owner == nullptr) {
        return;
    }
    // Must be stored before OnExecution, which takes its ally from this field and ignores its
    // target parameter.
    goHeroToShield = engine::Ref<engine::GameObject>(_goHeroToShield);
    spellturn::Skill(owner->owner, "charge_passive", 0);
    OnExecution(nullptr, nullptr);
}

void SpellCharge::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)target;
    (void)spellArgs;
    HideQTE(true);
    isActivated = true;
    // This first dispatch names no target, and OnExecutionReplay does nothing for a null one. The
    // shield travels with the second dispatch, made in OnChargeDetectionCollide.
    DispatchSpell(nullptr, nullptr);
    engine::GameObject* go = goHeroToShield.get();
    HeroScript* ally = go != nullptr ? go->GetComponent<HeroScript>() : nullptr;
    if (ally != nullptr && ally->deadNbRound <= 0) {
        OnChargeDetectionCollide(ally);
    }
}

int32_t SpellCharge::ShieldValue() const {
    const HeroScript* owner = heroOwner.get();
    const int32_t life = owner != nullptr ? owner->get_baseHP() : 0;
    // With a ratio of 0.25 and a base of 10, a base life of 100 gives 35, while 98 gives 34.5 and
    // rounds to 34. Without an owner the life counts as 0 and the base alone remains.
    return SpellMath::RoundHalfEven(
        SpellMath::Scaled(GDDefines::GetFloat("SPELL_CHARGE_RATIO_SHIELD"), life,
                          static_cast<float>(GDDefines::GetInt("SPELL_CHARGE_BASE_SHIELD"))));
}

// The amount is worked out locally and isn't read from the record, so both clients need the same
// base life and defines to agree on it.
void SpellCharge::GiveShield(HeroScript& ally) {
    const int32_t shield = ShieldValue();
    engine::GameObject* visual = nullptr;
    if (Prefabs_Container* pool = spellturn::Pool()) {
        visual = pool->GetGO(Prefabs_Container::PREFAB_SPELL_PROTECTION_SHIELD,
                             spellturn::Position(ally), core::Quaternion::identity());
    }
    // Created before the effect because the effect is handed this alteration. Both get the same
    // duration, so the visible shield and its value run for the same number of turns.
    auto alteration = ally.heroAlterationMgr.AddAlterationCaract(
        "shield", static_cast<float>(shield), CHARGE_SHIELD_DURATION);
    ally.spellEffectMgr.AddSpellEffect(this, Effects::SPELL_EFFECT_CHARGE, CHARGE_SHIELD_DURATION,
                                       Prefabs_Container::PREFAB_SPELL_PROTECTION_SHIELD, visual,
                                       nullptr, alteration);
    // The alteration and the effect are already in place, so a missing visual costs the display
    // and not the shield.
    if (visual == nullptr) {
        return;
    }
    if (engine::GameObject* container = ally.GetSpellEffectContainer()) {
        visual->transform()->SetParent(container->transform(), false);
    }
    visual->transform()->SetLocalPosition(core::Vector3::zero());
    visual->SetName("Shield");
    // The live path has already ruled out a dead ally, but a replay arrives here without that
    // check. The visual is then hidden and the drop animation skipped.
    if (ally.deadNbRound > 0) {
        visual->SetActive(false);
        return;
    }
    ally.StartCoroutine(ApplyShieldScaleVariation(engine::Ref<engine::GameObject>(visual),
                                                  engine::Ref<HeroScript>(&ally)));
}

void SpellCharge::OnChargeDetectionCollide(HeroScript* _targetHeroColliding) {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr || _targetHeroColliding == nullptr) {
        return;
    }
    // Logs, shields, dispatches with the ally as target, then finishes, so the record is sent
    // while the spell is still open.
    spellturn::Skill(owner->owner, "charge_shield", ShieldValue());
    GiveShield(*_targetHeroColliding);
    DispatchSpell(_targetHeroColliding, nullptr);
    FinishSpell();
}

void SpellCharge::OnChargeDetectionCollideReplay(HeroScript* _targetHeroColliding) {
    if (_targetHeroColliding != nullptr) {
        GiveShield(*_targetHeroColliding);
    }
}

void SpellCharge::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    (void)spellArgs;
    if (auto* ally = dynamic_cast<HeroScript*>(goTarget)) {
        OnChargeDetectionCollideReplay(ally);
    }
}

void SpellCharge::OnEndMove() {
    SpellBase::OnEndMove();
    EndChargeEffects();
}

void SpellCharge::OnDead() {
    HideQTE(true);
    EndChargeEffects();
}

void SpellCharge::OnBeginTurn() {
    isActivated = false;
    ReleaseQTEFeeback();
    EndChargeEffects();
}

// Can be called repeatedly: the layer flag and the circle reference are cleared as they are
// handled, so a death followed by an end of move doesn't release the circle twice.
void SpellCharge::EndChargeEffects() {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr) {
        return;
    }
    // Only a layer this spell changed goes back (a flying hero keeps its own).
    if (passesAllies_ && !owner->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_SPORE)) {
        // Cleared just when the layer really goes back. While the spore effect blocks that, the
        // flag stays set and a later call restores the layer.
        passesAllies_ = false;
        // The owner may have taken the octopus form since OnMove, and then needs the transformed
        // layer instead of the normal one.
        const bool octopus = owner->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS);
        spellturn::SetHeroLayer(*owner, octopus ? spellturn::TransformedLayer(owner->owner)
                                                : spellturn::HeroLayer(owner->owner));
    }
    if (engine::GameObject* detection = goChargeDetection.get()) {
        if (Prefabs_Container* pool = spellturn::Pool()) {
            pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_CHARGE_DETECTION, detection);
        }
    }
    goChargeDetection.reset();
    // Closes a charge still in progress, for example when no ally was touched, on the client whose
    // turn it is.
    if (isInProgress && spellturn::IsLocalTurn()) {
        FinishSpell();
    }
}
