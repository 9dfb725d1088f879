// The online match session: its dispatcher by state, the start message, the requests sent
// again after a reconnection, the login parameters and the end-of-match report; and its holder's
// handling of the token reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/shell/GameManager.h"
#include "app/texts/TextManager.h"
#include "core/Log.h"
#include "data/GDDefines.h"
#include "data/PlayerReward.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/scene/SceneManager.h"
#include "match/api/MatchSessionScreens.h"
#include "match/control/PlayerControl.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/EndGame.h"
#include "match/session/GameBehaviour.h"
#include "match/session/MoveStreamRoutes.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"

namespace {

using GameState = ::GameState;
using platform::SocketObject;
using PLAYER_ID = GameConstants::PLAYER_ID;

// What the session asked of the lobby and the computer players.
struct ScreensSpy : MatchSessionScreens {
    // Calls are kept in order as plain text with their arguments, so a test looks for one exact
    // entry: SetInteractableGameButton(true) leaves "button on", and
    // SetWaitingOpponentUIVisible(true, 2) leaves "waiting on 2".
    std::vector<std::string> calls;
    void SetInteractableGameButton(bool on) override {
        calls.push_back(std::string("button ") + (on ? "on" : "off"));
    }
    void CancelMatchMaking() override { calls.push_back("cancel matchmaking"); }
    void StopSearchTimer() override { calls.push_back("stop timer"); }
    void ReactiveSearchTimer() override { calls.push_back("restart timer"); }
    void CancelMatchSearch() override { calls.push_back("cancel search"); }
    void OnMatchAIEndGame() override { calls.push_back("ai end"); }
    void OnMatchAIConnectionLost() override { calls.push_back("ai connection lost"); }
    void SetWaitingOpponentUIVisible(bool visible, int32_t mode) override {
        calls.push_back(std::string("waiting ") + (visible ? "on " : "off ") +
                        std::to_string(mode));
    }
    void SetSearchPlayers(int32_t players) override {
        calls.push_back("players " + std::to_string(players));
    }
    // A test sets this to say whether a line-up can be chosen here. It stays false by default, and
    // a found opponent is then answered with the saved deck at once. The question itself is not
    // recorded in calls.
    bool canSelectTeam = false;
    bool CanSelectTeam() override { return canSelectTeam; }
    // Parameters of the latest OpenTeamSelect; calls notes only that the selection was opened, so
    // its contents have to be read from here.
    core::Value teamSelectParams;
    void OpenTeamSelect(const core::Value& initParams) override {
        calls.push_back("team select");
        teamSelectParams = initParams;
    }
    void HideSocialWindows() override { calls.push_back("hide social"); }
    // A fixed step, so that the login test can expect exactly 6 under "tutorial".
    int32_t TutorialStep() override { return 6; }
    void ForceTutorialStep(int32_t step) override {
        calls.push_back("force step " + std::to_string(step));
    }
    // Matches a whole entry at any position: "waiting on" does not find "waiting on 2". Order and
    // repeats are not looked at; a test that needs them compares calls itself.
    bool Called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

// Notes each message as a word for its route followed by the message's JSON text, so that
// comparing one list checks the route, the payload and the order together.
struct RoutesSpy : MoveStreamRoutes {
    std::vector<std::string> calls;
    void RouteJSONToReceiver(const SocketObject& m) override {
        calls.push_back("receive " + m.ToJson());
    }
    void RouteJSONToRetrieve(const SocketObject& m) override {
        calls.push_back("retrieve " + m.ToJson());
    }
    void Resend(const SocketObject& m) override { calls.push_back("resend " + m.ToJson()); }
    void Replay_WaitForEndReplayToSwitchTurn(const SocketObject& m) override {
        calls.push_back("switch " + m.ToJson());
    }
    void LaunchRetrieve() override { calls.push_back("launch retrieve"); }
};

class GameSessionTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // The spies are members of this fixture and are installed by address, so they have to be
        // taken out again before the fixture dies.
        MatchSessionScreens::Install(&screens_);
        MoveStreamRoutes::Install(&routes_);
        // Scene loads asked of the session are noted by name instead of being carried out, so a
        // test can tell "Game" from "MainMenu". The lambda captures this, which ties the hook's
        // life to the fixture's.
        Game::sceneLoader = [this](const std::string& name, bool) { loaded_.push_back(name); };
    }
    void TearDown() override {
        // These hooks are static and point into the fixture. They are cleared before the base
        // teardown, so nothing that runs there can call into a spy or a list that is about to go.
        Game::sceneLoader = nullptr;
        MoveStreamRoutes::Install(nullptr);
        MatchSessionScreens::Install(nullptr);
        MatchFixture::TearDown();
    }

    // Gives the request names alone, in sending order; arguments are read from game_->requests.
    // Loading the arena sends "4", so a test that loads it has to expect that entry or clear the
    // list first.
    std::vector<std::string> Sent() const {
        std::vector<std::string> names;
        for (const auto& request : game_->requests) {
            names.push_back(request.name);
        }
        return names;
    }

    // Builds the "9" message. The database id goes in as a long so that a value beyond 32 bits
    // survives, and game_id is a fixed 5, apart from the database ids the tests use.
    static SocketObject Start(int64_t dbId, int32_t first) {
        SocketObject start;
        start.PutLong("game_id", 5);
        start.PutLong("game_db_id", dbId);
        start.PutInt("first_player", first);
        return start;
    }

