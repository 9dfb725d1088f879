/*
 * Turns a rolling hero into a bouncing ball that heals its own side, then turns it back. OnMove
 * hangs a pooled manager object on the owner and arms its detector circle; the first ally it meets
 * leads through OnDetectorContact to OnExecution, which changes the owner's physics and switches
 * the manager from detector to ball. From then on the healing box reports allies to the spell, the
 * collision box caps the speed after bounces, and the manager's clock ends the ball. EndSpell
 * undoes the changes and is reached from that clock or from OnEndMove. A replay goes straight to
 * the ball without touching the owner's mass, drag or alterations.
 */
#include "match/spells/support/SpellBouncyHealingBall.h"

#include <algorithm>

#include "app/pools/Particles_Manager.h"
#include "app/pools/Prefabs_Container.h"
#include "data/GDDefines.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/heroes/HeroDefines.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/strikes/StrikeStick.h"
#include "match/spells/support/SpellTurn.h"

namespace {
using ALT = GameConstants::ALTERATION_TYPES;

// Looks the child up by name before creating it, so calling it again for the same parent yields
// the same child instead of a second one.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    if (engine::Transform* found = parent->transform()->Find(name)) {
        return found->gameObject();
    }
    engine::GameObject* child = engine::GameObject::Create(name, parent->transform());
    return child;
}

// The owner's side acts on this client while that side does not have the turn: its ball is
// then only a picture here.
bool OnlyWatching(const HeroScript& owner) {
    return spellturn::ActingSide() == owner.GetOwner() && spellturn::TurnSide() != owner.GetOwner();
}

// Null when either the spell or its hero is gone. Callers rely on this: a non-null result also
// proves that spellOwner can be dereferenced.
HeroScript* OwnerOf(const engine::Ref<SpellBouncyHealingBall>& spell) {
    const SpellBouncyHealingBall* s = spell.get();
    return s != nullptr ? s->heroOwner.get() : nullptr;
}
}  // namespace

void SpellBouncyHealingBall_HealingBox::Init(SpellBouncyHealingBall* _spellOwner) {
    spellOwner = engine::Ref<SpellBouncyHealingBall>(_spellOwner);
    isInit = true;
}

// Passes on living heroes of the owner's side only. A client that is merely watching stops at the
// first check, so the contacts of its picture of the ball never heal.
void SpellBouncyHealingBall_HealingBox::OnTriggerEnter2D(engine::Collider2D* other) {
    HeroScript* owner = OwnerOf(spellOwner);
    engine::GameObject* go = other != nullptr ? other->gameObject() : nullptr;
    if (owner == nullptr || OnlyWatching(*owner) || !isInit || go == nullptr ||
        !go->CompareTag("HERO")) {
        return;
    }
    HeroScript* hero = go->GetComponent<HeroScript>();
    if (hero != nullptr && hero->GetOwner() == owner->GetOwner() && hero->deadNbRound <= 0) {
        spellOwner->OnAllyTriggerEnter(hero);
    }
}

void SpellBouncyHealingBall_CollisionBox::Init(SpellBouncyHealingBall* _spellOwner) {
    spellOwner = engine::Ref<SpellBouncyHealingBall>(_spellOwner);
    if (HeroScript* owner = OwnerOf(spellOwner)) {
        // The box takes the normal hero layer of the owner's side, since OnMove has put the owner
        // itself on the layer that lets allies through. An unknown layer name gives a negative
        // number, and the object then keeps the layer it has.
        const int32_t layer =
            engine::LayerMask::NameToLayer(spellturn::HeroLayer(owner->GetOwner()));
        if (layer >= 0) {
            gameObject()->SetLayer(layer);
        }
    }
}

// Has no OnlyWatching check, unlike the exit handler: the impact particle and the sound belong to
// the picture and play on a watching client too. The particle needs a contact point, the sound
// does not.
void SpellBouncyHealingBall_CollisionBox::OnCollisionEnter2D(engine::Collision2D& collision) {
    Particles_Manager* particles = spellturn::Particles();
    if (particles != nullptr && collision.contactCount() > 0) {
        const core::Vector2 at = collision.GetContact(0).point;
        particles->SpawnParticle(Particles_Manager::PARTICLE_SPELL_BOUNCY_HEALING_BALL_IMPACT,
                                 {at.x, at.y, 0.0f});
    }
    spellturn::PlaySound("AudioS Whip");
}

