// The social connection against the local server's social zone on loopback: two players of one
// team, each with his own connection, in one process (they share the GameManager and the card
// collection, so only one of them is "the local player" at a time).

#include "social/Social.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
#include "core/Log.h"
#include "data/EntityCollectionDatas.h"
#include "data/GDDefinesTestSupport.h"
#include "engine/GameObject.h"
#include "server/LocalServer.h"
#include "support/EngineFixture.h"
#include "support/SilentSocialListeners.h"

namespace {

using platform::SocketObject;
using Strings = std::vector<std::string>;

// The gift test spells this id out in its expected strings ("given:201=2" and "201"), so a change
// here has to be made there too.
constexpr int32_t kCard = 201;

// Records every notification as a line of text.
class SocialRecorder : public testsupport::SilentSocialListener,
                       public testsupport::SilentSocialKarvRTListener {
public:
    // Kept in arrival order and never cleared, so a test can compare the whole list to show that
    // nothing else was reported.
    Strings calls;
    // Adds up across batches: the size is the total since the player was created, and index 0 is
    // the first message he was ever handed.
    std::vector<std::shared_ptr<MessageProxy>> messages;
    std::shared_ptr<MessageTeamRequestProxy> updated;
    // Kept apart from the pointer because a null proxy is a valid delivery: a null pointer alone
    // could not tell "nothing came" from "came as none".
    bool updateSeen = false;

    // Matches the whole string, and an entry stays once recorded. Waiting for the same text a
    // second time therefore succeeds at once, even if no new event came.
    bool Has(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    void OnConnectionLost(const platform::SocketEvent*) override { calls.push_back("lost"); }
    void OnLoginSuccess(const std::string& zone, const platform::SocketEvent&) override {
        calls.push_back("login:" + zone);
    }
    void OnLoginFailed(const std::optional<std::string>&, const std::string& reason,
                       const platform::SocketEvent&) override {
        calls.push_back("login failed:" + reason);
    }
    // The logged number is the size of this batch, not the running total: an empty history gives
    // "messages:0", and a later single line gives "messages:1".
    void OnReceiveTeamMessages(const std::vector<std::shared_ptr<MessageProxy>>& got) override {
        calls.push_back("messages:" + std::to_string(got.size()));
        messages.insert(messages.end(), got.begin(), got.end());
    }
    void OnCreateChallengeSuccess() override { calls.push_back("challenge created"); }
    void OnCreateChallengeFailed() override { calls.push_back("challenge failed"); }
    void OnPrepareChallenge() override { calls.push_back("prepare"); }
    void OnChallengeReady(int32_t id) override { calls.push_back("ready:" + std::to_string(id)); }
    void OnChallengeRemove(int32_t owner) override {
        calls.push_back("challenge removed:" + std::to_string(owner));
    }
    void OnUpdateTeamRequestMessage(const std::shared_ptr<MessageTeamRequestProxy>& p) override {
        updateSeen = true;
        updated = p;
    }
    void OnRequestEntityCreateSuccess() override { calls.push_back("request created"); }
    void OnRequestEntityCreateFailed() override { calls.push_back("request refused"); }
    // The amount is the request's total so far, not the size of this gift. Both pointers are
    // dereferenced, so the request and the giver must be present.
    void OnRequestEntityUpdate(const std::shared_ptr<RequestEntity>& r,
                               const std::shared_ptr<RequestEntityGiver>& g) override {
        calls.push_back("update:" + std::to_string(r->amountReceived) + " by " + g->playerNickname);
    }
    void OnRequestEntityRemove(int64_t id) override {
        calls.push_back("removed:" + std::to_string(id));
    }
    void OnRequestEntityGiveSuccess(int64_t, int32_t entity, int32_t counter) override {
        calls.push_back("given:" + std::to_string(entity) + "=" + std::to_string(counter));
    }
    void OnRequestEntityGiveFailed(int64_t id, int32_t, int32_t) override {
        calls.push_back("give failed:" + std::to_string(id));
    }
};

// Opens up the alert hook: alerts end up in a list the test can compare instead of on a screen.
class TestSocial : public SocialKarvRT {
public:
    using SocialKarvRT::SocialKarvRT;
    Strings alerts;

protected:
    // Keeps only the two keys, joined by a slash, and drops the other two strings, so expectations
    // do not depend on them.
    void ShowAlert(const std::string& titleKey, const std::string&, const std::string& messageKey,
                   const std::string&) override {
        alerts.push_back(titleKey + "/" + messageKey);
    }
};

class SocialConnectionTest : public testsupport::EngineFixture {
protected:
    // Holds all that belongs to one client. The recorder is registered with the connection by
    // address, so a Player must stay where it was created.
    struct Player {
        server::PlayerStore::NewAccount account;
        std::unique_ptr<TestSocial> social;
        SocialRecorder recorder;
    };

    // Starts a fresh server with its own rules for each test. The order matters: the rules go into
    // the options before the server is built, and the client's defines need a port that is known
    // only once it runs.
    void SetUp() override {
        EngineFixture::SetUp();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        server::GameRules rules = server::GameRules::Defaults();
        rules.SetEntity({kCard, false, {}, 1});
        // Rarity 1 maps to an amount of 2. The gift test relies on it: a request for the card
        // expects two copies, so the second gift completes it.
        rules.social.amountByRarity = {{1, 2}};
        server::ServerOptions options;
        options.rules = rules;
        server = std::make_unique<server::LocalServer>(options);
        // Port 0 lets the system pick a free port, so the tests never clash over a fixed one;
        // clients ask the server for the actual port.
        server->Start("127.0.0.1", 0);
        // Has to follow the start of the server, since the tunnel port is read from it here.
        datatest::LoadDefines({
            {"SOCKET_NO_RESPONSE_SECONDS", "number", 10},
            {"SOCKET_WAIT_RESPONSE_TIME", "number", 5},
            {"SOCKET_HTTP_TUNNEL_PORT", "number", server->tunnelPort()},
            {"SOCKET_HTTP_TUNNEL_POLLINGRATE", "number", 50},
        });
    }

    // The connections go first, while the server they talk to is still there; the engine fixture
    // goes last. References returned by NewPlayer end here.
    void TearDown() override {
        players.clear();
        server->Stop();
        server.reset();
        EngineFixture::TearDown();
    }

    // Creates the account on the server and a connection object holding a token issued for that
    // account, but does not connect; LogIn does that. The returned reference survives further
    // calls because the vector holds pointers, not the players themselves.
    Player& NewPlayer(const std::string& nickname) {
        auto p = std::make_unique<Player>();
        p->account = server->CreateAccount(nickname);
        p->social =
            std::make_unique<TestSocial>("127.0.0.1", server->socialPort(), 0,
                                         server->socketTokens().Issue(p->account.id, nickname));
        // An arbitrary value that the login test expects to find again in the parameters the
        // server received.
        p->social->appVersion = 7;
        // The recorder implements two listener interfaces, and each has its own registration;
        // without the second, the challenge or card-request notices would be missed.
        p->social->AddListener(&p->recorder);
        p->social->AddSocialKarvRTListener(&p->recorder);
        players.push_back(std::move(p));
        return *players.back();
    }

    // Alice leads a team that Bob has joined; neither is connected yet.
    void TwoMembers() {
        // The test writes straight into the server's storage, so it holds the database mutex
        // across the whole group of writes.
        std::lock_guard lock(server->storage().database().mutex());
        auto& teams = server->storage().teams();
        team = teams.Create({"Wolves", "We bite", "opened", "FR", 0}, 1);
        // Roles follow the order of the NewPlayer calls: the first player is the leader, the
        // second the member. Both must exist before this runs, even in a test that connects only
        // one of them.
        teams.AddMember(team, players[0]->account.id, 1, 1);
        teams.AddMember(team, players[1]->account.id, 4, 1);
        // Alice starts with one copy and Bob with three. After two gifts from Bob the gift test
        // expects 1 + 2 = 3 and 3 - 2 = 1.
        server->storage().collection().Grant(players[0]->account.id, kCard, 1);
        server->storage().collection().Grant(players[1]->account.id, kCard, 3);
    }

    // Pumps every connection until the condition holds (bounded on the wall clock).
    bool PumpUntil(const std::function<bool()>& done, double seconds = 5.0) {
        // The steady clock is used so that a change of the system time can neither cut the wait
        // short nor stretch it.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            // Everyone is pumped in each round, not just the player being waited for, since one
            // player's step often depends on the other's events too.
            for (auto& p : players) {
                p->social->PumpEvents();
            }
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One last look after the deadline, for a condition that came true during the final round.
        return done();
    }

    // Connects and waits until the player is usable. A failed ASSERT in a helper leaves only the
    // helper: the calling test carries on with its next line.
    void LogIn(Player& p) {
        p.social->ConnectToSocketServer();
        ASSERT_TRUE(PumpUntil([&] { return p.recorder.Has("login:KarvendoRT_Social"); }));
        // Either sign is enough, so on return the room may be set while the history batch is still
        // on its way. Tests that need the batch itself wait for "messages:0" again.
        ASSERT_TRUE(
            PumpUntil([&] { return p.recorder.Has("messages:0") || p.social->GetCurrentRoom(); }));
    }

    // Reads the count stored on the server, not the client's card collection; a player without an
    // entry for the card counts as 0.
    int64_t Count(int32_t player, int32_t entity) {
        std::lock_guard lock(server->storage().database().mutex());
        auto card = server->storage().collection().Find(player, entity);
        return card ? card->quantity : 0;
    }

    GameManager* manager = nullptr;
    std::unique_ptr<server::LocalServer> server;
    // Pointers keep each Player at a fixed address while the vector grows, which the returned
    // references and the registered recorders depend on.
    std::vector<std::unique_ptr<Player>> players;
    // Stays 0 until TwoMembers has created the team.
    int32_t team = 0;
};

TEST_F(SocialConnectionTest, TheLoginNamesTheSocialZoneAndTheVersionAndLandsInTheTeamRoom) {
    Player& alice = NewPlayer("alice");
    NewPlayer("bob");
    TwoMembers();
    LogIn(alice);
    ASSERT_TRUE(PumpUntil([&] { return alice.recorder.Has("messages:0"); }));
    ASSERT_TRUE(alice.social->GetCurrentRoom());
    EXPECT_EQ(alice.social->GetCurrentRoom()->name, "Team_" + std::to_string(team));
    // Read back from the server by account id, so this checks what actually arrived rather than
    // what the client meant to send.
    const auto params = server->socialServer().LoginParams(alice.account.id);
    ASSERT_TRUE(params);
    EXPECT_EQ(params->GetUtfString("target_zone"), "KarvendoRT_Social");
    EXPECT_EQ(params->GetInt("version"), 7);
    EXPECT_FALSE(params->GetUtfString("token").empty());
}

TEST_F(SocialConnectionTest, ChatLinesReachBothMembersInTheOrderSent) {
    Player& alice = NewPlayer("alice");
    Player& bob = NewPlayer("bob");
    TwoMembers();
    LogIn(alice);
    LogIn(bob);
    // Bob's empty history must be in before the first line is sent, so that what he records
    // afterwards is live chat.
    ASSERT_TRUE(PumpUntil([&] { return bob.recorder.Has("messages:0"); }));
    // Lines from one sender keep their order; lines of two senders arrive in the order the
    // server took them, the same for everyone.
    alice.social->SendTeamMessage("one", true);
    // Waiting for Bob to hold "one" before he sends "two" fixes the order between two senders,
    // which would otherwise be a race.
    ASSERT_TRUE(PumpUntil([&] { return bob.recorder.messages.size() == 1; }));
    bob.social->SendTeamMessage("two", true);
    // Alice's two messages are her own "one" and Bob's "two": a sender gets his own lines back
    // through the same listener.
    ASSERT_TRUE(PumpUntil([&] { return alice.recorder.messages.size() == 2; }));
    // The markup must come through as plain characters, neither stripped nor escaped.
    alice.social->SendTeamMessage("<color=red>three</color>", true);
    for (Player* p : {&alice, &bob}) {
        ASSERT_TRUE(PumpUntil([&] { return p->recorder.messages.size() == 3; }));
        Strings texts;
        for (const auto& proxy : p->recorder.messages) {
            auto text = std::dynamic_pointer_cast<MessageTextProxy>(proxy);
            ASSERT_TRUE(text && text->GetMessageText());
            texts.push_back(text->GetMessageText()->text);
        }
        EXPECT_EQ(texts, (Strings{"one", "two", "<color=red>three</color>"}));
        // Index 1 is "two", the line Bob sent, in both recorders.
        EXPECT_EQ(p->recorder.messages[1]->SenderPlayerID(), bob.account.id);
    }
}

TEST_F(SocialConnectionTest, AGiftMovesACopyAndOnlyTheLocalPlayersCountChanges) {
    Player& alice = NewPlayer("alice");
    Player& bob = NewPlayer("bob");
    TwoMembers();
    // Bob is the local player here: his collection holds three copies.
    manager->playerID = bob.account.id;
    // Mirrors the three copies the server granted him; the client's collection is separate from
    // the server's and has to start from the same number.
    EntityCollectionDatas::instance().AddNewEntityToCollection(kCard, 3);
    Strings refreshed;
    Messenger::AddListener<int32_t>(SocialKarvRT::SOCIAL_KARV_RT_REFRESH_ENTITY_INFO.name,
                                    [&](int32_t id) { refreshed.push_back(std::to_string(id)); });
    LogIn(alice);
    LogIn(bob);

    alice.social->SendRequestEntity(kCard);
    ASSERT_TRUE(PumpUntil([&] { return alice.recorder.Has("request created"); }));
    ASSERT_TRUE(PumpUntil([&] { return !bob.recorder.messages.empty(); }));
    auto request = std::dynamic_pointer_cast<MessageRequestEntityProxy>(bob.recorder.messages[0]);
    ASSERT_TRUE(request && request->requestEntity);
    EXPECT_EQ(request->requestEntity->amountExpected, 2);

    bob.social->GiveItem(request->requestEntity->ID);
    // The text reads as card 201 with 2 left to the giver: 3 - 1 = 2.
    ASSERT_TRUE(PumpUntil([&] { return bob.recorder.Has("given:201=2"); }));
    ASSERT_TRUE(PumpUntil([&] { return alice.recorder.Has("update:1 by bob"); }));
    EXPECT_EQ(EntityCollectionDatas::instance().GetEntityCollection(kCard)->quantity, 2);
    // The update's counter is alice's: the local (bob's) count stays.
    ASSERT_TRUE(PumpUntil([&] { return bob.recorder.Has("update:1 by bob"); }));
    EXPECT_EQ(EntityCollectionDatas::instance().GetEntityCollection(kCard)->quantity, 2);
    // One entry for two notices: Bob received both the reply to his gift and the update, yet only
    // one refresh was sent out.
    EXPECT_EQ(refreshed, Strings{"201"});

    // The owner's own gift is refused, and the id travels back in its 32-bit key.
    alice.social->GiveItem(request->requestEntity->ID);
    ASSERT_TRUE(PumpUntil([&] {
        return alice.recorder.Has("give failed:" + std::to_string(request->requestEntity->ID));
    }));
    // The second gift brings the request to 2 of 2, and a fulfilled request is removed for its
    // owner.
    bob.social->GiveItem(request->requestEntity->ID);
    ASSERT_TRUE(PumpUntil([&] {
        return alice.recorder.Has("removed:" + std::to_string(request->requestEntity->ID));
    }));
    EXPECT_EQ(Count(alice.account.id, kCard), 3);
    EXPECT_EQ(Count(bob.account.id, kCard), 1);
}

TEST_F(SocialConnectionTest, AChallengeEndsReadyWithOneIdForBoth) {
    Player& alice = NewPlayer("alice");
    Player& bob = NewPlayer("bob");
    TwoMembers();
    LogIn(alice);
    LogIn(bob);
    alice.social->SendCreateChellenge("Can you beat me?");
    ASSERT_TRUE(PumpUntil([&] { return alice.recorder.Has("challenge created"); }));
    ASSERT_TRUE(PumpUntil([&] { return !bob.recorder.messages.empty(); }));
    auto offer = std::dynamic_pointer_cast<MessageTeamChallengeProxy>(bob.recorder.messages[0]);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->ownerPlayerID, alice.account.id);
    EXPECT_FALSE(offer->hasBeenSeenByPlayer);

    alice.social->SendCreateChellenge("again");
    ASSERT_TRUE(PumpUntil([&] { return alice.recorder.Has("challenge failed"); }));
    // Comparing the whole list also shows that the first, successful offer raised no alert.
    EXPECT_EQ(alice.social->alerts, Strings{"_POPUP_JOINING_TEAM_FAILED_TITLE/_INVALID_DECK_CLAN"});

    // An offer is accepted by its owner's player id; the challenge's own id is known only from the
    // ready notice.
    bob.social->SendAcceptChallenge(offer->ownerPlayerID);
    // The id is not known in advance, so this looks for the prefix and returns the first full
    // entry, such as "ready:5", or an empty string while there is none.
    const auto ready = [](const SocialRecorder& r) {
        for (const std::string& c : r.calls) {
            if (c.rfind("ready:", 0) == 0) {
                return c;
            }
        }
        return std::string();
    };
    ASSERT_TRUE(
        PumpUntil([&] { return !ready(alice.recorder).empty() && !ready(bob.recorder).empty(); }));
    EXPECT_EQ(ready(alice.recorder), ready(bob.recorder));
    // Checked without pumping again, so Alice's prepare notice must have arrived by the time both
    // players are ready.
    EXPECT_TRUE(alice.recorder.Has("prepare"));
    ASSERT_TRUE(PumpUntil(
        [&] { return bob.recorder.Has("challenge removed:" + std::to_string(alice.account.id)); }));
}

TEST_F(SocialConnectionTest, AFinishedChallengeReachesBothMembersAsItsGameRecord) {
    Player& alice = NewPlayer("alice");
    Player& bob = NewPlayer("bob");
    TwoMembers();
    LogIn(alice);
    LogIn(bob);
    alice.social->SendCreateChellenge("Can you beat me?");
    ASSERT_TRUE(PumpUntil([&] { return !bob.recorder.messages.empty(); }));
    bob.social->SendAcceptChallenge(alice.account.id);
    int32_t challenge = 0;
    ASSERT_TRUE(PumpUntil([&] {
        for (const std::string& c : bob.recorder.calls) {
            if (c.rfind("ready:", 0) == 0) {
                // Skips the six characters of "ready:", so "ready:12" gives 12. Zero stands for
                // "not yet", which requires real ids to differ from it.
                challenge = std::stoi(c.substr(6));
            }
        }
        return challenge != 0;
    }));
    // The match server's word that the match is over, with the game it stored.
    int32_t game = 0;
    {
        // The inner block releases the mutex before the social zone is called, so that call runs
        // without the lock held by this thread.
        std::lock_guard lock(server->storage().database().mutex());
        server::GameStore::NewGame played;
        // The type carries the challenge's id, for example "challenge_12" for challenge 12, tying
        // the stored game to it.
        played.type = "challenge_" + std::to_string(challenge);
        played.date = 1000;
        played.pid1 = alice.account.id;
        played.pid2 = bob.account.id;
        // Bob is player 2, so his win is expected below as "0" for player 1 and "1" for player 2.
        played.p2Win = true;
        played.condition = "victory";
        game = server->storage().games().Record(played);
    }
    server->socialZone().OnChallengeFinished(challenge, game);
    // Skips messages of other kinds, such as the offer that came earlier, and returns null until
    // the finished one is there.
    const auto result =
        [](const SocialRecorder& r) -> std::shared_ptr<MessageTeamChallengeFinishedProxy> {
        for (const auto& m : r.messages) {
            if (auto f = std::dynamic_pointer_cast<MessageTeamChallengeFinishedProxy>(m)) {
                return f;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(PumpUntil([&] { return result(alice.recorder) && result(bob.recorder); }));
    for (Player* p : {&alice, &bob}) {
        const auto finished = result(p->recorder);
        const GameHistory history = finished->GetGameHistory();
        EXPECT_EQ(history.gameID, game);
        // The game was recorded with player ids only, so the nicknames show that they were looked
        // up from the accounts.
        EXPECT_EQ(history.nicknamePlayer1, "alice");
        EXPECT_EQ(history.winPlayer1, "0");
        EXPECT_EQ(history.nicknamePlayer2, "bob");
        EXPECT_EQ(history.winPlayer2, "1");
        EXPECT_FALSE(history.canReplay);
        ASSERT_TRUE(finished->MessageAs<MessageTeamChallengeFinished>());
        EXPECT_EQ(finished->MessageAs<MessageTeamChallengeFinished>()->gameID, game);
        // No player sent this message; it is attributed to the challenge's owner.
        EXPECT_EQ(finished->SenderPlayerID(), alice.account.id);
    }
    // A second word on the same challenge posts nothing more.
    const size_t seen = bob.recorder.messages.size();
    // Has to exist before the repeated call, or the warning would be missed.
    core::LogCapture log;
    server->socialZone().OnChallengeFinished(challenge, game);
    // The condition is never true, so this pumps for the full 0.3 seconds and gives a stray
    // message time to arrive. The false it returns is expected and ignored.
    PumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(bob.recorder.messages.size(), seen);
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "unknown challenge"));
}

TEST_F(SocialConnectionTest, NoTeamDropsTheSocketAndTellsNobody) {
    Player& loner = NewPlayer("loner");
    loner.social->ConnectToSocketServer();
    ASSERT_TRUE(PumpUntil([&] { return loner.recorder.Has("login:KarvendoRT_Social"); }));
    // The login itself succeeds first; the client object goes away only afterwards, which is why
    // the two waits come in this order.
    ASSERT_TRUE(PumpUntil([&] { return loner.social->GetSocketClient() == nullptr; }));
    // The full list is compared: neither a "lost" nor a batch of messages may follow the login.
    EXPECT_EQ(loner.recorder.calls, Strings{"login:KarvendoRT_Social"});
    EXPECT_FALSE(loner.social->IsLogged());
}

TEST_F(SocialConnectionTest, AnUpdateOfAnotherKindReachesTheListenersAsNone) {
    Player& alice = NewPlayer("alice");
    NewPlayer("bob");
    TwoMembers();
    LogIn(alice);
    SocketObject text;
    text.PutUtfString("className", "MessageTextProxy");
    SocketObject params;
    params.PutSocketObject("message_team_request", text);
    // Pushed straight from the server to Alice's connection, because no ordinary player action in
    // this test would produce an update with this content.
    server->socialServer().Send(alice.account.id, "UP_TEAM_REQUEST_MESSAGE", params);
    // Waits on the flag, since the pointer is null from the start and would prove nothing about
    // arrival.
    ASSERT_TRUE(PumpUntil([&] { return alice.recorder.updateSeen; }));
    EXPECT_EQ(alice.recorder.updated, nullptr);
}

}  // namespace

namespace {

// Builds just the parts the handlers under test are given: the type, a room with an id and a user
// with an id.
platform::SocketEvent RoomUserEvent(platform::SocketEventType type, int room, int user) {
    platform::SocketEvent event;
    event.type = type;
    auto joined = std::make_shared<platform::SocketRoom>();
    joined->id = room;
    event.room = joined;
    event.user.id = user;
    return event;
}

// The team's room count follows the room's own enter and exit events: those of other rooms
// change nothing, a user counts once, and no room counts 0.
TEST(SocialRoomCountTest, TheTeamsRoomIsCountedFromItsEnterAndExitEvents) {
    using E = platform::SocketEventType;
    // Is not connected here: the handlers are called directly, so the address, port and token play
    // no part.
    SocialKarvRT social("127.0.0.1", 1, 0, "token");
    EXPECT_EQ(social.GetTeamMembersCount(), 0);
    social.OnUserEnterRoom(RoomUserEvent(E::UserEnterRoom, 7, 2));  // before any room
    EXPECT_EQ(social.GetTeamMembersCount(), 0);
    // Makes room 7 the one being counted. The event carries user -1 and adds nobody, so the first
    // user to enter brings the count to 1.
    social.OnJoinRoom(RoomUserEvent(E::RoomJoin, 7, -1));
    struct Step {
        E type;
        int room;
        int user;
        int32_t count;
    };
    // In room 7, user 2 gives 1 and user 3 gives 2, and a repeated 3 stays at 2. Both events of
    // room 8 are ignored, even the exit of user 2, who is in room 7. His exit from room 7 gives 1,
    // and the exit of user 9, who never entered, leaves it there.
    for (const Step& step : {Step{E::UserEnterRoom, 7, 2, 1}, Step{E::UserEnterRoom, 7, 3, 2},
                             Step{E::UserEnterRoom, 7, 3, 2}, Step{E::UserEnterRoom, 8, 4, 2},
                             Step{E::UserExitRoom, 8, 2, 2}, Step{E::UserExitRoom, 7, 2, 1},
                             Step{E::UserExitRoom, 7, 9, 1}}) {
        SCOPED_TRACE(std::to_string(step.room) + "/" + std::to_string(step.user));
        if (step.type == E::UserEnterRoom) {
            social.OnUserEnterRoom(RoomUserEvent(step.type, step.room, step.user));
        } else {
            social.OnUserExitRoom(RoomUserEvent(step.type, step.room, step.user));
        }
        EXPECT_EQ(social.GetTeamMembersCount(), step.count);
    }
    // A new room starts over.
    social.OnJoinRoom(RoomUserEvent(E::RoomJoin, 8, -1));
    // User 3, still counted in room 7, is not carried over, and user 4, who entered room 8 before
    // it was joined, is not remembered.
    EXPECT_EQ(social.GetTeamMembersCount(), 0);
}

}  // namespace
