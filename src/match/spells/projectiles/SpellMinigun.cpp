/*
 * Fires a turning burst of bouncing bullets when the owner strikes an opponent. SpellMinigun
 * starts it from OnCollide, or from a replay, and Minigun_Attack hangs a pooled gun on the hero's
 * picture. The gun's FixedUpdate turns the picture and launches bullets at a fixed interval until
 * the burst is over, then closes the spell. Each bullet lives by its own timer and bounce count,
 * and on the deciding client reports a struck hero to OnAttackHeroTrigger. The settings are read
 * once by the spell and copied by guns and bullets in Init. EndSpell gives back the gun and lets
 * go of frozen heroes, but bullets already fired fly on.
 */
#include "match/spells/projectiles/SpellMinigun.h"

#include <cmath>
#include <numbers>

#include "app/pools/Prefabs_Container.h"
#include "app/shell/GameManager.h"
#include "core/Random.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/spells/framework/SpellMath.h"
#include "match/spells/projectiles/ProjectileRules.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using ALT = GameConstants::ALTERATION_TYPES;
using PLAYER_ID = GameConstants::PLAYER_ID;
using P = Prefabs_Container;

// Degrees in a radian, about 57.3: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
constexpr float kBulletRadius = 8.0f;  // scene units

// Positive angles turn counter-clockwise and the length is kept: (1, 0) turned by 90 gives (0, 1).
core::Vector2 Turned(core::Vector2 v, float degrees) {
    const float r = degrees / kDegrees;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The angle from the x axis, between -180 and 180 degrees: (0, 1) gives 90 and (0, -1) gives -90.
float AngleOf(core::Vector2 v) {
    return std::atan2(v.y, v.x) * kDegrees;
}

engine::GameObject* HeroImage(const HeroScript& hero) {
    engine::Transform* image = hero.transform()->Find(ProjectileRules::kHeroImagePath);
    return image != nullptr ? image->gameObject() : nullptr;
}

}  // namespace

// --- the gun ---

void SpellMinigunWeapon::Init(SpellMinigun* _spellOwner, core::Vector2 _opponentDirection) {
    spellOwner = _spellOwner;
    lifeTimer = 0.0f;
    deltaLifeTimer = 0.0f;
    spellDuration = _spellOwner->weaponRafaleOfShootingTime;
    bulletFrequency = _spellOwner->weaponRateOfFire;
    // The gun must already be parented here, as the picture to turn is taken from its parent.
    engine::Transform* parent = transform()->parent();
    goHeroImage = parent != nullptr ? parent->gameObject() : nullptr;
    if (engine::GameObject* image = goHeroImage.get()) {
        // The rotation is saved for EndSpell to restore. The animator is switched off so that it
        // cannot overwrite the rotation FixedUpdate sets.
        saveInitialHeroRotation = image->transform()->localRotation();
        if (auto* animator = image->GetComponent<engine::Animator>())
            animator->SetEnabled(false);
    }
    gunBarrelDirection = _opponentDirection.normalized();
    const HeroScript* owner = _spellOwner->Get_heroOwner();
    // Guns of player 1 turn counter-clockwise, the others clockwise.
    rotationDirection = owner != nullptr && owner->GetOwner() == PLAYER_ID::PLAYER_1 ? 1.0f : -1.0f;
    isInit = true;
}

// Called by the gun when its burst is over and again by SpellMinigun::EndSpell. The isInit test
// lets the first call alone restore the picture, so a later one cannot put back an old rotation.
void SpellMinigunWeapon::EndSpell() {
    if (!isInit)
        return;
    isInit = false;
    if (engine::GameObject* image = goHeroImage.get()) {
        image->transform()->SetLocalRotation(saveInitialHeroRotation);
        if (auto* animator = image->GetComponent<engine::Animator>())
            animator->SetEnabled(true);
    }
}

