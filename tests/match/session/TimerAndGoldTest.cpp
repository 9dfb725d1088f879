// The turn timer's bar, bonus time and the gold for time left, the frame-time monitor, the
// swap of two heroes, and the match gold's curve, purses and levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Value.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "match/arena/Bush.h"
#include "match/control/PlayerControl.h"
#include "match/control/Player_UI.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Analytics_Manager.h"
#include "match/session/GameFunctionsController.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/support/MatchDefines.h"
#include "match/sync/Network_Synchronizator.h"
#include "match/sync/record/MoveMessage.h"
#include "match/tutorial/CameraVideoTuto.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;
using GAME_MODE = GameConstants::GAME_MODE;

using matchtest::SetDefine;

// Plays turns on the shipped arena with a 30 s turn and a 5 s bonus, sets the clock or the round
// by hand, steps time, and reads back the bar, the purses or the moves sent. TimerTurn holds the
// seconds left, and the bar has one block per second, emptied from block 0 on as time runs. SetUp
// fixes the defines but loads no arena: each test does that itself, after choosing the mode or the
// local side. Tests that loop over cases often call TearDown and SetUp between them, so that no
// clock, purse or pending transfer carries over.
class TimerAndGoldTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        SetDefine("TIMER_PER_TURN", GDDefines::DEFINE_TYPE_FLOAT, "30");
        SetDefine("BUSH_LOOT_TIMER_VALUE", GDDefines::DEFINE_TYPE_INTEGER, "5");
    }

    // Side 1's turn launched with a bar of 30 blocks.
    void StartLocalTurn() {
        LoadArena();
        matchtest::LaunchFirstTurn(PLAYER_ID::PLAYER_1);
        // A fatal check returns from this helper alone, so a calling test carries on after a
        // failure reported here.
        ASSERT_TRUE(rounds().isPlaying);
        ASSERT_EQ(rounds().timerBlocks.size(), 30u);
    }

    std::vector<float> Fills() const {
        // Copies the fills, so the result is a snapshot that later frames don't change.
        std::vector<float> fills;
        for (const auto& block : rounds().timerBlocks) {
            fills.push_back(block.fill);
        }
        return fills;
    }

    Resources_Manager& resources() const { return *Resources_Manager::instance; }
};

TEST_F(TimerAndGoldTest, ATurnEndedWithTwelveSecondsLeftTransfersTwelveBlocksAndFixesTheirGold) {
    StartLocalTurn();
    // 17.6 s elapsed: the seconds 0..16 are gone, 17 runs.
    rounds().TimerTurn = 12.4f + 1.0f / 60.0f;
    // This frame takes off the extra 1/60 s added above, so the clock stands at 12.4 s when the
    // index is read.
    Frames(1);
    EXPECT_EQ(rounds().currentTimerIndex, 17);
    rounds().Btn_EndTurn();
    // Only whole blocks count: with block 17 running, blocks 18 to 29 remain, which makes 12. The
    // 0.4 s left of block 17 earns nothing.
    EXPECT_EQ(rounds().PendingTimeGold(), 12);
    // Ending the turn empties the running block at once, while the blocks after it wait for the
    // transfer.
    EXPECT_EQ(rounds().timerBlocks[17].fill, 0.0f);
    EXPECT_EQ(rounds().timerBlocks[18].fill, 1.0f);
    // The transfer starts 0.7 s later and empties the twelve blocks left in a few frames.
    Advance(0.69);
    // At 0.69 s the transfer has not begun, so the last block is still full.
    EXPECT_EQ(rounds().timerBlocks[29].fill, 1.0f);
    Advance(0.3);
    for (float fill : Fills()) {
        EXPECT_EQ(fill, 0.0f);
    }
}

