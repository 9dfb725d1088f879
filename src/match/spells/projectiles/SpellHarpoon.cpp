/*
 * Opens a pulling area around a hero after a quick-time tap. The first opponent hit in a move
 * makes OnCollide force the event on screen; OnExecution then takes an area from the pool, which
 * OnUpdate keeps on the owner. The area reports opponents entering its trigger to
 * OnHarpoonAreaCollide, which pulls and damages them on the deciding client. Area and spell point
 * at each other through spellOwner and goHarpoonArea, and ReleaseHarpoonArea must cut both links
 * so that a pooled area cannot act for a spell that has let it go.
 */
#include "match/spells/projectiles/SpellHarpoon.h"

#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Round_Manager.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/projectiles/ProjectileRules.h"

namespace {
using ALT = GameConstants::ALTERATION_TYPES;
using P = Prefabs_Container;
}  // namespace

// --- the area ---

void SpellHarpoonArea::InitHarpoonArea(SpellHarpoon* _spellOwner, GameConstants::PLAYER_ID _owner) {
    // A pooled area may come back with the release routine of its previous opening running.
    StopAllCoroutines();
    spellOwner = _spellOwner;
    owner = _owner;
    isActivated = true;
    auto& circle = ProjectileRules::Ensure<engine::CircleCollider2D>(*gameObject());
    circle.SetIsTrigger(true);
    // SPELL_HARPOON_SIZE is a diameter: a size of 300 gives a radius of 150.
    circle.SetRadius(static_cast<float>(GDDefines::GetInt("SPELL_HARPOON_SIZE")) * 0.5f);
}

void SpellHarpoonArea::Update() {
    if (!isActivated)
        return;
    // Lets the body run once per opening; otherwise each frame would restart the effect and add
    // another release routine.
    isActivated = false;
    // The area lives as long as its particle effect plays (kDefaultLife without one).
    float life = kDefaultLife;
    if (transform()->childCount() > 0) {
        if (auto* particle =
                transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()) {
            particle->Play();
            life = particle->main.duration;
        }
    }
    StartCoroutine(ReleaseHarpoonAreaAfterDelay(life));
}

// The spell is looked up after the wait, not before, because ReleaseHarpoonArea may have reset
// spellOwner in the meantime.
engine::Routine SpellHarpoonArea::ReleaseHarpoonAreaAfterDelay(float _delay) {
    co_await engine::WaitForSeconds(_delay);
    if (SpellHarpoon* spell = spellOwner.get()) {
        // Only the area the spell still holds closes it: a newer area keeps its own life.
        if (spell->goHarpoonArea.get() == gameObject())
            spell->ReleaseHarpoonArea();
    }
}

void SpellHarpoonArea::OnTriggerEnter2D(engine::Collider2D* other) {
    const PlayerControl* control = PlayerControl::Instance();
    SpellHarpoon* spell = spellOwner.get();
    // Entries while a turn is beginning are ignored, as are those after the spell has let go of
    // the area.
    if (other == nullptr || spell == nullptr || control == nullptr || control->isBeginningTurn)
        return;
    HeroScript* hero = ProjectileRules::HeroOf(other->gameObject());
    if (hero == nullptr || hero->GetOwner() == owner || hero->deadNbRound > 0)
        return;
    spell->OnHarpoonAreaCollide(hero->gameObject());
}

void SpellHarpoonArea::Register() {
    engine::ComponentRegistry::Register<SpellHarpoonArea>("SpellHarpoonArea");
}

// --- the spell ---

SpellHarpoon::SpellHarpoon(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    prefImageName = P::PREFAB_SPELL_HARPOON;
    prefQteFeedbackKey = P::PREFAB_SPELL_HARPOON_QTE;
    isHarpoonAlreadyDoneThisMove = false;
}

int32_t SpellHarpoon::Damage() const {
    const HeroScript* owner = heroOwner.get();
    const int32_t attack = owner != nullptr ? owner->get_heroAttack(false) : 0;
    // The ratio part alone is rounded up. With a base of 20, a ratio of 0.25 and an attack of 30,
    // 7.5 becomes 8 and the damage is 28. Without an owner the base remains.
    return GDDefines::GetInt("SPELL_HARPOON_BASE_DAMAGE") +
           SpellMath::RoundUp(GDDefines::GetFloat("SPELL_HARPOON_RATIO_DAMAGE") *
                              static_cast<float>(attack));
}

void SpellHarpoon::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* owner = heroOwner.get();
    HeroScript* hit = ProjectileRules::HeroOf(_col.gameObject());
    if (owner == nullptr || hit == nullptr || hit->GetOwner() == owner->GetOwner())
        return;
    if (!owner->isActivated || isHarpoonAlreadyDoneThisMove)
        return;
    // A broken event is shown but does not set the flag, so a later hit in the same move can still
    // force a proper one.
    if (breakQTE) {
        ShowBrokenQTE(hit);
        return;
    }
    isHarpoonAlreadyDoneThisMove = true;
    Force_ShowQTE(owner->gameObject());
    ProjectileRules::RaiseSkill(*owner, "harpoon_attempt");
}