void SpellMinigunWeapon::FixedUpdate() {
    SpellMinigun* spell = spellOwner.get();
    HeroScript* owner = spell != nullptr ? spell->Get_heroOwner() : nullptr;
    if (!isInit || owner == nullptr)
        return;
    const float dt = engine::Time::deltaTime();
    lifeTimer += dt;
    deltaLifeTimer += dt;
    const bool side1 = owner->GetOwner() == PLAYER_ID::PLAYER_1;
    if (engine::GameObject* image = goHeroImage.get()) {
        // Player 1's picture is turned to the opposite of the firing direction, so its angle
        // differs by 180 degrees from the other side's.
        const core::Vector2 facing = side1 ? gunBarrelDirection * -1.0f : gunBarrelDirection;
        image->transform()->SetRotation(core::Quaternion::Euler(0.0f, 0.0f, AngleOf(facing)));
    }
    core::Random& random = core::Random::Shared();
    P* pool = P::Instance().get();
    // A burst of spellDuration seconds turns the direction weaponNumberOfTurns full turns.
    const float turn = bulletFrequency > 0.0f ? bulletFrequency * spell->weaponNumberOfTurns *
                                                    rotationDirection * 360.0f / spellDuration
                                              : 0.0f;
    // A step longer than the interval fires several bullets, and the rest is carried over: 0.05 s
    // at an interval of 0.02 s fires two and keeps 0.01 s. An interval of 0 would never end the
    // loop, hence the test.
    while (bulletFrequency > 0.0f && deltaLifeTimer >= bulletFrequency) {
        // The turn comes before the shot, so even the first bullet leaves one step away from the
        // opponent's direction. The timer also moves on before the pool test, without which a
        // missing pool would loop forever.
        gunBarrelDirection = Turned(gunBarrelDirection, turn);
        deltaLifeTimer -= bulletFrequency;
        randomOnPosition = {random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f), 0.0f};
        // Each axis is changed by at most 5 percent of its own value, so an axis at 0 stays at 0.
        randomOnBulletDirection = {random.Range(-0.05f, 0.05f) * gunBarrelDirection.x,
                                   random.Range(-0.05f, 0.05f) * gunBarrelDirection.y, 0.0f};
        if (pool == nullptr)
            continue;
        engine::GameObject* barrel = side1 ? goGunBarrelP1.get() : goGunBarrelP2.get();
        const core::Vector3 muzzle =
            (barrel != nullptr ? barrel->transform()->position() : transform()->position()) +
            randomOnPosition;
        const core::Vector2 up{gunBarrelDirection.x + randomOnBulletDirection.x,
                               gunBarrelDirection.y + randomOnBulletDirection.y};
        engine::GameObject* bullet =
            pool->GetGO(P::PREFAB_SPELL_MINIGUN_BULLET, muzzle, ProjectileRules::UpAlong(up));
        if (bullet == nullptr)
            continue;
        ProjectileRules::ParentUnder(*bullet, ProjectileRules::kProjectilesContainer);
        bullet->SetName("VazerudarMinigun");
        ProjectileRules::Ensure<SpellMinigunBullet>(*bullet).Init(spell);
    }
    if (lifeTimer >= spellDuration) {
        // The picture is restored first. The spell is told last because it deactivates this gun
        // and gives it back to the pool.
        EndSpell();
        spell->EndSpell();
    }
}

void SpellMinigunWeapon::Register() {
    engine::ComponentRegistry::Register<SpellMinigunWeapon>("SpellMinigunWeapon");
}

// --- the bullets ---

