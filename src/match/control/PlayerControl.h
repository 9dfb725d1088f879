#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Event.h"
#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/api/GameConstants.h"
#include "match/heroes/HeroArrow.h"
#include "match/heroes/HeroScript.h"

class CoreScript;
class FluidLayer;
class SpellBase;
class TowerScript;

// The match scene's registry and the local player's hand: which side plays here, both sides'
// heroes, towers and cores, the selection, aiming and launch, the current spell, the turn
// flags, the turn-phase hooks and the end-of-motion check that closes every move. One class,
// its concerns in separate files (PlayerControl*.cpp).
class PlayerControl : public engine::Behaviour {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;
    using HeroList = std::vector<engine::Ref<HeroScript>>;

    // The speed indicator's colour while the drag is within range.
    static constexpr core::Color ARROW_YELLOW_COLOR{1.0f, 0.3137255f, 0.0f, 1.0f};
    static engine::Ref<PlayerControl> instance;
    static PlayerControl* Instance() { return instance.get(); }

    // Constants of aiming and launch.
    static constexpr float kDragCancelDistance = 10.0f;
    static constexpr float kArrowWidthPerRadius = 0.0273f;
    static constexpr float kArrowLengthFactor = 240.0f;
    static constexpr float kArrowLengthDivisor = 118.0f;
    static constexpr float kArrowMinLength = 0.1f;
    static constexpr float kNearHeroSqrDistance = 10000.0f;
    static constexpr float kCountLabelOffset = 100.0f;
    static constexpr float kWeakReleaseSpeed = 400.0f;
    static constexpr float kTrailLifetime = 1.5f;
    static constexpr float kDegreesPerRadian = 57.29578f;
    static const core::Vector3 kRestingArrowScale;

    // --- Registry (fields in their order) ---
    PLAYER_ID player_owner = PLAYER_ID::PLAYER_1;
    int32_t numberOfHeroesMovedThisRound = 0;
    engine::Ref<engine::Transform> transform_HeroesContainer;
    engine::Ref<engine::Transform> transform_HeroesDeadContainer;
    engine::Ref<engine::Transform> transform_TowersContainer;
    std::vector<engine::Ref<TowerScript>> towerList;
    // Fallen towers whose return fire is still on its way: out of towerList, but the move that
    // struck them is not over until their shots have landed.
    std::vector<engine::Ref<TowerScript>> fallenTowersFiring;
    std::map<int32_t, engine::Ref<HeroScript>> heroesIDsDict;
    engine::Ref<engine::RectTransform> canvasRect;
    core::Vector2 inputStartPosition;
    core::Vector2 screenLocalPosition;
    engine::Ref<engine::GameObject> goSelectedHero;
    engine::Ref<engine::GameObject> goHeroFocused;
    // The recall feedback objects of each side's spawn points and of the six jungle spawn
    // points (the parent of each carries the spawn point).
    std::vector<engine::Ref<engine::GameObject>> player1Spwaners =
        std::vector<engine::Ref<engine::GameObject>>(4);
    std::vector<engine::Ref<engine::GameObject>> player2Spwaners =
        std::vector<engine::Ref<engine::GameObject>>(4);
    std::vector<engine::Ref<engine::GameObject>> jungleSpawners =
        std::vector<engine::Ref<engine::GameObject>>(6);
    engine::Ref<CoreScript> corePlayer1;
    engine::Ref<CoreScript> corePlayer2;
    // A recall under way (the recall rules fill these).
    engine::Ref<engine::GameObject> spwanCurrent;
    engine::Ref<engine::GameObject> goSpwanerHero;
    engine::Ref<engine::GameObject> spawnTarget;
    engine::Ref<engine::GameObject> recallParticle;
    engine::Ref<engine::GameObject> panel_TimerRecall;
    engine::Ref<engine::GameObject> teleportFeedback_hero;
    engine::Ref<engine::GameObject> teleportFeedback_spawner;
    // The launch impulse's template (a HeroMoveFluidInpulse) and the arena's fluid layer.
    std::string _prefabFluidImpulsion;
    engine::Ref<FluidLayer> _fluidLayer;
    float delayBeforeApplyJungleBuff = 0.1f;
    engine::Ref<SpellBase> currentSpell;
    bool isClickedCurrentSpell = false;
    HeroList globalHeroesScriptList;
    // Each side's list by side. The local and other lists below are the same list objects,
    // so a write through one shows through the other; SwitchList exchanges only which list
    // is called the local one.
    std::map<PLAYER_ID, std::shared_ptr<HeroList>> heroesScriptDict;
    bool isRemainingAction = false;
    bool areAllHeroesImmobile = false;
    bool areAllSpellFinished = false;
    bool areAllSpellNotActivated = false;
    bool areAllCoreInactive = false;
    bool isRepositioningHeroes = false;
    bool isEndTurnRequested = false;
    bool isBeginningTurn = false;
    engine::Ref<HeroArrow> goHeroArrow;
    engine::Ref<engine::Text> textHeroArrowCount;
    engine::Ref<engine::GameObject> goHeroArrowLight;
    // Amplitude ratio by drag fraction (a scene setting).
    engine::AnimationCurve MoveAmplitudeRatioCurve =
        engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    // Read by the spawn points (a scene setting).
    engine::AnimationCurve particleSpawnCount = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    engine::Ref<engine::Transform> transformMovingHeroContainer;
    engine::Ref<engine::Image> lastRange;
    // Raised by every end-of-motion check with its result.
    core::Event<bool> OnCheckAllHeroesInactive;
    bool LayerAdjustMode = false;

