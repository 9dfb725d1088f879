/*
 * Raises a shield on the owner when it touches an ally, and stocks the damage and number of hits
 * taken while it holds. StartShield adds two timed effects: one ends the shield through
 * ReleaseConcentration, the other ends the stock through OnEndSpellEffect_ConcentrationStock. In
 * between, OnHeroReceiveDamage either stocks a hit or breaks the shield. Starts and breaks are
 * dispatched as records marked start_con or break_con, which OnExecutionReplay applies on the
 * receiving side. Three pooled visuals follow these states, and their references must be released
 * before ForgetShield drops them.
 */
#include "match/spells/support/SpellConcentration.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/Time.h"
#include "engine/physics/Collision2D.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/support/SpellTurn.h"

namespace {
using Effects = HeroSpellsEffectManager;
using ALT = GameConstants::ALTERATION_TYPES;

// Upper bound for readers of the stock; the raw counter isn't capped.
constexpr int32_t kMaxHitStocked = 4;

// Clamped, so an overshooting t gives b and not a point past it.
core::Vector3 Lerp(const core::Vector3& a, const core::Vector3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Puts a pooled visual under the hero's effect container and resets its scale and rotation, which
// may be left from an earlier use. The name matters: ReleaseConcentrationFeedback looks for the
// stock visual by its path. A null object passes through as null, so callers can store the result
// directly.
engine::GameObject* UnderSpellEffect(HeroScript& owner, engine::GameObject* go, const char* name) {
    if (go == nullptr) {
        return nullptr;
    }
    if (engine::GameObject* container = owner.GetSpellEffectContainer()) {
        go->transform()->SetParent(container->transform(), false);
    }
    go->SetName(name);
    go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    go->transform()->SetLocalRotation(core::Quaternion::identity());
    return go;
}
}  // namespace

SpellConcentration::SpellConcentration(int32_t _id, HeroScript* _heroOwner)
    : SpellBase(_id, _heroOwner) {}

int32_t SpellConcentration::get_hitStocked() const {
    return std::clamp(hitStocked, 0, kMaxHitStocked);
}

void SpellConcentration::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* owner = heroOwner.get();
    engine::GameObject* other = _col.gameObject();
    if (owner == nullptr || other == nullptr || !other->CompareTag("HERO")) {
        return;
    }
    HeroScript* ally = other->GetComponent<HeroScript>();
    // Both readings of the owner's player must agree, and the ally must belong to that player. An
    // active shield or an unspent stock also blocks a new start: either counter being non-zero is
    // enough, so a hit stocked with 0 damage still counts.
    if (ally == nullptr || owner->owner != owner->GetOwner() || ally->GetOwner() != owner->owner ||
        isConcentrationActivated ||
        owner->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS) ||
        ally->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_FLAG) || damageStocked != 0 ||
        hitStocked != 0) {
        return;
    }
    // A stock effect can outlast its stock, since RemoveStockedDamage zeroes the counters and
    // leaves the effect running. It goes before StartShield adds a new one, otherwise its late end
    // would wipe the new stock.
    owner->spellEffectMgr.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_CONCENTRATION_STOCK,
                                                        true);
    OnPassiveSpellActivation();
    StartShield();
    spellturn::Skill(owner->owner, "concentration_passive", 0);
    auto args = std::make_shared<RecordArgs>();
    // The replay tests whether the key is present and doesn't read its value.
    args->Set("start_con", "s");
    DispatchSpell(nullptr, args);
    FinishSpell();
}

// Shared by the collision and the replay, so it neither dispatches nor finishes the spell.
void SpellConcentration::StartShield() {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr) {
        return;
    }
    isConcentrationActivated = true;
    // From here IsAbsorbingDamage answers true, until the count is back to 0.
    shieldDurability = GDDefines::GetInt("SPELL_CONCENTRATION_SHIELD_BREAKPOINT");
    if (Prefabs_Container* pool = spellturn::Pool()) {
        engine::GameObject* shield =
            pool->GetGO(Prefabs_Container::PREFAB_SPELL_CONCENTRATION_SHIELD_IMAGE,
                        spellturn::Position(*owner), core::Quaternion::identity());
        goFeedbackShield = UnderSpellEffect(*owner, shield, "ShieldConcentration");
        if (shield != nullptr) {
            owner->StartCoroutine(ApplyShieldScaleVariation(goFeedbackShield));
        }
    }
    // The callbacks hold a reference instead of this, so an effect that ends after the spell is
    // gone does nothing.
    engine::Ref<SpellConcentration> self(this);
    owner->spellEffectMgr.AddSpellEffect(this, Effects::SPELL_EFFECT_CONCENTRATION,
                                         GDDefines::GetInt("SPELL_CONCENTRATION_DURATION"), -1,
                                         nullptr, [self](const Effects::SpellEffectPtr& effect) {
                                             if (SpellConcentration* spell = self.get()) {
                                                 spell->ReleaseConcentration(effect);
                                             }
                                         });
    // Both effects start together and the stock's duration is the longer one: with the default
    // defines the shield lasts 2 and the stock 4, which leaves 2 in which the stock exists without
    // the shield.
    owner->spellEffectMgr.AddSpellEffect(this, Effects::SPELL_EFFECT_CONCENTRATION_STOCK,
                                         GDDefines::GetInt("SPELL_CONCENTRATION_STOCK_DURATION"),
                                         -1, nullptr,
                                         [self](const Effects::SpellEffectPtr& effect) {
                                             if (SpellConcentration* spell = self.get()) {
                                                 spell->OnEndSpellEffect_ConcentrationStock(effect);
                                             }
                                         });
}

