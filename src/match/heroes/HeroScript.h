#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Rect.h"
#include "core/Vector.h"
#include "data/HeroInfo_Manager.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "match/api/GameConstants.h"
#include "match/heroes/HeroAlterationMgr.h"
#include "match/heroes/HeroSpellsEffectManager.h"
#include "match/session/GoColliderIndexed.h"
#include "match/sync/record/MoveRecordFormat.h"
#include "match/sync/record/RecordArgs.h"

namespace engine {
class Animator;
class CircleCollider2D;
class Image;
class Light2D;
class RawImage;
class RectTransform;
class Rigidbody2D;
class Sprite;
class Text;
class Texture2D;
}  // namespace engine

class AsyncImage;
class Bush;
class HeroRespawn_Checker;
class HeroSoulScript;
class HeroSpellsManager;
class Prefabs_Container;
class SliderObstacle;
class SpellBase;

// The hero piece that the players flick across the arena: one on each of the eight hero
// objects (four a side). It holds the hero's identity, stats, per-move state and counters, owns
// its alteration and timed-effect managers, and drives its own moves: the start and the end of
// a move, the delayed handling of every contact, damage and healing, and the playback of the
// other client's records. One class; its concerns live in HeroScript*.cpp.
//
// Only the client that owns the turn simulates and writes records; the other client and a
// replay re-apply them through the OnReplaySimulation_* operations.
class HeroScript : public GoCIRoundBased {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    using ALTERATION_TYPES = GameConstants::ALTERATION_TYPES;
    using CollisionType = MoveRecordFormat::CollisionType;
    using CollisionInfo = MoveRecordFormat::CollisionInfo;
    using HeroInfo = HeroInfo_Manager::HeroInfo;

    // Positions kept for the tilt.
    static int32_t nbLastsPositionToStore;
    // Squared speed above which a resting hero starts a move, at or below which it stops.
    static constexpr float kMovingSqrSpeed = GameConstants::SQR_VELOCITY_MINIMUM;
    // Upper bound of the launch speed (the speed property).
    static constexpr float kMaxSpeed = 6.0f;
    // A body that leaves rest is forced to rest this long after.
    static constexpr float kStopBouncingDelay = 2.0f;
    // Physics steps between a contact and its handling, and between a stop and the end of move.
    static constexpr int32_t kCollisionDelaySteps = 2;
    static constexpr int32_t kEndOfMoveDelaySteps = 3;
    // A position coordinate of this value means "no position" (no hit particle).
    static constexpr float kNoPosition = 10000.0f;

    HeroScript();
    ~HeroScript() override;

    // --- Scene links and pictures ---
    PLAYER_ID owner = PLAYER_ID::PLAYER_1;
    engine::Ref<engine::RawImage> heroImage;
    engine::Ref<engine::Image> targetImage;
    // The target marker's pictures: an opponent or a building aimed at, a friend a heal reaches.
    std::shared_ptr<engine::Sprite> targetRed;
    std::shared_ptr<engine::Sprite> targetGreen;
    core::Vector2 arrowCenter;
    core::Vector2 destination;
    engine::Ref<engine::RawImage> shadow;
    engine::Ref<engine::Text> _textHeroLevel;
    engine::Ref<AsyncImage> _heroRoleImage;
    engine::Ref<AsyncImage> _heroImagePostEffect;
    engine::Ref<engine::Image> _heroBlinkImageColor;
    engine::Ref<engine::Image> _heroGreenLayerImage;
    engine::Ref<engine::GameObject> _trailFluidEffect;
    engine::Ref<engine::GameObject> _prefabFluidSelfCollisionEffect;

    // --- Sprite-sheet animation ---
    int32_t maxFrames = 0;
    int32_t currentFrames = 0;
    float uvOffset = 0.0f;
    engine::Ref<engine::Texture2D> heroTexture;
    int32_t FramesPerSide = 0;
    bool AnimInit = false;
    bool WaitEndDelayForAnimation = false;
    bool PlayAnim = true;
    float timerDeadAnim = -1.0f;
    float timerShowTooltip = -1.0f;
    float normalSize = 0.0f;
    bool firstMove = false;

