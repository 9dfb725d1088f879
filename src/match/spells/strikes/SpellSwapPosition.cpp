/*
 * Slides the owner and an ally it runs into towards each other's place. OnMove arms canDoSwap,
 * OnCollide passes the ally to OnExecution, and SwapPosition stores both start points and takes
 * the heroes out of the physics. OnUpdate then moves them in two legs while onSwapPosition is set,
 * and EndSpell restores the physics and finishes the spell. A replay shows the visual without
 * moving anyone; its release is timed by a routine, since no EndSpell follows from it.
 */
#include "match/spells/strikes/SpellSwapPosition.h"

#include "app/pools/Prefabs_Container.h"
#include "engine/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/support/SpellTurn.h"

namespace {
using ALT = GameConstants::ALTERATION_TYPES;

// Does not clamp t; OnUpdate keeps it below 1 by testing each timer against its duration first.
core::Vector3 Lerp(const core::Vector3& a, const core::Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

HeroScript* HeroOf(engine::GameObject* go) {
    return go != nullptr ? go->GetComponent<HeroScript>() : nullptr;
}

void Stop(HeroScript& hero) {
    if (engine::Rigidbody2D* body = hero.RigidbodyHero()) {
        body->SetVelocity(core::Vector2::zero());
    }
}
}  // namespace

SpellSwapPosition::SpellSwapPosition(int32_t _id, HeroScript* _heroOwner)
    : SpellBase(_id, _heroOwner) {}

// Asked at the start of the move and again at the collision, because the turn or the alteration
// can change in between.
bool SpellSwapPosition::MayTrigger() const {
    const HeroScript* owner = heroOwner.get();
    return owner != nullptr && owner->playing && owner->owner == spellturn::TurnSide() &&
           !owner->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS);
}

void SpellSwapPosition::OnMove() {
    if (MayTrigger()) {
        SpellBase::OnMove();
        canDoSwap = true;
    }
}

void SpellSwapPosition::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    engine::GameObject* other = _col.gameObject();
    if (!canDoSwap || other == nullptr || !other->CompareTag("HERO")) {
        return;
    }
    HeroScript* ally = HeroOf(other);
    const HeroScript* owner = heroOwner.get();
    if (ally == nullptr || owner == nullptr || ally->GetOwner() != owner->owner || !MayTrigger()) {
        return;
    }
    SpellBase::OnCollide(_col, breakQTE);
    OnExecution(ally, nullptr);
    OnPassiveSpellActivation();
    spellturn::PlaySound("AudioS Boost");
}

void SpellSwapPosition::OnExecution(GoColliderIndexed* _target, SpellArgs spellArgs) {
    auto* ally = dynamic_cast<HeroScript*>(_target);
    if (ally == nullptr) {
        return;
    }
    // Stored before the calls below, as SwapPosition finds the ally through this field.
    target = engine::Ref<engine::GameObject>(ally->gameObject());
    SpellBase::OnExecution(_target, std::move(spellArgs));
    SwapPosition_Feedback();
    SwapPosition();
}

void SpellSwapPosition::SwapPosition_Feedback() {
    HeroScript* owner = heroOwner.get();
    Prefabs_Container* pool = spellturn::Pool();
    if (owner == nullptr || pool == nullptr) {
        return;
    }
    engine::GameObject* feedback =
        pool->GetGO(Prefabs_Container::PREFAB_SPELL_SWAP_POSITION_FEEDBACK,
                    spellturn::Position(*owner), core::Quaternion::identity());
    if (feedback == nullptr) {
        return;
    }
    feedback->transform()->SetParent(owner->transform(), true);
    feedback->transform()->SetAsLastSibling();
    feedback->SetName("SwapPositionFeedback");
    goSpellFeedback = engine::Ref<engine::GameObject>(feedback);
}

// The heroes are stopped before their positions are read and the physics go off. Each intermediate
// point lies one seventh of the way to the other hero: with the ally at x 700 and the owner at x
// 0, the ally's is (4200 + 0) / 7 = 600 and the owner's (0 + 700) / 7 = 100.
void SpellSwapPosition::SwapPosition() {
    HeroScript* owner = heroOwner.get();
    HeroScript* ally = HeroOf(target.get());
    if (owner == nullptr || ally == nullptr) {
        return;
    }
    Stop(*ally);
    Stop(*owner);
    targetPosition = spellturn::Position(*ally);
    ownerPosition = spellturn::Position(*owner);
    intermediateTargetPosition = (targetPosition * 6.0f + ownerPosition) / 7.0f;
    intermediateOwnerPosition = (ownerPosition * 6.0f + targetPosition) / 7.0f;
    ally->SetPhysics(false, "Start of SpellSwapPosition");
    owner->SetPhysics(false, "Start of SpellSwapPosition");
    // The ally counts as moving for the length of the swap; EndSpell must clear this again.
    ally->set_isMoving(true);
    firstMoveTimer = 0.0f;
    secondMoveTimer = 0.0f;
    onSwapPosition = true;
}