// Shrinks the shield image from 2.5 to 1 over one second; at 0.5 s its scale is 1.75. The
// reference is tested on each pass because the shield can be released while this sleeps.
engine::Routine SpellConcentration::ApplyShieldScaleVariation(
    engine::Ref<engine::GameObject> _goShield) {
    const core::Vector3 from{2.5f, 2.5f, 1.0f};
    const core::Vector3 to{1.0f, 1.0f, 1.0f};
    float elapsed = 0.0f;
    if (_goShield) {
        _goShield->transform()->SetLocalScale(from);
    }
    while (elapsed < 1.0f && _goShield) {
        _goShield->transform()->SetLocalScale(Lerp(from, to, elapsed));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (engine::GameObject* shield = _goShield.get()) {
        shield->transform()->SetLocalScale(to);
        shield->transform()->SetLocalPosition(core::Vector3::zero());
        shield->transform()->SetLocalRotation(core::Quaternion::identity());
    }
}

// With the default defines the size goes 20, 30, 40 over three hits. The first hit spawns the
// visual and sets the minimum, later ones add the step. If nothing could be spawned, each hit
// starts again at the minimum.
void SpellConcentration::GrowAbsorption() {
    HeroScript* owner = heroOwner.get();
    Particles_Manager* particles = spellturn::Particles();
    if (owner == nullptr) {
        return;
    }
    if (goFeedbackAbsorption) {
        particleAbsorptionCount += GDDefines::GetInt("SPELL_CONCENTRATION_FEEDBACK_STEP");
        return;
    }
    particleAbsorptionCount = GDDefines::GetInt("SPELL_CONCENTRATION_FEEDBACK_MIN");
    if (particles != nullptr) {
        engine::GameObject* absorption =
            particles->SpawnParticle(Particles_Manager::PARTICLE_SPELL_CONCENTRATION_ABSORPTION,
                                     spellturn::Position(*owner));
        goFeedbackAbsorption = UnderSpellEffect(*owner, absorption, "ConcentrationAbsorption");
    }
}

void SpellConcentration::OnHeroReceiveDamage(HeroScript* _srcHero, int32_t _damageReceived) {
    SpellBase::OnHeroReceiveDamage(_srcHero, _damageReceived);
    HeroScript* owner = heroOwner.get();
    if (!isConcentrationActivated || owner == nullptr) {
        return;
    }
    GrowAbsorption();
    spellturn::Skill(owner->owner, "concentration_damages", _damageReceived);
    // The value before this hit decides its fate. Starting at 4, hits of 10, 12 and 8 see 4, 3 and
    // 2 and are stocked, for 30 damage and 3 hits. The fourth sees 1 and breaks the shield.
    const int32_t durability = shieldDurability;
    --shieldDurability;
    if (durability >= 2) {
        damageStocked += _damageReceived;
        ++hitStocked;
        return;
    }
    // The breaking hit goes through whole and the stock is lost.
    ReleaseAbsorption();
    // Comes before the effect's removal: ReleaseConcentration puts up the stock visual when it
    // finds an absorption visual and positive counters. With both gone, a broken shield can't
    // leave one behind.
    RemoveStockedDamage();
    owner->spellEffectMgr.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_CONCENTRATION, true);
    ReleaseConcentrationFeedback();
    ForgetShield();
    owner->spellEffectMgr.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_CONCENTRATION_STOCK,
                                                        true);
    // The break is recorded by the client whose turn it is, so the two clients don't both send it.
    if (spellturn::IsLocalTurn()) {
        auto args = std::make_shared<RecordArgs>();
        args->Set("break_con", "b");
        DispatchSpell(nullptr, args);
        FinishSpell();
    }
}

