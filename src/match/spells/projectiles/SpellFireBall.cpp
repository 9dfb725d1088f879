/*
 * Fires a hero's marked shots during a launched move and applies their hits. SpellFireBall takes
 * targets from the owner's AllTargets, and Shooting_Attack puts a pooled launcher on the hero's
 * picture for each. At its next FixedUpdate the launcher takes a projectile from the pool, which
 * flies, spins or grows in Update until its life is over. Hits go back to
 * SpellFireBall::OnAttackHeroTrigger on the client that decides for the owner. A finished
 * projectile reports through End, OnBulletDone and WeaponDone, and once WeaponShot is empty
 * EndSpell finishes the spell. Parents and targets must be set before the Init that reads them.
 */
#include "match/spells/projectiles/SpellFireBall.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/pools/Prefabs_Container.h"
#include "core/Mathf.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/arena/CoreScript.h"
#include "match/arena/ProjectileMotion.h"
#include "match/arena/TowerScript.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/common/OverlapCircle.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/projectiles/ProjectileRules.h"
#include "match/sync/Network_Synchronizator.h"
#include "ui/widgets/WidgetSteps.h"

namespace {

using P = Prefabs_Container;

constexpr const char* kFireballLabel = "Spell Fireball";

bool Named(const std::string& weapon, const char* a, const char* b) {
    return weapon == a || weapon == b;
}

// The first descendant named `name`, inactive ones included (depth first, in sibling order).
engine::GameObject* FindDescendant(engine::Transform& root, const std::string& name) {
    for (int32_t i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        if (child->gameObject()->name() == name)
            return child->gameObject();
        if (engine::GameObject* found = FindDescendant(*child, name))
            return found;
    }
    return nullptr;
}

// Called ahead of a hit, so that sampling under this spell's label has begun before hit points
// change. Without a synchronizer it does nothing and the hit still goes ahead.
void StartRecording() {
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance())
        sync->Start_Sampler(kFireballLabel);
}

void CheckIdle() {
    if (PlayerControl* control = PlayerControl::Instance())
        control->CheckAllHeroesInactive("", false);
}

}  // namespace

// --- the projectile ---

float SpellFireballBullet::Lifetime(float baseLife, float distance) {
    // The divisor runs from 3 at distance 0 down to 1 at 500 and is clamped beyond. With a base
    // life of 2 s, a shot at 250 units gets the divisor 2 and lives 1 s, while one at 800 units
    // lives the full 2 s.
    return baseLife / core::Mathf::Lerp(3.0f, 1.0f, std::clamp(distance / 500.0f, 0.0f, 1.0f));
}

core::Vector2 SpellFireballBullet::ControlPoint(core::Vector2 owner, core::Vector2 target,
                                                core::Vector2 aim) {
    const core::Vector2 v{owner.x + target.x, owner.y + target.y};
    // The aim decides nothing but the side, and a zero product counts as positive. Owner (300, 0),
    // target (0, 400) and aim (1, 0) give v = (300, 400) and a product of -400, so s is -1, scale
    // is -50000 and the point is (0.008, -0.006).
    const float s = aim.y * v.x - aim.x * v.y >= 0.0f ? 1.0f : -1.0f;
    const float scale = s * v.magnitude() * 100.0f;
    if (scale == 0.0f)
        return {0.0f, 0.0f};  // the owner and the target mirror each other through the origin
    return {-v.y / scale, v.x / scale};
}

