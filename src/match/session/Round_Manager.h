#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "core/Event.h"
#include "core/Reflect.h"
#include "core/Vector.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Gradient.h"
#include "match/api/GameConstants.h"
#include "ui/widgets/TimeAndXpBarAnim.h"

namespace engine {
class Animator;
class RectTransform;
class Image;
class Text;
}  // namespace engine

class HeroScript;
class Player_UI;

// The turn manager of the match scene: whose turn it is, the round counter, the switch of turn
// on both clients (end request, delayed switch, the switch message, the receiving sequence with
// the round limit, the change and launch delays), the opening (staged reveal, swap, first turn),
// the turn timer with its bar, bonus time and transfer, and the frame-time monitor. One class,
// its concerns in Round_Manager*.cpp. What it asks of the floors above the session (the player
// control and its heroes, the board's pieces, the move recorder, the HUD) goes through the
// hosts the match installs (InstallMatchHosts).
class Round_Manager : public engine::Behaviour, public IMatchStartPartTwo {
public:
    using PLAYER_ID = GameConstants::PLAYER_ID;

    static engine::Ref<Round_Manager> instance;
    static Round_Manager* Instance() { return instance.get(); }

    static constexpr int32_t kRoundLimit = 24;

    // --- Turn state ---
    PLAYER_ID player_turn = PLAYER_ID::NEUTRAL;
    PLAYER_ID first_Player = PLAYER_ID::PLAYER_1;
    int32_t roundCounter = 0;
    bool isStarted = false;
    bool isPlaying = false;
    // Online, the side on turn may launch the first turn (its start message here) before this
    // client's own opening has reached it: the launch then waits for the first turn.
    bool launchAwaitingFirstTurn = false;
    // In the tutorial the launch (Init, which gives the first side) comes when the tutorial is
    // ready for it, and the top bar's opening may end first (the bar shows once the lines are
    // read): the first turn then waits for the launch.
    bool firstPlayerGiven = false;
    bool firstTurnAwaitingInit = false;
    // Seconds left in the turn; may go below 0.
    float TimerTurn = 30.0f;
    float TimerDivider = 1.0f;
    // Whole seconds left when the end of the turn was requested.
    float timerTurnToSend = 0.0f;
    int32_t nblevelUpToSend = 0;
    // Kills by side: index 0 PLAYER_1, 1 PLAYER_2.
    std::array<int32_t, 2> playerScore{0, 0};
    double GameDuration = 0.0;
    float time_anim_switch_round = 0.3f;
    float time_anim_reset_timer = 0.3f;
    bool isFogActive = false;
    bool fxActivated = true;
    // The alpha of a bush seen through (scene value).
    float bushTransparency = 0.5f;

    // --- Scene references (each may be unset) ---
    engine::Ref<engine::Text> RoundText;
    // The fog (scene object; may be unset).
    engine::Ref<engine::GameObject> fog;
    // The game camera's animator, whose "ShakeOctopus" state the octopus's surfacing plays
    // (scene link; may be unset).
    engine::Ref<engine::Animator> gameCamera;
    engine::Ref<engine::GameObject> player1AnimThis;
    engine::Ref<engine::GameObject> player1AnimEnemy;
    engine::Ref<engine::GameObject> player2AnimThis;
    engine::Ref<engine::GameObject> player2AnimEnemy;
    engine::Ref<engine::Text> player1AnimThisRoundText;
    engine::Ref<engine::Text> player1AnimEnemyRoundText;
    engine::Ref<engine::Text> player2AnimThisRoundText;
    engine::Ref<engine::Text> player2AnimEnemyRoundText;
    engine::Ref<engine::GameObject> Player1Tower1;
    engine::Ref<engine::GameObject> Player1Tower2;
    engine::Ref<engine::GameObject> Player2Tower1;
    engine::Ref<engine::GameObject> Player2Tower2;
    engine::Ref<engine::GameObject> desyncTimerAlert;
    engine::Ref<engine::GameObject> endTurnAlert;
    engine::Ref<engine::GameObject> timerSpriteContainer;
    engine::Ref<engine::GameObject> timerBlockTemplate;
    engine::Ref<engine::GameObject> topBar;
    engine::Ref<engine::GameObject> fadeOut;
    // The match's loading screen (gone once destroyed) and the rectangle of its UI canvas.
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::RectTransform> uicanvas;
    engine::Ref<engine::GameObject> waterFX;
    engine::Ref<engine::GameObject> cloudFX;
    engine::Ref<Player_UI> Players_UI;
    // The arena backgrounds of each local side.
    engine::Ref<engine::GameObject> mapBackgroundRed;
    engine::Ref<engine::GameObject> mapBackgroundBlue;
    // The arena's fluid layer takes the colours of the side on turn.
    engine::Gradient _player1FluidColorGradient;
    engine::Gradient _player2FluidColorGradient;

