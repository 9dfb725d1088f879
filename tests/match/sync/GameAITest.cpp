// The session of the game against the computer: its mode, its local answers to the match's
// requests, the computer player it creates at the launch and the start of the computer's turn.
#include "match/computer/GameAI.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <stdlib.h>

#include "app/shell/GameManager.h"
#include "content/GameContent.h"
#include "content/StartupSections.h"
#include "core/Json.h"
#include "core/Value.h"
#include "data/ChestDatas.h"
#include "data/EntityCollectionDatas.h"
#include "data/EntityHeroDatas.h"
#include "data/EntityItemDatas.h"
#include "data/HeroInfo_Manager.h"
#include "data/PlayerEntityDeck.h"
#include "engine/scene/Assets.h"
#include "match/computer/PlayerAI.h"
#include "match/control/PlayerControl.h"
#include "match/control/hud/ItemInfo_Manager.h"
#include "match/heroes/HeroScript.h"
#include "match/session/Base_Manager.h"
#include "match/session/GameBehaviour.h"
#include "match/session/GameLocal.h"
#include "match/session/JSONDatas.h"
#include "match/session/Round_Manager.h"
#include "match/support/MatchArena.h"
#include "match/support/MiniArena.h"
#include "match/tutorial/TutorialGame.h"
#include "net/QGateway.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/socket/wire/SocketObject.h"
#include "serializer/Serializer.h"
#include "support/EngineFixture.h"
#include "support/SilentTutorialListeners.h"
#include "testing/FakeHttpTransport.h"

namespace {

using PLAYER_ID = GameConstants::PLAYER_ID;

// Fixture for a session against the computer on a small arena. The session is built in tutorial
// mode and published as Game::instance, so tests reach it both through session_ and through the
// global. A test that needs a training match must switch GameConstants::isTutorial off itself.
class GameAITest : public matchtest::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        arena_ = std::make_unique<matchtest::MiniArena>();
        Frames(1);
        // The inherited game_ is released first, so it is gone by the time the GameAI session is
        // built and put into Game::instance.
        game_.reset();
        session_ = std::make_unique<GameAI>(true);
        Game::instance = session_.get();
    }
    void TearDown() override {
        // Game::instance is a plain pointer that owns nothing, so it is cleared before session_
        // frees the object it points to; the base teardown then finds null rather than a dead
        // session.
        Game::instance = nullptr;
        session_.reset();
        MatchFixture::TearDown();
    }
    std::unique_ptr<matchtest::MiniArena> arena_;
    std::unique_ptr<GameAI> session_;
};

TEST_F(GameAITest, TheSessionPlaysInTheComputerModeAndIsTheFactorysSession) {
    EXPECT_EQ(GameConstants::GAME_MODE_CURRENT, GameConstants::GAME_MODE::AI);
    EXPECT_TRUE(GameConstants::isTutorial);
    EXPECT_EQ(GameAI::Instance(), session_.get());
    // -1 is the id of a match the server has not registered. The report tests below rely on it: an
    // end with this id is not sent.
    EXPECT_EQ(session_->gameID, -1);
    // The check is fatal because calling an empty std::function throws. The factory is then called
    // with false while the fixture's session was built with true, so the flag checked afterwards
    // shows that the constructor argument sets isTutorial each time.
    ASSERT_TRUE(GameBehaviour::aiSessionFactory);
    const std::unique_ptr<Game> made = GameBehaviour::aiSessionFactory(false);
    EXPECT_NE(dynamic_cast<GameAI*>(made.get()), nullptr);
    EXPECT_FALSE(GameConstants::isTutorial);
}

TEST_F(GameAITest, TheMoveStreamAndTheEndOfTurnHaveNoReceiver) {
    platform::SocketObject args;
    args.PutUtfString("turn_param", GameConstants::RQ_END_TURN);
    args.PutInt("player_turn", 1);
    // Owner and turn are read before the requests and compared five frames later, so an effect
    // that came only with a following frame would show as well. GetAI() stays null because
    // RQ_START_GAME was not sent.
    const PLAYER_ID owner = arena_->control->player_owner;
    const PLAYER_ID turn = arena_->rounds->player_turn;
    session_->SendRequestToServer(GameConstants::RQ_MOVE_HERO, args);
    session_->SendRequestToServer(GameConstants::RQ_END_TURN, args);
    Frames(5);
    EXPECT_EQ(arena_->control->player_owner, owner);
    EXPECT_EQ(arena_->rounds->player_turn, turn);
    EXPECT_EQ(session_->GetAI(), nullptr);
}