    // --- More scene links ---
    engine::Ref<engine::GameObject> goGlow;
    engine::Ref<engine::GameObject> deathFeedback;
    engine::Ref<engine::GameObject> goHeroCircle;
    engine::Ref<Prefabs_Container> prefabContainerScript;
    engine::Ref<engine::GameObject> goLifeBarContainer;
    engine::Ref<engine::GameObject> goRoleIcon;
    bool isaShooter = false;
    engine::Ref<engine::Image> prisonImage;
    engine::Ref<engine::Image> grayDeathCircle;
    engine::Ref<engine::Text> respawnTimeText;
    engine::Ref<engine::Text> textShowLevel;
    engine::Ref<engine::Light2D> light2d;

    // --- Stats and identity ---
    std::string heroImageName;
    int32_t heroAttack = 0;
    int32_t _HP = 0;
    // The base launch speed; get_speed() adds the alterations and the cap.
    float speed = 0.0f;
    int32_t uniqueID = -1;
    int32_t heroID = 0;
    std::string role;
    int32_t heroEntityTier = 0;
    int32_t heroForceImpact = 1;
    float impactVelocityMagnitude = 0.0f;
    int32_t visionRange = 0;
    int32_t spell1ID = 0;
    int32_t spell2ID = 0;

    // --- Death and respawn ---
    int32_t deadNbRound = 0;
    int32_t nbRoundTillResurrection = 0;
    bool isEntityResurrectionBeingUsed = false;
    bool isWaitingEndMoveToBeResurrected = false;
    // Played back only: the power's record of saving this hero came before its death (the
    // deciding client counts the charge inside the death, before it records the death), so
    // the death that follows is a saved one even when that charge ended the power.
    bool isSavedByPlayedCharge = false;
    int32_t nbLevelsLostByLastDeath = 0;
    float timerRecall = -1.0f;
    core::Vector3 spawningPosition;

    // --- State flags and per-move counters ---
    // Plain fields: writing them directly changes nothing else. set_canBeActivated and
    // set_isMoving are the setters with their rules.
    bool canBeActivated = false;
    bool isMoving = false;
    bool isRespawning = false;
    bool isDying = false;
    bool isStatic = false;
    bool isRiverAffected = false;
    bool isInBush = false;
    bool forceRevealer = false;
    engine::Ref<Bush> bush;
    bool isActivated = false;
    core::Vector2 previousPosition;
    bool forceVisionInBush = false;
    bool ForceIsMovingTrue = false;
    bool isRespawningWithoutCollision = false;
    // Back in place with its life still to come (the half-second routine of
    // ReinitHero_WithoutChangingPosition, the return on a client that does not record).
    bool isReturningInPlace = false;
    int32_t riverHitCount = 0;
    float timeSpentInRiver = 0.0f;
    int32_t damageReceive = 0;
    int32_t damageDoneThisMove = 0;
    int32_t totalDamageGiven = 0;
    bool specialAltMoveSup = false;
    bool hasBeenMovedByPlayer = false;
    core::Vector3 lastFrameSpeed;
    bool resetCaract = true;

    // --- Companion objects ---
    HeroAlterationMgr heroAlterationMgr{this};
    HeroAlterationMgr::SpecialPtr currentNonCumulableAlteration;
    int32_t v_NumberOfColliders = 0;
    std::vector<engine::Ref<engine::GameObject>> visonCollidersWhoSeeThisHero;
    std::vector<engine::Ref<engine::GameObject>> AllCollidersObjects;
    std::vector<engine::Ref<engine::GameObject>> AllTargets;
    std::vector<engine::Ref<engine::GameObject>> AllArrowCollidersObjects;
    engine::Ref<engine::GameObject> heroVisibility;
    float visionRadius = 0.0f;
    core::Color colorToApply;
    HeroSpellsEffectManager spellEffectMgr{this};
    // Round -> the uniqueIDs of the heroes that damaged this one in that round.
    std::map<int32_t, std::vector<int32_t>> assistHeroes;

    // --- Match counters ---
    int32_t kill = 0;
    int32_t death = 0;
    int32_t assist = 0;
    int32_t level = 1;
    int32_t tower_hit = 0;
    float distance = 0.0f;
    int32_t orientation = 1;
    int32_t last_tower_hit_sent = 0;
    int32_t last_distance_sent = 0;
    int32_t bounceCount = 0;
    int32_t levelUpAnimCount = 0;
    // Launches by the player: the telemetry's "move" count of this hero.
    int32_t movesPlayed = 0;

