#pragma once

#include <cstdint>
#include <vector>

#include "app/pools/PooledRef.h"
#include "core/Quaternion.h"
#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/spells/framework/SpellBase.h"

class SpellFireBall;
class SpellFireballWeapon;

// One shot's projectile: it flies on a curve to its target (or spins on the owner for sword
// weapons) for its life, then hits it; a magic shot grows first and then hits every hero and
// structure within twice the owner's vision radius. Hits are the turn owner's client's only.
class SpellFireballBullet : public engine::Behaviour {
public:
    static constexpr float kRadius = 20.0f;  // scene units

    engine::Ref<SpellFireBall> spellOwner;
    engine::Ref<SpellFireballWeapon> bulletOwner;
    engine::Ref<engine::GameObject> weapon;
    engine::Ref<engine::GameObject> goTarget;
    bool isInit = false;
    float lifeTimer = 0.0f;       // seconds lived
    float bulletLifetime = 0.0f;  // seconds
    core::Vector2 startPosition;
    core::Vector2 controlPosition;
    float distance = 0.0f;  // from the start to the target at launch, scene units
    float startTime = 0.0f;
    float t = 0.0f;

    void Init(SpellFireBall* _spellOwner);
    void Update() override;

    // The life of a shot at `distance`: the base life at 500 units or more, a third of it at 0.
    static float Lifetime(float baseLife, float distance);
    // The curve's control point, kept as the game computes it: with V the sum of the owner's
    // and the target's positions and D the owner's aim, (-V.y, V.x) / (s |V| 100), s the sign
    // of D x V. This lies within a hundredth of a unit of the arena's origin whatever the
    // positions, so the curve bends towards the middle of the arena rather than off the
    // aiming line; both clients compute it alike.
    static core::Vector2 ControlPoint(core::Vector2 owner, core::Vector2 target, core::Vector2 aim);

    static void Register();

private:
    void End();
};

// One shot's launcher on the owner's picture: at its first physics step it launches the
// projectile, and it reports when the projectile is done.
class SpellFireballWeapon : public engine::Behaviour {
public:
    engine::Ref<SpellFireBall> spellOwner;
    engine::Ref<engine::GameObject> goTarget;
    bool isInit = false;
    engine::Ref<engine::GameObject> goHeroImage;
    core::Quaternion saveInitialHeroRotation;
    float lifeTimer = 0.0f;
    float deltaLifeTimer = 0.0f;

    void Init(SpellFireBall* _spellOwner, core::Vector2 _opponentDirection);
    void FixedUpdate() override;
    void OnBulletDone();
    void EndSpell() { isInit = false; }

    static void Register();
};

// Id 38, automatic; its owner is a shooter whose aiming arrow marks targets (AllTargets). In the
// launched move each marked target is shot once it comes within the owner's vision, and every
// target still marked is shot when the move ends. A hit deals (or, on an ally, heals)
// floor(FireballHeroesDamage x 1.1^(level - 1)); a structure takes a hit as from the owner.
class SpellFireBall : public SpellBase {
public:
    SpellFireBall(int32_t _id, HeroScript* _heroOwner);

    PooledRef goSpellComponent;
    std::vector<PooledRef> WeaponShot;

    void OnMovement(core::Vector2 _previousPosition, core::Vector2 _currentPosition) override;
    void OnEndMove() override;
    void OnExecution(GoColliderIndexed* target, SpellArgs spellArgs) override;
    void OnExecutionReplay(GoColliderIndexed* target, const RecordArgs* spellArgs) override;
    void OnDead() override;

    void Shooting_Attack(GoColliderIndexed* _opponentTriggerer);
    void OnAttackHeroTrigger(engine::GameObject* _shooted);
    void WeaponDone(engine::GameObject* WeaponUsed);
    void EndSpell();
    // floor(FireballHeroesDamage x 1.1^(level - 1)) of the owner, in float.
    int32_t HitValue() const;

private:
    // Shoots the marked targets: those in sight (inSightOnly) or all.
    void ShootTargets(bool inSightOnly);
};
