// Two players end to end against the server as its own process (`arena-server`, over loopback
// HTTP and TCP): the real client classes create and join a team through the gateway, chat, ask
// for and give a card over the social server, and one of them is refused a leader's action.
// Both players live in this process, so the gateway's device id is switched before each
// player's web command.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "data/GDDefinesTestSupport.h"
#include "engine/scene/Assets.h"
#include "net/GatewayTestSupport.h"
#include "net/QGateway.h"
#include "net/TeamGateway.h"
#include "server/storage/Database.h"
#include "social/Social.h"

extern char** environ;

namespace {

using Strings = std::vector<std::string>;

// The server process, stopped with the test.
class ServerProcess {
public:
    bool Start(const std::filesystem::path& db) {
        int out[2];
        if (::pipe(out) != 0) {
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string content = (engine::Assets::SourceDir() / "content").string();
        const std::string dbPath = db.string();
        std::vector<std::string> args = {ARENA_SERVER_PATH, "--port", "0",   "--content",
                                         content,           "--db",   dbPath};
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const int rc =
            posix_spawn(&pid_, ARENA_SERVER_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (rc != 0) {
            ::close(out[0]);
            pid_ = -1;
            return false;
        }
        stdout_ = ::fdopen(out[0], "r");
        // "arena-server: serving http://127.0.0.1:P/ (... social server port S ...)"
        const std::regex serving(
            R"(serving (http://[^ ]+/) .*social server port ([0-9]+), HTTP tunnel port ([0-9]+))");
        char line[1024];
        while (stdout_ && std::fgets(line, sizeof line, stdout_)) {
            std::smatch m;
            const std::string text = line;
            if (std::regex_search(text, m, serving)) {
                url = m[1];
                socialPort = std::stoi(m[2]);
                tunnelPort = std::stoi(m[3]);
                return true;
            }
        }
        return false;
    }

    ~ServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (stdout_) {
            std::fclose(stdout_);
        }
    }

    std::string url;
    int socialPort = 0;
    int tunnelPort = 0;

private:
    pid_t pid_ = -1;
    FILE* stdout_ = nullptr;
};

struct Recorder : SocialListener, SocialKarvRTListener {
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
        ASSERT_TRUE(server.Start(db)) << "arena-server did not start";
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

    int64_t Stored(const std::string& sql) {
        auto read = server::Database::Open(db.string());
        auto q = read->Prepare(sql);
        return q.Step() ? q.Int64(0) : -1;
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
    ServerProcess server;
    std::vector<std::unique_ptr<Player>> players;
};

TEST_F(SocialEndToEndTest, TwoPlayersFormATeamChatTradeACardAndTheMemberIsRefusedTheLeadersAction) {
    Player& alice = NewPlayer("alice");
    Player& bob = NewPlayer("bob");

    // Alice creates an open team and Bob joins it, through the gateway.
    QGateway::SetDeviceID(alice.device);
    TeamKarvendo wanted;
    wanted.name = "Wolves";
    wanted.description = "We bite";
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

    // Chat lines, seen by both in the same order.
    alice.social->SendTeamMessage("hello bob", true);
    ASSERT_TRUE(Pump([&] { return Texts(bob.recorder).size() == 1; }));
    bob.social->SendTeamMessage("hi alice", true);
    ASSERT_TRUE(Pump([&] { return Texts(alice.recorder).size() == 2; }));
    alice.social->SendTeamMessage("ready?", true);
    ASSERT_TRUE(Pump([&] { return Texts(bob.recorder).size() == 3; }));
    const Strings order = {"hello bob", "hi alice", "ready?"};
    EXPECT_EQ(Texts(alice.recorder), order);
    EXPECT_EQ(Texts(bob.recorder), order);

    // Alice asks for card 201 (both start with one copy); Bob gives his.
    alice.social->SendRequestEntity(201);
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
    const auto count = [&](const Player& p) {
        return Stored("SELECT quantity FROM collection WHERE entity_id = 201 AND player_id = " +
                      std::to_string(p.id));
    };
    EXPECT_EQ(count(alice), 2);
    EXPECT_EQ(count(bob), 0);
    EXPECT_EQ(Stored("SELECT amount_received FROM request_entities WHERE id = " +
                     std::to_string(request->requestEntity->ID)),
              1);

    // Bob is a plain member: the server refuses him the leader's change of the team.
    QGateway::SetDeviceID(bob.device);
    TeamKarvendo change = wanted;
    change.id = teamID;
    change.type = "closed";
    std::optional<bool> modified;
    TeamGateway::UpdateTeam(change, [&](bool ok, const auto&, const auto&) { modified = ok; });
    ASSERT_TRUE(PumpUntil([&] { return modified.has_value(); }));
    EXPECT_FALSE(*modified);
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM teams WHERE type = 'opened' AND id = " +
                     std::to_string(teamID)),
              1);
}

}  // namespace