    // --- Speed loss at contacts ---
    float origineSpeed = -1.0f;
    int32_t currentSpeedLostModifierLevel = 1;
    // Only the length counts: the number of contacts of a move that regain speed.
    std::array<float, 3> speedLostModifiers{0.3f, 0.6f, 0.9f};
    bool playing = false;

    // --- Souls, spikes and critical hits ---
    engine::Ref<engine::GameObject> goHeroSoul;
    bool showHeroSoul = false;
    bool showLevelSpikesOnGround = false;
    int32_t currentNecromencyStackCount = 0;
    int32_t nextHitCriticalMultiplier = 0;

    // --- Jungle buffs ---
    int32_t jungleDotRemainingTickNumber = 0;
    int32_t jungleDot_DamageReceived = 0;
    int32_t jungleDot_DamageDone = 0;
    float jungleReflection_DamageRatio = 0.0f;
    float jungleRegen_HealRatio = 0.0f;
    bool bIsDoingAOEAttack = false;
    bool bIsDoingMultiHitOnBuilding = false;

    // --- Tilt ---
    float tiltPowerAcceleration = 0.0005f;
    float maxTilt = 40.0f;
    float tiltInertia = 5.0f;
    float dumpInertia = 4.0f;
    float targetInertiaLoadX = 0.0f;
    float targetInertiaLoadY = 0.0f;
    float currentIntertiaLoadedX = 0.0f;
    float currentIntertiaLoadedY = 0.0f;
    int32_t powPower = 4;
    int32_t powDump = 2;
    std::vector<core::Vector3> lastPositions;
    core::Vector3 lastPosition;
    core::Vector3 lastVelocity;
    core::Vector3 lastAcceleration;
    core::Vector3 lastTilt;

    // --- Catalogue values and the rest ---
    engine::Ref<engine::Image> buffImage;
    engine::Ref<engine::CircleCollider2D> lightCollider;
    float CollisionRadius = 0.0f;
    float FireballHeroesDamage = 0.0f;
    float FireballTourDamage = 0.0f;
    float InitCollisionRadius = 0.0f;
    float ScaleFactor = 0.0f;
    float Bounciness = 0.0f;
    float initialBounciness = 0.0f;
    float bouncinessDecreaseRate = 0.9f;
    // "Sky" for fly heroes; anything else is ground.
    std::string Place;
    float framerate = 0.0f;
    std::string FireballWeapon;
    float dropDistance = 0.0f;
    int32_t dropNumber = 0;
    bool activatedOnReplay = false;
    float bar_Size = 0.0f;
    engine::Ref<engine::GameObject> effectBreakQTE;

    // --- Engine hooks ---
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionStay2D(engine::Collision2D& collision) override;
    void OnMouseDown() override { OnPointerDown(); }
    void OnMouseUp() override { OnPointerUp(); }
    void OnMouseEnter() override { OnPointerEnter(); }

    // --- Set-up and identity (HeroScriptData.cpp) ---
    // Set-up (or again) from the roster row of slot _id (0..3 side 1, 4..7 side 2).
    void InitHeroWithHeroInfo(int32_t _id, bool resetHp, bool isFirst, bool _wasOctopus);
    // The current side: the other one while the spore effect is on the hero.
    PLAYER_ID GetOwner() const;
    // The name of a hero's face picture for its side (owner): the cache keeps one per side, in
    // that side's rim. Empty for no picture.
    std::string SideFacePicture(const std::string& image) const;
    // min(6, speed + 2 x the "speed" alteration): the alteration counts twice.
    float get_speed() const;
    // The hero's roster row; null when the slot is empty or uniqueID is outside 0..7.
    HeroInfo_Manager::HeroInfoPtr heroInfo() const;
    engine::Rigidbody2D* RigidbodyHero() const;
    engine::CircleCollider2D* circleCollider() const;
    // The circle collider's radius (0 without one).
    float ColliderRadius() const;
    HeroSpellsManager* GetSpellMgr() const;
    HeroSpellsEffectManager& GetSpellEffectMgr() { return spellEffectMgr; }
    HeroAlterationMgr& get_heroAlterationMgr() { return heroAlterationMgr; }
    int32_t Get_heroEntityTier() const { return heroEntityTier; }
    int32_t forceImpact() const { return heroForceImpact; }
    void set_forceImpact(int32_t value) { heroForceImpact = value; }
    float ImpactVelocityMagnitude() const { return impactVelocityMagnitude; }
    void setForceIsMovingTrue(bool value) { ForceIsMovingTrue = value; }
    bool IsPlaying() const { return playing; }
    bool isMyHeroAndMyTurn() const;
    float Magnitude_lastFrameSpeed() const;
    bool IsFly() const { return Place == "Sky"; }
    // The player control's flying rule (layers and the moving-hero container).
    bool IsFlying() const { return IsFly() && heroID >= 46; }
    // In PVP an activation outside the local side's turn is ignored; deactivation always runs.
    void SetPhysics(bool activated, const std::string& debug);