// goTarget must be set before this call, since the distance, the life and the curve come from it.
// Without an owner it returns before isInit is set, and Update then leaves the projectile alone.
void SpellFireballBullet::Init(SpellFireBall* _spellOwner) {
    spellOwner = _spellOwner;
    HeroScript* owner = _spellOwner->Get_heroOwner();
    engine::GameObject* target = goTarget.get();
    if (owner == nullptr)
        return;
    const core::Vector3 at = owner->transform()->position();
    transform()->SetPosition(at);
    startPosition = core::Vector2(at);
    lifeTimer = 0.0f;
    // The first child carries the body and the collider (given them the first time).
    engine::GameObject* holder =
        transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : gameObject();
    auto& body = ProjectileRules::Ensure<engine::Rigidbody2D>(*holder);
    // Kinematic, because Update places the projectile itself; as a trigger, the circle pushes
    // nothing it passes through.
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& circle = ProjectileRules::Ensure<engine::CircleCollider2D>(*holder);
    circle.SetIsTrigger(true);
    circle.SetRadius(kRadius);
    // A missing target counts as distance 0, which gives the shortest life, a third of the base.
    const core::Vector2 targetAt =
        target != nullptr ? core::Vector2(target->transform()->position()) : startPosition;
    distance = core::Vector2::Distance(startPosition, targetAt);
    // The shot shares the minigun bullet's settings, so changing that bullet's life, mass or drag
    // changes the fireball too.
    bulletLifetime = Lifetime(GDDefines::GetFloat("SPELL_MINIGUN_BULLET_LIFETIME"), distance);
    body.SetMass(GDDefines::GetFloat("SPELL_MINIGUN_BULLET_MASS"));
    body.SetDrag(GDDefines::GetFloat("SPELL_MINIGUN_BULLET_LINEAR_DRAG"));
    body.SetAngularDrag(GDDefines::GetFloat("SPELL_MINIGUN_BULLET_ANGULAR_DRAG"));
    ProjectileRules::PlayOneShot("AudioS MachineGun");
    const int32_t regen = engine::LayerMask::NameToLayer("REGEN");
    // An unknown layer name gives a negative number; the shot then keeps the layer it has.
    if (regen >= 0) {
        gameObject()->SetLayer(regen);
        holder->SetLayer(regen);
    }
    // The children are the looks of the different weapons. A pooled projectile may still show the
    // one of its last shot, so all are hidden before the owner's weapon is looked up by name.
    for (int32_t i = 0; i < transform()->childCount(); ++i)
        transform()->GetChild(i)->gameObject()->SetActive(false);
    weapon = FindDescendant(*transform(), owner->FireballWeapon);
    if (engine::GameObject* look = weapon.get()) {
        look->SetActive(true);
        // A magic shot leaves its look enlarged, so the scale must go back to 1 before the next
        // use.
        look->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // The loop above also switched off the first child, which carries the body and the collider.
    if (holder != gameObject())
        holder->SetActive(true);
    controlPosition = ControlPoint(startPosition, targetAt, owner->destination);
    isInit = true;
    startTime = engine::Time::time();
}

// The order of the tests matters: an expired shot strikes before the respawn test can cancel it,
// and a sword shot returns before the test for a lost target, so it spins on for its whole life
// without one.
void SpellFireballBullet::Update() {
    if (!isInit)
        return;
    SpellFireBall* spell = spellOwner.get();
    HeroScript* owner = spell != nullptr ? spell->Get_heroOwner() : nullptr;
    if (owner == nullptr) {
        End();
        return;
    }
    const float dt = engine::Time::deltaTime();
    lifeTimer += dt;
    // Progress along the curve, measured on the game clock, while expiry goes by the summed
    // lifeTimer. A life of 0 or less gives 1 instead of a division by zero.
    t = bulletLifetime > 0.0f ? (engine::Time::time() - startTime) / bulletLifetime : 1.0f;
    const std::string& kind = owner->FireballWeapon;
    engine::GameObject* target = goTarget.get();
    if (lifeTimer >= bulletLifetime) {
        const bool decides = ProjectileRules::DecidesFor(*owner);
        if (Named(kind, "Magic", "MultiMagic")) {
            // After its flight a magic look grows by 5 a second until its z scale reaches
            // visionRadius / 40, and only then strikes. With a radius of 200 it grows from 1 to 5
            // in about 0.8 s. Without a look it strikes at once.
            engine::GameObject* look = weapon.get();
            if (look != nullptr &&
                look->transform()->localScale().z < owner->visionRadius / 40.0f) {
                const core::Vector3 s = look->transform()->localScale();
                const float grow = 5.0f * dt;
                look->transform()->SetLocalScale({s.x + grow, s.y + grow, s.z + grow});
                look->transform()->Rotate({0.0f, 0.0f, 100.0f * dt});
                return;
            }
            if (decides) {
                int32_t mask = 0;
                for (const char* layer :
                     {"PLAYER1_HERO", "PLAYER2_HERO", "PLAYER1_FLY", "PLAYER2_FLY",
                      "PLAYER1_BUILDINGS", "PLAYER2_BUILDINGS"}) {
                    // Layers that do not exist are left out, since a shift by a negative number is
                    // undefined.
                    const int32_t n = engine::LayerMask::NameToLayer(layer);
                    if (n >= 0)
                        mask |= 1 << n;
                }
                // The struck objects are gathered as Refs before the first hit, so the loop that
                // deals damage does not depend on the colliders while hits change the scene.
                std::vector<engine::Ref<engine::GameObject>> hit;
                for (engine::Collider2D* c : OverlapCircle(core::Vector2(transform()->position()),
                                                           2.0f * owner->visionRadius, mask, true))
                    hit.emplace_back(c->gameObject());
                for (const auto& go : hit)
                    spell->OnAttackHeroTrigger(go.get());
            }
        } else if (decides) {
            // Other weapons strike goTarget when their time is up, wherever they are; no contact
            // is tested. A target that has gone is ignored by OnAttackHeroTrigger.
            spell->OnAttackHeroTrigger(target);
        }
        End();
        return;
    }
    if (target != nullptr) {
        // A target that is respawning cancels the shot: it ends without a hit, and the launcher is
        // still told.
        if (const HeroScript* hero = target->GetComponent<HeroScript>();
            hero != nullptr && hero->get_isRespawning()) {
            End();
            return;
        }
    }
    if (Named(kind, "Sword", "MultiSword")) {
        // The distance is the one at launch. Below 500 units the blade follows the owner; from 500
        // on it spins where it was launched. 1800 degrees a second are five full turns.
        if (distance < 500.0f)
            transform()->SetPosition(owner->transform()->position());
        transform()->Rotate({0.0f, 0.0f, 1800.0f * dt});
        return;
    }
    if (target == nullptr) {
        End();
        return;
    }
    // The end point is the target's present position, so the shot homes in on a moving target,
    // while the start and the control point stay as they were at launch. The z coordinate is kept.
    const core::Vector2 at = QuadraticBezierPoint(t, startPosition, controlPosition,
                                                  core::Vector2(target->transform()->position()));
    transform()->SetPosition({at.x, at.y, transform()->position().z});
}

// Clearing isInit first makes a second call do nothing, so the object goes back to the pool once.
// The launcher is read before its Ref is reset and told last, because its report may end the whole
// spell.
void SpellFireballBullet::End() {
    if (!isInit)
        return;
    isInit = false;
    SpellFireballWeapon* launcher = bulletOwner.get();
    bulletOwner.reset();
    if (engine::GameObject* look = weapon.get())
        look->SetActive(false);
    if (P* pool = P::Instance().get())
        pool->ReleaseGO(P::PREFAB_SPELL_FIREBALL_BULLET, gameObject());
    if (launcher != nullptr)
        launcher->OnBulletDone();
}

void SpellFireballBullet::Register() {
    engine::ComponentRegistry::Register<SpellFireballBullet>("SpellFireballBullet");
}

// --- the launcher ---

void SpellFireballWeapon::Init(SpellFireBall* _spellOwner, core::Vector2 _opponentDirection) {
    (void)_opponentDirection;
    spellOwner = _spellOwner;
    lifeTimer = 0.0f;
    deltaLifeTimer = 0.0f;
    // The launcher must already hang under the hero's picture here, as the picture is taken from
    // the parent.
    engine::Transform* parent = transform()->parent();
    goHeroImage = parent != nullptr ? parent->gameObject() : nullptr;
    if (engine::GameObject* image = goHeroImage.get())
        saveInitialHeroRotation = image->transform()->localRotation();
    isInit = true;
}

void SpellFireballWeapon::FixedUpdate() {
    if (!isInit)
        return;
    // Works as a latch: the launcher fires at its first physics step and does not try again, even
    // if the pool has no projectile to give.
    isInit = false;
    SpellFireBall* spell = spellOwner.get();
    HeroScript* owner = spell != nullptr ? spell->Get_heroOwner() : nullptr;
    P* pool = P::Instance().get();
    if (owner == nullptr || pool == nullptr)
        return;
    engine::GameObject* shot =
        pool->GetGO(P::PREFAB_SPELL_FIREBALL_BULLET, owner->transform()->position(),
                    core::Quaternion::identity());
    if (shot == nullptr)
        return;
    ProjectileRules::ParentUnder(*shot, ProjectileRules::kProjectilesContainer);
    shot->SetName("FireBall");
    auto& bullet = ProjectileRules::Ensure<SpellFireballBullet>(*shot);
    // The target and the launcher are set before Init, which measures the distance to the target;
    // End needs the launcher to report back.
    bullet.goTarget = goTarget;
    bullet.bulletOwner = this;
    bullet.Init(spell);
    shot->transform()->SetPosition(owner->transform()->position());
}

// Hands over the launcher's own object, by which WeaponDone finds its entry in WeaponShot.
void SpellFireballWeapon::OnBulletDone() {
    if (SpellFireBall* spell = spellOwner.get())
        spell->WeaponDone(gameObject());
}

void SpellFireballWeapon::Register() {
    engine::ComponentRegistry::Register<SpellFireballWeapon>("SpellFireballWeapon");
}

// --- the spell ---

SpellFireBall::SpellFireBall(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    if (_heroOwner != nullptr)
        _heroOwner->isaShooter = true;
}

int32_t SpellFireBall::HitValue() const {
    const HeroScript* owner = heroOwner.get();
    if (owner == nullptr)
        return 0;
    // Level 1 gives a factor of 1. At level 3 a FireballHeroesDamage of 50 becomes 50 x 1.21 =
    // 60.5, so the hit is 60.
    const float growth = std::pow(1.1f, static_cast<float>(owner->level - 1));
    return SpellMath::Floor(owner->FireballHeroesDamage * growth);
}

// Does nothing on a client that does not decide for the owner; there the shots come through
// OnExecutionReplay.
void SpellFireBall::ShootTargets(bool inSightOnly) {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr || !owner->playing || !ProjectileRules::DecidesFor(*owner))
        return;
    // A copy: shooting takes the target off the list.
    const std::vector<engine::Ref<engine::GameObject>> marked = owner->AllTargets;
    for (const auto& ref : marked) {
        engine::GameObject* go = ref.get();
        if (go == nullptr)
            continue;
        // In sight means being listed in the owner's AllCollidersObjects. A target skipped here
        // keeps its mark for a later movement step or the end of the move.
        if (inSightOnly &&
            std::none_of(owner->AllCollidersObjects.begin(), owner->AllCollidersObjects.end(),
                         [go](const auto& seen) { return seen.get() == go; }))
            continue;
        OnExecution(go->GetComponent<GoColliderIndexed>(), nullptr);
        OnPassiveSpellActivation();
        auto& list = owner->AllTargets;
        // Taking the mark away keeps the next OnMovement or OnEndMove from shooting the same
        // target again.
        list.erase(
            std::remove_if(list.begin(), list.end(), [go](const auto& r) { return r.get() == go; }),
            list.end());
    }
}