TEST_F(GameAITest, ASurrenderIsConfirmedAtOnceAsTheLocalSidesLoss) {
    // The local side must be PLAYER_2 before the surrender, since the winner is the side opposite
    // the one that gives up: PLAYER_2 surrenders, PLAYER_1 wins.
    arena_->control->player_owner = PLAYER_ID::PLAYER_2;  // the local side of a training match
    auto* base = engine::GameObject::Create("Match")->AddComponent<Base_Manager>();
    // No frame runs between the surrender and the checks, so the confirmation has to arrive inside
    // this call. An answer deferred to the next frame would fail the test.
    base->Surrender(false);
    EXPECT_TRUE(base->gameIsEnd);
    EXPECT_TRUE(base->hasReceivedEndFromServer);
    EXPECT_EQ(base->decidedWinner, PLAYER_ID::PLAYER_1);
}

TEST_F(GameAITest, StartingTheGameCreatesTheComputerPlayerOfSideOneAfterASecond) {
    session_->SendRequestToServer(GameConstants::RQ_START_GAME, platform::SocketObject());
    // The delay is bracketed rather than pinned to one frame: nothing exists after 50 frames, and
    // the computer player must exist after 70. The other tests run 70 frames after the start
    // request for the same reason.
    Frames(50);
    EXPECT_EQ(session_->GetAI(), nullptr);
    Frames(20);
    ASSERT_NE(session_->GetAI(), nullptr);
    EXPECT_EQ(session_->GetAI()->GetPlayerID(), PLAYER_ID::PLAYER_1);
    EXPECT_EQ(PlayerAI::instance.get(), session_->GetAI());
    EXPECT_EQ(session_->GetAI()->gameObject()->name(), "Player AI");
}

TEST_F(GameAITest, TheEndOfTheSwitchFreesTheComputersHeroesAndStartsItsTurn) {
    session_->SendRequestToServer(GameConstants::RQ_START_GAME, platform::SocketObject());
    Frames(70);
    ASSERT_NE(session_->GetAI(), nullptr);
    // The turn is handed to side 1, the computer's side, by hand, because the test calls
    // OnEndSwitchTurn directly instead of playing a turn to its end.
    arena_->rounds->player_turn = PLAYER_ID::PLAYER_1;
    // Heroes 0 to 3 are locked first, so a true value afterwards can only come from
    // OnEndSwitchTurn and not from the arena's initial state.
    for (int id = 0; id < 4; ++id) {
        arena_->heroes[static_cast<size_t>(id)]->canBeActivated = false;
    }
    session_->OnEndSwitchTurn();
    for (int id = 0; id < 4; ++id) {
        EXPECT_TRUE(arena_->heroes[static_cast<size_t>(id)]->canBeActivated) << id;
    }
    // The task is checked straight after the call, with no frame in between: the computer's turn
    // starts within OnEndSwitchTurn, and likewise OnEndGame stops it before it returns.
    EXPECT_TRUE(session_->GetAI()->currentTask.isRunning());
    // The end of the match stops it.
    session_->OnEndGame(true, false);
    EXPECT_FALSE(session_->GetAI()->currentTask.isRunning());
}