TEST_F(TimerAndGoldTest, TheTimeGoldIsCreditedAfterTheSwitchOnlineAndNeverOnOneDevice) {
    // The same turn is ended in both modes; just the online one pays for the 12 blocks left.
    const struct {
        GAME_MODE mode;
        int32_t credited;
    } cases[] = {{GAME_MODE::PVP, 12}, {GAME_MODE::LOCAL, 0}};
    for (const auto& k : cases) {
        // Restarts the fixture for each case. The calls stay balanced, because the framework runs
        // one SetUp before the body and one TearDown after it.
        TearDown();
        SetUp();
        GameConstants::GAME_MODE_CURRENT = k.mode;
        StartLocalTurn();
        // The gold is compared with the purse as it stood, since the starting amount depends on
        // the mode: a match on one device starts with 9999.
        const int32_t before = resources().GetResourceCounter(GameConstants::RESOURCE_GOLD);
        rounds().TimerTurn = 12.4f + 1.0f / 60.0f;
        Frames(1);
        rounds().Btn_EndTurn();
        Advance(0.7);
        // At 0.7 s the purse is still unchanged; the credit falls within the next 0.2 s.
        EXPECT_EQ(resources().GetResourceCounter(GameConstants::RESOURCE_GOLD), before);
        Advance(0.2);
        EXPECT_EQ(resources().GetResourceCounter(GameConstants::RESOURCE_GOLD) - before,
                  k.credited);
        // The pending amount is cleared in both modes, so time gold that was not paid can't turn
        // up later.
        EXPECT_EQ(rounds().PendingTimeGold(), 0);
    }
}

TEST_F(TimerAndGoldTest, TheClockStandsStillWhileTheTutorialHoldsIt) {
    StartLocalTurn();
    ASSERT_TRUE(GameFunctionsController::instance);
    ASSERT_NE(engine::Camera::main(), nullptr);
    // The match scene carries the tutorial's video camera on its camera, switched off.
    CameraVideoTuto* video = engine::Camera::main()->gameObject()->GetComponent<CameraVideoTuto>();
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->enabled());
    // Two things stop the clock: a tutorial match whose timer is off, or the video camera enabled
    // on the main camera, even outside the tutorial. Outside the tutorial the timer switch alone
    // has no effect.
    const struct {
        const char* name;
        bool tutorial;
        bool timerActive;
        bool videoCameraOn;
        bool runs;
    } cases[] = {
        {"a match", false, true, false, true},
        {"outside the tutorial its switch does nothing", false, false, false, true},
        {"a tutorial match with its timer on", true, true, false, true},
        {"a tutorial match with its timer off", true, false, false, false},
        {"the tutorial's video camera switched on on the main camera", false, true, true, false},
    };
    for (const auto& c : cases) {
        GameConstants::isTutorial = c.tutorial;
        GameFunctionsController::instance->SetTimerActive(c.timerActive);
        video->SetEnabled(c.videoCameraOn);
        // Set anew for each case, so the comparison after six frames, about 0.1 s, sees this
        // case's time only.
        rounds().TimerTurn = 20.0f;
        Frames(6);
        EXPECT_EQ(rounds().TimerTurn < 20.0f, c.runs) << c.name;
        // Switched off again before the next case, where it would hold the clock by itself.
        video->SetEnabled(false);
    }
    // The flag is shared by all tests, so it must not stay set for the next one.
    GameConstants::isTutorial = false;
}

TEST_F(TimerAndGoldTest, ATurnEndedInItsFirstSecondTransfersNothing) {
    StartLocalTurn();
    rounds().TimerTurn = 29.5f;
    Frames(1);
    ASSERT_EQ(rounds().currentTimerIndex, 0);
    rounds().Btn_EndTurn();
    // With 29.5 s left block 0 is still running, and the 29 full blocks after it earn nothing: a
    // turn ended this early gives 0, not 29.
    EXPECT_EQ(rounds().PendingTimeGold(), 0);
    // -1 means that no transfer is set up; the time field below uses the same mark, and a second
    // later it still holds.
    EXPECT_EQ(rounds().timerAnimIndex, -1);
    Advance(1.0);
    EXPECT_EQ(rounds().timerAnimTime, -1.0f);
}