// Clearing the flag here lets the next move force the event again.
void SpellHarpoon::OnEndMove() {
    SpellBase::OnEndMove();
    HideQTE(false);
    isHarpoonAlreadyDoneThisMove = false;
}

void SpellHarpoon::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    // An area still open from an earlier tap goes back first. The release can also call
    // FinishSpell, so it runs before the base class handles this execution.
    ReleaseHarpoonArea();
    SpellBase::OnExecution(target, spellArgs);
    SpawnHarpoonArea();
    if (HeroScript* owner = heroOwner.get())
        ProjectileRules::RaiseSkill(*owner, "harpoon_success");
}

// Opens the same area as the live path but raises no skill event.
void SpellHarpoon::OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) {
    SpellBase::OnExecutionReplay(target, spellArgs);
    ReleaseHarpoonArea();
    SpawnHarpoonArea();
}

void SpellHarpoon::OnDead() {
    SpellBase::OnDead();
    // The area is not closed here; its own delay does that, and the IsInProgress test in
    // ReleaseHarpoonArea then avoids a second finish.
    if (IsInProgress())
        FinishSpell();
    isHarpoonAlreadyDoneThisMove = false;
}

void SpellHarpoon::OnUpdate() {
    SpellBase::OnUpdate();
    HeroScript* owner = heroOwner.get();
    // The area hangs under "Borders", not under the hero, so its position has to be copied each
    // update.
    if (engine::GameObject* area = goHarpoonArea.get(); area != nullptr && owner != nullptr)
        area->transform()->SetPosition(owner->transform()->position());
}

void SpellHarpoon::SpawnHarpoonArea() {
    HeroScript* owner = heroOwner.get();
    P* pool = P::Instance().get();
    if (owner == nullptr || pool == nullptr)
        return;
    goHarpoonArea = pool->GetPooled(P::PREFAB_SPELL_HARPOON_AREA, owner->transform()->position(),
                                    core::Quaternion::identity());
    engine::GameObject* area = goHarpoonArea.get();
    if (area == nullptr)
        return;
    ProjectileRules::Ensure<SpellHarpoonArea>(*area).InitHarpoonArea(this, owner->GetOwner());
    ProjectileRules::ParentUnder(*area, "Borders");
}

// May be called with no area open; it then goes straight to the test for finishing the spell.
void SpellHarpoon::ReleaseHarpoonArea() {
    if (goHarpoonArea) {
        if (engine::GameObject* area = goHarpoonArea.get()) {
            // Without its spellOwner the area's waiting routine and any late trigger do nothing.
            if (auto* component = area->GetComponent<SpellHarpoonArea>())
                component->spellOwner.reset();
        }
        if (P* pool = P::Instance().get())
            pool->Release(P::PREFAB_SPELL_HARPOON_AREA, goHarpoonArea);
    }
    goHarpoonArea.reset();
    const PlayerControl* control = PlayerControl::Instance();
    const Round_Manager* rounds = Round_Manager::Instance();
    // The spell is finished only on the client whose player has the turn.
    if (IsInProgress() && control != nullptr && rounds != nullptr &&
        control->player_owner == rounds->player_turn)
        FinishSpell();
}

void SpellHarpoon::OnHarpoonAreaCollide(engine::GameObject* _goHeroColliding) {
    HeroScript* owner = heroOwner.get();
    HeroScript* hero =
        _goHeroColliding != nullptr ? _goHeroColliding->GetComponent<HeroScript>() : nullptr;
    if (owner == nullptr || hero == nullptr)
        return;
    // The pull and the damage are the turn owner's to decide; elsewhere (the other side's
    // client, a replay, whose triggers may stay on) they arrive through the positions and the
    // damage records.
    if (!ProjectileRules::DecidesFor(*owner))
        return;
    // A hero at (0, 0) with the owner at (30, 40) gets the direction (0.6, 0.8), so an attraction
    // of 500 sets the velocity (300, 400). This replaces the hero's velocity instead of adding to
    // it.
    hero->set_isMoving(true);
    const core::Vector3 from = hero->transform()->position();
    const core::Vector3 to = owner->transform()->position();
    const core::Vector2 u = (core::Vector2(to) - core::Vector2(from)).normalized();
    // A hero with this alteration is not pulled but still takes the damage below.
    if (!hero->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_ITEM_BOOT)) {
        if (engine::Rigidbody2D* body = hero->RigidbodyHero())
            body->SetVelocity(u * GDDefines::GetFloat("SPELL_HARPOON_ATTRACTION"));
    }
    const int32_t damage = Damage();
    ProjectileRules::RaiseSkill(*owner, "harpoon_dmg_given", damage);
    hero->LoseHPRecorded(damage, owner, "SpellHarpoon", core::Vector2(from));
}