    // Builds the "7" message for the given local side. Neither side has hero entries, so a reader
    // finds those slots missing, and the octopus order is deliberately not ascending, so a default
    // order would not pass for it.
    static SocketObject Rosters(int32_t side) {
        return SocketObject::FromJson(std::string(R"({"player_id":)") + std::to_string(side) +
                                      R"(,"player1":{"items":[]},"player2":{"items":[]},)"
                                      R"("gd_defines":{"randomOctupusIndex":["2","0","3","1"]}})");
    }

    ScreensSpy screens_;
    RoutesSpy routes_;
    std::vector<std::string> loaded_;
};

TEST_F(GameSessionTest, ARepeatedStartMessageLoadsTheMatchOnce) {
    core::Log::ExpectMessage(core::LogLevel::Warning, "a roster entry of");
    game_->currentState = GameState::OpponentFound;
    game_->opponentFoundConfirmPending = true;
    game_->HandleCmd("7", Rosters(2));
    // The first message has moved the session on from OpponentFound. This repeat names side 1
    // instead of 2, so a second reading would show in localPlayerID, and a second load would add
    // another "Game" to loaded_.
    game_->HandleCmd("7", Rosters(1));
    Frames(2);
    EXPECT_EQ(loaded_, std::vector<std::string>{"Game"});
    EXPECT_EQ(game_->currentState, GameState::GameStarting);
    EXPECT_EQ(game_->localPlayerID, PLAYER_ID::PLAYER_2);  // the second one changed nothing
    EXPECT_FALSE(game_->opponentFoundConfirmPending);
    EXPECT_EQ(GameConstants::RANDOM_OCTOPUS_INDEX, (std::vector<std::string>{"2", "0", "3", "1"}));
}

// Commands received and requests sent are numbered apart: a received "5" is the opponent found,
// while a sent "5" is the end report, and a sent "10" confirms the opponent while a received "10"
// ends the match.
TEST_F(GameSessionTest, TheOpponentFoundIsConfirmedOnceAndMarkedPending) {
    game_->currentState = GameState::Matchmaking;
    SocketObject found;
    found.PutUtfString("opp_nickname", "bob");
    game_->HandleCmd("5", found);
    // The repeat arrives in OpponentFound, no longer in Matchmaking. If it were taken again, the
    // list of sent requests below would hold a second "10" and "6".
    game_->HandleCmd("5", found);
    EXPECT_EQ(game_->currentState, GameState::OpponentFound);
    EXPECT_TRUE(game_->opponentFoundConfirmPending);
    // Nobody to choose a line-up here: the saved deck is told at once.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"10", "6"}));
    EXPECT_TRUE(screens_.Called("stop timer"));
}

TEST_F(GameSessionTest, TheOpponentLeavingActsByTheSessionsState) {
    // What a leave does depends on how far the session has come: while searching or just matched,
    // the search is cancelled; once the match is starting, the main menu is loaded; in Idle none
    // of this happens, not even the notice to the computer players.
    const struct {
        GameState state;
        GameState after;
        bool mainMenu;
        bool searchCancelled;
    } cases[] = {
        {GameState::Matchmaking, GameState::Idle, false, true},
        {GameState::OpponentFound, GameState::Idle, false, true},
        {GameState::GameStarting, GameState::Idle, true, false},
        {GameState::Idle, GameState::Idle, false, false},
    };
    core::Log::ExpectMessage(core::LogLevel::Warning, "pop-up is not shown");
    for (const auto& c : cases) {
        screens_.calls.clear();
        loaded_.clear();
        // The state is forced rather than reached by messages, since the previous case has left
        // the session in Idle.
        game_->currentState = c.state;
        game_->HandleCmd("2", SocketObject());
        Frames(1);
        EXPECT_EQ(game_->currentState, c.after) << static_cast<int>(c.state);
        EXPECT_EQ(loaded_ == std::vector<std::string>{"MainMenu"}, c.mainMenu)
            << static_cast<int>(c.state);
        EXPECT_EQ(screens_.Called("cancel search"), c.searchCancelled) << static_cast<int>(c.state);
        EXPECT_EQ(screens_.Called("ai end"), c.state != GameState::Idle);
    }
}

TEST_F(GameSessionTest, DuringTheMatchALeaveIsAWinAndTheConnectionStays) {
    LoadArena();
    game_->currentState = GameState::GamePlaying;
    // Loading the arena has already sent the start request "4"; without this clear it would stand
    // in front of the end report checked below.
    game_->requests.clear();
    game_->HandleCmd("2", SocketObject());
    EXPECT_TRUE(Base_Manager::instance->gameIsEnd);
    // The leave ends the match on this side and reports it with "5", but does not change the
    // state. The server's own end, command "10", is what takes a playing session to Idle.
    EXPECT_EQ(game_->currentState, GameState::GamePlaying);
    ASSERT_EQ(Sent(), std::vector<std::string>{"5"});
    EXPECT_TRUE(game_->requests[0].args.GetBool("winner"));
    EXPECT_TRUE(game_->requests[0].args.GetBool("opponentLeave"));
}