// Online, the side whose turn begins shows the transfer of the time the other side left, 0.7 s
// of game time after the switch, and its own clock starts after 0.9 s of real time. On slow
// frames the game's time falls behind: the transfer, not begun at the launch, must not empty the
// bar of the turn that has started.
TEST_F(TimerAndGoldTest, ATransferNotBegunWhenTheNextTurnLaunchesLeavesItsBarFull) {
    StartLocalTurn();
    rounds().TimerTurn = 27.5f;
    Frames(1);
    ASSERT_EQ(rounds().currentTimerIndex, 2);
    // Starts the wait for the transfer, which the launch below has to cancel.
    rounds().SetTimerColor(true, false);
    engine::Time::SetTimeScale(0.25f);
    // The state of a new turn, set by hand: a full clock, and -1 for no second begun yet.
    rounds().TimerTurn = rounds().TurnLength();
    rounds().currentTimerIndex = -1;
    rounds().OnLaunchRound();
    // 3.15 s of real time, 0.79 s of the game's: past the transfer's wait and its few frames,
    // before the clock's next second.
    Advance(3.15);
    // Put back before the checks, because a fatal failure would leave the test with the slow scale
    // still set.
    engine::Time::SetTimeScale(1.0f);
    const auto running = static_cast<size_t>(rounds().currentTimerIndex);
    // Also catches an index still at -1, which the cast turns into a huge number.
    ASSERT_LT(running, rounds().timerBlocks.size());
    // The running block is partly drained, so the check begins with the one after it. A transfer
    // that survived the launch would have started at 0.7 s of game time and emptied these.
    for (size_t block = running + 1; block < rounds().timerBlocks.size(); ++block) {
        EXPECT_EQ(rounds().timerBlocks[block].fill, 1.0f) << block;
    }
}

// The frame that shows a launched turn's banner shows its clock full: not the last turn's
// seconds over a bar the transfer has emptied (the transfer done or still under way then, on a
// machine whose game time ran ahead of the launch's real time).
TEST_F(TimerAndGoldTest, TheLaunchFrameShowsTheNewTurnsClockFull) {
    // Two moments of the same transfer: at 0.75 s it has just begun, at 1.5 s it is over.
    for (const double transferTime : {0.75, 1.5}) {
        SCOPED_TRACE(transferTime);
        StartLocalTurn();
        rounds().TimerTurn = 27.5f;
        Frames(1);
        rounds().SetTimerColor(true, false);
        Advance(transferTime);
        // Proves that the transfer has touched the bar, so the full blocks found later come from
        // the launch.
        ASSERT_EQ(rounds().timerBlocks.back().fill, 0.0f);
        rounds().TimerTurn = rounds().TurnLength();
        rounds().currentTimerIndex = -1;
        rounds().OnLaunchRound();
        // The launch also drops the transfer; one left running would empty the refilled bar again.
        EXPECT_EQ(rounds().timerAnimTime, -1.0f);
        for (float fill : Fills()) {
            EXPECT_EQ(fill, 1.0f);
        }
        ASSERT_NE(rounds().Players_UI.get(), nullptr);
        EXPECT_EQ(rounds().Players_UI->text_Timer->text(), "30 s");
        // Ends this match and readies a fresh one for the next pass; after the last pass, the
        // framework's own TearDown closes it.
        TearDown();
        SetUp();
    }
}

TEST_F(TimerAndGoldTest, ABonusThatDoesNotFitIsStoredAndSpentOnceItFits) {
    StartLocalTurn();
    rounds().TimerTurn = 28.0f;
    // 28 + 5 would be 33, past the 30 s of a turn, so the bonus is stored and the clock stays as
    // it is.
    rounds().AddBonusTimer(5);
    EXPECT_EQ(rounds().timerBonusCounter, 1);
    EXPECT_NEAR(rounds().TimerTurn, 28.0f, 0.02f);
    // Below 25 s it fits: injected, and recorded as a move of the local side.
    rounds().TimerTurn = 24.9f;
    // The stored bonus is spent by the frame update, with no further call: 24.9 + 5 = 29.9. The
    // tolerance of 0.02 leaves room for the 1/60 s this frame takes.
    Frames(1);
    EXPECT_EQ(rounds().timerBonusCounter, 0);
    EXPECT_NEAR(rounds().TimerTurn, 29.9f, 0.02f);
    // The injection can be read back only from a sent move, so the turn has to run on until one
    // goes out.
    matchtest::RunUntilMoveSent();
    const auto moves = Moves();
    ASSERT_FALSE(moves.empty());
    std::vector<std::string> warnings;
    const auto move = MoveMessage::Read(moves.back(), {}, warnings);
    ASSERT_TRUE(move.has_value());
    bool injected = false;
    // The move may hold other collision records too, so the loop looks for the type and not for a
    // position.
    for (const auto& record : move->collisions) {
        injected |= record.type == MoveRecordFormat::CollisionType::TIMER_INJECTING;
    }
    EXPECT_TRUE(injected);
}

