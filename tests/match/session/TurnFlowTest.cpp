// The switch of turn on the test arena: the order and delays of the turn events, the end
// request and the switch message, the round limit and the desynchronisation alerts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/bus/Messenger.h"
#include "core/Log.h"
#include "data/GDDefines.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Text.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/MatchEvents.h"
#include "match/session/Resources_Manager.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/support/MatchDefines.h"
#include "match/sync/Network_Synchronizator.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

class TurnFlowTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        LoadArena();
        events_.clear();
        for (const auto* event : {&MatchEvents::ON_START_SWITCH_TURN, &MatchEvents::ON_SWITCH_TURN,
                                  &MatchEvents::ON_END_SWITCH_TURN}) {
            const std::string name = event->name;
            Messenger::AddListener(*event, [this, name](int round) {
                events_.push_back({name, round, engine::Time::unscaledTime()});
            });
        }
    }

    struct Event {
        std::string name;
        int round;
        float at;
    };

    // Frames until the turn is launched (at most `seconds`).
    void RunUntilPlaying(float seconds = 3.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !rounds().isPlaying; ++i) {
            Frames(1);
        }
    }

    // The switch-of-turn messages sent so far.
    std::vector<platform::SocketObject> Switches() const {
        std::vector<platform::SocketObject> found;
        for (const auto& request : game_->requests) {
            if (request.name == GameConstants::RQ_MOVE_HERO &&
                request.args.ContainsKey("turn_param") &&
                request.args.GetUtfString("turn_param") == "0") {
                found.push_back(request.args);
            }
        }
        return found;
    }

    // Side 1's turn launched, its start-of-turn record closed.
    void PlayFirstTurn() {
        rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
        rounds().isStarted = true;
        RunUntilPlaying();
        matchtest::RunUntilMoveSent();
        ASSERT_TRUE(rounds().isPlaying);
        ASSERT_FALSE(sync().isSamplerActive);
    }

    std::vector<Event> events_;
};

TEST_F(TurnFlowTest, TheFirstTurnStartsAtOnceAndLaterOnesAfterTheChangeDelay) {
    engine::Text* label = engine::GameObject::CreateUI("Round")->AddComponent<engine::Text>();
    rounds().RoundText = label;
    const float t0 = engine::Time::unscaledTime();
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    EXPECT_EQ(label->text(), "1/24");
    EXPECT_EQ(label->fontSize, 40);
    EXPECT_EQ(rounds().roundCounter, 1);
    rounds().isStarted = true;  // as the opening does right after
    RunUntilPlaying();
    matchtest::RunUntilMoveSent();
    ASSERT_EQ(events_.size(), 3u);
    EXPECT_EQ(events_[0].name, "ON_START_SWITCH_TURN");
    EXPECT_EQ(events_[1].name, "ON_SWITCH_TURN");
    EXPECT_EQ(events_[2].name, "ON_END_SWITCH_TURN");
    EXPECT_FLOAT_EQ(events_[1].at, t0);
    EXPECT_NEAR(events_[2].at - t0, 0.3f, 1.0f / 60.0f + 1e-4f);
    for (const Event& e : events_) {
        EXPECT_EQ(e.round, 1);
    }

    events_.clear();
    const float t1 = engine::Time::unscaledTime();
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    EXPECT_EQ(label->text(), "2/24");
    RunUntilPlaying();
    ASSERT_EQ(events_.size(), 3u);
    EXPECT_FLOAT_EQ(events_[0].at, t1);
    EXPECT_NEAR(events_[1].at - t1, 0.6f, 1.0f / 60.0f + 1e-4f);
    EXPECT_NEAR(events_[2].at - t1, 0.9f, 2.0f / 60.0f + 1e-4f);
}