void SpellBouncyHealingBall_CollisionBox::OnCollisionExit2D(engine::Collision2D& collision) {
    (void)collision;
    HeroScript* owner = OwnerOf(spellOwner);
    if (owner == nullptr || OnlyWatching(*owner)) {
        return;
    }
    // Done on exit, when the bounce has already changed the velocity. With the starting cap of
    // 1500, a hero leaving at 1800 goes on at 1500 in the same direction.
    spellOwner->CapSpeed(spellOwner->getVelocityMax());
}

engine::CircleCollider2D* SpellBouncyHealingBall_ComponentManager::CircleOf(
    engine::GameObject* go) const {
    return strikestick::Ensure<engine::CircleCollider2D>(go);
}

engine::CircleCollider2D* SpellBouncyHealingBall_ComponentManager::OwnCircle() const {
    return CircleOf(gameObject());
}

// Each part is made only while its reference is empty, so a pooled manager that comes back keeps
// its children. The manager's own circle is a trigger, as the detector must notice allies without
// pushing them.
void SpellBouncyHealingBall_ComponentManager::Build() {
    engine::GameObject* self = gameObject();
    if (!goHealingBox) {
        engine::GameObject* box = Child(self, "HealingBox");
        CircleOf(box)->SetIsTrigger(true);
        strikestick::Ensure<SpellBouncyHealingBall_HealingBox>(box);
        goHealingBox = engine::Ref<engine::GameObject>(box);
    }
    if (!goCollisionBox) {
        engine::GameObject* box = Child(self, "CollisionBox");
        CircleOf(box)->SetIsTrigger(false);
        strikestick::Ensure<SpellBouncyHealingBall_CollisionBox>(box);
        goCollisionBox = engine::Ref<engine::GameObject>(box);
    }
    if (!goFeedBack) {
        goFeedBack = engine::Ref<engine::GameObject>(Child(self, "FeedBack"));
    }
    OwnCircle()->SetIsTrigger(true);
}

void SpellBouncyHealingBall_ComponentManager::Reset() {
    // Has to come first, because the lines below use the three child references unchecked.
    // Afterwards all circles and children are off until InitDetector or InitSpell turns on its
    // share.
    Build();
    isInitSpell = false;
    isInitDetector = false;
    OwnCircle()->SetEnabled(false);
    goHealingBox->SetActive(false);
    goCollisionBox->SetActive(false);
    goFeedBack->SetActive(false);
}

void SpellBouncyHealingBall_ComponentManager::InitDetector(SpellBouncyHealingBall* _spellOwner) {
    // Set before the radius refresh below, which reads the healing ratio through it.
    spellOwner = engine::Ref<SpellBouncyHealingBall>(_spellOwner);
    OwnCircle()->SetEnabled(true);
    if (HeroScript* owner = OwnerOf(spellOwner)) {
        if (const engine::CircleCollider2D* own = owner->circleCollider()) {
            OnHeroRefreshColliderRadius(own->radius());
        }
    }
    // Set last; OnTriggerEnter2D drops contacts until the detector is fully prepared.
    isInitDetector = true;
}

// Switches the manager from detector to ball. It needs the children made by Build, which
// AttachManager ensures through Reset.
void SpellBouncyHealingBall_ComponentManager::InitSpell(SpellBouncyHealingBall* _spellOwner) {
    spellOwner = engine::Ref<SpellBouncyHealingBall>(_spellOwner);
    lifeTimer = 0.0f;
    // Both boxes learn their spell before they become active, so their first contact already finds
    // an owner.
    goHealingBox->GetComponent<SpellBouncyHealingBall_HealingBox>()->Init(_spellOwner);
    goCollisionBox->GetComponent<SpellBouncyHealingBall_CollisionBox>()->Init(_spellOwner);
    goHealingBox->SetActive(true);
    goCollisionBox->SetActive(true);
    goFeedBack->SetActive(true);
    isInitSpell = true;
    // Together with switching off the circle, this stops the detector, so later allies reach the
    // healing box and do not start the spell again.
    isInitDetector = false;
    OwnCircle()->SetEnabled(false);
    if (HeroScript* owner = OwnerOf(spellOwner)) {
        if (const engine::CircleCollider2D* own = owner->circleCollider()) {
            OnHeroRefreshColliderRadius(own->radius());
        }
    }
}