TEST_F(TimerAndGoldTest, AnInjectionRecordedLiveGivesTheSameTimeWhenPlayedBack) {
    StartLocalTurn();
    rounds().TimerTurn = 20.0f;
    // With 20 s left the bonus fits, so it is injected within this call, and the time can be read
    // without stepping a frame.
    rounds().AddBonusTimer(5);
    const float live = rounds().TimerTurn;
    EXPECT_NEAR(live, 25.0f, 1e-4f);
    matchtest::RunUntilMoveSent();
    std::vector<std::string> warnings;
    const auto move = MoveMessage::Read(Moves().back(), {}, warnings);
    ASSERT_TRUE(move.has_value());

    // The other client: side 2, watching side 1's turn with the same time left.
    TearDown();
    SetUp();
    // Set before the arena loads, so the match is built with side 2 as the local side.
    game_->localPlayerID = PLAYER_ID::PLAYER_2;
    LoadArena();
    rounds().player_turn = PLAYER_ID::PLAYER_1;
    // No turn is launched on this side; the flags are set by hand, so no frame runs between
    // setting the clock and the playback.
    rounds().isStarted = rounds().isPlaying = true;
    rounds().TimerTurn = 20.0f;
    int injections = 0;
    for (const auto& record : move->collisions) {
        if (record.type == MoveRecordFormat::CollisionType::TIMER_INJECTING) {
            // An injection concerns the clock and no hero, so the record carries -1 for both
            // source and target.
            EXPECT_EQ(record.idSrc, -1);
            EXPECT_EQ(record.idTarget, -1);
            rounds().OnReplaySimulation_TimerInjecting();
            ++injections;
        }
    }
    EXPECT_EQ(injections, 1);
    // Compared exactly, not within a tolerance: both clients add the same bonus to the same 20 s,
    // and any difference would put their clocks out of step.
    EXPECT_EQ(rounds().TimerTurn, live);
    // The watching side records nothing of its own.
    EXPECT_FALSE(sync().isSamplerActive);
}

TEST_F(TimerAndGoldTest, AnInjectionIsClampedToTheFullTurn) {
    StartLocalTurn();
    rounds().TimerTurn = 27.5f;
    // Called directly, past the check that would have stored the bonus: 27.5 + 5 = 32.5 is cut to
    // the full 30.
    rounds().InjectTimeInTimer(5);
    EXPECT_EQ(rounds().TimerTurn, 30.0f);
    EXPECT_EQ(rounds().currentTimerIndex, 1);
}

TEST_F(TimerAndGoldTest, TheMonitorSwitchesEffectsOffOnLongSlowRunsAndLateSpikes) {
    // There are two separate rules. A run of 250 frames trips at 50 ms a frame but not at 40. A
    // spike trips after at most four frames of 100 ms, not with 99 ms, and is ignored during the
    // first 20 frames.
    const struct {
        const char* what;
        int frames;
        float ms;
        int startFrame;
        bool on;
    } cases[] = {
        {"250 frames of 40 ms", 250, 40.0f, 100, true},
        {"250 frames of 50 ms", 250, 50.0f, 100, false},
        {"a spike in the first 20 frames", 4, 100.0f, 0, true},
        {"a spike from frame 21", 4, 100.0f, 20, false},
        {"a spike of 99 ms", 4, 99.0f, 20, true},
    };
    for (const auto& k : cases) {
        TearDown();
        SetUp();
        LoadArena();
        Round_Manager& r = rounds();
        // Loading the arena may have left frame times behind. The history, its sums and the frame
        // count are reset together, so that the sums match the list and hold this case's frames
        // alone.
        r.frameTimes.clear();
        r.cumuledFrameTimes = r.cumuledFrameTimesForSpike = 0.0f;
        r.fxActivated = true;
        r.nbFrames = k.startFrame;
        for (int i = 0; i < k.frames && r.fxActivated; ++i) {
            // The handler is called directly, so the test counts the frames itself, before each
            // call: a start of 20 makes the first frame number 21. The loop stops as soon as the
            // effects go off.
            ++r.nbFrames;
            r.HandleActivatedFX(k.ms / 1000.0f);
        }
        EXPECT_EQ(r.IsActivatedFX(), k.on) << k.what;
    }
}