void SpellMinigunBullet::Init(SpellMinigun* _spellOwner) {
    spellOwner = _spellOwner;
    lifeTimer = 0.0f;
    // Sets the bounce count afresh, as a pooled bullet has used up some of it on its last flight.
    bounces.Arm(_spellOwner->bulletCollisionMax);
    bulletLifetime = _spellOwner->bulletLifeTime;
    auto& body = ProjectileRules::Ensure<engine::Rigidbody2D>(*gameObject());
    // Unlike the fireball's projectile this body is left to the physics: it is dynamic and its
    // circle is solid, so bullets bounce off what they meet.
    body.SetBodyType(engine::RigidbodyType2D::Dynamic);
    body.SetGravityScale(0.0f);
    auto& circle = ProjectileRules::Ensure<engine::CircleCollider2D>(*gameObject());
    circle.SetIsTrigger(false);
    circle.SetRadius(kBulletRadius);
    // The flight direction is the object's up axis, which the gun set when it took the bullet from
    // the pool; the rotation must be right before Init.
    const core::Vector3 up = transform()->up();
    PhysicsBullet::Launch(body, core::Vector2(up),
                          _spellOwner->bulletVelocity * core::Random::Shared().Range(0.9f, 1.1f),
                          _spellOwner->bulletMass, _spellOwner->bulletLinearDrag,
                          _spellOwner->bulletAngularDrag);
    ProjectileRules::PlayOneShot("AudioS MachineGun");
    // The last flight may have faded the picture out, so it is made opaque again.
    if (auto* picture = GetComponent<engine::SpriteRenderer>())
        picture->color = core::Color::white();
    const HeroScript* owner = _spellOwner->Get_heroOwner();
    gameObject()->SetLayer(
        ProjectileRules::NoAllyLayer(owner != nullptr ? owner->GetOwner() : PLAYER_ID::PLAYER_1));
    isInit = true;
}

void SpellMinigunBullet::Update() {
    if (!isInit)
        return;
    lifeTimer += engine::Time::deltaTime();
    // The last 15 percent of the life fade the picture out. With a life of 2 s the fade starts at
    // 1.7 s, and at 1.85 s the bullet is half transparent. A life of 0 skips this, which avoids
    // dividing by zero.
    const float fadeFrom = 0.85f * bulletLifetime;
    if (lifeTimer >= fadeFrom && bulletLifetime > 0.0f) {
        if (auto* picture = GetComponent<engine::SpriteRenderer>()) {
            const float t = (lifeTimer - fadeFrom) / (0.15f * bulletLifetime);
            picture->color = core::Color::Lerp(core::Color::white(), core::Color(1, 1, 1, 0), t);
        }
    }
    if (lifeTimer >= bulletLifetime)
        Done();
}

// Handled when a contact ends, so the velocity read below is the one after the bounce.
void SpellMinigunBullet::OnCollisionExit2D(engine::Collision2D& collision) {
    if (!isInit)
        return;
    SpellMinigun* spell = spellOwner.get();
    HeroScript* owner = spell != nullptr ? spell->Get_heroOwner() : nullptr;
    HeroScript* hero = ProjectileRules::HeroOf(collision.gameObject());
    // On the client that does not decide the turn a bullet hits nothing: its contacts with
    // heroes count as bounces and the damage arrives as records.
    if (hero != nullptr && owner != nullptr && ProjectileRules::DecidesFor(*owner)) {
        // The bullet is finished before the hit is dealt. With isInit cleared, another contact
        // ending in the same step cannot strike a second time.
        Done();
        spell->OnAttackHeroTrigger(hero);
        return;
    }
    if (bounces.ContactEnded()) {
        if (auto* body = GetComponent<engine::Rigidbody2D>()) {
            const core::Vector2 v = body->velocity();
            // The picture points along its up axis, so 90 is taken off: a bullet flying straight
            // up, at 90 degrees, gets rotation 0. The spread of 30 degrees either way changes the
            // look, not the velocity.
            const float angle = AngleOf(v) - 90.0f + core::Random::Visual().Range(-30.0f, 30.0f);
            transform()->SetRotation(core::Quaternion::Euler(0.0f, 0.0f, angle));
        }
        return;
    }
    Done();
}

// Shared by expiry, a hit and the last bounce; the isInit test keeps the bullet from going back to
// the pool twice. The velocity is cleared so that it does not rest there still moving.
void SpellMinigunBullet::Done() {
    if (!isInit)
        return;
    isInit = false;
    if (auto* body = GetComponent<engine::Rigidbody2D>())
        body->SetVelocity({0.0f, 0.0f});
    if (P* pool = P::Instance().get())
        pool->ReleaseGO(P::PREFAB_SPELL_MINIGUN_BULLET, gameObject());
}

void SpellMinigunBullet::Register() {
    engine::ComponentRegistry::Register<SpellMinigunBullet>("SpellMinigunBullet");
}

// --- the spell ---