// Runs when the detector or the ball starts and whenever the hero's radius changes, so the parts
// follow the hero's size. The ratio comes from the spell, with 1.75 used while no spell is set.
void SpellBouncyHealingBall_ComponentManager::OnHeroRefreshColliderRadius(float newColliderRadius) {
    const SpellBouncyHealingBall* spell = spellOwner.get();
    const float ratio = spell != nullptr ? spell->getHealingBoxSizeRatio() : 1.75f;
    OwnCircle()->SetRadius(newColliderRadius);
    engine::CircleCollider2D* collision = CircleOf(goCollisionBox.get());
    const float before = collision->radius();
    const float healing = ratio * newColliderRadius;
    CircleOf(goHealingBox.get())->SetRadius(healing);
    if (before > 0.0f) {
        const float scale = healing / before;
        goHealingBox->transform()->SetLocalScale({scale, scale, scale});
    }
    collision->SetRadius(newColliderRadius);
}

void SpellBouncyHealingBall_ComponentManager::OnTriggerEnter2D(engine::Collider2D* other) {
    HeroScript* owner = OwnerOf(spellOwner);
    if (owner == nullptr || OnlyWatching(*owner) || !isInitDetector) {
        return;
    }
    spellOwner->OnDetectorContact(other);
}

void SpellBouncyHealingBall_ComponentManager::Update() {
    SpellBouncyHealingBall* spell = spellOwner.get();
    if (!isInitSpell || spell == nullptr) {
        return;
    }
    lifeTimer += engine::Time::deltaTime();
    if (lifeTimer >= spell->getSpellDuration()) {
        // The ball hands back a hero of moderate speed: 1400 drops to 500, while 300 stays 300.
        // This comes before EndSpell, which gives the hero its drag back.
        spell->CapSpeed(SpellBouncyHealingBall::kEndSpeed);
        // Cleared before EndSpell, which deactivates and releases this very object. Nothing of the
        // manager should be used after that call.
        isInitSpell = false;
        spell->EndSpell();
    }
}

SpellBouncyHealingBall::SpellBouncyHealingBall(int32_t _id, HeroScript* _heroOwner)
    : SpellBase(_id, _heroOwner) {
    // The fields keep their starting values when the table lacks a define.
    healRatio = HeroDefines::Float("SPELL_HEALING_BALL_HEAL_RATIO", healRatio);
    ballBaseHeal = HeroDefines::Int("SPELL_HEALING_BALL_HEAL_BASE", ballBaseHeal);
    spellDuration = HeroDefines::Float("SPELL_HEALING_BALL_SPELL_DURATION", spellDuration);
    velocityMax = HeroDefines::Float("SPELL_HEALING_BALL_VELOCITY_MAX", velocityMax);
    // GetBool is given no fallback value, unlike the readers above, so the define's presence is
    // tested first.
    if (HeroDefines::Has("SPELL_HEALING_BALL_HEAL_ONCE")) {
        healOnce = GDDefines::GetBool("SPELL_HEALING_BALL_HEAL_ONCE");
    }
}

SpellBouncyHealingBall_ComponentManager* SpellBouncyHealingBall::Manager() const {
    engine::GameObject* go = goComponentManager.get();
    return go != nullptr ? go->GetComponent<SpellBouncyHealingBall_ComponentManager>() : nullptr;
}

// Fails without an owner, a pool or a pooled object, and goComponentManager is then left empty. On
// success the manager sits at the owner's centre, moves with it as its child and has everything
// switched off, ready for InitDetector or InitSpell.
bool SpellBouncyHealingBall::AttachManager() {
    HeroScript* owner = heroOwner.get();
    Prefabs_Container* pool = spellturn::Pool();
    if (owner == nullptr || pool == nullptr) {
        return false;
    }
    engine::GameObject* go =
        pool->GetGO(Prefabs_Container::PREFAB_SPELL_BOUNCY_HEALING_BALL_COMPONENT_MANAGER,
                    spellturn::Position(*owner), core::Quaternion::identity());
    if (go == nullptr) {
        return false;
    }
    go->transform()->SetParent(owner->transform(), true);
    go->transform()->SetLocalPosition(core::Vector3::zero());
    go->transform()->SetAsLastSibling();
    go->SetName("BouncyBallManager");
    strikestick::Ensure<SpellBouncyHealingBall_ComponentManager>(go)->Reset();
    goComponentManager = engine::Ref<engine::GameObject>(go);
    return true;
}