TEST_F(GameSessionTest, ASurrenderOfTheOpponentCountsOnlyDuringTheMatch) {
    LoadArena();
    game_->currentState = GameState::Matchmaking;
    // The state without effect is tried first, because gameIsEnd stays set once a surrender has
    // counted and could then no longer show that this message was ignored.
    game_->HandleCmd("6", SocketObject());
    EXPECT_FALSE(Base_Manager::instance->gameIsEnd);
    game_->currentState = GameState::GamePlaying;
    game_->HandleCmd("6", SocketObject());
    EXPECT_TRUE(Base_Manager::instance->gameIsEnd);
}

TEST_F(GameSessionTest, TheStartReadsSixtyFourBitIdsAndComesOnce) {
    LoadArena();
    // The match scene asked for the start and marked it pending first.
    EXPECT_TRUE(game_->gameStartingPending);
    EXPECT_EQ(Sent(), std::vector<std::string>{"4"});
    game_->currentState = GameState::GameStarting;
    // This is 1099511627779. Cut down to 32 bits it would read 3, so the check of gameDbId fails
    // if the id passes through a 32-bit integer anywhere on its way.
    const int64_t big = (int64_t{1} << 40) + 3;
    game_->HandleCmd("9", Start(big, 2));
    // This start arrives in GamePlaying with another id and another first player. Had it been
    // taken, gameDbId would be 7 and PLAYER_1 would begin.
    game_->HandleCmd("9", Start(7, 1));
    EXPECT_EQ(game_->currentState, GameState::GamePlaying);
    EXPECT_EQ(game_->gameDbId, big);
    EXPECT_FALSE(game_->gameStartingPending);
    EXPECT_EQ(Round_Manager::instance->first_Player, PLAYER_ID::PLAYER_2);
}

TEST_F(GameSessionTest, TheServersEndConfirmsDisconnectsAndGoesIdle) {
    LoadArena();
    game_->currentState = GameState::GamePlaying;
    SocketObject end;
    end.PutLong("gameId", 9);
    end.PutBool("winner", true);
    end.PutBool("opponentLeave", false);
    end.PutSocketObject("rewards", SocketObject::FromJson(R"({"score":30,"xp":20})"));
    // One message both stores the outcome on the base manager, as a flag and the rewards, and
    // moves the session to Idle. The checks read the rewards after that change, so going idle must
    // not drop them.
    game_->HandleCmd("10", end);
    EXPECT_EQ(game_->currentState, GameState::Idle);
    EXPECT_TRUE(Base_Manager::instance->hasReceivedEndFromServer);
    ASSERT_TRUE(Base_Manager::instance->endGameRewards);
    const int32_t* score =
        Base_Manager::instance->endGameRewards->GetRewards().Find(PlayerReward::REWARD_SCORE);
    // Find gives a pointer that is null for a reward not in the table, so it is asserted before
    // the amount is read through it.
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(*score, 30);
    EXPECT_TRUE(screens_.Called("ai end"));
}

TEST_F(GameSessionTest, TheRewardsAreReadWhateverIntegerTypeCarriesThem) {
    // The byte, short and long forms have no plain JSON form: read through JSON text they came
    // as tagged objects, and the whole reward was dropped.
    LoadArena();
    game_->currentState = GameState::GamePlaying;
    SocketObject rewards;
    // The amounts travel as a long, a short and a byte, and are expected back as the same plain
    // numbers: 30, 12 and 20.
    rewards.PutLong("score", 30);
    rewards.PutShort("softCurrency", 12);
    rewards.PutByte("xp", 20);
    rewards.PutUtfString("title", "Won");
    SocketObject end;
    end.PutLong("gameId", 9);
    end.PutBool("winner", true);
    end.PutBool("opponentLeave", false);
    end.PutSocketObject("rewards", rewards);
    game_->HandleCmd("10", end);
    ASSERT_TRUE(Base_Manager::instance->endGameRewards);
    const PlayerReward& read = *Base_Manager::instance->endGameRewards;
    // Four keys went in but three amounts come out: "title" is text and is kept as the reward's
    // title, not counted among the amounts.
    ASSERT_EQ(read.GetRewards().Count(), 3u);
    EXPECT_EQ(*read.GetRewards().Find(PlayerReward::REWARD_SCORE), 30);
    EXPECT_EQ(*read.GetRewards().Find(PlayerReward::REWARD_SOFT_CURRENCY), 12);
    EXPECT_EQ(*read.GetRewards().Find(PlayerReward::REWARD_XP), 20);
    EXPECT_EQ(read.GetTitle(), "Won");
}

TEST_F(GameSessionTest, ChallengeNotFoundEndsTheSession) {
    core::Log::ExpectMessage(core::LogLevel::Warning, "pop-up is not shown");
    game_->currentState = GameState::Matchmaking;
    // With the challenge gone there is no opponent to wait for, so the session has to leave
    // Matchmaking instead of searching on.
    game_->HandleCmd("challenge_not_found", SocketObject());
    EXPECT_EQ(game_->currentState, GameState::Idle);
}