// End callback of the shield effect. It returns the shield image, then swaps the absorption visual
// for the stock visual if there is damage to show. The counters are left alone, since the stock
// has its own duration.
void SpellConcentration::ReleaseConcentration(const Effects::SpellEffectPtr& _spellEffect) {
    (void)_spellEffect;
    HeroScript* owner = heroOwner.get();
    isConcentrationActivated = false;
    if (engine::GameObject* shield = goFeedbackShield.get()) {
        if (Prefabs_Container* pool = spellturn::Pool()) {
            pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_CONCENTRATION_SHIELD_IMAGE, shield);
        }
    }
    goFeedbackShield.reset();
    // Without an absorption visual there is nothing to turn into a stock visual, and a dead owner
    // shows none. The size returns to its minimum here, while the path below keeps the size
    // reached.
    if (!goFeedbackAbsorption || owner == nullptr || owner->deadNbRound > 0) {
        particleAbsorptionCount = GDDefines::GetInt("SPELL_CONCENTRATION_FEEDBACK_MIN");
        return;
    }
    ReleaseAbsorption();
    if (hitStocked > 0 && damageStocked > 0) {
        if (Prefabs_Container* pool = spellturn::Pool()) {
            engine::GameObject* stock =
                pool->GetGO(Prefabs_Container::PREFAB_SPELL_CONCENTRATION_FEEDBACK,
                            spellturn::Position(*owner), core::Quaternion::identity());
            goFeedBackConcentration = UnderSpellEffect(*owner, stock, "ConcentrationFeedback");
        }
    }
}

// The stock's turns have run out: counters and both stock-related visuals go together, which lets
// OnCollide start a new shield.
void SpellConcentration::OnEndSpellEffect_ConcentrationStock(
    const Effects::SpellEffectPtr& _spellEffect) {
    (void)_spellEffect;
    damageStocked = 0;
    hitStocked = 0;
    ReleaseAbsorption();
    ReleaseConcentrationFeedback();
}

void SpellConcentration::ReleaseConcentrationFeedback() {
    Prefabs_Container* pool = spellturn::Pool();
    if (engine::GameObject* stock = goFeedBackConcentration.get()) {
        if (pool != nullptr) {
            pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_CONCENTRATION_FEEDBACK, stock);
        }
    }
    goFeedBackConcentration.reset();
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr || pool == nullptr) {
        return;
    }
    // Also returns a visual found by name under the hero that the field above no longer refers to.
    if (engine::Transform* left = owner->transform()->Find(
            "Animated_Graphics_Container/Animated_Graphics/SpellEffect/ConcentrationFeedback")) {
        pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_CONCENTRATION_FEEDBACK, left->gameObject());
    }
}

// Empties the stock without touching the stock effect or its visual; callers that want those gone
// remove them separately.
void SpellConcentration::RemoveStockedDamage() {
    damageStocked = 0;
    hitStocked = 0;
    ReleaseAbsorption();
}

// Harmless when nothing is held, so callers needn't check first. The reference is dropped even if
// there is no particle manager to take the object back.
void SpellConcentration::ReleaseAbsorption() {
    if (engine::GameObject* absorption = goFeedbackAbsorption.get()) {
        if (Particles_Manager* particles = spellturn::Particles()) {
            particles->ReleaseParticle(Particles_Manager::PARTICLE_SPELL_CONCENTRATION_ABSORPTION,
                                       absorption);
        }
    }
    goFeedbackAbsorption.reset();
}

// Drops references without giving anything back to a pool, so the release methods have to run
// first.
void SpellConcentration::ForgetShield() {
    shieldDurability = 0;
    goFeedbackShield.reset();
    goFeedbackAbsorption.reset();
    goFeedBackConcentration.reset();
}

void SpellConcentration::OnDead() {
    ReleaseAbsorption();
    ReleaseConcentrationFeedback();
    RemoveStockedDamage();
    ForgetShield();
    SpellBase::OnDead();
}

void SpellConcentration::OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) {
    SpellBase::OnExecutionReplay(target, spellArgs);
    HeroScript* owner = heroOwner.get();
    if (spellArgs == nullptr || owner == nullptr) {
        return;
    }
    // Presence of a key picks the case. A start clears the old stock effect before StartShield, in
    // the same order as OnCollide; a break empties visuals and stock before forgetting them.
    if (spellArgs->Find("start_con") != nullptr) {
        owner->spellEffectMgr.RemoveEffectWithSpellEffectID(
            Effects::SPELL_EFFECT_CONCENTRATION_STOCK, true);
        StartShield();
    } else if (spellArgs->Find("break_con") != nullptr) {
        ReleaseAbsorption();
        ReleaseConcentrationFeedback();
        RemoveStockedDamage();
        ForgetShield();
        owner->spellEffectMgr.RemoveEffectWithSpellEffectID(
            Effects::SPELL_EFFECT_CONCENTRATION_STOCK, true);
    }
}
