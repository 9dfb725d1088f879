// Two players end to end against the server as its own process (`arena-server`, over loopback
// HTTP and TCP): the real client classes create and join a team through the gateway, chat, ask
// for and give a card over the social server, and one of them is refused a leader's action.
// Both players live in this process, so the gateway's device id is switched before each
// player's web command. (SocialScreensEndToEndTest walks the same scenario with two client
// processes through their screens.)

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SocialScenario.h"
#include "data/GDDefinesTestSupport.h"
#include "net/GatewayTestSupport.h"
#include "net/QGateway.h"
#include "social/Social.h"
#include "social/TeamGateway.h"
#include "support/ServerProcess.h"
#include "support/SilentSocialListeners.h"

namespace {

using Strings = std::vector<std::string>;

struct Recorder : testsupport::SilentSocialListener, testsupport::SilentSocialKarvRTListener {
    Strings calls;
    std::vector<std::shared_ptr<MessageProxy>> messages;
    bool Has(const std::string& c) const {
        return std::find(calls.begin(), calls.end(), c) != calls.end();
    }
    void OnLoginSuccess(const std::string&, const platform::SocketEvent&) override {
        calls.push_back("login");
    }
    void OnReceiveTeamMessages(const std::vector<std::shared_ptr<MessageProxy>>& m) override {
        messages.insert(messages.end(), m.begin(), m.end());
        calls.push_back("messages");
    }
    void OnAcceptTeamRequestFailed() override { calls.push_back("accept refused"); }
    void OnRequestEntityCreateSuccess() override { calls.push_back("request created"); }
    void OnRequestEntityGiveSuccess(int64_t, int32_t, int32_t counter) override {
        calls.push_back("given, left " + std::to_string(counter));
    }
    void OnRequestEntityUpdate(const std::shared_ptr<RequestEntity>& r,
                               const std::shared_ptr<RequestEntityGiver>&) override {
        calls.push_back("received " + std::to_string(r->amountReceived));
    }
};

class SocialEndToEndTest : public nettest::GatewayFixture {
protected:
    struct Player {
        std::string device;
        int32_t id = 0;
        std::unique_ptr<SocialKarvRT> social;
        Recorder recorder;
    };

    void SetUp() override {
        GatewayFixture::SetUp();
        db = dataDir_ / "server.sqlite";
        ASSERT_TRUE(server.Start(ARENA_SERVER_PATH, db, dataDir_ / "server.log"))
            << "arena-server did not start";
        QGateway::InitGateway(server.url, "gateway/", "gateway.php", "arena-test");
        datatest::LoadDefines({
            {"SOCKET_NO_RESPONSE_SECONDS", "number", 30},
            {"SOCKET_WAIT_RESPONSE_TIME", "number", 10},
            {"SOCKET_HTTP_TUNNEL_PORT", "number", server.tunnelPort},
            {"SOCKET_HTTP_TUNNEL_POLLINGRATE", "number", 50},
        });
    }

    // A web command as that player; the raw reply.
    core::Value Web(Player& p, const std::string& command, core::Value args) {
        QGateway::SetDeviceID(p.device);
        core::Value reply;
        bool done = false;
        QGateway::ExecuteWithCallback(command, std::move(args), [&](const core::Value& r) {
            reply = r;
            done = true;
        });
        EXPECT_TRUE(PumpUntil([&] { return done; })) << command;
        return reply;
    }

    Player& NewPlayer(const std::string& nickname) {
        auto p = std::make_unique<Player>();
        p->device = "unknown-device-" + nickname;
        const core::Value login =
            Web(*p, "AccountGateway_LogIn", core::Value::Table({{"lang", "us"}}));
        p->device = login.AsTable()->Get("token").AsText();
        p->id = login.AsTable()->Get("pid").AsInt32();
        Web(*p, "PlayerGateway_changePseudo", core::Value::Table({{"nickname", nickname}}));
        players.push_back(std::move(p));
        return *players.back();
    }

    void Connect(Player& p) {
        const core::Value reply = Web(p, "PlayerGateway_getToken", core::Value::Table());
        p.social = std::make_unique<SocialKarvRT>("127.0.0.1", server.socialPort, 0,
                                                  reply.AsTable()->Get("token").AsText());
        p.social->appVersion = 1;
        p.social->AddListener(&p.recorder);
        p.social->AddSocialKarvRTListener(&p.recorder);
        p.social->ConnectToSocketServer();
        ASSERT_TRUE(Pump([&] { return p.recorder.Has("messages"); }));
    }

