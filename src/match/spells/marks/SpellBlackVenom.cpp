/*
 * Venoms enemy heroes the caster collides with and takes the venom back when the caster dies or
 * the octopus effect is removed. OnCollide picks out enemies and calls OnExecution, which sends
 * the record, applies the effect and finishes the spell; playback applies it under the same
 * CanBeVenomed test. Heroes venomed by this spell are kept in listHeroesWhoAreVenomed, which
 * RemoveAllVenomEffects empties.
 */
#include "match/spells/marks/SpellBlackVenom.h"

#include "app/pools/Prefabs_Container.h"
#include "engine/Transform.h"
#include "match/heroes/HeroScript.h"

namespace {
using Effects = HeroSpellsEffectManager;

// Refusing a hero already venomed keeps the effect from stacking and makes a repeated record
// harmless. Null is refused too, so callers can pass a failed cast.
bool CanBeVenomed(const HeroScript* hero) {
    return hero != nullptr &&
           !hero->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_BLACK_VENOM) &&
           hero->deadNbRound <= 0;
}
}  // namespace

void SpellBlackVenom::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    (void)breakQTE;
    HeroScript* caster = heroOwner.get();
    engine::GameObject* other = _col.gameObject();
    HeroScript* hit =
        other != nullptr && other->CompareTag("HERO") ? other->GetComponent<HeroScript>() : nullptr;
    if (caster != nullptr && hit != nullptr && hit->GetOwner() != caster->GetOwner()) {
        OnExecution(hit, nullptr);
    }
}

void SpellBlackVenom::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    HideQTE(true);
    isActivated = true;
    // Sent before the test, so a hit on a venomed hero gives one record and a hit on a fresh hero
    // two. The arguments are not moved, as the second call needs them.
    DispatchSpell(target, spellArgs);
    auto* hero = dynamic_cast<HeroScript*>(target);
    if (CanBeVenomed(hero)) {
        ApplyBlackVenom(hero);
        // A second, identical record: its playback finds the hero venomed and does nothing.
        DispatchSpell(target, spellArgs);
    }
    FinishSpell();
}

void SpellBlackVenom::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    (void)spellArgs;
    auto* hero = dynamic_cast<HeroScript*>(goTarget);
    if (CanBeVenomed(hero)) {
        ApplyBlackVenom(hero);
    }
}

void SpellBlackVenom::OnDead() {
    HideQTE(true);
    RemoveAllVenomEffects();
}

void SpellBlackVenom::OnOctopusRemove(HeroScript* _heroWhoWasAffectedByOctopus) {
    (void)_heroWhoWasAffectedByOctopus;
    RemoveAllVenomEffects();
}

void SpellBlackVenom::ApplyBlackVenom(HeroScript* hero) {
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    engine::GameObject* visual =
        pool == nullptr ? nullptr
                        : pool->GetGO(Prefabs_Container::PREFAB_SPELL_BLACK_VENOM_FEEDBACK,
                                      hero->transform()->position(), core::Quaternion());
    if (visual != nullptr) {
        visual->SetName("BlackVenom");
        if (engine::GameObject* container = hero->GetSpellEffectContainer()) {
            visual->transform()->SetParent(container->transform(), true);
        }
        // Set after parenting so that the values count in the container's space and centre the
        // visual on it.
        visual->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        visual->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    // The effect is added even when no visual could be made, with -1 in place of the prefab id.
    hero->spellEffectMgr.AddSpellEffect(
        this, Effects::SPELL_EFFECT_BLACK_VENOM, -1,
        visual == nullptr ? -1 : Prefabs_Container::PREFAB_SPELL_BLACK_VENOM_FEEDBACK, visual);
    listHeroesWhoAreVenomed.emplace_back(hero);
}

void SpellBlackVenom::RemoveAllVenomEffects() {
    // The list is emptied before the effects are removed, so a removal that led back here would
    // find nothing left to do and the loop would keep its own copy.
    const auto venomed = std::move(listHeroesWhoAreVenomed);
    listHeroesWhoAreVenomed.clear();
    for (const auto& hero : venomed) {
        // Skips heroes whose venom has already ended by other means.
        if (hero && hero->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_BLACK_VENOM)) {
            hero->spellEffectMgr.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_BLACK_VENOM,
                                                               true);
        }
    }
}
