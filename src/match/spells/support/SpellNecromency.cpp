/*
 * Lets the owner absorb the soul of a dead team mate for attack and life bonuses, then spends them
 * on the first contact with an enemy hero. OnMove opens a move with an empty list,
 * onCollideWithSoul accepts one soul and shows the event, and OnExecution turns the tap into
 * bonuses through AbsorbHeroSoul. The steps are recorded with DispatchSpell, and OnExecutionReplay
 * tells them apart by their target and argument keys. heroTarget and goSoulEffect tie the phases
 * together, while currentHeroAlteration holds what RemoveBonus must take back.
 */
#include "match/spells/support/SpellNecromency.h"

#include <memory>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/Routine.h"
#include "engine/physics/Collision2D.h"
#include "match/heroes/HeroScript.h"
#include "match/heroes/HeroSoulScript.h"
#include "match/spells/framework/SpellArgsReader.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/support/SpellTurn.h"
#include "ui/widgets/WidgetSteps.h"

namespace {
using ALT = GameConstants::ALTERATION_TYPES;
using Effects = HeroSpellsEffectManager;
using PLAYER_ID = GameConstants::PLAYER_ID;
constexpr const char* kElementsTop = "GameCanvas/GameCanvasContent/Elements/Elements_Top";

// Spawning and releasing both take their key from here, so a stream goes back under the key it was
// spawned with.
int32_t StreamKey(const HeroScript& owner) {
    return owner.owner == PLAYER_ID::PLAYER_1
               ? Particles_Manager::PARTICLE_SPELL_NECROMENCY_SOUL_EFFECT_RED
               : Particles_Manager::PARTICLE_SPELL_NECROMENCY_SOUL_EFFECT_BLUE;
}
}  // namespace

SpellNecromency::SpellNecromency(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    prefImageName = Prefabs_Container::PREFAB_SPELL_NECROMENCY;
    prefQteFeedbackKey = Prefabs_Container::PREFAB_SPELL_NECROMENCY_QTE;
}

void SpellNecromency::SpawnSoulEffect(const HeroSoulScript& soul) {
    HeroScript* owner = heroOwner.get();
    Particles_Manager* particles = spellturn::Particles();
    // A stream that is still held blocks a second one; RemoveSoulEffectParticle has to clear
    // goSoulEffect first.
    if (owner == nullptr || particles == nullptr || goSoulEffect) {
        return;
    }
    engine::GameObject* stream =
        particles->SpawnParticle(StreamKey(*owner), soul.transform()->position());
    if (stream == nullptr) {
        return;
    }
    stream->SetName("SoulEffectParticle");
    if (engine::GameObject* container = spellturn::SceneObject(kElementsTop)) {
        stream->transform()->SetParent(container->transform(), true);
    }
    goSoulEffect = engine::Ref<engine::GameObject>(stream);
}

void SpellNecromency::onCollideWithSoul(HeroSoulScript* heroSoul) {
    HeroScript* owner = heroOwner.get();
    HeroScript* dead = heroSoul != nullptr ? heroSoul->heroSoulOwner.get() : nullptr;
    // A soul counts only during a move, for a dead hero of the owner's side, and when heroTarget
    // is still empty. Rolling over two souls in one move therefore takes the first and ignores the
    // second until OnMove clears heroTarget.
    if (owner == nullptr || dead == nullptr || spellturn::IsBeginningTurn() ||
        owner->owner != owner->GetOwner() ||
        owner->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS) || !isOnMove ||
        dead->owner != owner->owner || heroTarget) {
        return;
    }
    // The dead hero is noted before the turn check below, so a client that shows no event still
    // knows which soul was touched.
    heroTarget = engine::Ref<HeroScript>(dead);
    if (!heroBuffSrcList) {
        heroBuffSrcList = std::make_shared<HeroList>();
    }
    heroBuffSrcList->emplace_back(dead);
    if (!spellturn::IsPlayerTurn() || !owner->isActivated ||
        GameConstants::GAME_MODE_CURRENT == GameConstants::GAME_MODE::REPLAY) {
        return;
    }
    // False means the event is up but not yet tapped. HideQTE relies on this to tell a missed
    // event from an absorbed one.
    isQTE = false;
    ShowQTE(heroSoul->gameObject());
    spellturn::Skill(owner->owner, "necromency_qte_attempt", 0);
    SpawnSoulEffect(*heroSoul);
    spellturn::PlaySound("AudioS Skull");
    // The index is what playback resolves back to the dead hero, in order to find its soul and
    // draw the stream there.
    auto args = std::make_shared<RecordArgs>();
    args->SetInt("pop_soul", dead->index);
    DispatchSpell(dead, args);
}

