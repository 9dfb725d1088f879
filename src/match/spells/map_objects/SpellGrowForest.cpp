/*
 * A move grows at most one bush, and canGrowAForest is the permit for it: OnMove grants it, and
 * the first contact with a bare spot uses it up. That contact stores the spot in bushToReactivate,
 * and OnExecution activates its bush for the owner's side. The end of the move or the owner's
 * death leads to EndSpell, which finishes the spell if a spot was stored and clears both fields.
 * Selection only switches the markers on all spots, and playback activates the bush straight from
 * the recorded target.
 */
#include "match/spells/map_objects/SpellGrowForest.h"

#include "engine/physics/Collider2D.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/map_objects/MapObjectSpellRules.h"

namespace {

bool MayGrow(const HeroScript& owner) {
    return MapObjectSpellRules::HasTurn(owner) && !MapObjectSpellRules::IsOctopus(owner);
}

}  // namespace

void SpellGrowForest::SetBushesCanGrow(bool canGrow) {
    for (SpellGrowForest_Trigger* spot : SpellGrowForest_Trigger::All()) {
        spot->SetBushCanGrow(canGrow);
    }
}

// A bush is resolved through its parent spot, because records carry the bush rather than the spot.
// Other targets are searched for the component, and a null target gives null.
SpellGrowForest_Trigger* SpellGrowForest::SpotOf(GoColliderIndexed* target) {
    if (const auto* bush = dynamic_cast<Bush*>(target)) {
        return bush->spellGrowForestParent.get();
    }
    return target != nullptr ? target->GetComponent<SpellGrowForest_Trigger>() : nullptr;
}

bool SpellGrowForest::CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                                          GoColliderIndexed* jungleHit,
                                          GoColliderIndexed* bushHit) {
    const SpellGrowForest_Trigger* spot = SpotOf(bushHit);
    // A spot whose bush is already active is refused here, before the base rules are asked.
    if (spot == nullptr || spot->isBushActive()) {
        return false;
    }
    return SpellBase::CanSpellBeTriggered(heroHit, obstacleHit, jungleHit, bushHit);
}

void SpellGrowForest::OnMove() {
    const HeroScript* owner = heroOwner.get();
    if (owner == nullptr || !owner->isActivated || !MayGrow(*owner)) {
        return;
    }
    SpellBase::OnMove();
    canGrowAForest = true;
}

void SpellGrowForest::OnCollide_GrowForest_Trigger(engine::Collider2D* _col) {
    SpellBase::OnCollide_GrowForest_Trigger(_col);
    const HeroScript* owner = heroOwner.get();
    if (!canGrowAForest || _col == nullptr || owner == nullptr || !owner->playing ||
        !MayGrow(*owner)) {
        return;
    }
    // The spot object itself carries the grow spot (not tagged: the bush inside it is).
    auto* spot = _col->gameObject()->GetComponent<SpellGrowForest_Trigger>();
    if (spot == nullptr) {
        return;
    }
    // Stored before OnExecution is called, since that method takes the spot from this field and
    // not from its target.
    bushToReactivate = spot;
    if (spot->isBushActive()) {
        return;
    }
    // Cleared before the execution, so further bare spots crossed in the same move grow nothing
    // until OnMove grants the permit again.
    canGrowAForest = false;
    OnExecution(spot->GrownBush(), nullptr);
    OnPassiveSpellActivation();
}

void SpellGrowForest::OnExecution(GoColliderIndexed* goTarget, SpellArgs spellArgs) {
    SpellGrowForest_Trigger* spot = bushToReactivate.get();
    const HeroScript* owner = heroOwner.get();
    if (spot == nullptr || goTarget == nullptr || owner == nullptr) {
        return;
    }
    SpellBase::OnExecution(goTarget, std::move(spellArgs));
    spot->ActiveBush(owner->GetOwner());
    // The permit for this move is spent, so the markers go at once instead of waiting for the end
    // of the move.
    SetBushesCanGrow(false);
}

// Turn and permit are not checked, as the record already settles that the bush grew. Storing the
// spot lets a later EndSpell finish the spell here too.
void SpellGrowForest::OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) {
    SpellGrowForest_Trigger* spot = SpotOf(goTarget);
    const HeroScript* owner = heroOwner.get();
    if (spot == nullptr || owner == nullptr) {
        return;
    }
    SpellBase::OnExecutionReplay(goTarget, spellArgs);
    bushToReactivate = spot;
    spot->ActiveBush(owner->GetOwner());
}

void SpellGrowForest::OnSelect() {
    const HeroScript* owner = heroOwner.get();
    if (owner == nullptr || !MayGrow(*owner)) {
        return;
    }
    SpellBase::OnSelect();
    SetBushesCanGrow(true);
}

void SpellGrowForest::OnDeselect() {
    const HeroScript* owner = heroOwner.get();
    if (owner == nullptr || owner->playing) {
        return;
    }
    // The launched owner still sits among the moving heroes: the markers stay while it rolls.
    const PlayerControl* control = PlayerControl::Instance();
    const engine::Transform* moving =
        control != nullptr ? control->transformMovingHeroContainer.get() : nullptr;
    // The parent tells a rolling owner from a resting one. Without a PlayerControl or a container,
    // moving is null and the deselection goes ahead.
    if (moving != nullptr && owner->transform()->parent() == moving) {
        return;
    }
    SpellBase::OnDeselect();
    SetBushesCanGrow(false);
}

void SpellGrowForest::OnEndMove() {
    const HeroScript* owner = heroOwner.get();
    if (owner == nullptr || !MayGrow(*owner)) {
        return;
    }
    SpellBase::OnEndMove();
    SetBushesCanGrow(false);
    EndSpell();
}

// Unlike OnEndMove this asks for no turn, so the state is cleared whoever's turn the owner dies
// in.
void SpellGrowForest::OnDead() {
    SpellBase::OnDead();
    EndSpell();
}

void SpellGrowForest::EndSpell() {
    // No stored spot means there is nothing to finish. Because the reference is cleared below, a
    // death after the end of the move does not finish the spell a second time.
    if (bushToReactivate) {
        FinishSpell();
    }
    canGrowAForest = false;
    bushToReactivate = {};
}
