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
class HeroScript;
class TowerScript;

// A side's core, whose fall ends the match. It can be struck only while at most one of its
// portals stands (`listPortals`); a strike spends a shield charge or, on the client that
// decides the turn, takes the hero's structure damage off the life and records it; double and
// triple hits strike again in place. At life 0 the core falls once: a star, the notice to the
// match server, and the end of the match in favour of the other side.
class CoreScript : public GoColliderIndexed {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    static constexpr float SPAWN_ANIM_TIME = 0.8f;  // seconds
    // Extra hits on a core stop once NumberHit would pass this.
    static constexpr int32_t kMaxHits = 6;

    // --- Scene settings and state, in their order ---
    PLAYER_ID owner = PLAYER_ID::PLAYER_1;
    engine::Ref<engine::GameObject> ThisLightsCore;
    // The hit collider; spells pass its placement as the struck defence.
    engine::Ref<engine::Collider2D> physicalCollider;
    core::Color colorToApply = GameConstants::PLAYER_1_COLOR;
    engine::Ref<engine::GameObject> Targeted;
    // The state pictures; only their count is read (GetHp).
    std::vector<engine::Ref<engine::GameObject>> listCoreStates;
    // The core's standing portals (the portals keep it).
    std::vector<engine::Ref<engine::GameObject>> listPortals;
    engine::Ref<engine::Transform> reflectionWaveContainer;
    std::string reflectionWavePrefab;
    engine::Ref<engine::RectTransform> HP_Bar_Container;
    // 0 until the fall, which sets it to the number of state pictures.
    int32_t NumberHit = 0;
    // Maximum life: 1000 until the start reads "HEALTH_CORE".
    int32_t HP = 1000;
    float bar_Size = 0.0f;
    engine::Ref<engine::GameObject> shield;
    engine::Ref<engine::GameObject> link;
    std::string analytics_field;
    float timerSpawn = -1.0f;
    int32_t frameSpawn = 0;
    // Extra hits announced on this core and not yet performed.
    int32_t nbAttackInProgress = 0;
    int32_t nb_HitAbsorb = 0;
    bool destroyed = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int32_t GetLife() const { return hp_; }
    // The life setter: at 0 or below (from above) the core falls before the value is stored.
    void SetLife(int32_t pv);
    // State pictures - NumberHit (not the life).
    int32_t GetHp() const { return static_cast<int32_t>(listCoreStates.size()) - NumberHit; }
    int32_t GetNumberHit() const { return NumberHit; }
    bool IsDestroyed() const { return destroyed; }
    bool AttackInProgress() const { return nbAttackInProgress > 0; }
    void Reset() { nbAttackInProgress = 0; }
    // Stands again (tutorial).
    void Reset2();
    void OnBeginTurn();
    void Increment_nb_HitAbsorb();
    void Decrement_nb_HitAbsorb();

    // Listener of "ON_HIT_CORE_DEFENSE".
    void OnHitDefense(engine::Transform* coreTargeted, engine::Transform* defence,
                      engine::GameObject* hero, float percent);
    void damageCore(engine::Transform* defence, engine::GameObject* hero, float percent);
    // The strike; the life is lowered only when `decides`.
    void damageCore(engine::Transform* defence, engine::GameObject* hero, float percent,
                    bool decides);
    void OnPortalDestroy(TowerScript* portal);
    void DestroyCore();
    void PopStarOnDestroy();
    static engine::Routine CoroutineHeroExtraAttack(engine::Ref<CoreScript> core,
                                                    engine::Ref<HeroScript> hero,
                                                    int32_t nbExtraHit,
                                                    engine::Ref<engine::Transform> defence,
                                                    StructureHero::ExtraHitTurn turn);
    static engine::Routine CoroutineRefractionWaveDestroy(engine::Ref<CoreScript> core);
    // Display steps for the scene's animations.
    void Spawn();
    void SpawnMine();
    void StopDamageEffect_Core();
    void StopHPBarFeedback_Core();
    static engine::Routine BlinkCoreShield(engine::Ref<CoreScript> core,
                                           engine::Ref<engine::GameObject> shieldObject);

    // The portals' own entries in listPortals: add unless present; remove answers whether it
    // was there.
    void AddPortal(engine::GameObject* portal);
    bool RemovePortal(engine::GameObject* portal);

    static void Register();

private:
    engine::Coroutine blink_;
    int32_t hp_ = 1000;
    bool listening_ = false;
};

// The core's hit collider (tagged "CORE_DEFENSE", two levels below the core).
class CoreDefense : public GoColliderIndexed {
public:
    engine::Ref<CoreScript> core;
    core::Vector2 lastColPoint;
    bool showToolTip = false;

    void Start() override;
    void OnDestroy() override;

    // Notes the point and broadcasts "ON_HIT_CORE_DEFENSE" with damage percent 1.0.
    void OnHit(core::Vector2 point, engine::GameObject* hero);
    // Listener of "ON_HIT_CORE_DEFENSE_CB": a spark where this defence was struck.
    void OnHitCB(engine::Transform* defence);
    CoreScript* GetCore() const;

    // A press held 0.2 s shows the core's tooltip (not while the shop is open, before the
    // turns have started or with core tooltips off), and a press toggles the surrender pop-up;
    // the release hides the tooltip (StructurePresses.cpp).
    void OnMouseDown() override;
    void OnMouseUp() override;
    engine::Routine waitBeforeShowToolTip();
    // The core's press: toggles the surrender pop-up while the match's switch
    // showCoreSurrenderPopup is on (off unless a tutorial step turns it on).
    void ShowSurrendPopup();
    // Opens the surrender pop-up of the core's side, or closes it when it is open: the core's
    // press and the back key, which a player has in every match whatever the core's switch
    // says. Not in a replay; online not before the round "SURREND_MINIMUM_ROUND" nor after the
    // end, unless the player is an administrator.
    void ToggleSurrenderPopup();

    static void Register();

private:
    bool listening_ = false;
    engine::Coroutine tooltipRoutine_;
};