// The heroes' bodies come back at the start of a turn only once the switch has counted the
// alterations and effects down: a contact of the wake (a trigger entered, a hit) is recorded by
// the client whose turn begins, and the other client plays that record after its own count;
// before it, a hit on a hero whose extra life ends at this switch was taken from the extra life
// on one client and from the hero's own on the other.
TEST_F(TurnFlowTest, TheHeroesBodiesComeBackOnlyOnceTheSwitchHasCountedTheAlterationsDown) {
    PlayFirstTurn();
    int counted = -1;
    Messenger::AddListener(MatchEvents::ON_SWITCH_TURN, [&](int round) { counted = round; });
    for (int32_t id = 0; id < 8; ++id) {
        hero(id).SetPhysics(false, "test");
    }
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
    bool woke = false;
    for (int i = 0; i < 120 && !woke; ++i) {
        Frames(1);
        for (int32_t id = 0; id < 8; ++id) {
            if (hero(id).circleCollider()->enabled()) {
                woke = true;
                EXPECT_EQ(counted, 2) << "hero " << id << " woke before the switch's count";
            }
        }
    }
    EXPECT_TRUE(woke);
    EXPECT_EQ(counted, 2);
}

TEST_F(TurnFlowTest, TheEndRequestSendsTheSwitchAfterItsDelayWithTheSendersSwitchFirst) {
    // A turn of 30 s, of which 12.4 s are left.
    matchtest::SetDefine("TIMER_PER_TURN", GDDefines::DEFINE_TYPE_FLOAT, "30");
    PlayFirstTurn();
    Resources_Manager::instance->AddGoldValue(7);
    rounds().TimerTurn = 12.4f;
    int roundAtSend = -1;
    // The sender's own switch must have run when the message leaves.
    const size_t before = game_->requests.size();
    Messenger::AddListener(MatchEvents::ON_START_SWITCH_TURN,
                           [&](int round) { roundAtSend = Switches().empty() ? round : -1; });
    const float t0 = engine::Time::time();
    rounds().Btn_EndTurn();
    EXPECT_TRUE(control().isEndTurnRequested);
    EXPECT_EQ(rounds().timerTurnToSend, 12.0f);
    Advance(0.75);
    EXPECT_TRUE(Switches().empty());
    Advance(0.1);
    const auto switches = Switches();
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_GE(engine::Time::time() - t0, 0.8f - 1e-4f);
    const platform::SocketObject& m = switches[0];
    EXPECT_EQ(m.GetInt("player_turn"), 2);
    EXPECT_EQ(m.GetFloat("timer_bonus"), 12.0f);
    EXPECT_EQ(m.GetInt("nblevelUp"), 0);
    EXPECT_EQ(m.GetInt("p1_gold"), 7);
    EXPECT_FALSE(m.ContainsKey("p2_gold"));
    EXPECT_EQ(roundAtSend, 2);
    EXPECT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_2);
    EXPECT_GT(game_->requests.size(), before);
}