void SpellFireBall::OnMovement(core::Vector2 _previousPosition, core::Vector2 _currentPosition) {
    SpellBase::OnMovement(_previousPosition, _currentPosition);
    ShootTargets(true);
}

// The marks that were never in sight are shot before the base class handles the end of the move.
void SpellFireBall::OnEndMove() {
    ShootTargets(false);
    SpellBase::OnEndMove();
}

void SpellFireBall::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    if (target == nullptr)
        return;
    Shooting_Attack(target);
    SpellBase::OnExecution(target, spellArgs);
}

// A replay launches the same visible shot; the projectile itself asks DecidesFor before it deals a
// hit.
void SpellFireBall::OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) {
    if (target == nullptr)
        return;
    SpellBase::OnExecutionReplay(target, spellArgs);
    Shooting_Attack(target);
}

void SpellFireBall::OnDead() {
    SpellBase::OnDead();
    EndSpell();
}

void SpellFireBall::Shooting_Attack(GoColliderIndexed* _opponentTriggerer) {
    HeroScript* owner = heroOwner.get();
    P* pool = P::Instance().get();
    if (owner == nullptr || pool == nullptr || _opponentTriggerer == nullptr)
        return;
    // goSpellComponent holds just the latest launcher. Several can be out at once, so each is also
    // kept in WeaponShot until its projectile is done.
    goSpellComponent =
        pool->GetPooled(P::PREFAB_SPELL_FIREBALL_WEAPON, owner->transform()->localPosition(),
                        core::Quaternion::identity());
    engine::GameObject* launcher = goSpellComponent.get();
    if (launcher == nullptr)
        return;
    launcher->transform()->SetParent(owner->transform()->Find(ProjectileRules::kHeroImagePath),
                                     true);
    launcher->SetName("FireBallWeapon");
    auto& component = ProjectileRules::Ensure<SpellFireballWeapon>(*launcher);
    component.goTarget = _opponentTriggerer->gameObject();
    const core::Vector3 from = owner->transform()->position();
    const core::Vector3 to = _opponentTriggerer->transform()->position();
    component.Init(this, (core::Vector2(to) - core::Vector2(from)).normalized());
    WeaponShot.push_back(goSpellComponent);
}

