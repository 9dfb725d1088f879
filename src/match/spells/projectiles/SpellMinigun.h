#pragma once

#include <cstdint>

#include "app/pools/PooledRef.h"
#include "core/Quaternion.h"
#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
// The hold keeps handles on bodies: it needs their full type.
#include "engine/physics/Rigidbody2D.h"
#include "match/arena/ProjectileMotion.h"
#include "match/spells/common/HeroHold.h"
#include "match/spells/framework/SpellBase.h"

class SpellMinigun;

// The gun on the owner's picture during a burst: each physics step it turns the picture along
// the firing direction and fires a bullet every weaponRateOfFire seconds, turning the direction
// so that the whole burst makes weaponNumberOfTurns full turns.
class SpellMinigunWeapon : public engine::Behaviour {
public:
    // Where the bullets leave (children of the gun; the gun's own place when missing).
    engine::Ref<engine::GameObject> goGunBarrelP1;
    engine::Ref<engine::GameObject> goGunBarrelP2;
    core::Vector2 gunBarrelDirection;
    engine::Ref<SpellMinigun> spellOwner;
    bool isInit = false;
    float lifeTimer = 0.0f;        // seconds since the burst began
    float deltaLifeTimer = 0.0f;   // seconds not yet spent on bullets
    float spellDuration = 0.0f;    // seconds
    float bulletFrequency = 0.0f;  // seconds between two bullets
    engine::Ref<engine::GameObject> goHeroImage;
    core::Quaternion saveInitialHeroRotation;
    float rotationDirection = 1.0f;
    core::Vector3 randomOnPosition;
    core::Vector3 randomOnBulletDirection;

    void Init(SpellMinigun* _spellOwner, core::Vector2 _opponentDirection);
    void EndSpell();
    void FixedUpdate() override;

    static void Register();
};

// A bullet of the minigun: a physics body on its side's no-ally layer that bounces off what it
// meets until its allowance is spent, hits an opponent hero at the end of a contact on the turn
// owner's client only, and fades out over the last 15 % of its life.
class SpellMinigunBullet : public engine::Behaviour {
public:
    engine::Ref<SpellMinigun> spellOwner;
    PhysicsBullet bounces;
    bool isInit = false;
    float lifeTimer = 0.0f;       // seconds lived
    float bulletLifetime = 0.0f;  // seconds

    void Init(SpellMinigun* _spellOwner);
    void Update() override;
    void OnCollisionExit2D(engine::Collision2D& collision) override;

    static void Register();

private:
    void Done();
};

// Id 27, automatic: when its launched owner strikes an opponent hero, both can be held still
// while a gun on the owner's picture spins and fires physics bullets all around for a burst of
// fixed length; each bullet that ends a contact with an opponent hero deals
// floor(SPELL_MINIGUN_RATIO x attack + SPELL_MINIGUN_BASE_DAMAGE). Once per move. The other
// client and replays spin the gun and fire too, but their bullets hit nothing: the damage
// arrives as damage records.
class SpellMinigun : public SpellBase {
public:
    SpellMinigun(int32_t _id, HeroScript* _heroOwner);

    engine::Ref<HeroScript> target;
    HeroHold targetHold;
    HeroHold ownerHold;
    PooledRef goSpellComponent;
    float damageRatio = 0.0f;
    int32_t bulletBaseDamage = 0;
    bool freezeOnAttack = false;
    float weaponNumberOfTurns = 0.0f;
    float weaponRafaleOfShootingTime = 0.0f;  // seconds
    float weaponRateOfFire = 0.0f;            // seconds
    int32_t bulletCollisionMax = 0;
    float bulletLifeTime = 0.0f;  // seconds
    float bulletVelocity = 0.0f;  // units / s
    float bulletMass = 0.0f;
    float bulletLinearDrag = 0.0f;
    float bulletAngularDrag = 0.0f;
    bool canDoMinigun = true;

    void OnCollide(const engine::Collision2D& _col, bool breakQTE) override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) override;
    void OnMove() override;
    void OnDead() override;

    void Minigun_Attack(HeroScript* _opponentTriggerer);
    void OnAttackHeroTrigger(HeroScript* _shootedHero);
    void EndSpell();
    // floor(damageRatio x the owner's attack + bulletBaseDamage), in float.
    int32_t BulletDamage() const;

private:
    engine::Routine FreezeOpponentTriggererDuringMinigunAttack(engine::Ref<HeroScript> _target);
};