    bool Pump(const std::function<bool()>& done) {
        return PumpUntil([&] {
            for (auto& p : players) {
                if (p->social) {
                    p->social->PumpEvents();
                }
            }
            return done();
        });
    }

    static Strings Texts(const Recorder& r) {
        Strings out;
        for (const auto& m : r.messages) {
            if (auto t = std::dynamic_pointer_cast<MessageTextProxy>(m); t && t->GetMessageText()) {
                out.push_back(t->GetMessageText()->text);
            }
        }
        return out;
    }

    std::filesystem::path db;
    testsupport::ServerProcess server;
    std::vector<std::unique_ptr<Player>> players;
};

TEST_F(SocialEndToEndTest, TwoPlayersFormATeamChatTradeACardAndTheMemberIsRefusedTheLeadersAction) {
    Player& alice = NewPlayer("alice");
    Player& bob = NewPlayer("bob");

    // Alice creates an open team and Bob joins it, through the gateway.
    QGateway::SetDeviceID(alice.device);
    TeamKarvendo wanted;
    wanted.name = socialscenario::kTeamName;
    wanted.description = socialscenario::kTeamDescription;
    wanted.type = "opened";
    wanted.location = "FR";
    int32_t teamID = 0;
    TeamGateway::CreateTeam(wanted, [&](bool ok, const auto&, const auto& team, const auto&) {
        teamID = ok && team ? team->id : -1;
    });
    ASSERT_TRUE(PumpUntil([&] { return teamID != 0; }));
    ASSERT_GT(teamID, 0);
    QGateway::SetDeviceID(bob.device);
    bool joined = false;
    TeamGateway::JoinTeam(teamID, [&](bool ok, const auto&, const auto&, const auto&) {
        EXPECT_TRUE(ok);
        joined = true;
    });
    ASSERT_TRUE(PumpUntil([&] { return joined; }));

    Connect(alice);
    Connect(bob);
    // Both are in the team's room, each counting the other and himself.
    ASSERT_TRUE(Pump([&] {
        return alice.social->GetTeamMembersCount() == 2 && bob.social->GetTeamMembersCount() == 2;
    }));

    // Chat lines, seen by both in the same order.
    const Strings& order = socialscenario::kChatLines;
    alice.social->SendTeamMessage(order[0], true);
    ASSERT_TRUE(Pump([&] { return Texts(bob.recorder).size() == 1; }));
    bob.social->SendTeamMessage(order[1], true);
    ASSERT_TRUE(Pump([&] { return Texts(alice.recorder).size() == 2; }));
    alice.social->SendTeamMessage(order[2], true);
    ASSERT_TRUE(
        Pump([&] { return Texts(bob.recorder).size() == 3 && Texts(alice.recorder).size() == 3; }));
    EXPECT_EQ(Texts(alice.recorder), order);
    EXPECT_EQ(Texts(bob.recorder), order);

    // Alice asks for the card (both start with one copy); Bob gives his.
    alice.social->SendRequestEntity(socialscenario::kCard);
    ASSERT_TRUE(Pump([&] { return alice.recorder.Has("request created"); }));
    std::shared_ptr<MessageRequestEntityProxy> request;
    ASSERT_TRUE(Pump([&] {
        for (const auto& m : bob.recorder.messages) {
            if (auto r = std::dynamic_pointer_cast<MessageRequestEntityProxy>(m)) {
                request = r;
            }
        }
        return request != nullptr;
    }));
    bob.social->GiveItem(request->requestEntity->ID);
    ASSERT_TRUE(Pump([&] { return bob.recorder.Has("given, left 0"); }));
    ASSERT_TRUE(Pump([&] { return alice.recorder.Has("received 1"); }));
    EXPECT_EQ(request->requestEntity->entityID, socialscenario::kCard);

    // Bob is a plain member: the server refuses him the leader's change of the team.
    QGateway::SetDeviceID(bob.device);
    TeamKarvendo change = wanted;
    change.id = teamID;
    change.type = "closed";
    std::optional<bool> modified;
    TeamGateway::UpdateTeam(change, [&](bool ok, const auto&, const auto&) { modified = ok; });
    ASSERT_TRUE(PumpUntil([&] { return modified.has_value(); }));
    EXPECT_FALSE(*modified);

    // The team, its members, the lines in order, the copies and the request, as stored.
    socialscenario::ExpectStored(db.string(), alice.id, bob.id);
}

}  // namespace