// The server calls the match off ("match_error"): the player is told and leaves it, by the state
// the session is in; a session with nothing going on is left as it is.
TEST_F(GameSessionTest, AMatchErrorOfTheServerTakesThePlayerOutOfTheMatch) {
    // The outcomes follow those of an opponent's leave except in GamePlaying: there a leave is a
    // win and the state stays, while a match error goes back to the main menu and to Idle.
    const struct {
        GameState state;
        bool mainMenu;
        bool searchCancelled;
    } cases[] = {
        {GameState::Matchmaking, false, true},  {GameState::OpponentFound, false, true},
        {GameState::GameStarting, true, false}, {GameState::GamePlaying, true, false},
        {GameState::Idle, false, false},
    };
    core::Log::ExpectMessage(core::LogLevel::Warning, "pop-up is not shown");
    SocketObject error;
    error.PutUtfString("error", "Your deck has no team of four heroes");
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        screens_.calls.clear();
        loaded_.clear();
        game_->currentState = c.state;
        // A new capture for each case, so that a warning from an earlier state cannot satisfy the
        // check for this one.
        core::LogCapture out;
        game_->HandleCmd("match_error", error);
        EXPECT_EQ(game_->currentState, GameState::Idle);
        EXPECT_EQ(loaded_ == std::vector<std::string>{"MainMenu"}, c.mainMenu);
        EXPECT_EQ(screens_.Called("cancel search"), c.searchCancelled);
        EXPECT_EQ(screens_.Called("ai end"), c.state != GameState::Idle);
        // The server's own reason has to reach the log in each of these states, Idle included,
        // where nothing else happens.
        EXPECT_TRUE(out.Contains(core::LogLevel::Warning, "four heroes"));
    }
    // A notice of an earlier match cut short changes nothing of the one under way.
    game_->currentState = GameState::Matchmaking;
    SocketObject interrupted;
    interrupted.PutLong("game_id", 12);
    core::LogCapture out;
    game_->HandleCmd("match_interrupted", interrupted);
    EXPECT_EQ(game_->currentState, GameState::Matchmaking);
    EXPECT_TRUE(out.Contains(core::LogLevel::Warning, "without a result"));
}

// Every response the dispatcher takes, in every state of the session, with each of its values
// missing or of another type: the reads are checked, so none gets an exception out of the
// dispatcher or breaks the frames that follow.
TEST_F(GameSessionTest, EveryResponseWithValuesMissingOrMistypedIsTakenWithoutFailing) {
    // With the match scene loaded, the responses that act on a match, such as "6" and "10", meet
    // real objects instead of an unset Base_Manager::instance.
    LoadArena();
    SocketObject found = SocketObject::FromJson(
        R"({"opp_nickname":"bob","opp_league":2,"opp_score":40,"user_id":7,"opp_nb_game":3,)"
        R"("opp_hero_1":{"id":11,"counter":0},"player_power":300,"tutorial_step":4,)"
        R"("client_extra_data":{"MMR_USE_ITEMS":200}})");
    SocketObject end = SocketObject::FromJson(
        R"({"winner":true,"opponentLeave":false,"rewards":{"score":30,"xp":20}})");
    end.PutLong("gameId", 9);
    SocketObject swapped;
    swapped.PutIntArray("ids", {4, 5});
    SocketObject error;
    error.PutUtfString("error", "called off");
    SocketObject interrupted;
    interrupted.PutLong("game_id", 3);
    // Commands paired with a well-formed message. Those with an empty object have no key to
    // change, so they are sent as they are, once in each state.
    const std::vector<std::pair<std::string, SocketObject>> responses = {
        {"5", found},
        {"7", Rosters(1)},
        {"9", Start(9, 1)},
        {"10", end},
        {"RP_PLAYERS_SWAPPED", swapped},
        {"match_error", error},
        {"match_interrupted", interrupted},
        {"challenge_not_found", SocketObject()},
        {"2", SocketObject()},
        {"6", SocketObject()},
        {"8", SocketObject()},
        {"14", SocketObject::FromJson(R"({"win":true})")},
        {"4", SocketObject::FromJson(R"({"msgID":0})")},
    };
    // Each key in turn: left out, then each other type.
    const std::vector<std::function<void(SocketObject&, const std::string&)>> mutations = {
        [](SocketObject& o, const std::string& k) { o.Remove(k); },
        [](SocketObject& o, const std::string& k) { o.PutNull(k); },
        [](SocketObject& o, const std::string& k) { o.PutBool(k, true); },
        [](SocketObject& o, const std::string& k) { o.PutInt(k, -1); },
        [](SocketObject& o, const std::string& k) { o.PutLong(k, INT64_MIN); },
        [](SocketObject& o, const std::string& k) {
            // NaN has no integer value, and converting it to an integer type without a check is
            // undefined behaviour in C++.
            o.PutDouble(k, std::numeric_limits<double>::quiet_NaN());
        },
        [](SocketObject& o, const std::string& k) { o.PutUtfString(k, std::string(300, 'x')); },
        [](SocketObject& o, const std::string& k) { o.PutSocketObject(k, SocketObject()); },
        [](SocketObject& o, const std::string& k) {
            // For the swap's "ids" this is the right type with unusable values, so there it tests
            // the look-up of the ids rather than the check of the type.
            o.PutIntArray(k, {-5, 99999});
        },
        [](SocketObject& o, const std::string& k) { o.PutSocketArray(k, platform::SocketArray()); },
    };
    const GameState states[] = {GameState::Idle, GameState::Matchmaking, GameState::OpponentFound,
                                GameState::GameStarting, GameState::GamePlaying};
    // Takes in the warnings that the bad values may bring. Their text is not examined; the test is
    // about exceptions and the frames afterwards.
    core::LogCapture out;
    for (const auto& [cmd, whole] : responses) {
        // The unchanged message comes first, then ten changes for each key. The start message has
        // three keys, which makes 1 + 3 * 10 = 31 variants and, over five states, 155 calls.
        std::vector<std::pair<std::string, SocketObject>> variants = {{"as sent", whole}};
        for (const std::string& key : whole.GetKeys()) {
            for (size_t m = 0; m < mutations.size(); ++m) {
                // Each change starts again from the whole message, so a variant has one wrong key
                // among good ones. Only top-level keys are visited: "rewards" is replaced as a
                // whole, and the "score" inside it is not changed on its own.
                SocketObject changed = whole;
                mutations[m](changed, key);
                // The number is the position in mutations, so a failure traced as "winner changed
                // 0" is the message with "winner" left out.
                variants.emplace_back(key + " changed " + std::to_string(m), changed);
            }
        }
        for (const auto& [what, params] : variants) {
            for (const GameState state : states) {
                SCOPED_TRACE(cmd + ": " + what + ", state " +
                             std::to_string(static_cast<int>(state)));
                // Set before every call because the one before may have moved the session on. The
                // rest of the session and the arena carry over, so later messages also meet
                // whatever earlier ones left behind.
                game_->currentState = state;
                EXPECT_NO_THROW(game_->HandleCmd(cmd, params));
            }
        }
    }
    // Work that a response put off to a later frame gets its turn here, still inside the test.
    Frames(3);
}