    // --- Launch and movement (HeroScriptLaunch.cpp) ---
    void set_isMoving(bool b);
    void StopMovement();
    void OnHeroPlay();
    engine::Routine StopBouncing(float delay);
    engine::Routine HideTrailSlidersAfterDelay(float _delay,
                                               engine::Ref<engine::GameObject> _trailToHide,
                                               engine::Ref<SliderObstacle> _sliderObstacle);
    engine::Routine WaterDeviation_Particles();
    // Every named layer the hero's layer ignores, plus layer 17, left out.
    int32_t GetLayerMaskAccordingToHeroLayer() const;
    engine::Routine waitBeforeDesactivateHero();

    // --- Contacts (HeroScriptCollision.cpp) ---
    engine::Routine CoroutineDelayCollision(engine::Collision2D collision);
    void OnReplaySimulation_CollisionEnter(const CollisionInfo& colInfo);
    void OnReplaySimulation_HeroSelection();
    void OnReplaySimulation_HeroDeselection();
    void OnReplaySimulation_SpellExecution(int32_t spellID, GoColliderIndexed* goTarget,
                                           const RecordArgs* spellArgs);

    // --- Selection and readiness (HeroScriptSelection.cpp) ---
    void OnPointerDown();
    void OnPointerEnter();
    // Virtual for the match tests' counting doubles.
    virtual void OnPointerUp();
    // The setter of canBeActivated (the tutorial may refuse it).
    void set_canBeActivated(bool b);
    void CheckNextMove();
    int32_t GetCountMove() const;
    void SetColor(bool grey);
    void SetSelectableAnimation(bool enabled);
    void SetGrayscale(bool setGray);
    // Whether a pointer on this hero may select it now.
    bool CanBeSelectedNow() const;
    // What the look operations last applied (the headless presenter draws nothing).
    bool shownGrey = false;
    bool grayscale = false;
    bool selectableAnimation = false;

