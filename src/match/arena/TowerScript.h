#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Vector.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"
#include "match/arena/StructureHero.h"
#include "match/session/GoColliderIndexed.h"
#include "match/sync/record/MoveRecordFormat.h"

namespace engine {
class Collider2D;
class RectTransform;
class Transform;
}  // namespace engine
class CoreScript;
class HeroScript;

// A tower or portal of a side (`type` tells them apart). A hero of the other side strikes its
// defence collider; the strike spends a shield charge or, on the client that decides the turn,
// takes the hero's structure damage off the life and records it; heroes carrying a double or
// triple hit strike again in place; every strike draws return fire at the striking hero. At
// life 0 the structure falls: the side that felled it earns gold and a star, a fallen tower
// hands a buff to the opposing portal of its lane, and the structure leaves the registry.
//
// Towers protect the portal of their lane (`towerLinked`): while the tower stands a strike on
// the portal spends shield charges only. Files by concern: TowerScript.cpp (life, strikes,
// falls), TowerScriptFire.cpp (return fire), TowerScriptDisplay.cpp (links, shields, spawn,
// pips, tutorial activation).
class TowerScript : public GoColliderIndexed {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    using TOWER_TYPE = GameConstants::TOWER_TYPE;

    enum class TOWER_MAP_POSTION : int32_t {
        TOWER_BOTTOM = 0,
        TOWER_TOP = 1,
        PORTAL_BOTTOM = 2,
        PORTAL_TOP = 3,
    };

    static constexpr float SPAWN_ANIM_TIME = 0.75f;  // seconds
    // Base attack set at every switch of turn.
    static constexpr int32_t kBaseAttack = 100;
    // Height of a shot's start above the structure, scene units.
    static constexpr float kShotHeight = 45.0f;
    // Delay between a shot's impact and the end of the shot, scaled seconds.
    static constexpr float kEndAttackDelay = 0.3f;

    // --- Scene settings and state, in their order ---
    PLAYER_ID owner = PLAYER_ID::PLAYER_1;
    TOWER_TYPE type = TOWER_TYPE::TOWER_BASIC;
    engine::Ref<engine::Transform> reflectionWaveContainer;
    // Template of the reflection wave made at the fall (empty: none).
    std::string reflectionWavePrefab;
    // A tower's hit light and its colours (first hit, second hit, danger).
    engine::Ref<engine::GameObject> ImpactLight;
    core::Color ImpactColor1 = core::Color::white();
    core::Color ImpactColor2 = core::Color::white();
    core::Color ImpactColor3 = core::Color::white();
    engine::Ref<engine::RectTransform> HP_Bar_Container;
    bool isBuffing = false;
    // Shots of this structure in flight: one unit per projectile, never below 0.
    int32_t nbAttackInProgress = 0;
    TOWER_MAP_POSTION mapPosition = TOWER_MAP_POSTION::TOWER_BOTTOM;
    // The base attack (named `Attack` in the rules; the name serves the operation Attack(hero)).
    int32_t baseAttack = kBaseAttack;
    int32_t AttackGrantedByCatalyst = 0;
    // Lowest and highest attack over the role table; -1 until the first SetAttack.
    int32_t minAttack = -1;
    int32_t maxAttack = -1;
    core::Color colorToApply = GameConstants::PLAYER_1_COLOR;
    // On a portal: the tower of its lane that protects it.
    engine::Ref<TowerScript> towerLinked;
    // On a tower: the other side's portal of the same lane.
    engine::Ref<TowerScript> opponentPortalLinked;
    engine::Ref<engine::GameObject> imgLinksTower;
    // On a tower: the shield picture on the portal it protects; on a portal: its own.
    engine::Ref<engine::GameObject> goShieldLinked;
    engine::Ref<CoreScript> linkedCore;
    engine::Ref<engine::GameObject> linkedShadowSprite;
    engine::Ref<engine::GameObject> linkedVolumeSprite;
    engine::Ref<engine::GameObject> imgNormal;
    // Enemy heroes in firing range, and every hero that struck the structure; no duplicates.
    std::vector<engine::Ref<engine::GameObject>> nearbyEnemyColliders;
    engine::Ref<engine::GameObject> damagePortal;
    // The defence collider; its object is the target of the damage record.
    engine::Ref<engine::Collider2D> physicalCollider;
    engine::Ref<engine::GameObject> MinesContainer;
    // Strike guard: a tower ignores strikes once above 2, a portal once above 1.
    int32_t NumberHit = 0;
    // Maximum life: 1000 until the start reads the define.
    int32_t HP = 1000;
    float bar_Size = 0.0f;
    std::vector<engine::Ref<HeroScript>> heroesInAOE;
    std::string analytics_field;
    // Spawn fade timer, seconds; -1 when idle.
    float timerSpawn = -1.0f;
    int32_t nb_HitAbsorb = 0;
    // Set at the fall of either kind, so that nothing falls twice.
    bool destroyed = false;

