#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"
#include "match/arena/VisionCollider.h"
#include "match/heroes/HeroRespawn_Checker.h"
#include "match/session/GoColliderIndexed.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class Image;
class Sprite;
}  // namespace engine
class HeroScript;

// A neutral monster camp. A hero that touches a standing camp takes it (JungleTake.cpp): the
// hero gets the camp's buff for two turns and one extra move, its player the camp's gold, and
// the camp comes back after a number of turns that shrinks with each take (never fewer than
// 2). A side's scorched-jungle spell can trap a camp; the summon-beast spell can preview it
// and call it back early.
//
// The client that decides the turn takes the camp from its trigger and records `HERO_JUNGLE`;
// the other client and a replay take it again from the record (`OnHeroCollide_RemotePlayer`).
class Jungle : public GoCIRoundBased, public RespawnCheckerTarget {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    enum class JUNGLE_MAP_POSTION : int32_t {
        JUNGLE_B_A = 0,
        JUNGLE_B_B = 1,
        JUNGLE_B_C = 2,
        JUNGLE_R_A = 3,
        JUNGLE_R_B = 4,
        JUNGLE_R_C = 5,
    };
    // The camp's kind: the last letter of its position.
    enum class Kind { A, B, C };

    // The scorched-jungle spell's id in a hero's spell registry.
    static constexpr int32_t SPELL_SCORCHED_JUNGLE = 17;
    static constexpr const char* kReactivate = "reactivate";
    static constexpr const char* kShowBeasts = "showBeasts";
    // Buffs of a take and of a portal last this many turns.
    static constexpr int32_t kBuffTurns = 2;
    // Respawn delays never go below this many turns.
    static constexpr int32_t kMinRespawnTurns = 2;
    // Takes counted for the respawn delay stop here.
    static constexpr int32_t kMaxCountedTakes = 2;

    // --- Scene settings and state, in their order ---
    JUNGLE_MAP_POSTION mapPosition = JUNGLE_MAP_POSTION::JUNGLE_B_A;
    bool isActivated = false;
    bool isRespawning = false;
    // Parent of the camp's alternative surroundings ("State0", "State1", ...).
    engine::Ref<engine::GameObject> obstaclesLinked;
    // The outpost spawn point tied to the camp, or none.
    engine::Ref<engine::GameObject> spawnPointLinked;
    engine::Ref<engine::GameObject> jungleVisionLinked;
    engine::Ref<engine::GameObject> particleJungle;
    // Takes so far, counted up to kMaxCountedTakes.
    int32_t currentState = 0;
    // Respawn delay in turns before reductions.
    int32_t base_repopRoundNumber = 5;
    // Replay only: whether the camp (and its spawn point) is shown to side 1 ([0]) and 2 ([1]).
    std::array<bool, 2> playerVisibility{false, false};
    std::array<bool, 2> playerTeleportVisibility{false, false};
    // Telemetry and gold-source name of the camp.
    std::string analytics_field;
    std::shared_ptr<engine::Sprite> baseSprite;
    bool isAffectedBySpell_ScorchedJungle = false;
    PLAYER_ID scorchedJungleOwner = PLAYER_ID::NEUTRAL;
    bool isReactivable = true;
    bool isShowJungleBeast = false;
    engine::Coroutine coroutineShowBeasts;
    // Template of the respawn checker (empty: a bare trigger the camp's size).
    std::string respawnCheckerPrefab;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEndActionRoundBased(const std::string& type) override;
    void OnRespawnCheckerDone() override { ActivateJungle(); }
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    // A press on the camp shows its tooltip until the press ends.
    void OnMouseDown() override;
    void OnMouseUp() override;

    // The buff value of the current round: k = ceil(round / 2) - 1 whole rounds, growing from
    // min to max over "JUNGLE_BUFF_MAX_VALUE_ROUND" rounds.
    static float CalculateBuffValue(float min, float max);
    static float BuffValueAt(int32_t roundCounter, int32_t maxRound, float min, float max);

    Kind kind() const;
    // "JUNGLE_A", "JUNGLE_B" or "JUNGLE_C": the gold define is "GOLD_POP_" + this.
    std::string GoldSource() const;
    const char* FirstSpawnDefine() const;
    const char* RespawnDefine() const;
    // The turns before a take's respawn: max(2, R - takes counted so far).
    int32_t RespawnDelay() const;
    bool PositionEnabled() const;