    // --- Damage, healing and life (HeroScriptDamage.cpp, HeroScriptLife.cpp) ---
    int32_t get_heroAttack(bool _ignoreHornAlteration) const;
    float get_attack() const { return static_cast<float>(heroAttack); }
    int32_t get_baseHP() const;
    int32_t HP() const { return _HP; }
    // Notifies the deck powers and refreshes the life bar.
    void set_HP(int32_t value);
    // The life without notification; resizes the life bar only.
    void setHP(int32_t newHP);
    void AddHeroDmg(HeroScript* srcHero, float angle, core::Vector2 collisionPosition, float reduc);
    void ReceiveHeroDmg(HeroScript* srcHero, int32_t damage, int32_t criticMultiplier, float angle,
                        core::Vector2 collisionPosition, bool _impactTriggersFeedback);
    // False when the hero is down (or inactive) and the hit took nothing: the deciding client
    // then writes no record of it, since the other client may have brought the hero back
    // sooner (its own return keeps the game's time while it plays the records later) and
    // would take a hit this client never dealt.
    bool LoseHP(int32_t _dmgValue, HeroScript* _srcHero, const char* debug,
                int32_t criticMultiplier);
    // A loss of life this client decides, with its record: the record (of `type`, carrying the
    // damage, at `position`) goes before the loss, whose death record follows it. Played the
    // other way round, the other client and a replay would take the death first and then find
    // the hero dead: the loss would reach nothing there and spend nothing of its source (the
    // seed bonus it spent here). The record names the source, or this hero when the loss has
    // none. Like LoseHP, false (and no record) when the hero can lose no life. The caller opens
    // the move's recording first, where it may not run yet: a record has no recording to go in
    // before it starts.
    bool LoseHPRecorded(int32_t _dmgValue, HeroScript* _srcHero, const char* debug,
                        core::Vector2 position, CollisionType type = CollisionType::HERO_DAMAGE);
    void add_AssistHeroes(int32_t _assitHeroID);
    float CalculateDamages(float& impactDamages, HeroScript* srcHero, float reduc);
    void HealHero(int32_t _healValue, bool force, bool _forceFeedback);
    // Heals by the value, never above the maximum; the points the hero gained.
    int32_t HealHero_Replay(int32_t _healValue, bool _forceFeedback);
    void Regen(int32_t diff);
    void OnHpMaxAlteration(float value, bool _remove);
    void OnJungleDot_Damage();
    void RemoveJungleDot();
    void RefreshLifeBar(bool flash);
    void FlashAndRefreshLifebar(float flashTime);
    void DamagePopupHero(int32_t _dmgValue, bool positive, bool critic);
    void ShowDamage();
    void ShowDamageFeedback();
    void HideDamageFeedback();
    int32_t get_kill() const { return kill; }
    int32_t get_death() const { return death; }
    int32_t get_assist() const { return assist; }
    int32_t get_tower_hit() const { return tower_hit; }
    int32_t get_total_damage_given() const { return totalDamageGiven; }
    void increment_kill() { ++kill; }
    void increment_assist() { ++assist; }
    void increment_tower_hit() { ++tower_hit; }
    void increment_total_damage_given(int32_t value) { totalDamageGiven += value; }
    // What a structure takes from a hero's strike of `value`: 30 % of it, truncated, for a
    // sword-bearing hero (weapon kind containing "Sword"), else the value.
    static float WeaponDamage(float value, const std::string& weapon);
    // Blinks of the life bar started so far (the headless presenter draws nothing).
    int32_t lifeBarBlinks = 0;
    // The child "Animated_Graphics_Container/Animated_Graphics/SpellEffect" (none without it).
    engine::GameObject* GetSpellEffectContainer() const;

    // --- levels, display, death, turn hooks (lifecycle) ---
    // Levels (HeroScriptLevels.cpp): a level copies its roster row into the hero and into the
    // hero's own row; a visible level-up plays the level-up effect, at most twice in a row.
    void LevelUpHero(int32_t _level, bool isFirst);
    // Ignored unless 1 <= _level <= 10.
    void LevelDownHero(int32_t _level);
    void RefreshLevelText();
    void PlayLevelUpAnim();
    void OnEndLevelUpAnim();
    // The row of a level (1..10) of the hero's roster slot; null outside.
    HeroInfo_Manager::HeroInfoPtr LevelRow(int32_t _level) const;
    // PREFAB_LEVEL_<n>_SPIKES for 1..10, else -1.
    static int32_t GetPrefabKey_LevelSpikes(int32_t _level);
    engine::Routine LevelUpEffect(int32_t _level);
    engine::Routine LevelDownEffect(int32_t _level);
    engine::Routine SpikesAnim_ScaleVariation(float _duration);
    void EndLevelSpikesAnimRotation();
    // The level-up effect playing, attached to the hero (null when none).
    engine::Ref<engine::GameObject> levelUpEffect;
    // Speed and vision of a level row, then the life bar and the labels (both level changes).
    void ApplyLevelSpeedAndVision(const HeroInfo& row, HeroInfo& own);
    // The vision range with its "visionRange" alterations (scene units).
    int32_t get_visionRange() const;

    // Display (HeroScriptDisplay.cpp): the face is one 256 x 256 texel frame of a square sheet.
    static constexpr int32_t kFrameTexels = 256;
    void InitAnim();
    void UpdateAnim();
    engine::Routine WaitForNextAnimationFrame();
    // The sheet rectangle of a frame (texture coordinates; rows counted from the top).
    core::Rect FrameRect(int32_t frame) const;
    // -1 keeps the stored necromancy stack count.
    void RefreshLocalScale(int32_t _necromencyStackCount);
    void RefreshDisplayInfos();
    // The life-bar segments of the start hook: one per "HEALTH_HERO_BAR_SIZE" of life.
    void BuildLifeBarSegments();
    std::vector<engine::Ref<engine::RectTransform>> lifeBarSegments;
    // The display steps of the per-frame update (death shrink and reveal phases); the motion
    // steps follow them.
    void UpdateDisplay(float dt);
    // Whether a replay viewer watches the hero's current side (no viewer yet: never).
    bool IsWatchedInReplay() const;