TEST_F(GameAITest, ATutorialLaunchHandsTheMatchToTheTutorialInsteadOfTheWebCommand) {
    // Records each session handed over at launch. Counting the entries shows that the launch
    // happens once, and comparing the pointer shows that it is this session that is passed on.
    struct Step : testsupport::SilentTutorialGameListener {
        std::vector<Game*> launched;
        void OnLaunchGame(Game* game) override { launched.push_back(game); }
    } step;
    TutorialGame* hub = engine::GameObject::Create("TutorialGame")->AddComponent<TutorialGame>();
    // The listener is registered before the start request, so a launch that came too early would
    // be recorded and fail the check at 50 frames.
    hub->RegisterListener(&step);
    session_->SendRequestToServer(GameConstants::RQ_START_GAME, platform::SocketObject());
    Frames(50);
    EXPECT_TRUE(step.launched.empty());
    Frames(20);
    ASSERT_EQ(step.launched.size(), 1u);
    EXPECT_EQ(step.launched.front(), session_.get());
    // The hub keeps the address of a local variable, so the listener has to be taken off before
    // step goes out of scope.
    hub->UnregisterListener(&step);
}

TEST_F(GameAITest, AHeroTheTutorialTookOutOfPlayStaysUnlaunchable) {
    TutorialGame* hub = engine::GameObject::Create("TutorialGame")->AddComponent<TutorialGame>();
    session_->SendRequestToServer(GameConstants::RQ_START_GAME, platform::SocketObject());
    Frames(70);
    ASSERT_NE(session_->GetAI(), nullptr);
    arena_->rounds->player_turn = PLAYER_ID::PLAYER_1;
    for (int id = 0; id < 4; ++id) {
        arena_->heroes[static_cast<size_t>(id)]->canBeActivated = false;
    }
    // Hero 1 is taken out through the hub after all four were locked. The switch then unlocks
    // heroes 0, 2 and 3 and must leave hero 1 as it was.
    hub->SetHeroDisabled(arena_->heroes[1], true);
    // The case depends on the tutorial flag that the fixture's session set when it was built. The
    // fatal check stops the test here if that precondition is lost, instead of letting it fail
    // later for an unclear reason.
    ASSERT_TRUE(GameConstants::isTutorial);
    session_->OnEndSwitchTurn();
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(arena_->heroes[static_cast<size_t>(id)]->canBeActivated, id != 1) << id;
    }
}