TEST_F(TurnFlowTest, TheSwitchReportsThePurseTheSenderHoldsOnceItsTimeGoldIsCredited) {
    // The other client takes the sender's purse from the switch: its gold plus the gold of the
    // time it hands over. A turn with time gold, one ended in its first second and one ended
    // at time-out must each come to the purse the sender really holds after its switch.
    const struct {
        const char* what;
        float leftBeforeEnd;  // seconds left; negative: past the end
        bool fromTheStart;    // counted from the turn's length instead
        float bonusSent;
        int32_t timeGold;
    } cases[] = {
        {"12.4 s left", 12.4f, false, 12.0f, 12},
        {"ended in its first second", 0.5f, true, 0.0f, 0},
        {"ended at time-out", -0.2f, false, 0.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        matchtest::SetDefine("TIMER_PER_TURN", GDDefines::DEFINE_TYPE_FLOAT, "30");
        PlayFirstTurn();
        Resources_Manager& purse = *Resources_Manager::instance;
        purse.AddGoldValue(7);
        const int32_t before = purse.GetResourceCounter(GameConstants::RESOURCE_GOLD);
        rounds().TimerTurn =
            c.fromTheStart ? rounds().TurnLength() - c.leftBeforeEnd : c.leftBeforeEnd;
        rounds().Btn_EndTurn();
        if (!control().isEndTurnRequested) {
            rounds().Forced_EndTurn();
        }
        ASSERT_TRUE(control().isEndTurnRequested);
        Advance(1.0);
        const auto switches = Switches();
        ASSERT_EQ(switches.size(), 1u);
        const platform::SocketObject& m = switches[0];
        EXPECT_EQ(m.GetInt("p1_gold"), before);
        EXPECT_EQ(m.GetFloat("timer_bonus"), c.bonusSent);
        const int32_t held = purse.GetResourceCounter(GameConstants::RESOURCE_GOLD);
        EXPECT_EQ(held, before + c.timeGold);
        EXPECT_EQ(purse.SwitchPurse(1), held);
        // What the other client makes of that switch.
        rounds().TakeReportedGold(PLAYER_ID::PLAYER_1, m.GetInt("p1_gold"),
                                  m.GetFloat("timer_bonus"));
        EXPECT_EQ(purse.Get_opponentGoldCounter(), held);
        EXPECT_EQ(purse.SwitchPurse(1), held);
    }
}

TEST_F(TurnFlowTest, ASecondPressOfEndTurnDoesNothing) {
    PlayFirstTurn();
    rounds().Btn_EndTurn();
    rounds().Btn_EndTurn();
    Advance(1.0);
    rounds().Btn_EndTurn();
    Advance(1.0);
    EXPECT_EQ(Switches().size(), 1u);
    EXPECT_EQ(rounds().roundCounter, 2);
}

TEST_F(TurnFlowTest, EndRequestsOutsideTheLaunchedTurnOrDuringAMoveAreIgnored) {
    PlayFirstTurn();
    const struct {
        const char* what;
        void (*set)(Round_Manager&, PlayerControl&, Network_Synchronizator&);
    } cases[] = {
        {"not playing",
         [](Round_Manager& r, PlayerControl&, Network_Synchronizator&) { r.isPlaying = false; }},
        {"other side", [](Round_Manager& r, PlayerControl&,
                          Network_Synchronizator&) { r.player_turn = PLAYER_ID::PLAYER_2; }},
        {"spell running", [](Round_Manager&, PlayerControl& c,
                             Network_Synchronizator&) { c.areAllSpellFinished = false; }},
        {"recording", [](Round_Manager&, PlayerControl&,
                         Network_Synchronizator& s) { s.isSamplerActive = true; }},
    };
    for (const auto& k : cases) {
        rounds().isPlaying = true;
        rounds().player_turn = PLAYER_ID::PLAYER_1;
        control().areAllSpellFinished = true;
        sync().isSamplerActive = false;
        k.set(rounds(), control(), sync());
        rounds().Btn_EndTurn();
        EXPECT_FALSE(control().isEndTurnRequested) << k.what;
    }
    sync().isSamplerActive = false;
    // The forced end skips those checks.
    rounds().Forced_EndTurn();
    EXPECT_TRUE(control().isEndTurnRequested);
}

TEST_F(TurnFlowTest, TheRoundLimitEndsOnTheTowersLeft) {
    const struct {
        bool p1a, p1b, p2a, p2b;
        PLAYER_ID winner;
        bool draw;
    } cases[] = {
        {true, true, true, true, PLAYER_ID::PLAYER_1, true},
        {true, false, true, true, PLAYER_ID::PLAYER_2, false},
        {false, false, true, false, PLAYER_ID::PLAYER_2, false},
        {true, false, false, false, PLAYER_ID::PLAYER_1, false},
    };
    for (const auto& k : cases) {
        TearDown();
        SetUp();
        rounds().Player1Tower1->SetActive(k.p1a);
        rounds().Player1Tower2->SetActive(k.p1b);
        rounds().Player2Tower1->SetActive(k.p2a);
        rounds().Player2Tower2->SetActive(k.p2b);
        rounds().roundCounter = 24;
        rounds().OnSwitchTurn(PLAYER_ID::PLAYER_1, 0.0f, 0, -1);
        Frames(2);
        const Base_Manager& base = *Base_Manager::instance;
        EXPECT_TRUE(base.gameIsEnd);
        EXPECT_EQ(base.decidedWinner, k.winner);
        EXPECT_EQ(base.decidedDraw, k.draw);
        EXPECT_EQ(rounds().roundCounter, 24);
        EXPECT_TRUE(events_.empty());
        // A draw is a direct end: its screen opens at once; a leader's end is staged.
        EXPECT_EQ(base.endScreenShown, k.draw);
    }
}

TEST_F(TurnFlowTest, TheWaitingSideRaisesTheDesyncAlertsAndTheLaunchHidesThem) {
    engine::GameObject* alert = engine::GameObject::Create("Desync");
    rounds().desyncTimerAlert = alert;
    rounds().isStarted = true;
    rounds().OnSwitchTurn(PLAYER_ID::PLAYER_2, 0.0f, 0, -1);
    alert->SetActive(false);
    Advance(0.6 + 6.2);
    EXPECT_FALSE(alert->activeSelf());
    Advance(0.2);
    EXPECT_TRUE(alert->activeSelf());
    rounds().OnLaunchRound();
    EXPECT_FALSE(alert->activeSelf());
    // The opponent's timer 5 s past its end raises it again.
    rounds().TimerTurn = -4.9f;
    Advance(0.05);
    EXPECT_FALSE(alert->activeSelf());
    Advance(0.1);
    EXPECT_TRUE(alert->activeSelf());
}

// Online each client opens its first turn when the other's swap reaches it, so the side on turn
// may launch first: its start of turn reaching the waiting client before that client's first
// turn waits for it, and the waiting side then sees the turn launched, with its banner.
TEST_F(TurnFlowTest, AStartOfTurnBeforeTheFirstTurnWaitsForItOnline) {
    engine::GameObject* theirs = engine::GameObject::Create("Player1_Enemy");
    rounds().player1AnimEnemy = theirs;
    theirs->SetActive(false);
    control().player_owner = PLAYER_ID::PLAYER_2;
    rounds().first_Player = PLAYER_ID::PLAYER_1;
    rounds().OnLaunchRound();  // side 1's start message, played on arrival
    EXPECT_FALSE(rounds().isPlaying);
    EXPECT_TRUE(events_.empty());
    rounds().InitPartTwo();
    EXPECT_TRUE(rounds().isPlaying);
    EXPECT_TRUE(theirs->activeSelf());
    ASSERT_EQ(events_.size(), 3u);
    EXPECT_EQ(events_[0].name, "ON_START_SWITCH_TURN");
    EXPECT_EQ(events_[1].name, "ON_SWITCH_TURN");
    EXPECT_EQ(events_[2].name, "ON_END_SWITCH_TURN");
    for (const Event& e : events_) {
        EXPECT_EQ(e.round, 1);
    }
    // It stays launched through the opening's wait for the switch.
    Advance(1.0);
    EXPECT_TRUE(rounds().isPlaying);
    EXPECT_TRUE(theirs->activeSelf());
}

TEST_F(TurnFlowTest, AtTimeOutTheTurnEndsOnceEverythingIsIdle) {
    PlayFirstTurn();
    engine::GameObject* alert = engine::GameObject::Create("EndTurnAlert");
    alert->SetActive(false);
    rounds().endTurnAlert = alert;
    rounds().TimerTurn = 5.5f;
    Advance(0.6);
    EXPECT_TRUE(alert->activeSelf());
    EXPECT_FALSE(control().isEndTurnRequested);
    Advance(5.0);
    EXPECT_TRUE(control().isEndTurnRequested);
    EXPECT_FALSE(alert->activeSelf());
}

TEST_F(TurnFlowTest, ATurnHeldBusyLongPastItsClockIsEndedAsItStands) {
    PlayFirstTurn();
    // A hero that never reads idle again, with no move under way: the end at rest never comes.
    HeroScript* stuck = nullptr;
    for (const auto& hero : control().playerHeroesScriptList()) {
        if (hero) {
            stuck = hero.get();
            break;
        }
    }
    ASSERT_NE(stuck, nullptr);
    stuck->isRespawning = true;
    rounds().TimerTurn = 1.0f;
    core::LogCapture log;
    Advance(20.0);
    EXPECT_FALSE(control().isEndTurnRequested) << "a busy turn is left its time past the clock";
    Advance(15.0);
    EXPECT_TRUE(control().isEndTurnRequested);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "past its clock"));
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "hero 0 respawning"));
    stuck->isRespawning = false;
    Advance(2.0);
    EXPECT_EQ(Switches().size(), 1u);
}

}  // namespace