    // --- Life ---
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    int32_t GetHp() const { return hp_; }
    // The life setter: a value lower than the life makes a fall at 0 or below (before the
    // value is stored), or a blink of the bar; then the value is stored and the bar sized.
    void SetHP(int32_t hp);
    int32_t GetNumberHit() const { return NumberHit; }
    bool IsPortal() const { return type == TOWER_TYPE::TOWER_PORTAL; }
    // A portal whose tower of the lane stands: strikes spend its charges but never its life.
    bool IsProtected() const;
    // The strike guard holds.
    bool IsGuarded() const;

    // --- Strikes ---
    // Listener of "ON_HIT_DEFENSE".
    virtual void OnHitDefense(engine::Transform* structure, engine::Transform* defence,
                              engine::GameObject* hero, float percent);
    void DamageTower(engine::GameObject* hero, float percent);
    void DamagePortal(engine::GameObject* hero, float percent);
    // The extra hits of a double or triple hit, on the hero's object (it survives the structure).
    static engine::Routine CoroutineHeroExtraAttack(engine::Ref<TowerScript> tower,
                                                    engine::Ref<HeroScript> hero,
                                                    int32_t nbExtraHit,
                                                    StructureHero::ExtraHitTurn turn);
    void Increment_nb_HitAbsorb();
    void Decrement_nb_HitAbsorb();

    // --- Falls ---
    void DestroyTower(bool destroyObjects, bool coreDestroyed);
    void DestroyPortal();
    void OnDead();
    engine::Routine waitBeforeDesactivation();
    void PopStarOnDestroy();
    // Blinks a life bar's leaf pictures white and back, on real time.
    static engine::Routine blinkHPBar(float frequency, float duration,
                                      engine::Ref<engine::RectTransform> bar, core::Color color);

    // --- Return fire ---
    void LaunchProjectile(engine::GameObject* hero);
    engine::Routine OnLaunchProjectile(engine::Ref<engine::GameObject> hero);
    engine::Routine ShootEnnemy(engine::Ref<engine::GameObject> hero);
    void SpawnBullet(engine::GameObject* hero);
    void OnEndAttack();
    // A shot in flight, or the buff a fallen tower hands over still travelling: the move stays
    // open until the buff has landed and been recorded.
    bool AttackInProgress() const { return nbAttackInProgress > 0 || buffTravelling_; }
    void Reset() {
        nbAttackInProgress = 0;
        ownShots_ = 0;
    }
    // The structure's attack against that hero (none: the tower table's "default").
    int32_t Attack(HeroScript* hero) const;
    void SetAttack();
    void AddAtNearbyList(engine::GameObject* hero);
    void RemoveAtNearbyList(engine::GameObject* hero);
    bool IsNearby(const engine::GameObject* hero) const;
    void OnReplaySimulation_LaunchProjectile(const MoveRecordFormat::CollisionInfo& record);
    void OnReplaySimulation_ShootEnnemy(const MoveRecordFormat::CollisionInfo& record);
    void OnReplayDamageToHero(const MoveRecordFormat::CollisionInfo& record);