// The end report through the web gateway (a fake transport that answers every command with
// `reply` and keeps what was sent).
class GameAIReportTest : public GameAITest {
protected:
    void SetUp() override {
        GameAITest::SetUp();
        // mkdtemp writes the generated name over the six X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/arena-gameai-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        platform::Files::SetPersistentDataPath(dataDir_);
        platform::Device::OverrideDevelopmentBuild(false);
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto site = std::make_shared<ConfigSite>();
        site->androidProdVersion = "1.2.3";
        manager->config = site;
        fake_ = std::make_shared<platform::FakeHttpTransport>();
        // The handler encodes reply_ when a request is answered, not when it is installed. A test
        // can therefore change reply_ between two commands, and the next answer carries the new
        // value.
        fake_->SetHandler([this](const platform::HttpRequest&) {
            Ostrel::Serializer serializer;
            return platform::FakeHttpTransport::Reply(200, serializer.Encode(reply_));
        });
        platform::Http::SetTransport(fake_);
        QGateway::InitGateway("127.0.0.1/", "gw/", "gateway.php", "");
    }
    void TearDown() override {
        // The base teardown runs while the data directory still exists; the directory goes last.
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        GameAITest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    // Each command sent: "Class_method" and its arguments.
    std::vector<std::pair<std::string, core::Value>> Sent() const {
        std::vector<std::pair<std::string, core::Value>> sent;
        for (const auto& request : fake_->sent()) {
            std::string t, m;
            core::Value args;
            // The command is put together from the form parts by name, so their order does not
            // matter. With t as "GameGateway" and m as "endGamePve" the entry becomes
            // "GameGateway_endGamePve". The arguments are decoded from the data part, and stay a
            // default Value if there is none.
            for (const auto& part : request.request.form.parts()) {
                if (part.name == "t") {
                    t = part.text;
                } else if (part.name == "m") {
                    m = part.text;
                } else if (part.name == "data") {
                    args = Ostrel::Serializer().Decode(part.data);
                }
            }
            sent.emplace_back(t + "_" + m, args);
        }
        return sent;
    }
    // Wraps a payload in the form the gateway's answers have: className names the key under which
    // the message lies, and the message carries an empty error list beside the data.
    static core::Value Envelope(core::Value data) {
        return core::Value::Table(
            {{"className", "GatewayMessage"},
             {"GatewayMessage",
              core::Value::Table({{"errors", core::Value::List()}, {"data", data}})}});
    }

    std::string dataDir_;
    std::shared_ptr<platform::FakeHttpTransport> fake_;
    core::Value reply_;
};

TEST_F(GameAIReportTest, TheEndIsReportedWithItsResultOnlyOutsideTheTutorialAndWithAnId) {
    // One row of the table: the state set before the end, and whether a report must go out. Won
    // and lost rows are both reported, so the result itself does not decide.
    struct Case {
        const char* what;
        bool tutorial;
        int32_t gameID;
        bool won;
        bool reported;
    };
    // Each unreported row fails just one condition. The third is outside the tutorial and won, so
    // only its id of -1 holds the report back; the fourth has a valid id of 14, so only the
    // tutorial flag does.
    const Case cases[] = {
        {"a won training match", false, 12, true, true},
        {"a lost one", false, 13, false, true},
        {"one the server never registered", false, -1, true, false},
        {"a tutorial match", true, 14, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The transport keeps the requests of earlier rows too. The count taken here is cut off
        // the front of Sent() later: if one request was recorded before the row, one entry is
        // erased and only this row's commands remain.
        const size_t before = fake_->sent().size();
        reply_ = Envelope(core::Value::Table({{"success", true}, {"chest_reward", 3}}));
        GameConstants::isTutorial = k.tutorial;
        session_->gameID = k.gameID;
        // The rows share one session, so what the previous end left behind is cleared. Otherwise
        // the wait below would stop at once on an old endDone, and an old chest could pass for a
        // new one.
        session_->endDone = false;
        session_->chestReward = 0;
        session_->OnEndGame(k.won, false);
        // The wait ends as soon as the session is done and gives up after 200 frames, so an end
        // that never completes fails the check below instead of hanging the run.
        for (int frame = 0; frame < 200 && !session_->endDone; ++frame) {
            Frames(1);
        }
        EXPECT_TRUE(session_->endDone);
        auto sent = Sent();
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
        if (!k.reported) {
            // Even with nothing to send, endDone must have become true above: a skipped report
            // still completes the end of the match, and it leaves the chest at 0.
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(session_->chestReward, 0);
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].first, "GameGateway_endGamePve");
        ASSERT_TRUE(sent[0].second.IsTable());
        EXPECT_EQ(sent[0].second.AsTable()->Get("gameID"), core::Value(k.gameID));
        EXPECT_EQ(sent[0].second.AsTable()->Get("win"), core::Value(k.won));
        EXPECT_EQ(session_->chestReward, 3);
    }
}

// A match that ends before the server answered its start (a short match, a loaded server) is
// reported once the answer comes, with the id it gives; a refused start leaves nothing to report.
TEST_F(GameAIReportTest, AnEndBeforeTheStartsAnswerIsReportedWithTheIdThatAnswerGives) {
    // playReply is the answer to the start command alone; the answer to the end report goes
    // through reply_. The refused row carries no gameID.
    struct Case {
        const char* what;
        core::Value playReply;
        bool reported;
    };
    const Case cases[] = {
        {"the start registered", Envelope(core::Value::Table({{"success", true}, {"gameID", 31}})),
         true},
        {"the start refused", Envelope(core::Value::Table({{"success", false}})), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each row gets a new session, so it begins without an id from the row before. The global
        // has to be set again because the old object is destroyed by this assignment.
        session_ = std::make_unique<GameAI>(false);
        Game::instance = session_.get();
        GameConstants::isTutorial = false;
        // While the transport holds, a request is recorded as sent but stays pending. That leaves
        // the start without an answer for as long as the test needs.
        fake_->Hold(true);
        const size_t before = fake_->sent().size();
        session_->SendRequestToServer(GameConstants::RQ_START_GAME, platform::SocketObject());
        // The start command goes out some frames after the request, so the loop runs until the
        // transport has recorded something new. The single pending id is then kept to answer
        // exactly that command later.
        for (int frame = 0; frame < 200 && fake_->sent().size() == before; ++frame) {
            Frames(1);
        }
        const std::vector<platform::HttpRequestId> pending = fake_->PendingIds();
        ASSERT_EQ(pending.size(), 1u);
        ASSERT_EQ(Sent().back().first, "GameGateway_play");
        session_->OnEndGame(true, false);
        Frames(5);
        EXPECT_FALSE(session_->endDone) << "the end dealt with before the start's answer";
        // The count has grown by one only, for the start command itself. The end is remembered by
        // the session but not sent, as there is no id to send it with.
        EXPECT_EQ(fake_->sent().size(), before + 1);
        // The order matters here: reply_ is set and the hold lifted before the start is answered,
        // because that answer sets off the end report, which the handler must then be free to
        // answer from reply_.
        reply_ = Envelope(core::Value::Table({{"success", true}, {"chest_reward", 2}}));
        fake_->Hold(false);
        ASSERT_TRUE(fake_->Respond(pending[0], platform::FakeHttpTransport::Reply(
                                                   200, Ostrel::Serializer().Encode(k.playReply))));
        for (int frame = 0; frame < 200 && !session_->endDone; ++frame) {
            Frames(1);
        }
        EXPECT_TRUE(session_->endDone);
        auto sent = Sent();
        // One more entry is cut than in the test above, since the start command also belongs to
        // this row. What is left is the end report or nothing.
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before) + 1);
        if (!k.reported) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(session_->gameID, -1);
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].first, "GameGateway_endGamePve");
        EXPECT_EQ(sent[0].second.AsTable()->Get("gameID"), core::Value(31));
        EXPECT_EQ(sent[0].second.AsTable()->Get("win"), core::Value(true));
        EXPECT_EQ(session_->chestReward, 2);
    }
}