SpellMinigun::SpellMinigun(int32_t _id, HeroScript* _heroOwner) : SpellBase(_id, _heroOwner) {
    damageRatio = GDDefines::GetFloat("SPELL_MINIGUN_RATIO");
    bulletBaseDamage = GDDefines::GetInt("SPELL_MINIGUN_BASE_DAMAGE");
    freezeOnAttack = GDDefines::GetBool("SPELL_MINIGUN_FREEZE_ON_ATTACK");
    weaponNumberOfTurns = GDDefines::GetFloat("SPELL_MINIGUN_NUMBER_OF_TURNS");
    weaponRafaleOfShootingTime = GDDefines::GetFloat("SPELL_MINIGUN_RAFALE_OF_SHOOTING_TIME");
    weaponRateOfFire = GDDefines::GetFloat("SPELL_MINIGUN_RATE_OF_FIRE");
    bulletCollisionMax = GDDefines::GetInt("SPELL_MINIGUN_BULLET_COLLISION_MAX");
    bulletLifeTime = GDDefines::GetFloat("SPELL_MINIGUN_BULLET_LIFETIME");
    bulletVelocity = GDDefines::GetFloat("SPELL_MINIGUN_BULLET_VELOCITY");
    bulletMass = GDDefines::GetFloat("SPELL_MINIGUN_BULLET_MASS");
    bulletLinearDrag = GDDefines::GetFloat("SPELL_MINIGUN_BULLET_LINEAR_DRAG");
    bulletAngularDrag = GDDefines::GetFloat("SPELL_MINIGUN_BULLET_ANGULAR_DRAG");
}

int32_t SpellMinigun::BulletDamage() const {
    const HeroScript* owner = heroOwner.get();
    // Without an owner the attack counts as 0. The result is rounded down.
    const int32_t attack = owner != nullptr ? owner->get_heroAttack(false) : 0;
    return SpellMath::Floor(
        SpellMath::Scaled(damageRatio, attack, static_cast<float>(bulletBaseDamage)));
}

void SpellMinigun::OnCollide(const engine::Collision2D& _col, bool breakQTE) {
    SpellBase::OnCollide(_col, breakQTE);
    HeroScript* owner = heroOwner.get();
    HeroScript* hit = ProjectileRules::HeroOf(_col.gameObject());
    // A burst needs a move that has not fired yet, an owner in play on the deciding client, and an
    // opponent; an owner under ALT_OCTOPUS cannot start one.
    if (!canDoMinigun || owner == nullptr || hit == nullptr || !owner->playing ||
        !ProjectileRules::DecidesFor(*owner) || hit->GetOwner() == owner->GetOwner() ||
        owner->heroAlterationMgr.HasSpecialAlterationID(ALT::ALT_OCTOPUS))
        return;
    OnExecution(hit, nullptr);
    OnPassiveSpellActivation();
}

void SpellMinigun::OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) {
    HeroScript* struck = target != nullptr ? target->GetComponent<HeroScript>() : nullptr;
    // Tested before the base call, so a target that is no hero leaves the spell untouched and the
    // move's one burst unused.
    if (struck == nullptr)
        return;
    SpellBase::OnExecution(target, spellArgs);
    // One burst a move: further collisions are refused until OnMove sets the flag again.
    canDoMinigun = false;
    Minigun_Attack(struck);
}

// Leaves canDoMinigun alone, as that flag guards the live path in OnCollide.
void SpellMinigun::OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) {
    HeroScript* struck = target != nullptr ? target->GetComponent<HeroScript>() : nullptr;
    if (struck == nullptr)
        return;
    SpellBase::OnExecutionReplay(target, spellArgs);
    Minigun_Attack(struck);
}

void SpellMinigun::OnMove() {
    SpellBase::OnMove();
    canDoMinigun = true;
}

void SpellMinigun::OnDead() {
    SpellBase::OnDead();
    EndSpell();
}

