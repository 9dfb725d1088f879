#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Rect.h"
#include "core/Vector.h"
#include "data/HeroInfo_Manager.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/api/GameConstants.h"
#include "match/session/GoColliderIndexed.h"
#include "match/sync/record/RecordArgs.h"

namespace engine {
class Rigidbody2D;
class CircleCollider2D;
class RawImage;
class RectTransform;
class Text;
class Texture2D;
}  // namespace engine

class HeroSpellsManager;
class SpellBase;
class HeroRespawn_Checker;
class HeroSoulScript;

// The stat alterations and special alterations a hero carries. So far the store and the
// look-ups the launch and selection need; the activations and countdowns come with the hero's
// alteration rules.
class HeroAlterationMgr {
public:
    using ALTERATION_TYPES = GameConstants::ALTERATION_TYPES;

    // rounds -1: without limit. An alteration already present only gets the new count.
    void AddAlterationSpecial(ALTERATION_TYPES type, int32_t rounds);
    bool HasSpecialAlterationID(ALTERATION_TYPES type) const;
    void RemoveAlterationSpecial(ALTERATION_TYPES type);

    void AddAlterationCaract(const std::string& stat, float value, int32_t rounds);
    // The sum of the stat's entries; 0 when none.
    float GetCaractAlterationsValue(const std::string& stat) const;
    // Takes the amount off the stat's entries in order (an entry the remaining amount covers
    // drops to 0, the next one is reduced), then removes the emptied entries.
    void RemoveCaractValue(const std::string& stat, float value);
    // Stand-ins until the alteration rules land.
    void RemoveAllAlterations() {
        specials_.clear();
        caracts_.clear();
    }
    void OnSwitchTurn(int32_t roundCounter) { (void)roundCounter; }

private:
    struct Caract {
        float value = 0.0f;
        int32_t rounds = -1;
    };
    std::map<ALTERATION_TYPES, int32_t> specials_;
    std::map<std::string, std::vector<Caract>> caracts_;
};

// The timed spell effects on a hero; so far whether one is carried.
class HeroSpellsEffectManager {
public:
    static constexpr int32_t SPELL_EFFECT_DEADLY_GRIP = 1;
    static constexpr int32_t SPELL_EFFECT_SPORE = 2;
    static constexpr int32_t SPELL_EFFECT_SCORCHED_JUNGLE = 3;

    void AddSpellEffect(int32_t spellEffectID) { effects_.insert(spellEffectID); }
    void RemoveSpellEffect(int32_t spellEffectID) { effects_.erase(spellEffectID); }
    bool HasSpellEffect(int32_t spellEffectID) const { return effects_.count(spellEffectID) != 0; }
    // Stand-ins until the timed-effect rules land.
    void RemoveAllEffects() { effects_.clear(); }
    void OnSwitchTurn(int32_t roundCounter) { (void)roundCounter; }

private:
    std::set<int32_t> effects_;
};

// The hero piece that the players flick across the arena. It sits on a child of the heroes
// container; its object carries the rigid body and circle collider. Positions the move record
// carries are its transform's local position (relative to its parent).
//
// What is here is what selection, aiming, the launch and the end-of-motion check need: the
// piece's flags, the start of a move when its body speeds up, the stop when it slows to
// SQR_VELOCITY_MINIMUM, the end-of-move call three physics steps later, and the hooks that the
// damage, vision, display and playback rules fill (virtual, empty or minimal here).
class HeroScript : public GoCIRoundBased {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    // --- Scene settings ---
    PLAYER_ID owner = PLAYER_ID::PLAYER_1;
    // 0..3 on side 1, 4..7 on side 2.
    int32_t uniqueID = 0;
    // The catalogue id and the tier from the roster.
    int32_t heroID = 0;
    int32_t heroEntityTier = 1;
    // The catalogue place ("Ground", "Sky"); flying heroes are "Sky" with heroID 46 or more.
    std::string heroPlace = "Ground";
    // Launch speed per unit of amplitude (capped at kMaxSpeed when set through SetSpeed).
    float speed = 1.0f;
    // The selection circle under the hero and the target mark.
    engine::Ref<engine::GameObject> goHeroCircle;
    engine::Ref<engine::GameObject> targetImage;

    static constexpr float kMaxSpeed = 6.0f;