// The same for a training on one device: an end before the start's answer is reported once the
// answer has given the training its id.
TEST_F(GameAIReportTest, ATrainingOnOneDeviceOverBeforeItsIdCameIsReportedWithIt) {
    GameLocal local(false);
    Game::instance = &local;
    GameConstants::isTutorial = false;
    // The chest lives in a singleton that outlasts a test. It is set to 0 so that the loop below
    // can take a change of chestWin as the sign that the end report was answered.
    ChestDatas::instance().SetWinChest(0);
    fake_->Hold(true);
    const size_t before = fake_->sent().size();
    local.SendRequestToServer(GameConstants::RQ_START_GAME, platform::SocketObject());
    for (int frame = 0; frame < 400 && fake_->sent().size() == before; ++frame) {
        Frames(1);
    }
    const std::vector<platform::HttpRequestId> pending = fake_->PendingIds();
    ASSERT_EQ(pending.size(), 1u);
    ASSERT_EQ(Sent().back().first, "GameGateway_play");
    // The match is lost here, while the start is still pending. A chest of 3 is expected all the
    // same, because it is taken from the answer to the report.
    local.OnEndGame(false, false);
    Frames(5);
    EXPECT_EQ(fake_->sent().size(), before + 1) << "an end reported before the start's answer";
    reply_ = Envelope(core::Value::Table({{"success", true}, {"chest_reward", 3}}));
    fake_->Hold(false);
    const auto registered = Envelope(core::Value::Table({{"success", true}, {"gameID", 44}}));
    ASSERT_TRUE(fake_->Respond(pending[0], platform::FakeHttpTransport::Reply(
                                               200, Ostrel::Serializer().Encode(registered))));
    for (int frame = 0; frame < 200 && ChestDatas::instance().chestWin == 0; ++frame) {
        Frames(1);
    }
    // local is an object on the stack, so the global is cleared before the function returns and
    // its address becomes invalid.
    Game::instance = nullptr;
    EXPECT_EQ(ChestDatas::instance().GetWinChest(), 3);
    auto sent = Sent();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before) + 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "GameGateway_endGamePve");
    EXPECT_EQ(sent[0].second.AsTable()->Get("gameID"), core::Value(44));
}