void SpellNecromency::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)target;
    (void)spellArgs;
    // Set before absorbing, so that a forced HideQTE from here on leaves the stream to its delayed
    // removal and records no miss.
    isQTE = true;
    AbsorbHeroSoul(false);
    SpellBase::OnExecution(heroTarget.get(), nullptr);
    // With a filled list ApplyAllBonus has already started the same wait, so two can be pending;
    // FinishFinal checks isInProgress before it finishes anything. With an empty list this is the
    // only one.
    StartFinishFinal(0.5f);
}

// Points the stream at the owner by moving its attractor there, then grants the bonuses. A missing
// stream skips the visual part only.
void SpellNecromency::AbsorbHeroSoul(bool replay) {
    HeroScript* owner = heroOwner.get();
    if (engine::GameObject* stream = goSoulEffect.get(); stream != nullptr && owner != nullptr) {
        ui::SetChildShown(stream, "Fluid_fail_QTE", true);
        if (engine::Transform* attractor =
                stream->transform()->Find("Fluid_fail_QTE/Cooky_attractor")) {
            attractor->SetPosition(spellturn::Position(*owner));
        }
    }
    if (replay) {
        ApplyAllBonusReplay();
    } else {
        ApplyAllBonus();
    }
}

void SpellNecromency::ApplyAllBonus() {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr) {
        return;
    }
    spellturn::Skill(owner->owner, "necromency_passive", 0);
    // Started before the empty list check, so the stream is cleared even when there is no bonus to
    // give. The dead hero's soul goes at the same moment, through heroTarget as it stands 1.5 s
    // later.
    owner->StartCoroutine(
        RemoveSoulEffectParticleAfterDelay(engine::Ref<SpellNecromency>(this), 1.5f, true));
    if (!heroBuffSrcList || heroBuffSrcList->empty()) {
        return;
    }
    StartFinishFinal(0.5f);
    // The loop walks a copy, which stays valid even if a call inside it replaces or resets
    // heroBuffSrcList.
    const HeroList listed = *heroBuffSrcList;
    for (const engine::Ref<HeroScript>& hero : listed) {
        ApplyBonus(hero.get());
        auto args = std::make_shared<RecordArgs>();
        // Playback reaches AbsorbHeroSoul(true) with this record. It needs a hero as its target,
        // because a null target is read as the bonuses being spent.
        args->Set("qte_absorb", "qfb");
        DispatchSpell(hero.get(), args);
    }
    heroBuffSrcList.reset();
}

// Follows ApplyAllBonus but dispatches nothing, so playing a record back does not write another
// one from here.
void SpellNecromency::ApplyAllBonusReplay() {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr) {
        return;
    }
    owner->StartCoroutine(
        RemoveSoulEffectParticleAfterDelay(engine::Ref<SpellNecromency>(this), 1.5f, true));
    if (!heroBuffSrcList || heroBuffSrcList->empty()) {
        return;
    }
    StartFinishFinal(0.5f);
    const HeroList listed = *heroBuffSrcList;
    for (const engine::Ref<HeroScript>& hero : listed) {
        ApplyBonus(hero.get());
    }
    heroBuffSrcList.reset();
}

