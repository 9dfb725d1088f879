/*
 * Marks each enemy the caster's hero bumps into with a timed suspension effect and hangs a pooled
 * visual on it. OnCollide filters the contact and runs OnExecution, while a recorded match enters
 * through OnExecutionReplay; both end in ApplyTimeInSuspension, so live and replayed marks follow
 * one path. The effect manager of the marked hero holds the mark and its count, and the spell
 * keeps no list of its own.
 */
#include "match/spells/marks/SpellTimeInSuspension.h"

#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "match/heroes/HeroScript.h"

namespace {
using ALT = GameConstants::ALTERATION_TYPES;
using Effects = HeroSpellsEffectManager;
}  // namespace

// A pooled visual can have served another hero before, so both links are set again on each use.
void SpellTimeInSuspensionTrigger::Init(SpellTimeInSuspension* _spellOwner,
                                        HeroScript* _heroHolder) {
    spellOwner = _spellOwner;
    heroHolder = _heroHolder;
}

void SpellTimeInSuspensionTrigger::Register() {
    engine::ComponentRegistry::Register<SpellTimeInSuspensionTrigger>(
        "SpellTimeInSuspensionTrigger")
        .Member("imgEffect", &SpellTimeInSuspensionTrigger::imgEffect);
}

void SpellTimeInSuspension::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* caster = heroOwner.get();
    engine::GameObject* other = _col.gameObject();
    // The base class has handled the contact by now; an octopus alteration on the caster stops
    // just this spell's mark.
    if (caster == nullptr || caster->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS) ||
        other == nullptr || !other->CompareTag("HERO")) {
        return;
    }
    HeroScript* hit = other->GetComponent<HeroScript>();
    if (hit == nullptr || hit->GetOwner() == caster->owner) {
        return;
    }
    OnPassiveSpellActivation();
    OnExecution(hit, nullptr);
    // The spell finishes in the same call: the mark lives on through its own round counter.
    FinishSpell();
}

void SpellTimeInSuspension::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    SpellBase::OnExecution(target, spellArgs);
    ApplyTimeInSuspension(dynamic_cast<HeroScript*>(target));
}

void SpellTimeInSuspension::OnExecutionReplay(GoColliderIndexed* goTarget,
                                              const RecordArgs* spellArgs) {
    SpellBase::OnExecutionReplay(goTarget, spellArgs);
    ApplyTimeInSuspension(dynamic_cast<HeroScript*>(goTarget));
}

void SpellTimeInSuspension::ApplyTimeInSuspension(HeroScript* hero) {
    if (hero == nullptr) {
        return;
    }
    const int32_t duration = GDDefines::GetInt("TIME_IN_SUSPENSION_DURATION");
    const auto marks =
        hero->spellEffectMgr.GetSpellEffects(Effects::SPELL_EFFECT_TIME_IN_SUSPENSION);
    // A hero carries one mark from here at most. A new contact sets the counter back instead of
    // adding to it: with a duration of 3 and 1 left, it becomes 3, not 4, and no second visual is
    // taken.
    if (!marks.empty()) {
        marks.front()->roundCounter = duration;
        return;
    }
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    engine::GameObject* visual =
        pool == nullptr ? nullptr
                        : pool->GetGO(Prefabs_Container::PREFAB_SPELL_TIME_IN_SUSPENSION,
                                      hero->transform()->position(), core::Quaternion());
    if (visual != nullptr) {
        if (engine::GameObject* container = hero->GetSpellEffectContainer()) {
            visual->transform()->SetParent(container->transform(), true);
        }
        if (auto* trigger = visual->GetComponent<SpellTimeInSuspensionTrigger>()) {
            trigger->Init(this, hero);
        }
    }
    // The mark is added even without a visual; the key is then -1, so that no pool entry is named
    // for an object that was never taken.
    hero->spellEffectMgr.AddSpellEffect(
        this, Effects::SPELL_EFFECT_TIME_IN_SUSPENSION, duration,
        visual == nullptr ? -1 : Prefabs_Container::PREFAB_SPELL_TIME_IN_SUSPENSION, visual);
}