    // --- Lifetime ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- Look-ups ---
    PLAYER_ID player_opponent() const;
    PLAYER_ID player_opponent_AI() const { return player_opponent(); }
    // The side that decides the current turn: the computer's during its turn in mode AI.
    PLAYER_ID player_owner_AI() const;
    bool IsPlayerTurn() const;
    // The side's list; throws std::out_of_range for a side other than PLAYER_1 or PLAYER_2.
    HeroList& heroesScriptList(PLAYER_ID owner);
    // The local side's heroes and the other side's (empty lists before the set-up).
    HeroList& playerHeroesScriptList() const { return *playerHeroes_; }
    HeroList& opponentHeroesScriptList() const { return *opponentHeroes_; }
    void SetHeroesScriptList(PLAYER_ID owner, const HeroList& list);
    // Stands the heroes, in order, on the side's spawn points (hero i on spawn point i).
    void StandOnSpawnPoints(PLAYER_ID side, const std::vector<HeroScript*>& heroes) const;
    // Throws std::out_of_range for an id not in the map.
    HeroScript* hero(int32_t heroID) const;
    std::vector<TowerScript*> PlayerTowersList(PLAYER_ID player) const;
    std::vector<engine::GameObject*> GetOpponentTowers(PLAYER_ID player) const;
    CoreScript* PlayerCoreScript(PLAYER_ID player) const;
    const std::vector<engine::Ref<TowerScript>>& FullTowersList() const { return towerList; }
    engine::Transform* TowersContainer() const { return transform_TowersContainer.get(); }
    float recallTime() const;
    // The largest value of a stat ("max_life", "attack", "vision", "speed", "impactForce") over
    // the eight heroes at the top level of their tier; 0 for any other name.
    float GetHeroMaxStats(const std::string& stat) const;
    SpellBase* GetCurrentSpell() const;
    HeroScript* SelectedHero() const;

    // --- Changes of side ---
    void SetPlayerOwner(PLAYER_ID side);
    void SwitchList();

    // --- Input, aiming and launch ---
    float ComputeHeroMove(float amplitude, float heroSpeed = 0.0f) const;
    float ArrowScale_Calculation(float amplitude) const;
    bool MoveHeroByMouse();
    bool MoveHeroToPosition(core::Vector2 localPosition);
    bool MoveHero(engine::GameObject* heroObject, core::Vector2 direction, float amplitude,
                  bool isAI, bool force);
    // The pointer's position in the game canvas's local coordinates.
    core::Vector2 PointerCanvasLocal() const;
    // A canvas-local point in the heroes' world units (times the canvas's own scale).
    core::Vector2 Scaled(core::Vector2 canvasLocal) const;
    // The inverse of Scaled (for scripted input).
    core::Vector2 Unscaled(core::Vector2 scaled) const;

    // --- End of motion ---
    bool CheckAllHeroesInactive(const std::string& debug, bool checkOnly);
    // A strike that comes on the deciding client while no move is recorded (a hero still
    // sliding after its move was closed, a saved hero given its body back where it fell, a
    // knock-back let go at the switch) opens a move before its records are written: else they
    // would reach no message, or the next recording would begin afresh and drop them, and this
    // client alone would keep the strike. True when it opened one.
    static bool OpenMoveForStrike(const char* label);
    // The move a strike opened ends by the end-of-motion check like any move: a hero at rest
    // against what it struck ends no motion, so nothing else would ask for it.
    static void CloseMoveOfStrike(bool opened, const char* label);
    engine::Routine StopSamplerAfterDelay(float delay, std::string debug);
    engine::Routine SeparateOverlappedHeroes();
    // What keeps the move from being at rest, for the log ("nothing" when all is idle).
    std::string DescribeBusy() const;
    void ForceStopSampler();
    // The end of a move brings back, where it fell, every hero that the resurrection power kept
    // waiting for it (through the hero's property, whose setter resurrects).
    void ReleaseHeroesWaitingEndMove();
    bool CheckPossibleAction();
    void OnHeroStopMoving(HeroScript* hero);
    void MoveHeroCB();
    // The physics layer a hero takes by the hero layer rule.
    static int32_t HeroLayer(const HeroScript& hero);
    static void ApplyHeroLayer(HeroScript& hero);