// Each absorbed hero adds exactly two entries to currentHeroAlteration, attack then life. Halves
// round to the even number: with a ratio of 0.5, an attack of 5 gives 2.5 and so 2, while 7 gives
// 3.5 and so 4.
void SpellNecromency::ApplyBonus(HeroScript* hero) {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr || hero == nullptr) {
        return;
    }
    const float ratio = GDDefines::GetFloat("SPELL_NECROMENCY_RATIO");
    const int32_t attack =
        SpellMath::RoundHalfEven(ratio * static_cast<float>(hero->get_heroAttack(false)));
    // The returned handle is kept because RemoveBonus removes alterations by handle, leaving those
    // from other sources alone.
    currentHeroAlteration.push_back(
        owner->heroAlterationMgr.AddAlterationCaract("heroAttack", static_cast<float>(attack), -1));
    const int32_t life = SpellMath::RoundHalfEven(ratio * static_cast<float>(hero->get_baseHP()));
    currentHeroAlteration.push_back(
        owner->heroAlterationMgr.AddAlterationCaract("life", static_cast<float>(life), -1));
    spellturn::Skill(owner->owner, "necromency_attack", attack);
    spellturn::Skill(owner->owner, "necromency_hp", life);
    owner->spellEffectMgr.AddSpellEffect(this, Effects::SPELL_EFFECT_NECROMENCY, -1);
    // Two entries per soul make half the size the number of souls held: after a second absorption
    // there are 4 entries and the scale step is 2.
    owner->RefreshLocalScale(static_cast<int32_t>(currentHeroAlteration.size() / 2));
    owner->RefreshDisplayInfos();
}

// Takes back all the souls' bonuses together, both for a live hit and for the playback of one. The
// handles are cleared after the loop, so a repeated call removes no alteration twice.
void SpellNecromency::RemoveBonus() {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr) {
        return;
    }
    for (const HeroAlterationMgr::CaractPtr& alteration : currentHeroAlteration) {
        owner->heroAlterationMgr.RemoveAlterationCaract(alteration);
    }
    currentHeroAlteration.clear();
    owner->spellEffectMgr.RemoveEffectWithSpellEffectID(Effects::SPELL_EFFECT_NECROMENCY, true);
    owner->RefreshLifeBar(false);
    owner->RefreshLocalScale(0);
}

void SpellNecromency::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* owner = heroOwner.get();
    engine::GameObject* other = _col.gameObject();
    // Without a held bonus the contact ends here, so an ordinary hit records nothing.
    if (owner == nullptr || other == nullptr || !other->CompareTag("HERO") ||
        currentHeroAlteration.empty()) {
        return;
    }
    HeroScript* enemy = other->GetComponent<HeroScript>();
    if (enemy == nullptr || enemy->owner == owner->owner) {
        return;
    }
    StartFinishFinal(0.5f);
    // The null target is the whole message: OnExecutionReplay answers it with RemoveBonus.
    DispatchSpell(nullptr, nullptr);
    RemoveBonus();
}

// An unforced hide goes straight to the base class. A forced one also closes the move to further
// souls and, if the event was never tapped, takes the stream away.
bool SpellNecromency::HideQTE(bool _forceHide) {
    if (_forceHide) {
        isOnMove = false;
        if (!isQTE) {
            // Only an event shown on a soul has a stream for the other client to remove: a
            // forced hide without one records nothing (it would open a move of its own).
            const bool shownOnSoul = goSoulEffect || prefQTE;
            // Must come after shownOnSoul is worked out, since this call resets goSoulEffect.
            RemoveSoulEffectParticle(false);
            HeroScript* owner = heroOwner.get();
            if (shownOnSoul && owner != nullptr && spellturn::DecidesFor(owner->GetOwner())) {
                auto args = std::make_shared<RecordArgs>();
                args->Set("remove_soul_effect", "rse");
                // The owner is passed as target because a null one would make playback drop the
                // bonuses instead of the stream.
                DispatchSpell(owner, args);
                FinishSpell();
            }
        }
    }
    return SpellBase::HideQTE(_forceHide);
}

// Undoes what AbsorbHeroSoul changed on the stream (child shown, attractor moved) before handing
// it back. The soul is removed only on request and only while a stream is held; a missed event
// passes false and leaves the soul in place.
void SpellNecromency::RemoveSoulEffectParticle(bool _removeSoul) {
    if (engine::GameObject* stream = goSoulEffect.get()) {
        ui::SetChildShown(stream, "Fluid_fail_QTE", false);
        if (engine::Transform* attractor =
                stream->transform()->Find("Fluid_fail_QTE/Cooky_attractor")) {
            attractor->SetLocalPosition(core::Vector3::zero());
        }
        if (_removeSoul) {
            if (HeroScript* dead = heroTarget.get()) {
                dead->removeSoul();
            }
        }
        if (HeroScript* owner = heroOwner.get()) {
            if (Particles_Manager* particles = spellturn::Particles()) {
                particles->ReleaseParticle(StreamKey(*owner), stream);
            }
        }
    }
    goSoulEffect.reset();
}