TEST_F(GameSessionTest, TheMoveStreamResponsesGoToTheirRoutes) {
    SocketObject m;
    m.PutInt("msgID", 3);
    // The commands are sent in the order of the expected list: "4" is received, "11" retrieved,
    // "13" resent, and "1" switches the turn once the replay has ended.
    for (const char* cmd : {"4", "11", "13", "1"}) {
        game_->HandleCmd(cmd, m);
    }
    EXPECT_EQ(routes_.calls,
              (std::vector<std::string>{"receive {\"msgID\":3}", "retrieve {\"msgID\":3}",
                                        "resend {\"msgID\":3}", "switch {\"msgID\":3}"}));
    // With no routes installed a move message has nowhere to go; it must end in a warning and not
    // in a call through a null pointer.
    MoveStreamRoutes::Install(nullptr);
    core::LogCapture out;
    game_->HandleCmd("4", m);
    EXPECT_TRUE(out.Contains(core::LogLevel::Warning, "no move stream"));
}

TEST_F(GameSessionTest, AResumeSendsAgainWhatIsPending) {
    // Outside the match scene one request is sent at most, and the confirmation goes before the
    // start: with both pending only "10" is sent. Inside it, "12" and the retrieve come in both
    // cases, and a pending confirmation follows them.
    const struct {
        bool matchScene;
        bool confirmPending;
        bool startPending;
        std::vector<std::string> sent;
        bool retrieve;
    } cases[] = {
        {false, true, true, {"10"}, false},      {false, false, true, {"4"}, false},
        {false, false, false, {}, false},        {true, false, false, {"12"}, true},
        {true, true, false, {"12", "10"}, true},
    };
    for (const auto& c : cases) {
        // The cases without a scene stand first, since the arena stays once it is loaded. The
        // second scene case finds Base_Manager::instance set and uses the same arena.
        if (c.matchScene && !Base_Manager::instance) {
            LoadArena();
            // The scene's synchroniser routes the stream; this test reads its own routes.
            MoveStreamRoutes::Install(&routes_);
        }
        // This has to follow the arena load, which sends "4" and marks the start as pending; the
        // lists and both flags are therefore set only now.
        game_->requests.clear();
        routes_.calls.clear();
        game_->opponentFoundConfirmPending = c.confirmPending;
        game_->gameStartingPending = c.startPending;
        game_->OnConnectionResume(nullptr);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(routes_.calls == std::vector<std::string>{"launch retrieve"}, c.retrieve);
    }
}

TEST_F(GameSessionTest, TheLoginCarriesTheChallengeOnceAndTheModeOfARankedMatch) {
    Game session("127.0.0.1", 1, 2, "secret");
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::PVP);
    EXPECT_EQ(session.zoneNameBase, "KarvendoLobby");
    session.SetGame(42);
    EXPECT_TRUE(GameConstants::IS_CHALLENGE);
    const SocketObject first = session.SpecificLoginParams(SocketObject());
    // The first call uses the challenge up, so a later login of the same session does not ask for
    // it again.
    const SocketObject second = session.SpecificLoginParams(SocketObject());
    EXPECT_EQ(first.GetInt("challenge_id"), 42);
    EXPECT_FALSE(second.ContainsKey("challenge_id"));
    EXPECT_TRUE(first.ContainsKey("device"));
    EXPECT_TRUE(first.ContainsKey("version"));
    EXPECT_FALSE(first.ContainsKey("tutorial"));

    session.SetGame(42);
    // The challenge set just before has not been used by a login, yet the ranked choice must win
    // over it: the parameters carry mode 1 and no challenge_id.
    session.SetGameRanked();
    GameConstants::isTutorial = true;
    const SocketObject ranked = session.SpecificLoginParams(SocketObject());
    // The tutorial flag is static and shared with other tests, so it is raised for this one call
    // and lowered before any check is made.
    GameConstants::isTutorial = false;
    EXPECT_EQ(ranked.GetInt("mode"), 1);
    EXPECT_FALSE(ranked.ContainsKey("challenge_id"));
    EXPECT_EQ(ranked.GetInt("tutorial"), 6);
    // Static as well, so it would outlast the local session and reach the tests that run
    // afterwards.
    GameConstants::IS_RANKED = false;
}