// A training match on one device reports its end with the heroes' figures; the chest its
// answer names is the one the end screen shows, and the OK button comes with the answer.
TEST_F(GameAIReportTest, AMatchOnOneDeviceTakesTheChestItsEndReportWins) {
    GameLocal local(false);
    // The id is given directly, so no start command is needed and the end can be reported at once.
    // The report must carry this same 21.
    local.gameID = 21;
    ChestDatas::instance().SetWinChest(0);
    reply_ = Envelope(core::Value::Table({{"success", true}, {"chest_reward", 4}}));
    const size_t before = fake_->sent().size();
    local.OnEndGame(true, false);
    for (int frame = 0; frame < 200 && ChestDatas::instance().chestWin == 0; ++frame) {
        Frames(1);
    }
    EXPECT_EQ(ChestDatas::instance().GetWinChest(), 4);
    auto sent = Sent();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "GameGateway_endGamePve");
    EXPECT_EQ(sent[0].second.AsTable()->Get("gameID"), core::Value(21));
}

}  // namespace

namespace {

// Fixture for the choice of heroes and items alone, with no arena or session. It fills the
// player's deck and card collection with small known values; an id comes from the deck and its
// level from the collection's tier for that id.
class GameAIRostersTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The four selection tables are static and keep their content from one test to the next.
        // Emptying them makes entity id 0 mean that a slot was not chosen in this test.
        for (auto* table :
             {&GameLocal::player1HeroesSelections, &GameLocal::player2HeroesSelections,
              &GameLocal::player1ItemsSelections, &GameLocal::player2ItemsSelections}) {
            table->fill({});
        }
        // Item slot 2 is empty on purpose, with id 0. It runs through the tests below as the case
        // of a deck that is not full.
        PlayerEntityDeck::instance().LoadExternal(core::ParseJson(R"({
            "hero_deck": [{"slot": 1, "id_hero": 111}, {"slot": 2, "id_hero": 112},
                          {"slot": 3, "id_hero": 113}, {"slot": 4, "id_hero": 114}],
            "item_deck": [{"id_slot": 1, "id_item": 11, "cost_category": 1},
                          {"id_slot": 2, "id_item": 0, "cost_category": 1},
                          {"id_slot": 3, "id_item": 13, "cost_category": 2},
                          {"id_slot": 4, "id_item": 14, "cost_category": 3}]})"));
        const auto card = [](int id, int tier) {
            return core::Value::Table(
                {{"id_entity", id}, {"tier", tier}, {"quantity", 0}, {"used_count", 0}});
        };
        // Heroes and items share one collection, looked up by entity id. The tiers differ between
        // neighbours, so a level taken from the wrong card shows up; there is no card for id 0.
        EntityCollectionDatas::instance().LoadExternal(
            core::Value::List({card(111, 2), card(112, 1), card(113, 3), card(114, 1), card(11, 2),
                               card(13, 1), card(14, 3)}));
    }
};

TEST_F(GameAIRostersTest, TheLocalSideComesFromTheDeckAtItsCardsTiers) {
    // Slots count from 1 and the tables from 0. Slot 3 is stored at index 2, for example: hero 113
    // at tier 3 and item 13 at tier 1.
    for (int32_t slot = 1; slot <= 4; ++slot) {
        GameAI::ChooseOwnHero(slot);
        GameAI::ChooseOwnItem(slot);
    }
    const auto& heroes = GameLocal::player2HeroesSelections;
    const auto& items = GameLocal::player2ItemsSelections;
    const int32_t heroIds[] = {111, 112, 113, 114}, heroTiers[] = {2, 1, 3, 1};
    // The empty item slot is stored with tier 1.
    const int32_t itemIds[] = {11, 0, 13, 14}, itemTiers[] = {2, 1, 1, 3};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(heroes[i].entityId, heroIds[i]) << i;
        EXPECT_EQ(heroes[i].level, heroTiers[i]) << i;
        EXPECT_EQ(items[i].entityId, itemIds[i]) << i;
        EXPECT_EQ(items[i].level, itemTiers[i]) << i;
    }
    // The computer's side is untouched.
    EXPECT_EQ(GameLocal::player1HeroesSelections[0].entityId, 0);
}