    // --- Timer bar and transfer ---
    struct TimerBlock {
        float fill = 1.0f;
        core::Color color;
        engine::Ref<engine::Image> image;
    };
    // Block i stands for second i of the turn: elapsed seconds empty the bar from block 0
    // upward, and the transfer empties the blocks left from the last one downward.
    std::vector<TimerBlock> timerBlocks;
    int32_t currentTimerIndex = -1;
    // The whole seconds left that the HUD shows beside the bar (-1 before the first).
    int32_t shownSecondsLeft = -1;
    int32_t timerAnimIndex = -1;
    int32_t indexAnimTime = -1;
    float timerAnimTime = -1.0f;
    bool lockAnimTimeAndXP = false;
    int32_t nbFiolesPerRemainingTimeBlock = 1;
    // Stored bonus-time pick-ups (the HUD's counter).
    int32_t timerBonusCounter = 0;

    // --- Frame-time monitor ---
    std::deque<float> frameTimes;
    float cumuledFrameTimes = 0.0f;
    int32_t nbFrameToUse = 250;
    float frameTimeToDisableFX = 50.0f;
    float cumuledFrameTimesForSpike = 0.0f;
    int32_t nbFrameToUseForSpike = 4;
    float frameTimeForSpikeToDisableFX = 100.0f;
    int32_t nbFrameBeforeCheckSpikes = 20;
    int32_t nbFrames = 0;

    // --- Opening and swap ---
    bool swap_finished = true;
    // Real seconds when the swap phase opened; the countdown last shown.
    float swap_startTime = 0.0f;
    int32_t CurrentSwapCountdownValue = -1;
    // "Swap time !" in the player's language, fetched on first use; the label that shows it.
    std::string swap_text;
    engine::Ref<engine::Text> swap_Text;
    // The hero being dragged (its object) and where it came from.
    engine::Ref<engine::GameObject> selectedPlayer;
    core::Vector2 lastPos;
    // The layers of the spawn points' colliders (scene value; every layer by default).
    int32_t spawnLayer = ~0;
    // A dropped hero takes the nearest own spawn point closer than this.
    static constexpr float kSwapDropDistance = 200.0f;
    // How many matches on this device have shown the swap hint.
    static constexpr const char* kSwapHintPref = "tuto_swap";

    // Raised when an end of turn has been accepted.
    core::Event<> OnEndTurnAccepted;
    // The side on turn hands the turn over: its moves and the release of the knock-back stored
    // in it are over, its switch is about to leave (player_turn is still the ending side).
    core::Event<> OnTurnHandedOver;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- Switch of turn ---
    void OnSwitchTurn(PLAYER_ID _playerTurn, float timeBonus, int32_t nbLvlUp,
                      int32_t _opponentGolds);
    // The change of turn without its delay (the routine's body).
    void OnChangeRound();
    engine::Routine OnChangeRound(float delay);
    void OnLaunchRound();
    // The bot client's computer player takes the local side.
    void PlayBotOnLocalSide();
    void OnEndTurn();
    void Btn_EndTurn();
    // The HUD's end-turn button: Btn_EndTurn, and when only the recording under way holds the
    // end back (the start of the turn's own record, a move still rolling), the end follows as
    // soon as it closes.
    void OnEndTurnButton();
    void Forced_EndTurn();
    engine::Routine SwitchTurnAfterDelay(float _delay);
    void SwitchTurn();
    // The sides' active tower objects at the round limit.
    int32_t ActiveTowers(PLAYER_ID side) const;

    int32_t GetRoundCounter() const { return roundCounter; }
    PLAYER_ID Turn() const { return player_turn; }
    int32_t GetTimeBonus() const;
    double GetGameDuration() const { return GameDuration; }
    int32_t GetKill(PLAYER_ID owner) const;
    void OnKill(const HeroScript& hero);
    void IncrementRoundCounter() { ++roundCounter; }
    // The full turn length: "TIMER_PER_TURN" / TimerDivider.
    float TurnLength() const;

    // --- Opening ---
    void Init(PLAYER_ID firstPlayer);
    // Online: every hero on its side's spawn point of its list index, as the swap expects.
    void StandHeroesOnSpawnPoints();
    engine::Routine InitPartOne(float delay);
    void SwapFinished();
    void ShowBars();
    // The opening's reveal steps (the tutorial's steps call them on their own): the towers'
    // energy links, the portals' shields and links, the cores' shields, for the red (side 1)
    // and blue (side 2) halves.
    void ShowTowerLink();
    void ShowPlayerPortalShield(bool red, bool blue);
    void ShowCoreShield(bool red, bool blue);
    void ActiveTeleport();
    void ShowHeroes();
    void ShowEnemies();
    void PlayHeroSound();
    // The swap phase: opened during the reveal's wait, closed by SwapFinished. SwapStep is
    // its per-frame input (press on an own spawn point, drag, drop).
    void InitSwap();
    void SwapStep();
    void SwapPress(core::Vector2 point);
    void SwapRelease();
    // The local side's spawn point (0..3) whose collider is at the arena point, else -1.
    int32_t SpawnIndexAt(core::Vector2 point) const;
    // "Swap time !", a line break and the seconds.
    std::string SwapLabel(int32_t seconds);
    void InitPartTwo() override;
    // The tutorial's start of a turn, without the opening: the tutorial drives the launch.
    void StartTutorialRound(PLAYER_ID _playerTurn);
    // Shows the local side's background: red for side 1, blue otherwise.
    void SetMapColor();
    // The swap of two heroes of the local side: the dragged hero at draggedIndex dropped on
    // spawn point targetIndex. Exchanges the list entries and returns the deck's slots
    // (displaced hero's former slot, dragged hero's former slot), 1-based; {0, 0} when the
    // indices are equal or out of range.
    std::pair<int32_t, int32_t> SwapHeroes(int32_t draggedIndex, int32_t targetIndex);