    // Death, return and recall (HeroScriptDeath.cpp, HeroScriptReturn.cpp).
    void OnDeath(HeroScript* _srcHero);
    // The other client's (or a replay's) playback of a recorded death: the levels it takes
    // are the ones the deciding client counted, carried by the record (kDeathLevelsArg); an
    // older record without them counts as live.
    void OnDeathReplay(HeroScript* _srcHero, const RecordArgs* args);
    // The death record's argument: the levels the death counted as lost.
    static constexpr const char* kDeathLevelsArg = "levels";
    // Which pair of round defines a death at that round takes (1..4), the rounds the hero then
    // stays dead and the levels counted as lost.
    static int32_t DeathRuleIndex(int32_t round);
    static int32_t RespawnRoundsAt(int32_t round);
    static int32_t LevelsLostAt(int32_t round);
    bool IsResurrectionPowerActive() const;
    // The hero of that uniqueID in the registry; null when none.
    static HeroScript* HeroById(int32_t id);
    void set_deadImage(bool visible);
    // The last step of the death shrink: soul, spikes, kill reward, return point, return.
    void EndOfDeathAnimation();
    void DropSoulAndSpikes();
    // Where the dead hero comes back (world position).
    core::Vector3 SelectSpawnerPositionForDeath() const;
    // A hero of the side on turn, not this hero's, stands at `at` within kSpotHeldReach times
    // the two bodies' radii: its strike would take this hero as soon as it is back there.
    bool IsSpotHeldByStriker(const core::Vector3& at) const;
    // Reach past touching: the respawn checker's push leaves a hero this close to its spot
    // (its trigger reaches past the returning body, and a hero it pushes into a wall comes
    // back off it).
    static constexpr float kSpotHeldReach = 1.5f;
    void resurrectHero(bool _withEntityResurrection);
    engine::Routine EndResurrect();
    void DecrementDeath(bool _isDecrementingByUsingResurrectPoint);
    // newPosition in world units, zero: the starting point; position: the respawn checker's push
    // centre (zero: its side's default).
    void ReinitHero(core::Vector3 newPosition, bool _resetCaract);
    void ReinitHero(core::Vector3 newPosition, bool _resetCaract, core::Vector3 position);
    void ReinitHero_LastStep();
    void ReinitHero_WithoutChangingPosition(bool _resetCaract);
    engine::Routine ReinitHero_WithoutChangingPosition_LastStep();
    // The dispersion spell's return: hero-on-hero hits are ignored for half a second.
    void ReinitHeroWithoutCollision(core::Vector3 newPosition, bool _resetCaract);
    void resetIsRespawningWithoutCollision();
    // The hero's entry at the start of the match, after a random delay of 0 to 0.5 s.
    void Spawn();
    void SpawnDelay();
    engine::Routine ResetWithoutCollisionAfter(float seconds);
    static engine::Routine SpawnAfter(engine::Ref<HeroScript> hero, float seconds);
    bool get_isDying() const { return isDying; }
    // Dead: waiting rounds, or at no life until its return gives its life back (past its
    // death's shrink deadNbRound is 0 already while it awaits the return). A hit finds nothing
    // to take from a hero that is down.
    bool IsDown() const { return deadNbRound > 0 || HP() <= 0; }
    // Whether a hit takes life off now: not while down, nor while the object is inactive.
    bool CanLoseLife() const { return !IsDown() && gameObject()->activeInHierarchy(); }
    void set_isDying(bool _isDying);
    bool get_isRespawning() const { return isRespawning; }
    // On its way back from a death or a recall: respawning, or back in place awaiting its life.
    bool IsComingBack() const { return isRespawning || isReturningInPlace; }
    void set_isRespawning(bool _isRespawning);
    bool get_isWaitingEndMoveToBeResurrected() const { return isWaitingEndMoveToBeResurrected; }
    void set_isWaitingEndMoveToBeResurrected(bool _b);
    void set_isRespawningWithoutCollision(bool value) { isRespawningWithoutCollision = value; }
    int32_t get_deadNbRound() const { return deadNbRound; }
    void set_deadNbRound(int32_t value) { deadNbRound = value; }
    HeroSoulScript* getHeroSoul() const;
    void removeSoul();
    void LaunchRecall(float _timerRecall);
    void CancelRecall();
    // Levels the last death counted as lost (what it takes of the voracious-wisdom levels).
    int32_t nbLevelsCountedLost = 0;
    // The return effect last spawned and the respawn checker of the return under way.
    engine::Ref<engine::GameObject> rezEffect;
    engine::Ref<HeroRespawn_Checker> respawnChecker;