// A match on one device gives both sides the local player's deck at its collection tiers; a
// tutorial leaves the selections to its steps; ChooseOwnHero and ChooseOwnItem change side 2's
// slot only.
TEST_F(GameAIRostersTest, AMatchOnOneDeviceGivesBothSidesTheLocalDeck) {
    const int32_t heroIds[] = {111, 112, 113, 114}, heroTiers[] = {2, 1, 3, 1};
    const int32_t itemIds[] = {11, 0, 13, 14}, itemTiers[] = {2, 1, 1, 3};
    {
        // The tutorial session lives in its own block and is gone before the next one is built.
        // Its constructor must leave the emptied tables alone, while the constructor called with
        // false fills both sides.
        GameLocal tutorial(true);
        for (const auto* side :
             {&GameLocal::player1HeroesSelections, &GameLocal::player2HeroesSelections}) {
            EXPECT_EQ((*side)[0].entityId, 0);
        }
    }
    {
        GameLocal local(false);
        for (size_t i = 0; i < 4; ++i) {
            for (const bool side1 : {true, false}) {
                SCOPED_TRACE(std::string(side1 ? "side 1 slot " : "side 2 slot ") +
                             std::to_string(i + 1));
                const auto& heroes =
                    side1 ? GameLocal::player1HeroesSelections : GameLocal::player2HeroesSelections;
                const auto& items =
                    side1 ? GameLocal::player1ItemsSelections : GameLocal::player2ItemsSelections;
                EXPECT_EQ(heroes[i].entityId, heroIds[i]);
                EXPECT_EQ(heroes[i].level, heroTiers[i]);
                EXPECT_EQ(items[i].entityId, itemIds[i]);
                EXPECT_EQ(items[i].level, itemTiers[i]);
            }
        }
    }
    // The deck is changed after the session filled the tables. Hero 112 goes to slot 1, where 111
    // at tier 2 was, so side 2 must now show 112 at tier 1; item 13 takes the empty slot 2 in the
    // same way.
    PlayerEntityDeck::instance().SetHero(112, 1);
    PlayerEntityDeck::instance().SetItem(13, 2);
    GameLocal::ChooseOwnHero(1);
    GameLocal::ChooseOwnItem(2);
    EXPECT_EQ(GameLocal::player2HeroesSelections[0].entityId, 112);
    EXPECT_EQ(GameLocal::player2HeroesSelections[0].level, 1);
    EXPECT_EQ(GameLocal::player2ItemsSelections[1].entityId, 13);
    EXPECT_EQ(GameLocal::player2ItemsSelections[1].level, 1);
    // Side 1 still holds what the constructor gave it, hero 111 and the empty item slot. The
    // tables are therefore copies of the deck at that moment and do not follow it.
    EXPECT_EQ(GameLocal::player1HeroesSelections[0].entityId, 111);
    EXPECT_EQ(GameLocal::player1ItemsSelections[1].entityId, 0);
}

TEST_F(GameAIRostersTest, ItemSlotsBeyondTheTablesAreIgnored) {
    const auto before = GameLocal::player2ItemsSelections;
    // The valid slots are 1 to 4, so the values cover both sides of the range. An index of slot
    // minus 1 without a check would reach -1 for slot 0 and 4 for slot 5, both outside the tables.
    for (int32_t slot : {0, 5, 6, 7, 8, -1}) {
        GameAI::ChooseOwnItem(slot);
        GameAI::ChooseOwnHero(slot);
    }
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(GameLocal::player2ItemsSelections[i].entityId, before[i].entityId);
        EXPECT_EQ(GameLocal::player2HeroesSelections[i].entityId, 0);
    }
}

