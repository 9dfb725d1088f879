#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/arena/Jungle.h"
#include "match/arena/ProjectileMotion.h"
#include "match/arena/TowerScript.h"
#include "match/spells/framework/SpellBase.h"

class SpellGouleEntity;

// The automatic spell that sends a ghoul from every camp its caster enters to one of the
// opponent's towers or portals, chosen by the camp's place; the ghoul hits the structure with a
// share of the caster's hit. A caster slower than the failure speed makes a ghoul that shrinks
// and vanishes on the way. Ghouls are launched on the client that decides the turn and rebuilt
// from the spell records elsewhere.
class SpellGoule : public SpellBase {
public:
    using TOWER_MAP_POSTION = TowerScript::TOWER_MAP_POSTION;

    // Seconds of a ghoul's flight to its target.
    static constexpr float TIME_ATTACK_EFFECT = 1.5f;
    // A failing ghoul vanishes at this share of its flight.
    static constexpr float kFailEnd = 0.65f;

    SpellGoule(int32_t _id, HeroScript* _heroOwner);

    bool CanSpellBeTriggered(HeroScript* heroHit, GoColliderIndexed* obstacleHit,
                             GoColliderIndexed* jungleHit, GoColliderIndexed* bushHit) override;
    void OnExecutionReplay(GoColliderIndexed* goTarget, const RecordArgs* spellArgs) override;
    void OnJungleCollide(Jungle* jungle) override;

    // A live ghoul is gone: the spell finishes 0.5 s after the last one.
    void RemoveGoule();
    // A live ghoul reached a defence collider: the hit and its record.
    void OnGouleHit(Tower_DefenseCollider& defence, core::Vector2 point);

    void SetDamagePercent(float value) { damagePercent = value; }
    float GetDamagePercent() const { return damagePercent; }
    // The structure a camp of that place sends the caster's ghoul to, or null.
    TowerScript* TargetFor(Jungle::JUNGLE_MAP_POSTION camp, GameConstants::PLAYER_ID side) const;
    // Whether a caster entering a camp at that speed makes a failing ghoul.
    bool Fails(float speed) const;

    std::vector<engine::Ref<engine::GameObject>> towerList;
    std::map<TOWER_MAP_POSTION, engine::Ref<engine::GameObject>> towerTarget;
    // Playback: the successful ghouls in flight, oldest first.
    std::vector<engine::Ref<SpellGouleEntity>> prefabList;
    bool forcedSuccess = false;
    int32_t gouleCounter = 0;
    float damagePercent = 0.0f;

private:
    SpellGouleEntity* MakeGoule(const core::Vector3& position);
};

// The spectral minions: ghouls that never fail, with their own damage share.
class SpellSpectralMinionsEbene : public SpellGoule {
public:
    SpellSpectralMinionsEbene(int32_t _id, HeroScript* _heroOwner);
};

// A ghoul in flight: it moves from where it started to its structure over the flight time and
// hits the structure's defence collider; a failing one shrinks and vanishes on the way, and one
// made by playback never hits anything itself.
class SpellGouleEntity : public engine::Behaviour {
public:
    // The ghoul's size, failing and not.
    static constexpr float kFailSize = 200.0f;
    static constexpr float kSize = 300.0f;
    static constexpr float kFailEndSize = 50.0f;
    // Reach of a ghoul made without a template (scene units).
    static constexpr float kDefaultRadius = 40.0f;

    core::Vector3 vFrom{0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Transform> currentTarget;
    float timeTargetting = -1.0f;
    bool replay = false;
    bool fail = false;
    engine::Ref<SpellGoule> spellGoule;
    // Playback: the spell whose list holds this ghoul (it leaves the list when it goes, so that a
    // pooled ghoul handed out again is never taken for this one).
    engine::Ref<SpellGoule> listedBy;
    // The ghoul's size (its rectangle's, when it has one).
    float size = kSize;

    void SetTarget(engine::Transform* _currentTarget, bool _fail, SpellGoule* _spellGoule);
    void Remove();
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register();

private:
    void SetSize(float value);
    LerpToTarget flight_;
    bool removed_ = false;
};