    // Turn hooks, the buff slot and the octopus form (HeroScriptTurn.cpp).
    void OnSwitchTurn(int32_t roundCounter) override;
    // Virtual for the match tests' counting doubles.
    virtual void OnBeginTurn();
    // The black venom's loss at the start of a turn, on the client whose player has the turn. It
    // comes once the switch has counted the alterations and effects down, as the other client
    // has done by the time the record of the loss plays there: a shield that runs out at this
    // switch absorbs the loss on neither client.
    void TakeTurnStartVenom();
    virtual void ResetSpells();
    virtual int32_t get_hasSpellInProgress() const;
    virtual bool get_hasSpellActive() const;
    void HideStats();
    void ShowStats();
    void Popup_Stats(const std::string& _statCategory, bool _isBonus, bool _remove);
    // Fills the one buff slot: a new buff replaces the old one.
    void AddNonCumulableAlteration(ALTERATION_TYPES _alterationTypeID, int32_t _roundCounter,
                                   bool _isScorched);
    void EndEffect_NonCumulableAlteration();
    void RemoveAllBuff();
    void RemoveJungleAndPortalBuff();
    // Sets the struck hero burning with this hero's jungle damage (itself at a trapped camp).
    void JungleBurnHandOver(HeroScript* struck);
    // The special alterations' hooks.
    void NeutralTowerTransformation();
    void NeutralTowerTransformation_Cancellation();
    void Portal_BuffRegen_Added();
    void Jungle_RetaliationBuff_Added();
    void Jungle_DotBuff_Added();
    void Jungle_AttackRangeBuff_Added();
    void Portal_BuffLifeSteal_Added();
    void Map_Buff_Removed();
    void ShowAddAlterationBreakQTE();
    void ShowRemoveAlterationBreakQTE();
    // The buff sprite shown ("buff_dot", "buff_dot_scorched", ...); empty without a buff.
    std::string buffSprite;
    // The circle collider holds the buffed hero material.
    bool heroPhysicMaterialBuffed = false;
    void SetHeroMaterial(bool buffed);
    void ShowBuff(const std::string& sprite);
    // The scorched sprite of the kind while the hero has the scorched-jungle effect.
    void ShowJungleBuff(const std::string& sprite);
    // The octopus form's stats, set by the octopus event before it transforms the hero.
    struct OctopusStats {
        float attack = 0.0f;
        float max_life = 0.0f;
        float speed = 0.0f;
        float impact_force = 0.0f;
        float vision = 0.0f;
    };
    OctopusStats octopusStats;