TEST_F(GameAIRostersTest, ATrainingMatchGivesTheComputerADefinedRoster) {
    const content::GameContent game = content::LoadContent(engine::Assets::SourceDir() / "content");
    // The catalogue is a singleton, so it is reset before the real content is loaded; the expected
    // ids are then read back from it instead of being written into the test.
    EntityHeroDatas::instance().ResetTable();
    EntityHeroDatas::instance().LoadExternal(
        content::StartupSections(game).AsTable()->Get("heroes"));
    const auto catalogue = EntityHeroDatas::instance().GetHeroes();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_GE(catalogue->size(), 4u);
    GameAI::FillTrainingRosters();
    for (size_t i = 0; i < 4; ++i) {
        // Side 1 gets the first four heroes in catalogue order at level 1, and no items: an id of
        // 0 or less counts as none. Side 2 still comes from the deck, 111 to 114.
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].entityId, (*catalogue)[i]->id) << i;
        EXPECT_EQ(GameLocal::player1HeroesSelections[i].level, 1) << i;
        EXPECT_LE(GameLocal::player1ItemsSelections[i].entityId, 0) << i;
        EXPECT_EQ(GameLocal::player2HeroesSelections[i].entityId, 111 + static_cast<int>(i));
    }
}

// The match against the computer starts from the rosters it builds itself: the player's deck
// powers go into the match with its heroes, or the shop would offer none (the tutorial's shop
// lesson could then never be passed).
TEST_F(GameAIRostersTest, TheMatchTakesThePlayersDeckPowersWithItsHeroes) {
    const content::GameContent game = content::LoadContent(engine::Assets::SourceDir() / "content");
    const core::Value sections = content::StartupSections(game);
    EntityHeroDatas::instance().ResetTable();
    EntityHeroDatas::instance().LoadExternal(sections.AsTable()->Get("heroes"));
    EntityItemDatas::instance().LoadExternal(sections.AsTable()->Get("items"));
    // This deck replaces the fixture's items, so that the ids are found in the item table just
    // loaded. The cost categories 4, 6, 8 and 2 are neither equal nor sorted, so a cost given to
    // the wrong slot is noticed.
    PlayerEntityDeck::instance().LoadExternal(core::ParseJson(R"({
        "hero_deck": [{"slot": 1, "id_hero": 111}, {"slot": 2, "id_hero": 112},
                      {"slot": 3, "id_hero": 113}, {"slot": 4, "id_hero": 114}],
        "item_deck": [{"id_slot": 1, "id_item": 206, "cost_category": 4},
                      {"id_slot": 2, "id_item": 0, "cost_category": 6},
                      {"id_slot": 3, "id_item": 202, "cost_category": 8},
                      {"id_slot": 4, "id_item": 205, "cost_category": 2}]})"));
    ItemInfo_Manager::instance().Clear();
    for (int32_t slot = 1; slot <= 4; ++slot) {
        GameAI::ChooseOwnHero(slot);
        GameAI::ChooseOwnItem(slot);
        // Side 1 gets heroes 111 to 114 at level 1 but no items, which is why its item cards must
        // be empty at the end.
        GameAI::SetHero(PLAYER_ID::PLAYER_1, slot, 110 + slot, 1);
    }
    // The selections travel as the match's heroes message: written as JSON, parsed into a
    // SocketObject and stored from there. A field lost on either side of that path would be
    // missing from the cards checked below.
    GameAI::StoreRosters(platform::SocketObject::FromJson(JSONDatas::GenerateRP_HEROES(
        GameLocal::player1HeroesSelections, GameLocal::player2HeroesSelections,
        &GameLocal::player1ItemsSelections, &GameLocal::player2ItemsSelections)));
    const ItemInfo_Manager& cards = ItemInfo_Manager::instance();
    std::vector<int32_t> ids;
    std::vector<int32_t> costs;
    // The cards come out in slot order, not sorted by id or cost: slots 1, 3 and 4 give 206, 202,
    // 205 with costs 4, 8, 2. Slot 2 is empty, so its category of 6 does not appear.
    for (const auto& [key, info] : cards.player2ItemsInfo) {
        ids.push_back(info.id);
        costs.push_back(info.cost);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{206, 202, 205})) << "the empty slot brings nothing";
    EXPECT_EQ(costs, (std::vector<int32_t>{4, 8, 2}));
    EXPECT_TRUE(cards.player1ItemsInfo.empty());
    EXPECT_NE(HeroInfo_Manager::instance().player2HeroesInfo[0], nullptr);
}

}  // namespace