// Clearing heroTarget lets a new soul be accepted, and the fresh list keeps a soul from an earlier
// move out of this one's bonus. Bonuses already gained are not touched.
void SpellNecromency::OnMove() {
    SpellBase::OnMove();
    isOnMove = true;
    heroTarget.reset();
    heroBuffSrcList = std::make_shared<HeroList>();
}

// Only the client whose own side has the turn hides the event. The hide is unforced, so isOnMove
// and the stream stay as they are.
void SpellNecromency::OnEndMove() {
    SpellBase::OnEndMove();
    const HeroScript* owner = heroOwner.get();
    if (owner != nullptr && owner->owner == spellturn::LocalSide() &&
        owner->owner == spellturn::TurnSide()) {
        HideQTE(false);
    }
}

void SpellNecromency::OnUpdate() {
    SpellBase::OnUpdate();
    engine::GameObject* stream = goSoulEffect.get();
    HeroScript* owner = heroOwner.get();
    if (stream == nullptr || owner == nullptr || !heroTarget) {
        return;
    }
    // The owner may be moving, so this end of the stream is put back on it at each update.
    if (engine::Transform* dummy = stream->transform()->Find("Fluid_before_QTE/dummy")) {
        dummy->SetPosition(spellturn::Position(*owner));
    }
}

// Sorts a record into four cases: no target spends the bonuses, "pop_soul" shows a soul,
// "remove_soul_effect" drops the stream, and other arguments mean an absorption. A target without
// arguments does nothing beyond the base call.
void SpellNecromency::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    SpellBase::OnExecutionReplay(goTarget, spellArgs);
    if (goTarget == nullptr) {
        RemoveBonus();
        return;
    }
    if (spellArgs == nullptr) {
        return;
    }
    if (spellArgs->Find("pop_soul") != nullptr) {
        auto* dead = dynamic_cast<HeroScript*>(goTarget);
        if (dead == nullptr) {
            return;
        }
        // A soul pops in a move of the owner's, whose start (never played back here) emptied
        // the list: a soul let go in an earlier move must add nothing to this one's bonus.
        heroTarget = engine::Ref<HeroScript>(dead);
        heroBuffSrcList = std::make_shared<HeroList>();
        heroBuffSrcList->emplace_back(dead);
        // This lookup serves the stream alone. If it finds no soul, the list filled above still
        // gives its bonus on absorption.
        if (auto* soulOwner =
                dynamic_cast<HeroScript*>(SpellArgsReader::ReadCollider(spellArgs, "pop_soul"))) {
            if (const HeroSoulScript* soul = soulOwner->getHeroSoul()) {
                SpawnSoulEffect(*soul);
            }
        }
        spellturn::PlaySound("AudioS Skull");
        // One record may carry both the soul and its absorption, in which case both play here in
        // that order.
        if (spellArgs->Find("qte_absorb") != nullptr) {
            AbsorbHeroSoul(true);
        }
    } else if (spellArgs->Find("remove_soul_effect") != nullptr) {
        RemoveSoulEffectParticle(false);
    } else {
        AbsorbHeroSoul(true);
    }
}

void SpellNecromency::StartFinishFinal(float delay) {
    if (HeroScript* owner = heroOwner.get()) {
        owner->StartCoroutine(FinishFinal(engine::Ref<SpellNecromency>(this), delay));
    }
}

// Static, with the spell held by a Ref: the spell may be gone after the wait, so it is looked up
// again before use.
engine::Routine SpellNecromency::FinishFinal(engine::Ref<SpellNecromency> self, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (SpellNecromency* spell = self.get(); spell != nullptr && spell->isInProgress) {
        spell->FinishSpell();
    }
}

engine::Routine SpellNecromency::RemoveSoulEffectParticleAfterDelay(
    engine::Ref<SpellNecromency> self, float _delay, bool _removeSoul) {
    co_await engine::WaitForSeconds(_delay);
    if (SpellNecromency* spell = self.get()) {
        spell->RemoveSoulEffectParticle(_removeSoul);
    }
}