    // --- Takes (JungleTake.cpp) ---
    // The live take, from the trigger.
    void OnHeroCollide(HeroScript& hero);
    // The take played back from a record.
    void OnHeroCollide_RemotePlayer(HeroScript& hero);
    // What a take does, on both paths.
    void ManageCollision(HeroScript& hero);
    bool IsTrappedAgainst(const HeroScript& hero) const;

    // --- Life of the camp ---
    void ActivateJungle();
    void ShowSummonBeasts();
    void HideSummonBeasts(bool waitToSpawn);
    void SummonJungleBeast();
    // Started by the scorched-jungle spell on the trapping side once it has shown the infected
    // picture: after 1.5 s the normal picture flashes three times, and the infected one stays.
    engine::Routine HideInfectedJungleImageAfterDelay();
    bool GetIsShowJungleBeast() const { return isShowJungleBeast; }
    void SetReactivable(bool value) { isReactivable = value; }
    bool GetReactivable() const { return isReactivable; }
    int32_t currentStat() const { return currentState; }

    // --- Visibility ---
    // Replay flags of side 1 or 2 (other ids: ignored, read false).
    void SetVisible(PLAYER_ID player, bool visible);
    bool IsVisible(PLAYER_ID player) const;
    void SetTeleporterVisible(PLAYER_ID player, bool visible);
    bool IsTeleporterVisible(PLAYER_ID player) const;
    // Shows the camp as the watched view of a replay holds it.
    void ReplayCheckVisibility();
    // Shows or hides the camp's picture, object and idle particle together.
    void ShowCamp(bool shown);

    engine::Image* image() const;
    engine::CircleCollider2D* circle() const;

    // The camps', obstacles' and portal buffs' defines; one the server did not send keeps the
    // test arena's value (0 for a key without one).
    static float DefineFloat(const char* key);
    static int32_t DefineInt(const char* key);

    static void ClearJunglesList();
    static const std::vector<Jungle*>& GetAllJungles();

    // What a replay watches: both sides, or one side's view. The replay controls set it.
    struct ReplayView {
        bool onePlayer = false;
        PLAYER_ID targetPlayerID = PLAYER_ID::PLAYER_1;
    };
    static ReplayView& replayView();
    static bool InReplay();

    // A take by a hero of the local side: a trail of the buff leaves the camp for each of the
    // side's recall points (its base spawn points and the jungle points it has opened).
    void ParticleBuffRecall_Play(const HeroScript& hero);

    static void Register();

private:
    engine::Routine ShowBeastsBlink();
    void SpawnRespawnChecker();
    void BounceOff(const HeroScript& hero);
    // The camp's buff to the hero (strengthened by the side's buff-efficiency power).
    void TakeBuff(HeroScript& hero);
    // The scorched-jungle loops the camp holds go back to their pool.
    void ReleaseScorchedLoops();
};

// The picture that bounces off a taken camp: it fades out from 0.3 s to 0.8 s and goes back to
// its pool at 1.5 s.
class JungleBounceOnHit : public engine::Behaviour {
public:
    static constexpr float kFadeStart = 0.3f;
    static constexpr float kLifeTime = 1.5f;

    float lifeTimer = 0.0f;
    bool isInit = false;

    void InitJungleBounce(std::shared_ptr<engine::Sprite> sprite);
    void Update() override;
    // The picture's alpha at that age.
    static float AlphaAt(float lifeTimer);

    static void Register();
};

// A level-design aid for test scenes: every hero of the local side stays playable.
class LD_NoTimerLimit : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Register();

private:
    void OnSwitchTurn(int roundCounter) { (void)roundCounter; }
    bool subscribed_ = false;
};

// The camp's vision object: which vision colliders see the camp, so that a camp taken out of
// a side's sight disappears for that side once it sees the camp again. It stands beside the
// camp, not under it, since the camp object is switched off while it is hidden.
class JungleVision : public GoColliderIndexed, public VisionSeenArea {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    engine::Ref<engine::GameObject> jungleLinked;
    std::vector<engine::Ref<engine::GameObject>> goWhoSeeThis;

    void AddObjectWhoSeesThis(engine::GameObject* goWhoSees) override;
    void RemoveObjectWhoSeesThis(engine::GameObject* goWhoSees) override;
    // True with the fog off, else when one of the seers belongs to that side.
    bool CheckVisibility(PLAYER_ID playerID) const;

    // The side a seeing object belongs to. By default the hero or structure it belongs to;
    // the vision colliders install their own answer.
    using SideOf = std::function<PLAYER_ID(const engine::GameObject&)>;
    static void SetSideOf(SideOf sideOf);

    static void Register();
};
