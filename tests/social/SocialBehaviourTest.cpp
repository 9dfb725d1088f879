// The lobby's owner of the social connection against the local server: the token comes from
// the gateway over loopback HTTP, the connection from the social socket server.

#include "social/SocialBehaviour.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/bus/Messenger.h"
#include "app/shell/GameManager.h"
#include "engine/GameObject.h"
#include "net/GatewayTestSupport.h"
#include "net/QGateway.h"
#include "platform/Http.h"
#include "server/LocalServer.h"
#include "social/SocialSocketServer.h"
#include "social/TeamChatWindow.h"

namespace {

class SocialBehaviourTest : public nettest::GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        server = socialtest::StartSocialSocketServer();
        engine::GameObject* lobby = engine::GameObject::Create("Lobby");
        chat = lobby->AddComponent<TeamChatWindow>();
        send = engine::GameObject::Create("Send")->AddComponent<engine::Button>();
        chat->sendMessageButton = engine::Ref<engine::Button>(send);
        social = lobby->AddComponent<SocialBehaviour>();
        indicator = engine::GameObject::Create("Offline");
        indicator->SetActive(false);
        social->connectionProblemIndiators.push_back(engine::Ref<engine::GameObject>(indicator));
        Step(1.0 / 60);  // Start: the maintenance listener
    }

    void TearDown() override {
        engine::Object::Destroy(social->gameObject());
        Step(1.0 / 60);
        server->Stop();
        server.reset();
        GatewayFixture::TearDown();
    }

    // An account logged in on this device, in a team when asked.
    int32_t Player(const std::string& nickname, bool inTeam) {
        const auto account = server->CreateAccount(nickname);
        QGateway::SetDeviceID(account.token);
        if (inTeam) {
            std::lock_guard lock(server->storage().database().mutex());
            auto& teams = server->storage().teams();
            const int32_t team = teams.Create({"Wolves " + nickname, "", "opened", "FR", 0}, 1);
            teams.AddMember(team, account.id, 1, 1);
        }
        return account.id;
    }

    // Frames (and the connection's pump with them) for that many seconds of game time.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            Step(1.0 / 60);
            platform::Http::Transport().Wait(1);
        }
    }

    std::unique_ptr<server::LocalServer> server;
    TeamChatWindow* chat = nullptr;
    engine::Button* send = nullptr;
    SocialBehaviour* social = nullptr;
    engine::GameObject* indicator = nullptr;
};

TEST_F(SocialBehaviourTest, ConnectsWithTheGatewaysTokenAndReconnectsTwoSecondsAfterALoss) {
    const int32_t id = Player("ann", true);
    social->Connect();
    EXPECT_EQ(social->GetState(), SocialBehaviourState::Connecting);
    ASSERT_TRUE(PumpUntil([&] { return social->IsConnected(); }));
    ASSERT_TRUE(PumpUntil([&] { return send->interactable(); }));  // the chat's history came
    SocialKarvRT* first = social->GetSocial();
    const std::string token = social->GetToken();
    EXPECT_FALSE(token.empty());

    // The server ends the session: a loss, the indicator, and a new login 2 s later with the
    // same connection object and token.
    server->socialServer().Kick(id, "test");
    ASSERT_TRUE(PumpUntil([&] { return indicator->activeSelf(); }));
    EXPECT_FALSE(send->interactable());
    EXPECT_FALSE(first->IsLogged());
    Run(1.5);
    EXPECT_FALSE(first->IsLogged());  // not before 2 s
    ASSERT_TRUE(PumpUntil([&] { return first->IsLogged() && !indicator->activeSelf(); }));
    EXPECT_TRUE(social->IsConnected());
    EXPECT_EQ(social->GetSocial(), first);
    EXPECT_EQ(social->GetToken(), token);
    EXPECT_FALSE(indicator->activeSelf());
}

TEST_F(SocialBehaviourTest, APlayerWithoutATeamEndsDisconnectedAndIsNotRetried) {
    Player("loner", false);
    social->Connect();
    ASSERT_TRUE(PumpUntil([&] {
        return social->GetSocial() && social->GetState() == SocialBehaviourState::Disconnected;
    }));
    EXPECT_FALSE(social->IsConnecting());
    EXPECT_FALSE(send->interactable());
    Run(16);
    EXPECT_EQ(social->GetState(), SocialBehaviourState::Disconnected);
    EXPECT_EQ(server->socialServer().PlayersOnline(), 0);
}

TEST_F(SocialBehaviourTest, NoAttemptDuringASocialMaintenanceAndItsEndConnects) {
    Player("ann", true);
    manager_->socialIsLocked = true;
    social->Connect();
    Run(1);
    EXPECT_EQ(social->GetSocial(), nullptr);
    EXPECT_EQ(social->GetState(), SocialBehaviourState::Connecting);
    manager_->socialIsLocked = false;
    Messenger::Broadcast(GameManager::ON_MAINTENANCE_SOCIAL_CHANGE, false);
    ASSERT_TRUE(PumpUntil([&] { return social->IsConnected(); }));
    Messenger::Broadcast(GameManager::ON_MAINTENANCE_SOCIAL_CHANGE, true);
    EXPECT_EQ(social->GetState(), SocialBehaviourState::Disconnected);
    EXPECT_FALSE(social->IsConnecting());
}

TEST_F(SocialBehaviourTest, TheLastMessageSeenIsSentOnlyWhenConnectedAndNew) {
    const int32_t id = Player("ann", true);
    social->SendLastMessageIDSeen(5);  // not connected: nothing, no cache
    EXPECT_EQ(social->GetLastMessageIDSeen(), 0);
    social->Connect();
    // The game sends it for lines the chat shows, which come through the team room: wait for the
    // room too (the login comes first, and a request before the room is a zone's, which is
    // refused).
    ASSERT_TRUE(PumpUntil([&] {
        return social->IsConnected() && social->GetSocial() &&
               social->GetSocial()->GetCurrentRoom();
    }));
    int32_t line = 0;
    {
        std::lock_guard lock(server->storage().database().mutex());
        const auto member = server->storage().teams().MemberOfPlayer(id);
        server::SocialStore store(server->storage().database());
        line = store.AddChat(member->teamId, id, server::SocialStore::kChatText, "x", 0, 1);
    }
    social->SendLastMessageIDSeen(line);
    EXPECT_EQ(social->GetLastMessageIDSeen(), line);
    const auto seen = [&] {
        std::lock_guard lock(server->storage().database().mutex());
        return server->storage().teams().MemberOfPlayer(id)->lastMessageIdSeen;
    };
    ASSERT_TRUE(PumpUntil([&] { return seen() == line; }));
}

}  // namespace