    // --- Recall to a spawn point (PlayerControlRecall.cpp) ---
    // Starts a recall of the selected hero to the spawn point (its telemetry name given);
    // a time of -1 takes the default recall time. Ignored while one is under way, without a
    // selected hero, or when the time is not below the turn time left.
    void LaunchRecall(engine::GameObject* target, const std::string& analytics_field, float time);
    // Completes the recall under way: the hero is placed at the spawn point and recorded.
    void ValidRecall();
    // Cancels the recall under way; nothing happens when none is.
    void CancelRecall();
    // Shows or hides the recall feedback of the spawn points (the second flag is not used).
    void FeedbackRecall(bool showFeedbackRecall, bool showFeedbackLocked);
    // Hides the feedback and answers false when the turn time left is too short for a recall.
    bool CheckFeedbackRecall();
    bool IsRecallUnderWay() const { return static_cast<bool>(spwanCurrent); }
    // The launch's trace in the arena's fluid: an impulse from the template at the hero, turned
    // along the launch (seen from the local side's end) and as strong as the launch speed.
    void AddFluidImpulse(const HeroScript& hero, core::Vector2 velocity);

    // --- Turn-phase hooks ---
    void OnSwitchTurn(float timeBonus, int32_t nbLvlUp, int32_t orientation);
    void OnSwitchTurnOther(float timeBonus, int32_t nbLvlUp, int32_t orientation);
    void OnChangeRound();
    void OnChangeRoundOther();
    // Every hero's black venom loss of the new turn, after the switch's count-down.
    void TakeTurnStartVenom();
    void OnStartRound();
    void OnStartRoundOther();
    void EndTurnReinit(float timeBonus);
    void ReactivatePhysics();
    engine::Routine ReactivatePhysicsStep2();
    void LevelDesignNoLimit();

    // --- Selection ---
    void SelectHero(engine::GameObject* heroToSelect);
    void DeselectHero(bool desactivateHero, bool desactiveRecallFeedback,
                      bool enableAlliedTankCollision);
    void HideStats();
    void OnHeroFocus(HeroScript* hero);
    void ShowPlayerStats(HeroScript* hero);
    void ShowTowerStats() {}

    // --- Level-ups (PlayerControlLevels.cpp) ---
    // One team level-up for the deciding side: every hero below its tier cap gains a level and
    // the record HEROES_LEVEL_UP is written; refused once the side's counter is full.
    void ApplyLevelUp();
    // One level more or less for one hero, with its record; the side's counter is unchanged.
    void LevelUpSingleHero(HeroScript* hero);
    void LevelDownSingleHero(HeroScript* hero);
    // Whether one more bought level-up would still raise a hero of the buying side.
    bool isLevelUpPossible(int32_t nbPendingLevelUps) const;
    // Playback of the records above on the other client: no record, no sampler, no check.
    void LevelUp_OpponentHeroes();
    void SingleLevelUp_OpponentHero(HeroScript* hero);
    void SingleLevelDown_OpponentHero(HeroScript* hero);
    // Team level-up records of the other side played back since its turn began; its switch of
    // turn hands over how many it applied (LevelPlayback::OnTurnHandedOver).
    int32_t teamLevelUpsPlayedThisTurn = 0;

    // --- Current spell ---
    void SetCurrentSpell(SpellBase* spell);
    void OnClick();
    bool ExecuteActiveSpell();
    void HideCurrentSpellQTE();

    static void Register();

private:
    std::shared_ptr<HeroList> playerHeroes_ = std::make_shared<HeroList>();
    std::shared_ptr<HeroList> opponentHeroes_ = std::make_shared<HeroList>();

    void SetUpRegistry();
    void InputStep();
    void Aim();
    void Release();
    void HideArrow();
    engine::Routine RoutineRefreshSelectableHeroesAnimations();
    bool refreshRunning_ = false;
    // The timed completion of the recall under way.
    engine::Routine ValidRecallAfter(float seconds);
    engine::Coroutine recallRoutine_;
};