    // --- State ---
    bool isMoving = false;
    bool isRespawning = false;
    bool isDying = false;
    bool isWaitingEndMoveToBeResurrected = false;
    bool bIsDoingAOEAttack = false;
    bool canBeActivated = false;
    bool hasBeenMovedByPlayer = false;
    bool isActivated = false;
    bool PlayAnim = false;
    // Rounds the hero stays dead; 0 or less: alive.
    int32_t deadNbRound = 0;
    // The id of the first spell in progress, -1 when none.
    int32_t hasSpellInProgress = -1;
    // A spell in progress or activated.
    bool hasSpellActive = false;
    // 1 when side 1 is on turn, -1 for side 2.
    int32_t orientation = 1;
    // Seen by the opposing side (the opponent's heroes start hidden).
    bool opponentVisible = true;
    // Shown as not movable (SetColor), greyed (SetGrayscale), idle animation of a movable hero.
    bool shownNotMovable = false;
    bool grayscale = false;
    bool selectableAnimation = false;
    // Seconds of a recall under way, -1 when none.
    float recallTime = -1.0f;

    HeroAlterationMgr alterations;
    HeroSpellsEffectManager spellEffects;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void SetSpeed(float value);
    PLAYER_ID GetOwner() const { return owner; }
    engine::Rigidbody2D* body() const;
    engine::CircleCollider2D* circleCollider() const;
    // The collider's radius in scene units (0 without one).
    float ColliderRadius() const;
    HeroSpellsManager* spells() const;
    bool IsFlying() const { return heroPlace == "Sky" && heroID >= 46; }

    // Set-up at match start from the roster row `index`.
    virtual void InitHeroWithHeroInfo(int32_t index, bool resetHp, bool isFirst, bool wasOctopus);
    virtual void SetOpponentVisibility(bool visible, bool isReplayRefresh);
    virtual void OnBeginTurn();
    virtual void SetColor(bool notMovable);
    virtual void SetGrayscale(bool gray) { grayscale = gray; }
    virtual void SetSelectableAnimation(bool on) { selectableAnimation = on; }
    // Collider on and a dynamic body, or collider off and a kinematic body. In PVP an
    // activation is applied only during the local side's turn.
    virtual void SetPhysics(bool activated, const std::string& debug);
    // Zeroes the velocity, clears isMoving and tells the registry.
    virtual void StopMovement();
    virtual void OnHeroPlay();
    virtual void UpdateAnim();
    virtual void HideStats();
    virtual void ShowStats() {}
    // The hero's press handler: notes the hero as the one last pressed and, when the local side
    // may move it now, selects it.
    virtual void OnPointerPress();
    // The hero's release handler: hides its tooltips.
    virtual void OnPointerRelease() {}
    void OnMouseDown() override { OnPointerPress(); }
    void OnMouseUp() override { OnPointerRelease(); }
    // Moves the hero can still make this turn.
    virtual int32_t GetCountMove() const { return canBeActivated ? 1 : 0; }
    virtual void DecrementDeath(bool isDecrementingByUsingResurrectPoint);
    virtual void ResetSpells();
    virtual void LaunchRecall(float _timerRecall);
    virtual void CancelRecall();

    // Playback of the other client's records: filled by the playback rules.
    virtual void OnReplaySimulation_HeroSelection() {}
    virtual void OnReplaySimulation_HeroDeselection() {}
    virtual void OnReplaySimulation_SpellExecution(int32_t spellID, GoColliderIndexed* target,
                                                   const RecordArgs* args) {
        (void)spellID;
        (void)target;
        (void)args;
    }

    // Counts and notes for the end of the match.
    int32_t movesPlayed = 0;

    // --- levels, display, death, turn hooks (lifecycle) ---
    // Stand-ins for the hero core's life and vision (replaced when it lands).
    int32_t _HP = 0;
    int32_t heroAttack = 0;
    int32_t visionRange = 0;
    bool forceRevealer = false;
    core::Vector3 spawningPosition;
    int32_t kill = 0;
    int32_t death = 0;
    int32_t assist = 0;
    std::map<int32_t, std::vector<int32_t>> assistHeroes;
    int32_t HP() const { return _HP; }
    void set_HP(int32_t value) { _HP = value < 0 ? 0 : value; }
    void setHP(int32_t value) { _HP = value < 0 ? 0 : value; }
    int32_t get_baseHP() const { return heroInfo() != nullptr ? heroInfo()->base_HP : 0; }
    void LoseHP(int32_t damage, HeroScript* source, int32_t multiplier) {
        (void)source;
        (void)multiplier;
        set_HP(HP() - damage);
    }
    void set_canBeActivated(bool value) { canBeActivated = value; }
    int32_t get_heroAttack() const { return heroAttack; }
    int32_t get_visionRange() const { return visionRange; }
    virtual void RefreshLifeBar(bool flash) { (void)flash; }
    virtual bool CheckVisivility() const { return true; }
    virtual void CheckVisibility(bool isReplayRefresh) { (void)isReplayRefresh; }