TEST_F(GameSessionTest, TheEndReportNeedsAStoredIdThatFitsTheGateway) {
    LoadArena();
    EndGame& screen = *Base_Manager::instance->endGame;
    game_->gameDbId = 0;
    // The Game:: qualifier turns virtual dispatch off, so Game's own report code runs even where
    // the class of game_ overrides it.
    game_->Game::OnEndGame(true, false);
    EXPECT_FALSE(screen.IsButtonShown());
    // An id the gateway cannot carry is not cut down to another match's id.
    game_->gameDbId = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    core::LogCapture out;
    game_->Game::OnEndGame(true, false);
    EXPECT_TRUE(out.Contains(core::LogLevel::Warning, "does not fit"));
    // The two ids end differently: with 0 the button is still hidden after the call, while an id
    // too large for the report shows it straight away.
    EXPECT_TRUE(screen.IsButtonShown());
}

TEST_F(GameSessionTest, TheOpponentsSwapPutsHisHeroesOnHisSpawnPointsInTheNewOrder) {
    matchtest::SetRoster();
    LoadArena();
    std::vector<core::Vector3> points;
    // The arena's own points are dropped, so that index i of the list is the point made here at x
    // = 40 * i: 0, 40, 80 and 120.
    control().player2Spwaners.clear();
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* point = engine::GameObject::Create("Spawn");
        points.push_back({40.0f * static_cast<float>(i), 500.0f, 0.0f});
        point->transform()->SetPosition(points.back());
        control().player2Spwaners.push_back(engine::Ref<engine::GameObject>(point));
    }
    // Read before the message, because this hero's id, 8, is not in the list and he has to stay
    // where he stands.
    const core::Vector3 untouched = hero(7).transform()->position();
    // Side 2's heroes carry the catalogue ids 5 to 8; an id of no hero adds nothing.
    SocketObject swapped;
    // In this roster a hero's index is his id less one, so 7, 5 and 6 are heroes 6, 4 and 5. The
    // unknown 99 uses up no spawn point: the hero after it takes points[2], not points[3].
    swapped.PutIntArray("ids", {7, 5, 99, 6});
    game_->HandleCmd("RP_PLAYERS_SWAPPED", swapped);
    EXPECT_EQ(hero(6).transform()->position(), points[0]);
    EXPECT_EQ(hero(4).transform()->position(), points[1]);
    EXPECT_EQ(hero(5).transform()->position(), points[2]);
    EXPECT_EQ(hero(7).transform()->position(), untouched);
    core::LogCapture out;
    game_->HandleCmd("RP_PLAYERS_SWAPPED", SocketObject());
    EXPECT_TRUE(out.Contains(core::LogLevel::Warning, "without its ids"));
}

TEST_F(GameSessionTest, ALostConnectionShowsItsAlertThenLeavesByTheState) {
    core::Log::ExpectMessage(core::LogLevel::Warning, "pop-up is not shown");
    // The loss is handled here with a GameManager present; the retry test further down runs
    // without one and expects the warning about it.
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    const struct {
        GameState state;
        bool mainMenu;
        bool searchCancelled;
    } cases[] = {
        {GameState::GamePlaying, true, false},
        {GameState::GameStarting, true, false},
        {GameState::OpponentFound, false, true},
    };
    for (const auto& c : cases) {
        loaded_.clear();
        screens_.calls.clear();
        game_->currentState = c.state;
        game_->OnConnectionLost(nullptr);
        // The two steps bracket the delay: nothing is loaded at 4.9 s, and by 5.1 s the session
        // must have left.
        Advance(4.9);
        EXPECT_TRUE(loaded_.empty());  // the alert stays its five seconds first
        Advance(0.2);
        EXPECT_EQ(loaded_ == std::vector<std::string>{"MainMenu"}, c.mainMenu);
        // A lost connection gives the search up through CancelMatchMaking, whereas an opponent's
        // leave in the same state goes through CancelMatchSearch.
        EXPECT_EQ(screens_.Called("cancel matchmaking"), c.searchCancelled);
        EXPECT_EQ(game_->currentState, GameState::Idle);
    }
}

TEST_F(GameSessionTest, ARetryDuringMatchmakingGivesTheSearchUp) {
    core::Log::ExpectMessage(core::LogLevel::Warning, "no GameManager");
    game_->currentState = GameState::Matchmaking;
    game_->OnConnectionRetry(platform::SocketEvent());
    EXPECT_TRUE(screens_.Called("cancel matchmaking"));
    // The session gives up at the first retry and does not wait for the connection to be declared
    // lost.
    EXPECT_EQ(game_->currentState, GameState::Idle);
}

// Adds one define to the shared GDDefines table as a pair of type and value, so the holder gets
// its connection settings without any content being loaded. The type given has to suit the value.
void SetDefineValue(const std::string& key, const char* type, const core::Value& value) {
    GDDefines::instance().AddValue(key, core::Value::Table({{"type", type}, {"value", value}}));
}