    // --- Presentation and tutorial control ---
    void Activate(bool activeShield);
    void Deactivate(bool particleShield);
    void SetLinkTowerParticleBeforeRemovingShield(engine::GameObject* particle, bool destroy);
    static engine::Routine RoutineDestroyEnergyLink(engine::Ref<TowerScript> tower, bool destroy,
                                                    bool coreDestroyed);
    static engine::Routine BlinkPortalShield(engine::Ref<TowerScript> tower,
                                             engine::Ref<engine::GameObject> shield,
                                             bool destroyObjects);
    void Spawn();
    void LaunchSpawnAnim();
    void SpawnAnim1();
    void EndSpawnAnim();
    void StopDamageEffect();
    void StopDamageEffect_Tower();
    void StopHPLight_Tower();
    void DesactivateDamagePortal();
    void OnBeginTurn();
    // Forgets the heroes in its buff area.
    void CleatAoeList() { heroesInAOE.clear(); }

    // --- Portal buff (PortalBuff.cpp) ---
    // Seconds the buff icon travels after the fall before the portal buffs.
    static constexpr float kBuffTravelTime = 2.0f;
    // Turns a portal's buff lasts.
    static constexpr int32_t kPortalBuffTurns = 2;
    // Started on the opposing portal when a tower falls: the icon travels, then ActivateBuff.
    engine::Routine TowerDestruction_ActivatingPortalBuff();
    // Taken off the board, its routines stop: a buff on its way or a shot of its own ends there
    // and holds nothing.
    void OnDisable() override;
    void ActivateBuff();
    void RemoveBuff();
    void AddAoeHero(HeroScript* hero);
    void RemoveAoeHero(HeroScript* hero);
    bool GetIsBuffing() const { return isBuffing; }
    // Gives the hero this portal's buff and records it (`TOWERBUFF_HERO`).
    void BuffHero(HeroScript& hero);
    // The buff's value this round: regeneration at the bottom portal, life steal at the top.
    float PortalBuffValue() const;
    void OnReplaySimulation_BuffTriggerEnter(const MoveRecordFormat::CollisionInfo& record);

    static void Register();

private:
    void ActivateTower(bool activeShield);
    void ActivatePortal();
    void DeactivateTower(bool particleShield);
    // The link particle leaves the shield (destroyed with `destroyParticle`), and the shield
    // blinks out (destroyed after with `destroyShield`).
    void BlinkShieldOut(bool destroyParticle, bool destroyShield);
    void DeactivatePortal();
    void StrikeBack(engine::GameObject* hero);
    int32_t ExtraHitsFor(HeroScript& hero) const;
    void ApplyStructureDamage(HeroScript& hero, float percent);
    // The strike shared by DamageTower and DamagePortal (they differ in the tutorial's notice);
    // the life is lowered only when `decides`.
    void StrikeStructure(engine::GameObject* heroObject, float percent, bool portal, bool decides);
    void RemoveFromRegistry();
    // The life bar's running blink.
    engine::Coroutine blink_;
    int32_t hp_ = 1000;
    bool listening_ = false;
    bool buffTravelling_ = false;
    // Units of nbAttackInProgress held by this tower's own routines (a shot charging or in
    // flight), which stop when it is taken off the board.
    int32_t ownShots_ = 0;
};

// The defence collider of a tower or portal (tagged "TOWER_DEFENSE", two levels below the
// structure): the body a hero strikes.
class Tower_DefenseCollider : public GoColliderIndexed {
public:
    // Where the last strike touched.
    core::Vector2 lastColPoint;

    // Only while active: notes the point and broadcasts "ON_HIT_DEFENSE".
    void OnHit(core::Vector2 point, engine::GameObject* hero, float percent);
    // The structure this collider defends (the parent of its parent), or null.
    TowerScript* Structure() const;

    // A press shows the structure's tooltip unless the shop is open; the release hides it
    // (StructurePresses.cpp).
    void OnMouseDown() override;
    void OnMouseUp() override;

    static void Register();
};