TEST_F(TimerAndGoldTest, SwappingTwoHeroesExchangesThemAndReportsBothSlots) {
    LoadArena();
    // A copy, not a reference, so it keeps the old order after the swap.
    PlayerControl::HeroList before = control().playerHeroesScriptList();
    // The pair gives the displaced hero's slot first, then the dragged one's. Slots are the old
    // indexes plus 1: the hero at index 2 is slot 3 and the one at index 0 is slot 1.
    const auto [displacedSlot, draggedSlot] = rounds().SwapHeroes(0, 2);
    EXPECT_EQ(displacedSlot, 3);
    EXPECT_EQ(draggedSlot, 1);
    const PlayerControl::HeroList& after = control().playerHeroesScriptList();
    EXPECT_EQ(after[0].get(), before[2].get());
    EXPECT_EQ(after[2].get(), before[0].get());
    // Dropping a hero on itself or giving an index past the list changes nothing and returns
    // zeros, which can't be mistaken for slots because those start at 1.
    EXPECT_EQ(rounds().SwapHeroes(1, 1), std::make_pair(0, 0));
    EXPECT_EQ(rounds().SwapHeroes(1, 9), std::make_pair(0, 0));
}

TEST_F(TimerAndGoldTest, TheGoldCurveRisesWithTheRounds) {
    LoadArena();
    // The last number is given as text on purpose: round 10 gives 4 gold here, as it does in the
    // next test, where the number is a plain 5.
    GDDefines::instance().AddValue(
        "GOLD_POP_TOWER", core::Value::Table({{"type", GDDefines::DEFINE_TYPE_JSON_ARRAY},
                                              {"value", core::Value::List({10, 0.5f, "5"})}}));
    const struct {
        int32_t round;
        int32_t gold;
    } cases[] = {{2, 1}, {10, 4}, {20, 9}, {24, 10}};
    for (const auto& k : cases) {
        rounds().roundCounter = k.round;
        EXPECT_EQ(resources().GetNbGold("TOWER"), k.gold) << k.round;
    }
    // A replay pays no gold, even at round 24, where the curve has just given 10.
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::REPLAY;
    EXPECT_EQ(resources().GetNbGold("TOWER"), 0);
}

TEST_F(TimerAndGoldTest, ARewardCreditsTheLocalPurseAndItsTelemetryCounter) {
    LoadArena();
    GDDefines::instance().AddValue(
        "GOLD_POP_TOWER", core::Value::Table({{"type", GDDefines::DEFINE_TYPE_JSON_ARRAY},
                                              {"value", core::Value::List({10, 0.5f, 5})}}));
    Analytics_Manager& analytics = *Analytics_Manager::instance;
    // An empty sender: this test reads the counters in the tables and needs no posts.
    analytics.post = [](std::string_view, const core::Value&) {};
    analytics.Init(42, 1);
    // Opens the round's tables; the reward below needs them to have a counter to raise.
    analytics.OnSwitchTurn(1);
    rounds().roundCounter = 10;
    const int32_t before = resources().GetResourceCounter(GameConstants::RESOURCE_GOLD);
    resources().PopRewards("tower_A", "TOWER", {}, {0, 1}, false, false, false, 1);
    // Round 10 gives 4 on the curve, and the last argument adds 1, which makes 5. The telemetry
    // counter must show the same 5.
    EXPECT_EQ(resources().GetResourceCounter(GameConstants::RESOURCE_GOLD), before + 5);
    EXPECT_EQ(analytics.analyticsGameResources.AsTable()->Get("gold_tower_A").AsInt32(), 5);
    // The computer's purse takes its own gold, with no telemetry.
    resources().PopRewards("tower_B", "TOWER", {}, {0, 1}, false, false, true, 0);
    // The last argument is 0 here, so the computer gets the plain 4. Its counter stays at 0, since
    // the resource table follows the local purse.
    EXPECT_EQ(resources().GetAIResourceCounter(GameConstants::RESOURCE_GOLD), 4);
    EXPECT_EQ(analytics.analyticsGameResources.AsTable()->Get("gold_tower_B").AsInt32(), 0);
}