// Tests the component that owns the session. Some tests let it build a Game from a token reply;
// others put a RecordingGame into its game field to read what would be sent.
class GameBehaviourTest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        MatchSessionScreens::Install(&screens_);
        // The defines go in before the holder exists, so they are there whenever it reads them.
        // The two ports differ, which lets a test see that serverPortTCP got the 1 and not the 2.
        SetDefineValue("SOCKET_GAME_IP", GDDefines::DEFINE_TYPE_STRING, core::Value("127.0.0.1"));
        SetDefineValue("SOCKET_GAME_PORT", GDDefines::DEFINE_TYPE_INTEGER, core::Value(1));
        SetDefineValue("SOCKET_GAME_PORT_WS", GDDefines::DEFINE_TYPE_INTEGER, core::Value(2));
        for (const char* key : {"SOCKET_HTTP_TUNNEL_PORT", "SOCKET_HTTP_TUNNEL_POLLINGRATE",
                                "SOCKET_NO_RESPONSE_SECONDS", "SOCKET_WAIT_RESPONSE_TIME"}) {
            SetDefineValue(key, GDDefines::DEFINE_TYPE_INTEGER, core::Value(0));
        }
        holder_ = engine::GameObject::Create("GameBehaviour")->AddComponent<GameBehaviour>();
        Frames(1);
    }
    void TearDown() override {
        MatchSessionScreens::Install(nullptr);
        MatchFixture::TearDown();
    }
    // A token reply whose values are all text, the success flag and the player count included, so
    // the holder has to read "true" and "false" as words.
    static core::Value Reply(const char* success, const char* token) {
        return core::Value::Table({{"success", success}, {"token", token}, {"nb_players", "3"}});
    }

    ScreensSpy screens_;
    // Not owned here: the component belongs to its game object.
    GameBehaviour* holder_ = nullptr;
};

TEST_F(GameBehaviourTest, ATokenStartsTheSessionWithTheChallengeOnce) {
    holder_->challengeID = 7;
    // Lowered explicitly, because a token that arrives while this flag is set counts as coming
    // after a cancel and starts no session.
    holder_->hasDestroyGame = false;
    holder_->OnTokenResult(Reply("true", "abc"));
    ASSERT_NE(holder_->GetGame(), nullptr);
    // The 7 moves from the holder to the session: the holder's field is back at 0, so its next
    // session would not take the same challenge, while the login parameters below still carry it.
    EXPECT_EQ(holder_->challengeID, 0);
    EXPECT_EQ(holder_->GetGame()->serverPortTCP, 1);
    EXPECT_EQ(holder_->GetGame()->currentState, GameState::Matchmaking);
    EXPECT_EQ(holder_->GetGame()->SpecificLoginParams(SocketObject()).GetInt("challenge_id"), 7);
    holder_->DestroyGame();
    EXPECT_EQ(holder_->GetGame(), nullptr);
    EXPECT_EQ(holder_->screenSleepTimeout, GameBehaviour::SCREEN_SLEEP_SECONDS);
}

TEST_F(GameBehaviourTest, TokenRepliesThatStartNothing) {
    core::Log::ExpectMessage(core::LogLevel::Warning, "pop-up is not shown");
    core::Log::ExpectMessage(core::LogLevel::Warning, "not a table");
    // None of these replies may start a session, but only the plain failure gives the game button
    // back; for the other three no "button on" is expected.
    const struct {
        const char* what;
        core::Value reply;
        bool destroyedFirst;
        bool cancelled;
    } cases[] = {
        {"after a cancel", Reply("true", "abc"), true, false},
        {"success with no token", Reply("true", ""), false, false},
        {"a failure", Reply("false", ""), false, true},
        {"not a table", core::Value("timeout"), false, false},
    };
    for (const auto& c : cases) {
        screens_.calls.clear();
        holder_->hasDestroyGame = c.destroyedFirst;
        holder_->OnTokenResult(c.reply);
        EXPECT_EQ(holder_->GetGame(), nullptr) << c.what;
        EXPECT_EQ(screens_.Called("button on"), c.cancelled) << c.what;
    }
}

// A found opponent: where a player can choose, the team selection opens 3 s of real time later
// and the line-up is left to it; elsewhere the saved deck is told at once.
TEST_F(GameBehaviourTest, AFoundOpponentOpensTheTeamSelectionOnlyWhereAPlayerChooses) {
    core::Log::ExpectMessage(core::LogLevel::Warning, "pop-up is not shown");
    const struct {
        // Both conditions are needed: a screen that can open the selection and a person to use it.
        // With either one missing the saved deck is sent and no selection opens.
        bool screen, person;
    } cases[] = {{true, true}, {false, true}, {true, false}};  // a scripted run chooses nothing
    for (const auto& c : cases) {
        const bool canChoose = c.screen && c.person;
        screens_.calls.clear();
        screens_.canSelectTeam = c.screen;
        holder_->playerChoosesLineUp = c.person;
        holder_->game = std::make_unique<matchtest::RecordingGame>();
        // The cast is valid because the line before made the object as a RecordingGame; the
        // holder's field knows it only as its base class.
        auto* recording = static_cast<matchtest::RecordingGame*>(holder_->game.get());
        recording->currentState = GameState::Matchmaking;
        SocketObject found;
        found.PutUtfString("opp_nickname", "bob");
        found.PutInt("user_id", 2);
        recording->HandleCmd("5", found);
        std::vector<std::string> sent;
        for (const auto& request : recording->requests) {
            sent.push_back(request.name);
        }
        const std::vector<std::string> expected =
            canChoose ? std::vector<std::string>{"10"} : std::vector<std::string>{"10", "6"};
        EXPECT_EQ(sent, expected) << c.screen << c.person;
        EXPECT_EQ(screens_.Called("hide social"), canChoose);
        Frames(170);  // 2.83 s
        EXPECT_FALSE(screens_.Called("team select"));
        // Together 185 frames, about 3.08 s at 60 frames a second, which is just past the 3 s
        // delay.
        Frames(15);
        EXPECT_EQ(screens_.Called("team select"), canChoose);
        holder_->game.reset();
    }
}