    // --- vision, knock-back, shock wave ---
    // Seen by the other side: always on one device, else by at least one of its colliders.
    bool isVisibleByOpponent() const;
    // Drawn for the local viewer; decides the feedback shown on the hero.
    bool CheckVisivility() const;
    bool CheckVisibility_WithoutCheckingPlayerControlOwner() const;
    // Re-applies the fog: hidden when no opposing collider sees the hero and the fog is on.
    void CheckVisibility(bool isReplayRefresh);
    // Shows or hides the hero's pictures to the local viewer (the value written is kept in
    // opponentVisible).
    void set_OpponentVisibility(bool _isVisibleByOpponent, bool isReplayRefresh);
    void Increment_NumberOfColliders();
    void Decrement_NumberOfColliders();
    void AddVisionColliderWhoSeesThis(engine::GameObject* _visionColliderWhoSees);
    void RemoveVisionColliderWhoSeesThis(engine::GameObject* _visionColliderWhoSees);
    void ClearVisionLists();
    // Re-synchronises the seeing colliders after a jump of position.
    void UpdateVisionCollisions();
    void UpdateAllVisionCollisions();
    // size: full width and height; angle in degrees.
    void UpdateAllVisionCapsuleCollision(core::Vector2 point, core::Vector2 size,
                                         engine::CapsuleDirection2D direction, float angle);
    void FilterCollisionWithFriends(const std::vector<engine::Ref<engine::GameObject>>& AllCollided,
                                    std::vector<engine::Ref<engine::GameObject>>& Targets);
    void FilterCollisionWithShootable(
        const std::vector<engine::Ref<engine::GameObject>>& AllCollided,
        std::vector<engine::Ref<engine::GameObject>>& Targets);
    void SetTargetsColor(const std::shared_ptr<engine::Sprite>& TargetColor);
    void set_isInBush(bool value, Bush* _bush);
    // The bush's live exit (recorded) for the bush the hero is marked in, if any: a death or a
    // respawn takes the hero out of it.
    void LeaveBushLive();
    bool get_isInBush() const;
    bool get_forceRevealer() const { return forceRevealer; }
    void set_forceRevealer(bool value) { forceRevealer = value; }
    bool RequestForceVisionInBushFalse(int32_t _ID_spellEffectToRemove) const;
    void HideVisionImage();
    // Switches the particle children of "Damage_Popups".
    void SetDamageParticlesActive(bool active);
    // Hero-on-hero strike: stores the knock-back (none while it is being released).
    void StoreKnockBack(HeroScript* target, const engine::Collision2D& collision);
    // Files a resting contact of the selected hero for the aiming arrow (gated by the
    // contact-stay hook).
    void FileAimingContact(const engine::Collision2D& collision);
    // The last value written through set_OpponentVisibility.
    bool opponentVisible = true;
    // The jungle range buff's shock wave from this hero, sparing `excluded`.
    void LaunchShockWave(HeroScript* excluded, int32_t dmgValue, core::Vector2 direction,
                         bool isReplay, bool isHeal);

    static void Register();

private:
    // The death itself; the levels it counts are given on playback, decided here otherwise.
    void Die(HeroScript* _srcHero, std::optional<int32_t> levelsCounted);
    // LoseHP's hit on a hero that can lose life: shield, concentration, life and death.
    void TakeHit(int32_t _dmgValue, HeroScript* _srcHero, int32_t criticMultiplier);
    // A waiting hero given a speed: in the simulation, or the speed dropped (see the definition).
    void KeepInSimulationWhenPushed(engine::Rigidbody2D& rb);
    // --- Launch and movement ---
    void StartMove();
    void EndMove();
    // The per-frame motion steps (after the display steps).
    void UpdateMotion();

    // --- Contacts ---
    // The first matching case of a delayed contact; returns breakQTE for the fan-out, and
    // whether the common tail runs.
    struct ContactOutcome {
        bool fanOut = true;
        bool commonTail = false;
        bool breakQTE = false;
    };
    ContactOutcome HandleContact(const engine::Collision2D& collision);
    void RegainSpeed();
    void HitOpponentHero(HeroScript* struck, const engine::Collision2D& collision);
    // The jungle range wave and burn hand-over of a strike (live or played back).
    void StrikeJungleBuffs(HeroScript* struck, bool isReplay);
    void FluidSplashes(engine::GameObject* at, const engine::Collision2D& collision,
                       engine::GameObject* templateObject);
    void FanOutCollision(const engine::Collision2D& collision, bool breakQTE);
    void ReplayOppHero(HeroScript* target, const CollisionInfo& colInfo);

    // --- Damage ---
    void RecordCollision(const GoColliderIndexed* target, core::Vector2 position,
                         CollisionType type, RecordArgsRef args) const;
    void SpawnOnSpellEffect(int32_t particleKey, const char* name) const;
    engine::GameObject* AnimatedGraphics() const;
    engine::Routine BlinkLifeBar(float speed, float duration);
    engine::Routine HideDamageFeedbackAfter(float seconds);
    // The face's child "Damage_Feedback", or null.
    engine::GameObject* DamageFeedback() const;

    engine::Ref<engine::Rigidbody2D> rigidbodyHero_;
    // The object's first circle collider, found again once it is gone.
    engine::Ref<engine::CircleCollider2D> circleCollider_;
    // The body's speed when the current physics step began (contacts arrive after it).
    float speedAtStepStart_ = 0.0f;
    // A step since the last motion check began with the hero not moving but above the moving
    // speed: the check starts its move even when that step stopped it dead.
    bool steppedAtMovingSpeed_ = false;
    bool started_ = false;
};