TEST_F(TimerAndGoldTest, TheBonusTimeCountFollowsTheWindowOfTheTurn) {
    StartLocalTurn();
    const char* kInt = GDDefines::DEFINE_TYPE_INTEGER;
    // Every probability is 0 or 100 and each minimum equals its maximum, so the draw has one
    // possible result, which tells which step was used: 1 for the base, 2 for step A, 0 for step
    // B. Step B's count of 5 would show up if its probability were ignored.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"TIMER_BONUS_PROBA_BASE", "100"},
             {"TIMER_BONUS_NUMBER_MIN_BASE", "1"},
             {"TIMER_BONUS_NUMBER_MAX_BASE", "1"},
             {"TIMER_BONUS_OFFSET_STEP_A", "3"},
             {"TIMER_BONUS_PROBA_STEP_A", "100"},
             {"TIMER_BONUS_NUMBER_MIN_STEP_A", "2"},
             {"TIMER_BONUS_NUMBER_MAX_STEP_A", "2"},
             {"TIMER_BONUS_OFFSET_STEP_B", "3"},
             {"TIMER_BONUS_PROBA_STEP_B", "0"},
             {"TIMER_BONUS_NUMBER_MIN_STEP_B", "5"},
             {"TIMER_BONUS_NUMBER_MAX_STEP_B", "5"},
             {"TIMER_BONUS_NUMBER_MAX_LAST_MOVE", "0"}}) {
        SetDefine(key, kInt, value);
    }
    // 26 s and 10 s left fall under the base step, 23 and 22.5 under step A, 16 under step B. The
    // last case repeats 23 s as the closing move, where the maximum of 0 overrides step A's 2.
    const struct {
        float left;
        bool endRound;
        int32_t count;
    } cases[] = {{23.0f, false, 2}, {22.5f, false, 2}, {26.0f, false, 1},
                 {16.0f, false, 0}, {10.0f, false, 1}, {23.0f, true, 0}};
    for (const auto& k : cases) {
        rounds().TimerTurn = k.left;
        EXPECT_EQ(resources().GetNbTimer(k.endRound), k.count) << k.left;
    }
    // On the other side's turn the count is 0, although 23 s left gave 2 on the local side's.
    rounds().player_turn = PLAYER_ID::PLAYER_2;
    rounds().TimerTurn = 23.0f;
    EXPECT_EQ(resources().GetNbTimer(false), 0);
}

TEST_F(TimerAndGoldTest, PursesLevelsAndTheStartOnOneDevice) {
    // Chosen before the arena loads, because the starting purse depends on it.
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::LOCAL;
    LoadArena();
    EXPECT_EQ(resources().GetResourceCounter(GameConstants::RESOURCE_GOLD), 9999);
    resources().RemoveGold(9999);
    resources().AddGoldValue(20);
    // The purse stops at 0: taking 30 from 20 doesn't leave -10.
    resources().RemoveGold(30);
    EXPECT_EQ(resources().GetResourceCounter(GameConstants::RESOURCE_GOLD), 0);
    // Each call returns the level reached, so the heroes start at 1 and get to 10 after nine
    // calls. The next call returns -1 and leaves the level at 10.
    for (int level = 2; level <= 10; ++level) {
        EXPECT_EQ(resources().IncrementLevel(), level);
    }
    EXPECT_EQ(resources().IncrementLevel(), -1);
    EXPECT_EQ(resources().getHeroesLevel(), 10);
}

