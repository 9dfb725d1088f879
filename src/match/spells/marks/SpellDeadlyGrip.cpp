/*
 * The first enemy touched is held in goTargetOpponent while a QTE is shown on the caster, and
 * execution then puts a timed grip effect on that enemy. Live play and replay meet in
 * ApplyDeadlyGripEffect, but only live play dispatches the spell. The held target must survive
 * from OnCollide to OnExecution, and moves, turn starts and death clear it so that an old contact
 * cannot be executed later.
 */
#include "match/spells/marks/SpellDeadlyGrip.h"

#include "app/pools/Prefabs_Container.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/heroes/HeroScript.h"

namespace {
using Effects = HeroSpellsEffectManager;
}  // namespace

void SpellDeadlyGripFeedback::InitFeedback() {
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
        animator->Play("deadly_grip");
    }
}

void SpellDeadlyGripFeedback::Register() {
    engine::ComponentRegistry::Register<SpellDeadlyGripFeedback>("SpellDeadlyGripFeedback");
}

SpellDeadlyGrip::SpellDeadlyGrip(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    prefImageName = Prefabs_Container::PREFAB_SPELL_TERRITORY;
    prefQteFeedbackKey = Prefabs_Container::PREFAB_SPELL_TERRITORY_QTE;
}

void SpellDeadlyGrip::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* caster = heroOwner.get();
    engine::GameObject* other = _col.gameObject();
    HeroScript* hit =
        other != nullptr && other->CompareTag("HERO") ? other->GetComponent<HeroScript>() : nullptr;
    // While one enemy is held, further contacts are ignored, so the first one touched stays the
    // target.
    if (caster == nullptr || hit == nullptr || hit->GetOwner() == caster->owner ||
        goTargetOpponent) {
        return;
    }
    // A broken QTE is shown on the enemy hit and leaves goTargetOpponent empty, so no grip can
    // follow from this contact.
    if (breakQTE) {
        ShowBrokenQTE(hit);
        return;
    }
    goTargetOpponent = hit;
    ShowQTE(caster->gameObject());
}

void SpellDeadlyGrip::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)target;
    (void)spellArgs;
    SpellBase::OnExecution(nullptr, nullptr);
    // The target parameter is ignored in favour of the enemy stored at contact. If none is held,
    // no effect is applied, yet the spell still finishes.
    if (HeroScript* gripped = goTargetOpponent.get()) {
        ApplyDeadlyGripEffect(gripped);
        DispatchSpell(gripped, nullptr);
    }
    goTargetOpponent = nullptr;
    FinishSpell();
}

void SpellDeadlyGrip::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    (void)spellArgs;
    if (auto* hero = dynamic_cast<HeroScript*>(goTarget)) {
        ApplyDeadlyGripEffect(hero);
    }
    goTargetOpponent = nullptr;
}

void SpellDeadlyGrip::OnMove() {
    // The target is dropped only when the caster itself is the activated hero; a move of another
    // hero leaves it held.
    if (heroOwner && heroOwner->isActivated) {
        goTargetOpponent = nullptr;
    }
}

void SpellDeadlyGrip::OnEndMove() {
    SpellBase::OnEndMove();
    // Only the QTE display goes here; the held enemy stays until one of the other steps clears it.
    HideQTE(false);
}

void SpellDeadlyGrip::OnBeginTurn() {
    SpellBase::OnBeginTurn();
    goTargetOpponent = nullptr;
}

void SpellDeadlyGrip::OnDead() {
    SpellBase::OnDead();
    HideQTE(false);
    goTargetOpponent = nullptr;
}

void SpellDeadlyGrip::ApplyDeadlyGripEffect(HeroScript* hero) {
    // The grip does not stack or renew: a hero already gripped keeps its current effect and
    // remaining rounds, and a dead hero gets none.
    if (hero->spellEffectMgr.HasSpellEffect(Effects::SPELL_EFFECT_DEADLY_GRIP) ||
        hero->deadNbRound > 0) {
        return;
    }
    Prefabs_Container* pool = Prefabs_Container::Instance().get();
    engine::GameObject* visual =
        pool == nullptr ? nullptr
                        : pool->GetGO(Prefabs_Container::PREFAB_SPELL_DEADLY_GRIP_FEEDBACK,
                                      hero->transform()->position(), core::Quaternion());
    if (visual != nullptr) {
        if (engine::GameObject* container = hero->GetSpellEffectContainer()) {
            visual->transform()->SetParent(container->transform(), true);
        }
        // Joining the container keeps the world pose, so scale and position are then set locally
        // to sit exactly on it.
        visual->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        visual->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (auto* feedback = visual->GetComponent<SpellDeadlyGripFeedback>()) {
            feedback->InitFeedback();
        }
    }
    // The effect is added even when the pool gave no visual; -1 then says there is no prefab to
    // hand back.
    hero->spellEffectMgr.AddSpellEffect(
        this, Effects::SPELL_EFFECT_DEADLY_GRIP, kGripRounds,
        visual == nullptr ? -1 : Prefabs_Container::PREFAB_SPELL_DEADLY_GRIP_FEEDBACK, visual);
}