    // Levels (1..10): each level copies its roster row into the hero and its own row.
    int32_t level = 1;
    // Level-ups seen while the level-up effect plays; back to 0 when it ends.
    int32_t levelUpAnimCount = 0;
    engine::Ref<engine::Text> _textHeroLevel;
    // The level-up effect playing (null when none).
    engine::Ref<engine::GameObject> levelUpEffect;
    // The roster rows of the hero: its own row and the row of a level (1..10); null outside.
    HeroInfo_Manager::HeroInfoPtr heroInfo() const;
    HeroInfo_Manager::HeroInfoPtr LevelRow(int32_t _level) const;
    void LevelUpHero(int32_t _level, bool isFirst);
    void LevelDownHero(int32_t _level);
    void RefreshLevelText();
    void PlayLevelUpAnim();
    void OnEndLevelUpAnim();
    // PREFAB_LEVEL_<n>_SPIKES for 1..10, else -1.
    static int32_t GetPrefabKey_LevelSpikes(int32_t _level);
    engine::Routine LevelUpEffect(int32_t _level);
    engine::Routine LevelDownEffect(int32_t _level);
    engine::Routine SpikesAnim_ScaleVariation(float _duration);
    void EndLevelSpikesAnimRotation();
    // Speed and vision of a level row, then the life bar and the labels (both level changes).
    void ApplyLevelSpeedAndVision(const HeroInfo_Manager::HeroInfo& row,
                                  HeroInfo_Manager::HeroInfo& own);

    // Display: the face drawn frame by frame from a square sheet of 256 x 256 texel frames.
    static constexpr int32_t kFrameTexels = 256;
    engine::Ref<engine::RawImage> heroImage;
    engine::Ref<engine::RawImage> _heroImagePostEffect;
    engine::Ref<engine::RawImage> shadow;
    engine::Ref<engine::GameObject> _heroGreenLayerImage;
    std::shared_ptr<engine::Texture2D> heroTexture;
    int32_t FramesPerSide = 0;
    int32_t maxFrames = 0;
    int32_t currentFrames = 0;
    float uvOffset = 0.0f;
    // Seconds of game time per frame.
    float framerate = 0.0f;
    bool AnimInit = false;
    bool WaitEndDelayForAnimation = false;
    // The hero's base scale (the catalogue's scale factor) and collision radius (scene units).
    float normalSize = 1.0f;
    float CollisionRadius = 50.0f;
    float InitCollisionRadius = 50.0f;
    engine::Ref<engine::CircleCollider2D> lightCollider;
    int32_t currentNecromencyStackCount = 0;
    // The life bar: its container and width (measured before the first frame), and the
    // segments it was built with, one per "HEALTH_HERO_BAR_SIZE" of life.
    engine::Ref<engine::GameObject> goLifeBarContainer;
    float bar_Size = 0.0f;
    std::vector<engine::Ref<engine::RectTransform>> lifeBarSegments;
    // The death clock: -1 idle; 0 and above the death shrink (seconds since the death);
    // between -3 and -1 the reveal after a return; -3 idle after a reveal.
    float timerDeadAnim = -1.0f;

    void InitAnim();
    engine::Routine WaitForNextAnimationFrame();
    // -1 keeps the stored necromancy stack count.
    void RefreshLocalScale(int32_t _necromencyStackCount);
    void RefreshDisplayInfos();
    // Builds the life-bar segments once (before the first frame).
    void InitLifeBarSegments();
    // The death shrink and the reveal of one frame (after the motion steps of the frame).
    void UpdateDeathAnimation(float deltaTime);
    void Update() override;

    bool IsWatchedInReplay() const;
    core::Rect FrameRect(int32_t frame) const;

    // Timed-effect ids the lifecycle reads.
    static constexpr int32_t kSpellEffectPoisonReduceSize = 5;
    static constexpr int32_t kSpellEffectNecromency = 7;
    static constexpr int32_t kSpellEffectPoisonIncreaseSize = 18;
    static constexpr int32_t kSpellEffectScorchedJungle = 22;
    static constexpr int32_t kSpellEffectBlackVenom = 24;