    // --- Timer ---
    void BuildTimerBar();
    void SetTimerColor(bool grey, bool displaySkipTurn);
    // The launched turn's clock, shown in the frame that shows its banner: the last turn's
    // transfer finished if still under way, the bar full in the new side's colour, the seconds.
    void ShowLaunchedClock();
    void AddBonusTimer(int32_t secondsToAdd);
    void InjectTimeInTimer(int32_t secondsToAdd);
    // Playback of a recorded injection of the other side: the same seconds into its timer.
    void OnReplaySimulation_TimerInjecting();
    void DisableFX();
    // Shows the fog. For the opponent's view (`opponent`), the fog hides the opponent's heroes
    // that none of the local side's vision circles sees; otherwise (one device) the opponent's
    // heroes, towers and core reveal the fog around them.
    void ActiveFog(bool opponent);
    bool IsActivatedFX() const { return fxActivated; }
    void HandleActivatedFX(float frameTime);
    void UnlockTimerAndXPAnim() { lockAnimTimeAndXP = false; }
    // The gold for the time left of the ending turn, fixed at the end request (0 when none).
    int32_t PendingTimeGold() const { return pendingTimeGold_; }
    // The gold a switch's time left ("timer_bonus") turns into.
    int32_t TimeGold(float timeBonus) const;
    // The gold the other client's switch reports (its time gold added): its purse as of the
    // switch.
    void TakeReportedGold(PLAYER_ID sender, int32_t gold, float timeBonus);
    // From a switch of turn until its turn handlers ("ON_SWITCH_TURN") have run: what comes of
    // the new turn must not be played before them.
    bool SwitchUnderWay() const { return switchUnderWay_; }
    // Ends once no switch is under way (at once when none is): a turn-start decision that the
    // other client plays from its records after its own switch waits for it here.
    static engine::Routine SwitchDone();

    // The scene's link to the HUD (Players_UI) is typed by the HUD's floor: the match adds it
    // to the builder returned.
    static core::ClassBuilder<Round_Manager> Register();

private:
    // The local side's turn (false while no player control stands).
    bool LocalTurn() const;
    void EndTurn(bool checkActingSide);
    void RevealHeroes(bool ownSide);
    engine::Routine PlayHeroSoundAfter(float seconds);
    // The rest of closing the swap: a held hero back, the idle loops stilled, the hint gone.
    void CloseSwap();
    // Ends the turn of a pending end-turn press once the recording has closed.
    void ResumePendingEndTurn();
    void EndOnRoundLimit();
    void SetBanners();
    void SetRoundLabels(int32_t round);
    void CreditTimeGold();
    void TimerStep(float gameDt, float realDt);
    // A turn played here that stands long past its clock with no move under way is ended.
    void EndOverrunTurn();
    void TransferStep(float gameDt);
    void DoTransferSteps(int32_t upTo);
    // The top bar's animation follows the transfer ("StartTransfer", "EndTransfer").
    void TopBarTrigger(std::string_view trigger);
    void SpendStoredBonus();
    void ReadMonitorDefines();
    engine::Routine LaunchAfterDelay();
    engine::Routine DesyncWatch();
    engine::Routine StartTransferAfterDelay();
    engine::Routine ClearSwitchRoutineNextFrame();
    engine::Routine ProcessStackedForcesThenSwitch();
    // Frames until the recording under way has stopped, bounded past the move watchdog.
    engine::Routine WaitForRunningMoveEnd();
    // Stops the turn's last move and waits for what that stop set going (bounded).
    engine::Routine CloseTurnsLastMove(const char* reason);

    engine::Coroutine switchTurnAfterDelayRoutine;
    engine::Coroutine animTimersAfterDelayRoutine;
    engine::Coroutine desyncTimerAfterDelayRoutine;
    int32_t pendingTimeGold_ = 0;
    bool switchUnderWay_ = false;
    PLAYER_ID timeGoldSide_ = PLAYER_ID::NEUTRAL;
    // The end-turn button was pressed while a recording ran: the turn ends once it closes.
    bool endTurnButtonPending_ = false;
};