// The team selection gets the found opponent's data as values, each number an integer whatever
// type carried it: through JSON text a byte, short or long came as a tagged object.
TEST_F(GameBehaviourTest, TheTeamSelectionReadsTheFoundOpponentWhateverIntegerTypeCarriesIt) {
    core::Log::ExpectMessage(core::LogLevel::Warning, "pop-up is not shown");
    screens_.canSelectTeam = true;
    holder_->playerChoosesLineUp = true;
    holder_->game = std::make_unique<matchtest::RecordingGame>();
    auto* recording = static_cast<matchtest::RecordingGame*>(holder_->game.get());
    recording->currentState = GameState::Matchmaking;
    SocketObject hero;
    hero.PutShort("id", 118);
    hero.PutByte("counter", 3);
    SocketObject found;
    found.PutByte("user_id", 2);
    found.PutLong("opp_nb_game", 7);
    found.PutUtfString("opp_nickname", "bob");
    // The hero is nested, so the numbers below the top level have to be converted as well, not
    // only user_id and opp_nb_game.
    found.PutSocketObject("opp_hero_1", hero);
    recording->HandleCmd("5", found);
    Frames(185);  // past the selection's 3 s
    ASSERT_TRUE(screens_.Called("team select"));
    ASSERT_TRUE(screens_.teamSelectParams.IsTable());
    const core::Table& params = *screens_.teamSelectParams.AsTable();
    const struct {
        const core::Value& number;
        int64_t expected;
    } numbers[] = {{params.Get("user_id"), 2}, {params.Get("opp_nb_game"), 7}};
    for (const auto& n : numbers) {
        // The type is asserted before the value, so a number that came as a tagged object fails
        // here and is not judged by whatever it converts to.
        ASSERT_TRUE(n.number.IsInteger());
        EXPECT_EQ(n.number.ToInt64(), n.expected);
    }
    EXPECT_EQ(params.Get("opp_nickname").AsText(), "bob");
    const core::Value& read = params.Get("opp_hero_1");
    ASSERT_TRUE(read.IsTable());
    ASSERT_TRUE(read.AsTable()->Get("id").IsInteger());
    EXPECT_EQ(read.AsTable()->Get("id").AsInt32(), 118);
    ASSERT_TRUE(read.AsTable()->Get("counter").IsInteger());
    EXPECT_EQ(read.AsTable()->Get("counter").AsInt32(), 3);
    holder_->game.reset();
}

TEST_F(GameBehaviourTest, APauseIsToldOnlyToASession) {
    holder_->OnApplicationPause(true);  // no session: nothing to send, nothing fails
    holder_->game = std::make_unique<matchtest::RecordingGame>();
    auto* recording = static_cast<matchtest::RecordingGame*>(holder_->game.get());
    holder_->OnApplicationPause(true);
    // The size is asserted first because the next lines index the list; it also shows that one
    // pause sends one request.
    ASSERT_EQ(recording->requests.size(), 1u);
    EXPECT_EQ(recording->requests[0].name, "13");
    EXPECT_TRUE(recording->requests[0].args.GetBool("pause"));
}

// The "Game found" pop-up's body names the opponent; one who has no nickname yet (a new player
// is asked for one only after some victories) is a new player, not an empty body.
TEST(OpponentFoundMessageTest, NamesTheOpponentOrANewPlayer) {
    // The texts are static, so they are reset before and after: this test neither reads what
    // another left nor leaves its own entry behind.
    TextManager::Reset();
    struct Case {
        const char* nickname;
        const char* shipped;  // the shipped English text of the body
        const char* body;
    };
    // Without a shipped text the body is the name alone; with one, {0} is replaced by it, so "Your
    // opponent: {0}" and Zed give "Your opponent: Zed". A nickname of two spaces counts as no
    // nickname.
    for (const Case& c : {Case{"Zed", nullptr, "Zed"}, Case{"", nullptr, "A new player"},
                          Case{"  ", nullptr, "A new player"},
                          Case{"Zed", "Your opponent: {0}", "Your opponent: Zed"},
                          Case{"", "Your opponent: {0}", "Your opponent: A new player"}}) {
        // Emptied for each case, so a null shipped text really means that the entry is absent and
        // not that the previous case's text is still there.
        TextManager::dictionaryUI.clear();
        if (c.shipped != nullptr) {
            TextManager::dictionaryUI["_POPUP_MATCH_FOUND_PLAYER_V2"] = c.shipped;
        }
        EXPECT_EQ(GameBehaviour::OpponentFoundMessage(c.nickname), c.body) << c.nickname;
    }
    TextManager::Reset();
}

}  // namespace