// The target's marker is hidden before anything else, so it goes even when the hero is already
// down. The component is looked for in the parents too, because the struck object may be a child
// collider.
void SpellFireBall::OnAttackHeroTrigger(engine::GameObject* _shooted) {
    HeroScript* owner = heroOwner.get();
    if (owner == nullptr || _shooted == nullptr)
        return;
    ui::SetChildShown(_shooted, "Target", false);
    const int32_t value = HitValue();
    const auto side = owner->GetOwner();
    if (HeroScript* hero = _shooted->GetComponentInParent<HeroScript>()) {
        // A shot reaching a hero killed on its way strikes nothing and writes nothing: the other
        // client plays the records later than they were made while its own return of that hero
        // keeps the game's time, so a recorded hit or heal could reach the hero it has already
        // brought back there.
        if (hero->IsDown()) {
            CheckIdle();
            return;
        }
        StartRecording();
        if (hero->GetOwner() != side) {
            hero->LoseHPRecorded(value, owner, "SpellFireball",
                                 core::Vector2(hero->transform()->localPosition()));
        } else {
            hero->HealHero(value, false, false);
        }
        CheckIdle();
        return;
    }
    if (TowerScript* tower = _shooted->GetComponentInParent<TowerScript>()) {
        StartRecording();
        if (tower->owner != side) {
            // A structure without a physical collider passes its own transform as the place of the
            // hit.
            engine::Collider2D* physical = tower->physicalCollider.get();
            tower->OnHitDefense(tower->transform(),
                                physical != nullptr ? physical->transform() : tower->transform(),
                                owner->gameObject(), 0.0f);
        }
        CheckIdle();
        return;
    }
    if (CoreScript* core = _shooted->GetComponentInParent<CoreScript>()) {
        StartRecording();
        if (core->owner != side) {
            engine::Collider2D* physical = core->physicalCollider.get();
            core->OnHitDefense(core->transform(),
                               physical != nullptr ? physical->transform() : core->transform(),
                               owner->gameObject(), 0.0f);
        }
        CheckIdle();
    }
}