void SpellBouncyHealingBall::OnMove() {
    HeroScript* owner = heroOwner.get();
    // A manager that is still attached also blocks this, so a move cannot take a second one from
    // the pool and lose track of the first.
    if (owner == nullptr || owner->owner != spellturn::TurnSide() || !owner->isActivated ||
        owner->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS) || goComponentManager) {
        return;
    }
    // The owner now rolls through allies, so the detector is what notices them. EndSpell puts the
    // normal layer back.
    spellturn::SetHeroLayer(*owner, spellturn::NoAllyLayer(owner->owner));
    if (AttachManager()) {
        Manager()->InitDetector(this);
    }
    canDoBouncyBall = true;
}

void SpellBouncyHealingBall::OnDetectorContact(engine::Collider2D* other) {
    HeroScript* owner = heroOwner.get();
    engine::GameObject* go = other != nullptr ? other->gameObject() : nullptr;
    if (!canDoBouncyBall || owner == nullptr || go == nullptr || !go->CompareTag("HERO")) {
        return;
    }
    // Turn, side and alteration are tested again although OnMove did so, because they may have
    // changed while the hero was rolling. The owner's own collider is ruled out here too.
    HeroScript* ally = go->GetComponent<HeroScript>();
    if (ally == nullptr || ally == owner || ally->GetOwner() != owner->owner || !owner->playing ||
        owner->owner != spellturn::TurnSide() ||
        owner->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS)) {
        return;
    }
    OnExecution(ally, nullptr);
}

void SpellBouncyHealingBall::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    (void)spellArgs;
    // The cast turns away null as well as targets that are not heroes.
    if (dynamic_cast<HeroScript*>(target) == nullptr) {
        return;
    }
    HideQTE(true);
    // OnAllyTriggerEnter heals only while this is set, and EndSpell uses it to decide whether
    // there is mass, drag and an alteration to undo.
    isActivated = true;
    DispatchSpell(target, nullptr);
    // Runs before the transformation, so the owner's own circle is off before the ball's solid
    // circle takes its place.
    ApplyPhysicsOfBouncyBall();
    BouncyHealingBallTransformation();
}

// Must run once per ball: a second run before EndSpell would save the zeroed mass and drag, and
// the hero's real values would be lost. Clearing canDoBouncyBall closes the detector's way back
// here.
void SpellBouncyHealingBall::ApplyPhysicsOfBouncyBall() {
    HeroScript* owner = heroOwner.get();
    canDoBouncyBall = false;
    healedHeroes.clear();
    if (owner == nullptr) {
        return;
    }
    if (engine::CircleCollider2D* own = owner->circleCollider()) {
        own->SetEnabled(false);
    }
    if (engine::Rigidbody2D* body = owner->RigidbodyHero()) {
        saveHeroMass = body->mass();
        saveLinearDrag = body->drag();
        // A mass of 0 becomes the physics' smallest mass, not a default one.
        body->SetMass(0.0f);
        body->SetDrag(0.0f);
    }
    owner->heroAlterationMgr.AddAlterationSpecial(ALT::ALT_NO_DAMAGE, -1);
}

void SpellBouncyHealingBall::BouncyHealingBallTransformation() {
    // A live ball reuses the manager that OnMove attached. A replay may arrive with none, so one
    // is fetched here; if that fails, no ball appears.
    if (!goComponentManager && !AttachManager()) {
        return;
    }
    Manager()->InitSpell(this);
}

void SpellBouncyHealingBall::OnExecutionReplay(GoColliderIndexed* target,
                                               const RecordArgs* spellArgs) {
    (void)spellArgs;
    // Shows the ball only. ApplyPhysicsOfBouncyBall is left out, so no mass or drag is saved and
    // no alteration is added.
    if (dynamic_cast<HeroScript*>(target) != nullptr) {
        BouncyHealingBallTransformation();
    }
}

void SpellBouncyHealingBall::OnEndMove() {
    SpellBase::OnEndMove();
    HeroScript* owner = heroOwner.get();
    if (owner != nullptr && owner->owner == spellturn::TurnSide() &&
        !owner->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS)) {
        // Covers a ball whose time is not up and a move that met no ally, where the detector and
        // the changed layer still have to go. If the clock has already ended the ball, the manager
        // reference is empty and nothing is released twice.
        EndSpell();
    }
}