    // Death and return.
    int32_t nbRoundTillResurrection = 0;
    bool isEntityResurrectionBeingUsed = false;
    bool isRespawningWithoutCollision = false;
    bool resetCaract = true;
    // Levels the last death counts as lost (the voracious-wisdom levels it takes); the ground
    // spikes of a death hold nbLevelsLostByLastDeath, which no rule sets yet.
    int32_t nbLevelsCountedLost = 0;
    int32_t nbLevelsLostByLastDeath = 0;
    bool showHeroSoul = false;
    bool showLevelSpikesOnGround = false;
    engine::Ref<engine::GameObject> goHeroSoul;
    engine::Ref<engine::Text> respawnTimeText;
    engine::Ref<engine::GameObject> rezEffect;
    engine::Ref<HeroRespawn_Checker> respawnChecker;
    int32_t jungleDotRemainingTickNumber = 0;
    bool specialAltMoveSup = false;

    // The round rules of a death: which of the four define pairs the round takes (1..4), the
    // rounds the hero stays dead and the levels counted as lost.
    static int32_t DeathRuleIndex(int32_t round);
    static int32_t RespawnRoundsAt(int32_t round);
    static int32_t LevelsLostAt(int32_t round);
    bool IsResurrectionPowerActive() const;
    static HeroScript* HeroById(int32_t id);

    void OnDeath(HeroScript* _srcHero);
    void set_deadImage(bool visible);
    void EndOfDeathAnimation();
    void DropSoulAndSpikes();
    // Local position (in the heroes' container) where the dead hero comes back.
    core::Vector3 SelectSpawnerPositionForDeath() const;
    void resurrectHero(bool _withEntityResurrection);
    engine::Routine EndResurrect();
    void ReinitHero(core::Vector3 newPosition, bool _resetCaract);
    void ReinitHero(core::Vector3 newPosition, bool _resetCaract, core::Vector3 position);
    void ReinitHero_LastStep();
    void ReinitHero_WithoutChangingPosition(bool _resetCaract);
    engine::Routine ReinitHero_WithoutChangingPosition_LastStep();
    void set_isDying(bool _isDying);
    void set_isRespawning(bool _isRespawning);
    void set_isWaitingEndMoveToBeResurrected(bool _b);
    HeroSoulScript* getHeroSoul() const;
    void removeSoul();

    // Turn hooks and the one buff slot.
    using ALTERATION_TYPES = GameConstants::ALTERATION_TYPES;
    bool firstMove = false;
    int32_t bounceCount = 0;
    int32_t nextHitCriticalMultiplier = 0;
    std::optional<ALTERATION_TYPES> currentNonCumulableAlteration;
    engine::Ref<engine::GameObject> buffImage;
    // The buff sprite shown ("buff_dot", "buff_dot_scorched", ...); empty without a buff.
    std::string buffSprite;
    bool heroPhysicMaterialBuffed = false;
    engine::Ref<engine::GameObject> goRoleIcon;
    // The octopus form's stats, set by the octopus event before it transforms the hero.
    struct OctopusStats {
        float attack = 0.0f;
        float max_life = 0.0f;
        float speed = 0.0f;
        float impact_force = 0.0f;
        float vision = 0.0f;
    };
    OctopusStats octopusStats;
    // The hero's own roster record while it is the octopus (each hero keeps its own).
    std::optional<HeroInfo_Manager::HeroInfo> heroInfoSave;

    void OnSwitchTurn(int32_t roundCounter) override;
    void AddNonCumulableAlteration(ALTERATION_TYPES _alterationTypeID, int32_t _roundCounter,
                                   bool _isScorched);
    void EndEffect_NonCumulableAlteration();
    void OnSpecialAlterationAdded(ALTERATION_TYPES type);
    void OnSpecialAlterationRemoved(ALTERATION_TYPES type);
    void Map_Buff_Removed();
    void NeutralTowerTransformation();
    void NeutralTowerTransformation_Cancellation();
    void SetHeroMaterial(bool buffed);
    void ShowBuff(const std::string& sprite);
    void ShowJungleBuff(const std::string& sprite);

    static void Register();

protected:
    // Three physics steps after the stop: the end-of-move report (see the .cpp).
    engine::Routine EndOfMoveRoutine();
    virtual void OnEndOfMove();
};