void SpellSwapPosition::OnUpdate() {
    if (!onSwapPosition) {
        return;
    }
    SpellBase::OnUpdate();
    HeroScript* owner = heroOwner.get();
    HeroScript* ally = HeroOf(target.get());
    // Losing either hero midway ends the swap through EndSpell, so the one that remains gets its
    // physics back.
    if (owner == nullptr || ally == nullptr) {
        EndSpell();
        return;
    }
    firstMoveTimer += engine::Time::deltaTime();
    // The first leg covers the short seventh. firstMoveTimer keeps growing afterwards, so later
    // frames fall through to the second leg.
    if (firstMoveTimer < firstMoveDuration) {
        const float t = firstMoveTimer / firstMoveDuration;
        ally->transform()->SetPosition(Lerp(targetPosition, intermediateTargetPosition, t));
        owner->transform()->SetPosition(Lerp(ownerPosition, intermediateOwnerPosition, t));
        return;
    }
    secondMoveTimer += engine::Time::deltaTime();
    if (secondMoveTimer >= secondMoveDuration) {
        EndSpell();
        return;
    }
    // The second leg covers the other six sevenths, the ally heading for the owner's start and the
    // owner for the ally's. From starts at x 700 and x 0, t = 0.5 puts the ally at 300 and the
    // owner at 400.
    const float t = secondMoveTimer / secondMoveDuration;
    ally->transform()->SetPosition(Lerp(intermediateTargetPosition, ownerPosition, t));
    owner->transform()->SetPosition(Lerp(intermediateOwnerPosition, targetPosition, t));
}

// Can be called again at no cost: once the reference is reset there is nothing to give back.
// Without a pool the visual is just switched off.
void SpellSwapPosition::ReleaseFeedback() {
    if (engine::GameObject* feedback = goSpellFeedback.get()) {
        feedback->SetActive(false);
        if (Prefabs_Container* pool = spellturn::Pool()) {
            pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_SWAP_POSITION_FEEDBACK, feedback);
        }
    }
    goSpellFeedback.reset();
}

// onSwapPosition is cleared first so OnUpdate moves nobody once the physics are back. Each hero is
// tested on its own, as this also runs when one is missing.
void SpellSwapPosition::EndSpell() {
    canDoSwap = false;
    onSwapPosition = false;
    ReleaseFeedback();
    HeroScript* owner = heroOwner.get();
    if (HeroScript* ally = HeroOf(target.get())) {
        ally->set_isMoving(false);
        ally->SetPhysics(true, "End of SpellSwapPosition");
    }
    if (owner != nullptr) {
        owner->SetPhysics(true, "End of SpellSwapPosition");
    }
    FinishSpell();
}

void SpellSwapPosition::OnExecutionReplay(GoColliderIndexed* _target, const RecordArgs* spellArgs) {
    auto* ally = dynamic_cast<HeroScript*>(_target);
    if (ally == nullptr) {
        return;
    }
    target = engine::Ref<engine::GameObject>(ally->gameObject());
    SpellBase::OnExecutionReplay(_target, spellArgs);
    // A visual still up from an earlier record goes back before the new one is taken.
    ReleaseFeedback();
    SwapPosition_Feedback();
    if (HeroScript* owner = heroOwner.get(); owner != nullptr && goSpellFeedback) {
        spellturn::RoutineHost(owner)->StartCoroutine(ReleaseReplayFeedbackAfter(
            engine::Ref<SpellSwapPosition>(this), kReplayFeedbackSeconds, goSpellFeedback));
    }
}

// Takes the visual by value to compare it after the wait. A pool can hand the same object out
// again, so a match alone does not prove it is still this record's; the onSwapPosition test keeps
// a running swap from losing its visual.
engine::Routine SpellSwapPosition::ReleaseReplayFeedbackAfter(
    engine::Ref<SpellSwapPosition> self, float seconds, engine::Ref<engine::GameObject> feedback) {
    co_await engine::WaitForSeconds(seconds);
    // Only the visual this record took: a later swap's is its own.
    SpellSwapPosition* spell = self.get();
    if (spell != nullptr && feedback && spell->goSpellFeedback == feedback &&
        !spell->onSwapPosition) {
        spell->ReleaseFeedback();
    }
}

// Clears a visual left by a replay, but a swap still under way keeps its own until EndSpell.
void SpellSwapPosition::OnBeginTurn() {
    SpellBase::OnBeginTurn();
    if (!onSwapPosition) {
        ReleaseFeedback();
    }
}