void SpellMinigun::Minigun_Attack(HeroScript* _opponentTriggerer) {
    HeroScript* owner = heroOwner.get();
    P* pool = P::Instance().get();
    if (owner == nullptr)
        return;
    // The freeze is started before the pool is tested, so it happens even when no gun can be had.
    if (ProjectileRules::OwnersTurn(*owner) && freezeOnAttack) {
        // On the long-lived game manager when there is one, so that the hold outlives the
        // heroes' objects.
        engine::Behaviour* host = GameManager::instance().get();
        if (host == nullptr || !host->isActiveAndEnabled())
            host = owner;
        host->StartCoroutine(FreezeOpponentTriggererDuringMinigunAttack(
            engine::Ref<HeroScript>(_opponentTriggerer)));
    }
    if (pool == nullptr || _opponentTriggerer == nullptr)
        return;
    const core::Vector3 from = owner->transform()->position();
    const core::Vector3 to = _opponentTriggerer->transform()->position();
    const core::Vector2 direction = (core::Vector2(to) - core::Vector2(from)).normalized();
    goSpellComponent =
        pool->GetPooled(P::PREFAB_SPELL_MINIGUN_WEAPON, from, core::Quaternion::identity());
    engine::GameObject* gun = goSpellComponent.get();
    if (gun == nullptr)
        return;
    engine::GameObject* image = HeroImage(*owner);
    // Parented before Init, which takes the picture to turn from the parent. The world position is
    // kept.
    gun->transform()->SetParent(image != nullptr ? image->transform() : nullptr, true);
    gun->SetName("VazerudarMinigunWeapon");
    ProjectileRules::Ensure<SpellMinigunWeapon>(*gun).Init(this, direction);
}

engine::Routine SpellMinigun::FreezeOpponentTriggererDuringMinigunAttack(
    engine::Ref<HeroScript> _target) {
    // The Ref comes by value because the routine outlives the call that started it. An old target
    // is dropped first, so EndSpell cannot mistake it for this burst's.
    target.reset();
    if (_target) {
        target = _target;
        // The target is held after the frame's end and one more physics step, not in the middle of
        // the collision that started the burst. The owner is held after it, or at once when there
        // is no target.
        co_await engine::WaitForEndOfFrame();
        co_await engine::WaitForFixedUpdate();
        targetHold.Hold(_target.get());
    }
    ownerHold.Hold(heroOwner.get());
    co_await engine::NextFrame();
}

void SpellMinigun::OnAttackHeroTrigger(HeroScript* _shootedHero) {
    HeroScript* owner = heroOwner.get();
    // Heroes of the owner's own side take no damage, though the bullet that touched them is
    // already spent.
    if (owner == nullptr || _shootedHero == nullptr ||
        _shootedHero->GetOwner() == owner->GetOwner())
        return;
    // Sampling begins before the damage is dealt, and the check for resting heroes comes after it.
    if (Network_Synchronizator* sync = Network_Synchronizator::Instance())
        sync->Start_Sampler("Spell Minigun");
    const int32_t damage = BulletDamage();
    _shootedHero->LoseHPRecorded(damage, owner, "SpellMinigun",
                                 core::Vector2(_shootedHero->transform()->position()));
    if (PlayerControl* control = PlayerControl::Instance())
        control->CheckAllHeroesInactive("", false);
}

// Runs when the burst is over and when the owner dies, possibly with no gun out; each part
// therefore tests whether it has something to undo.
void SpellMinigun::EndSpell() {
    if (engine::GameObject* gun = goSpellComponent.get()) {
        if (auto* weapon = gun->GetComponent<SpellMinigunWeapon>())
            weapon->EndSpell();
        gun->SetActive(false);
        if (P* pool = P::Instance().get())
            pool->Release(P::PREFAB_SPELL_MINIGUN_WEAPON, goSpellComponent);
    }
    goSpellComponent.reset();
    if (freezeOnAttack) {
        // A hold is let go only if it was really taken and is still frozen, as the burst can end
        // before the freezing routine has got that far.
        if (targetHold.IsHolding() && targetHold.IsFrozen())
            targetHold.Release();
        target.reset();
        if (ownerHold.IsHolding() && ownerHold.IsFrozen())
            ownerHold.Release();
    }
    // When the spell is active, finishing it also uses up the move's burst, so a later collision
    // in that move cannot start another.
    if (isActivated) {
        canDoMinigun = false;
        FinishSpell();
    }
}