void SpellBouncyHealingBall::OnHeroRefreshColliderRadius(float newColliderRadius) {
    if (SpellBouncyHealingBall_ComponentManager* manager = Manager()) {
        manager->OnHeroRefreshColliderRadius(newColliderRadius);
    }
}

void SpellBouncyHealingBall::OnAllyTriggerEnter(HeroScript* _collidedAlliedHero) {
    HeroScript* owner = heroOwner.get();
    // A healing needs an activated spell and a client that decides for the owner's side, so the
    // other client does not apply it as well.
    if (_collidedAlliedHero == nullptr || owner == nullptr || !isActivated ||
        !spellturn::DecidesFor(owner->GetOwner())) {
        return;
    }
    OnHealHero(_collidedAlliedHero);
}

int32_t SpellBouncyHealingBall::HealValue() const {
    const HeroScript* owner = heroOwner.get();
    // A missing owner counts as attack 0, which leaves the base heal. With ratio 0.5, base 35 and
    // attack 75 the product 37.5 is cut to 37, giving 72.
    const int32_t attack = owner != nullptr ? owner->get_heroAttack(false) : 0;
    return ballBaseHeal + SpellMath::Cut(healRatio * static_cast<float>(attack));
}

void SpellBouncyHealingBall::OnHealHero(HeroScript* _collidedAlliedHero) {
    const HeroScript* owner = heroOwner.get();
    if (owner == nullptr || _collidedAlliedHero == nullptr ||
        _collidedAlliedHero->GetOwner() != owner->GetOwner()) {
        return;
    }
    // With healOnce off, an ally is healed again each time it enters the circle. With it on, the
    // list holds those already healed by this ball and is emptied when the next one starts.
    if (healOnce) {
        for (const engine::Ref<HeroScript>& healed : healedHeroes) {
            if (healed.get() == _collidedAlliedHero) {
                return;
            }
        }
        healedHeroes.emplace_back(_collidedAlliedHero);
    }
    _collidedAlliedHero->HealHero(HealValue(), false, false);
}

void SpellBouncyHealingBall::CapSpeed(float cap) const {
    HeroScript* owner = heroOwner.get();
    engine::Rigidbody2D* body = owner != nullptr ? owner->RigidbodyHero() : nullptr;
    if (body == nullptr) {
        return;
    }
    const core::Vector2 v = body->velocity();
    if (v.magnitude() >= cap) {
        // Only the length changes: (1200, 1600) has length 2000, and a cap of 1500 makes it (900,
        // 1200). The method is const because it alters the hero's body, not the spell.
        body->SetVelocity(v.normalized() * cap);
    }
}

// The manager is returned first, even when the owner is gone, so the pooled object is not lost.
// Emptying the reference is also what allows the next OnMove to attach one again.
void SpellBouncyHealingBall::EndSpell() {
    HeroScript* owner = heroOwner.get();
    if (engine::GameObject* manager = goComponentManager.get()) {
        manager->SetActive(false);
        if (Prefabs_Container* pool = spellturn::Pool()) {
            pool->ReleaseGO(Prefabs_Container::PREFAB_SPELL_BOUNCY_HEALING_BALL_COMPONENT_MANAGER,
                            manager);
        }
    }
    goComponentManager.reset();
    if (owner == nullptr) {
        return;
    }
    // Saved mass and drag exist only after ApplyPhysicsOfBouncyBall. Writing them back for a
    // detector that met no ally would give the hero values from an earlier ball or the fields'
    // starting values.
    if (isActivated) {
        canDoBouncyBall = false;
        owner->heroAlterationMgr.RemoveAlterationSpecialByID(ALT::ALT_NO_DAMAGE);
        FinishSpell();
        if (engine::Rigidbody2D* body = owner->RigidbodyHero()) {
            body->SetMass(saveHeroMass);
            body->SetDrag(saveLinearDrag);
        }
    }
    // Outside the check above, because OnMove changes the layer even when no ally is met. Enabling
    // a circle that was never switched off changes nothing.
    if (engine::CircleCollider2D* own = owner->circleCollider()) {
        own->SetEnabled(true);
    }
    spellturn::SetHeroLayer(*owner, spellturn::HeroLayer(owner->GetOwner()));
}