void SpellFireBall::WeaponDone(engine::GameObject* WeaponUsed) {
    auto it = std::find_if(WeaponShot.begin(), WeaponShot.end(),
                           [WeaponUsed](const PooledRef& r) { return r.get() == WeaponUsed; });
    if (it == WeaponShot.end())
        return;  // already handed back (the spell ended meanwhile)
    // The handle is copied before the erase, which would leave the iterator invalid, and the copy
    // is what the pool gets back.
    PooledRef used = *it;
    WeaponShot.erase(it);
    if (P* pool = P::Instance().get())
        pool->Release(P::PREFAB_SPELL_FIREBALL_WEAPON, used);
    // With two shots out, the first to finish leaves one entry and the spell goes on; the second
    // empties the list and ends it.
    if (WeaponShot.empty())
        EndSpell();
}

// Reached from the last WeaponDone or from OnDead. Projectiles in flight are not recalled; they
// run on to their own End.
void SpellFireBall::EndSpell() {
    if (HeroScript* owner = heroOwner.get()) {
        for (const auto& target : owner->AllTargets)
            ui::SetChildShown(target.get(), "Target", false);
    }
    P* pool = P::Instance().get();
    // The list is emptied before the launchers are released, so a late WeaponDone finds no entry.
    // A moved-from vector has no guaranteed content, hence the clear.
    std::vector<PooledRef> out = std::move(WeaponShot);
    WeaponShot.clear();
    out.push_back(goSpellComponent);
    for (PooledRef& launcher : out) {
        engine::GameObject* go = launcher.get();
        if (go == nullptr)
            continue;
        // Clears the launcher's latch, so one that has not yet reached its physics step fires
        // nothing.
        if (auto* component = go->GetComponent<SpellFireballWeapon>())
            component->EndSpell();
        go->SetActive(false);
        if (pool != nullptr)
            pool->Release(P::PREFAB_SPELL_FIREBALL_WEAPON, launcher);
    }
    goSpellComponent.reset();
    // The owner can die with no shot under way, and then there is nothing to finish.
    if (isActivated)
        FinishSpell();
}