// The bonus loot of the shipped arena's bushes: set up at the first unfreeze, at once with the
// start probability or after a reload time, counted down only while not frozen (always against
// another player), and retried while no bush can take it.
TEST_F(TimerAndGoldTest, TheBonusLootTimersStartCountDownRetryAndFreeze) {
    // Two timers run at once. Loot stays on the ground for 1000 s, far longer than the test, so a
    // bush can't lose its loot before it is counted.
    SetDefine("BUSH_LOOT_COUNT", GDDefines::DEFINE_TYPE_INTEGER, "2");
    SetDefine("BUSH_LOOT_TIME_ON_GROUND", GDDefines::DEFINE_TYPE_FLOAT, "1000");
    GDDefines::instance().AddValue("BUSH_LOOT_RELOAD_TIMES",
                                   core::Value::Table({{"type", GDDefines::DEFINE_TYPE_JSON_ARRAY},
                                                       {"value", core::Value::List({1.5f})}}));
    // Sums over all bushes, since the test doesn't fix which bush a timer picks.
    const auto held = [] {
        int32_t loot = 0;
        for (const Bush* bush : Bush::All()) {
            loot += bush->GetTimerBonusCount();
        }
        return loot;
    };
    struct Case {
        const char* probability;
        GAME_MODE mode;
        int32_t atOnce;
        bool countsWhileFrozen;
    };
    for (const Case c : {Case{"1", GAME_MODE::AI, 2, false}, Case{"0", GAME_MODE::AI, 0, false},
                         Case{"0", GAME_MODE::PVP, 0, true}}) {
        SCOPED_TRACE(std::string(c.probability) + (c.mode == GAME_MODE::PVP ? " pvp" : " ai"));
        GameConstants::GAME_MODE_CURRENT = c.mode;
        SetDefine("BUSH_LOOT_SPAWN_ON_START_PROBABILITY", GDDefines::DEFINE_TYPE_FLOAT,
                  c.probability);
        // Loaded again for each case, after the mode and the probability are set, so the loot
        // system begins each case not yet set up.
        LoadArena();
        ASSERT_FALSE(Bush::All().empty());
        EXPECT_FALSE(resources().isInit);
        resources().UnFreezeTimerBonusSystem();
        EXPECT_TRUE(resources().isInit);
        EXPECT_EQ(held(), c.atOnce);
        // A timer is either spent or reloading, so the loot held and the timers waiting add up to
        // 2.
        EXPECT_EQ(resources().GetNBTimerInReload(), 2 - c.atOnce);
        if (c.atOnce == 2) {
            continue;
        }
        resources().FreezeTimerBonusSystem();
        // 2 s is longer than the 1.5 s reload time, so a timer that counts must have run out.
        // Against the computer nothing appears while frozen; against another player both do.
        Advance(2.0);
        EXPECT_EQ(held(), c.countsWhileFrozen ? 2 : 0);
        resources().UnFreezeTimerBonusSystem();
        Advance(2.0);
        // Still 2 in the PVP case as well: a timer that has delivered does not start another
        // reload within these 2 s.
        EXPECT_EQ(held(), 2);
        EXPECT_EQ(resources().GetNBTimerInReload(), 0);
    }
    // A timer that finds every bush gone stays and tries again until one is back.
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::AI;
    // The start probability is still 0 from the last case, so both timers begin by waiting.
    LoadArena();
    resources().UnFreezeTimerBonusSystem();
    // The list is copied before the bushes are switched off, so the first one can still be reached
    // to bring it back.
    const std::vector<Bush*> bushes = Bush::All();
    for (Bush* bush : bushes) {
        bush->gameObject()->SetActive(false);
    }
    Advance(2.0);
    // Both timers have run past 1.5 s with no bush to take their loot, and they still count as
    // waiting instead of being lost.
    EXPECT_EQ(resources().GetNBTimerInReload(), 2);
    bushes.front()->gameObject()->SetActive(true);
    // 0.2 s is much less than a new reload of 1.5 s, so this passes only if the timers retry soon
    // and don't start over. With one bush back, both put their loot there, which makes 2.
    Advance(0.2);
    EXPECT_EQ(resources().GetNBTimerInReload(), 0);
    EXPECT_EQ(bushes.front()->GetTimerBonusCount(), 2);
    // The mode is shared by all tests and is put back here.
    GameConstants::GAME_MODE_CURRENT = GAME_MODE::PVP;
}

}  // namespace