namespace {

class OpeningTest : public matchtest::MatchFixture {
protected:
    void Open(GameConstants::GAME_MODE mode) {
        GameConstants::GAME_MODE_CURRENT = mode;
        GDDefines::instance().AddValue(
            "GAME_SWAP_WAIT_TIME",
            core::Value::Table({{"type", GDDefines::DEFINE_TYPE_INTEGER}, {"value", "2"}}));
        LoadArena();
        game_->requests.clear();
        rounds().Init(PLAYER_ID::PLAYER_1);
    }
    size_t SwapReports() const {
        size_t n = 0;
        for (const auto& request : game_->requests) {
            n += request.name == GameConstants::RQ_PLAYER_SWAP ? 1 : 0;
        }
        return n;
    }
};

TEST_F(OpeningTest, TheRevealEndsWithTheSwapReportAndThenTheFirstTurnExceptOnline) {
    const struct {
        GameConstants::GAME_MODE mode;
        bool starts;
    } cases[] = {{GameConstants::GAME_MODE::LOCAL, true},
                 {GameConstants::GAME_MODE::AI, true},
                 {GameConstants::GAME_MODE::PVP, false}};
    for (const auto& k : cases) {
        TearDown();
        SetUp();
        Open(k.mode);
        // 0.2 + 0.3 + 4 x 0.5 s of reveal, then the 2 s swap.
        Advance(4.4);
        EXPECT_EQ(SwapReports(), 0u);
        Advance(0.2);
        EXPECT_EQ(SwapReports(), 1u);
        EXPECT_FALSE(rounds().isStarted);
        // The top bar shows 0.5 s after the swap; its 0.6 s opening then starts the first turn.
        Advance(0.6);
        EXPECT_EQ(rounds().topBar->activeSelf(), k.starts) << static_cast<int>(k.mode);
        EXPECT_FALSE(rounds().isStarted);
        Advance(0.6);
        EXPECT_EQ(rounds().isStarted, k.starts) << static_cast<int>(k.mode);
        EXPECT_EQ(rounds().roundCounter, k.starts ? 1 : 0);
    }
}

TEST_F(OpeningTest, TheSwapReportListsTheLocalHeroesInTheirOrder) {
    Open(GameConstants::GAME_MODE::PVP);
    int32_t id = 10;
    for (const auto& hero : control().playerHeroesScriptList()) {
        hero->heroID = id++;
    }
    rounds().SwapHeroes(0, 3);
    rounds().SwapFinished();
    ASSERT_EQ(SwapReports(), 1u);
    EXPECT_EQ(game_->requests.back().args.GetIntArray("ids"),
              (std::vector<int32_t>{13, 11, 12, 10}));
}

// Online each client puts the opponent's heroes on his spawn points when his swap arrives:
// its own must stand on its own, or each client starts the first turn with its own heroes
// where the scene has them and the two boards differ.
TEST_F(OpeningTest, OnlineEveryHeroStandsOnItsSidesSpawnPointFromTheStart) {
    for (const PLAYER_ID local : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
        SCOPED_TRACE(static_cast<int>(local));
        TearDown();
        SetUp();
        GameConstants::GAME_MODE_CURRENT = GameConstants::GAME_MODE::PVP;
        LoadArena();
        control().player_owner = local;
        rounds().Init(PLAYER_ID::PLAYER_1);
        Advance(3.0);  // the reveal, into the swap
        for (const PLAYER_ID side : {PLAYER_ID::PLAYER_1, PLAYER_ID::PLAYER_2}) {
            const auto& heroes = control().heroesScriptList(side);
            const auto& points =
                side == PLAYER_ID::PLAYER_1 ? control().player1Spwaners : control().player2Spwaners;
            ASSERT_EQ(heroes.size(), 4u);
            ASSERT_EQ(points.size(), 4u);
            for (size_t i = 0; i < heroes.size(); ++i) {
                const core::Vector3 at = heroes[i]->transform()->position();
                const core::Vector3 point = points[i]->transform()->position();
                EXPECT_NEAR(at.x, point.x, 0.01f) << static_cast<int>(side) << " " << i;
                EXPECT_NEAR(at.y, point.y, 0.01f) << static_cast<int>(side) << " " << i;
            }
        }
    }
}

TEST_F(OpeningTest, ATutorialRoundStartsTheTurnWithoutTheOpening) {
    GameConstants::isTutorial = true;
    Open(GameConstants::GAME_MODE::LOCAL);
    Advance(6.0);
    EXPECT_EQ(SwapReports(), 0u);
    rounds().StartTutorialRound(PLAYER_ID::PLAYER_1);
    GameConstants::isTutorial = false;
    EXPECT_TRUE(rounds().isStarted);
    EXPECT_TRUE(rounds().isPlaying);
    EXPECT_EQ(rounds().roundCounter, 1);
    EXPECT_EQ(rounds().player_turn, PLAYER_ID::PLAYER_1);
}

}  // namespace
