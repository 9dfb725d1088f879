#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Vector.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/physics/PhysicsTypes.h"
#include "match/api/GameConstants.h"
#include "match/session/GoColliderIndexed.h"
#include "match/sync/record/RecordArgs.h"

namespace engine {
class Rigidbody2D;
class CircleCollider2D;
class RawImage;
class Sprite;
}  // namespace engine

class HeroSpellsManager;
class SpellBase;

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
    virtual void UpdateAnim() {}
    virtual void HideStats() {}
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
    virtual void LaunchRecall(float timerRecall) { recallTime = timerRecall; }
    virtual void CancelRecall() { recallTime = -1.0f; }

    // Playback of the other client's records: filled by the playback rules.
    virtual void OnReplaySimulation_HeroSelection() {}
    virtual void OnReplaySimulation_HeroDeselection() {}
    virtual void OnReplaySimulation_SpellExecution(int32_t spellID, GoColliderIndexed* target,
                                                   const RecordArgs* args) {
        (void)spellID;
        (void)target;
        (void)args;
    }

    // --- vision, knock-back, shock wave ---
    // Opposing vision colliders that see the hero (never below 0), and the objects carrying
    // them (the parents of the colliders), without duplicates.
    int32_t v_NumberOfColliders = 0;
    std::vector<engine::Ref<engine::GameObject>> visonCollidersWhoSeeThisHero;
    // The bush the hero stands in (set by the bush).
    bool isInBush = false;
    engine::Ref<engine::GameObject> bush;
    // Seen although in a bush (vision spells and areas set it).
    bool forceVisionInBush = false;
    // Objects within the vision radius (rebuilt every frame), under the aiming capsule, and
    // the aimed targets kept among them.
    std::vector<engine::Ref<engine::GameObject>> AllCollidersObjects;
    std::vector<engine::Ref<engine::GameObject>> AllArrowCollidersObjects;
    std::vector<engine::Ref<engine::GameObject>> AllTargets;
    // Keeps the fog revealer at the hero's return; written through set_forceRevealer only.
    bool forceRevealer = false;
    // (Hero data the vision reads; the set-up fills them.)
    int32_t visionRange = 0;
    float visionRadius = 0.0f;
    engine::Ref<engine::CircleCollider2D> lightCollider;
    std::string FireballWeapon;
    bool isaShooter = false;
    core::Vector2 arrowCenter;
    core::Vector2 destination;
    engine::Ref<engine::RawImage> heroImage;
    engine::Ref<engine::RawImage> shadow;
    engine::Ref<engine::GameObject> goLifeBarContainer;
    engine::Ref<engine::GameObject> goRoleIcon;
    engine::Ref<engine::GameObject> goGlow;
    std::shared_ptr<engine::Sprite> targetRed;
    std::shared_ptr<engine::Sprite> targetGreen;

    // Seen by the other side: always on one device, else by at least one of its colliders.
    bool isVisibleByOpponent() const;
    // Drawn for the local viewer; decides the feedback shown on the hero.
    bool CheckVisivility() const;
    bool CheckVisibility_WithoutCheckingPlayerControlOwner() const;
    void CheckVisibility(bool isReplayRefresh);
    // Shows or hides the hero's pictures to the local viewer.
    virtual void set_OpponentVisibility(bool _isVisibleByOpponent, bool isReplayRefresh);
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
    void set_isInBush(bool value, engine::GameObject* _bush);
    bool get_isInBush() const;
    int32_t get_visionRange() const;
    bool get_forceRevealer() const { return forceRevealer; }
    void set_forceRevealer(bool value) { forceRevealer = value; }
    bool RequestForceVisionInBushFalse(int32_t _ID_spellEffectToRemove) const;
    void HideVisionImage();
    // Switches the particle children of "Damage_Popups".
    void SetDamageParticlesActive(bool active);
    // --- end of vision, knock-back, shock wave ---

    // Counts and notes for the end of the match.
    int32_t movesPlayed = 0;

    // --- levels, display, death, turn hooks (lifecycle) ---
    void ReinitHero_LastStep();

    static void Register();

protected:
    // Three physics steps after the stop: the end-of-move report (see the .cpp).
    engine::Routine EndOfMoveRoutine();
    virtual void OnEndOfMove();
};
