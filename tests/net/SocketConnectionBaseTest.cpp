// The connection base against the local match server on loopback, over each transport: plain
// TCP, TLS, and the HTTPS tunnel with the TCP port refused. Network events arrive on their own
// time: the tests pump in bounded loops while the manual clock stays put, and move the clock
// only where the watchdog is concerned.

#include "net/SocketConnectionBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/shell/ConfigSite.h"
#include "app/shell/GameManager.h"
#include "data/GDDefinesTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "net/SocketConnectionRecorder.h"
#include "net/SocketObjectExtensions.h"
#include "server/LocalServer.h"
#include "support/EngineFixture.h"
#include "support/TestCertificates.h"

namespace {

using nettest::RecordingConnection;
using platform::SocketEvent;
using platform::SocketObject;
using E = platform::SocketEventType;
using Strings = std::vector<std::string>;

// The tests load these two values as the server defines and also derive their expected times from
// them, so changing one here moves both sides together. They rely on the wait being shorter than
// the idle time and on both being much longer than a frame.
constexpr int kNoResponseSeconds = 10;
constexpr int kWaitResponseSeconds = 5;
constexpr double kFrame = 1.0 / 60.0;

// Waits on the wall clock for what needs no pumping (the server's view).
bool WaitFor(const std::function<bool()>& done, double seconds = 5.0) {
    // The steady clock keeps the limit unaffected by changes to the system time, and the engine's
    // manual clock plays no part in it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last check after the deadline, so a condition that came true during the final sleep
    // still counts.
    return done();
}

// Picks the set-up a test runs under. Whatever is not Tcp gets the server certificate and the site
// settings for it, so Tunnel runs with TLS as well and additionally has its TCP port refused.
enum class Transport { Tcp, Tls, Tunnel };

// Made on first use and kept for the whole process, so the server's certificate and the authority
// file written for the client come from the same set in every test.
const testsupport::TestCertificates& Certificates() {
    static const testsupport::TestCertificates certificates = testsupport::MakeTestCertificates();
    return certificates;
}

// Holds one server, one account and one connection per test. The connection is created but not
// connected in SetUp, so a test can still change the site, stop the server or arm a refusal before
// it calls Connect.
class SocketConnectionBaseTest : public testsupport::EngineFixture,
                                 public ::testing::WithParamInterface<Transport> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();

        server::ServerOptions options;
        options.matchRules = false;  // the tests place users in rooms themselves
        if (GetParam() != Transport::Tcp) {
            options.socketTls = server::SocketTlsIdentity{Certificates().serverCertificatePem,
                                                          Certificates().serverKeyPem};
            // The site trusts the test's own authority, as a site with a private one does.
            authorityFile = std::filesystem::temp_directory_path() /
                            ("arena-authority-" + std::to_string(::getpid()) + ".pem");
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before a connection can read it. The process id in its name keeps
            // test processes running side by side from overwriting each other's authority.
            std::ofstream(authorityFile) << Certificates().authorityPem;
            auto site = std::make_shared<ConfigSite>();
            site->socket_tls = "always";
            site->tls_ca_file = authorityFile.string();
            // Set for the TLS transports alone. On Tcp the manager's config is left as it was,
            // which is where the Auto setting and the empty authority path expected by the first
            // test come from.
            manager->config = site;
        }
        server = std::make_unique<server::LocalServer>(options);
        server::SocketServer& match = server->matchServer();
        // Sends the parameters straight back, so a test sees one "echo" response for its "echo"
        // request.
        match.RegisterHandler("echo", [](const server::SocketUserInfo&, const SocketObject& params,
                                         const server::SocketRoomInfo*) {
            return std::optional<SocketObject>(params);
        });
        // Where a request arrived: its room id (-1 at zone level) and how many params it had.
        match.RegisterHandler("where", [](const server::SocketUserInfo&, const SocketObject& params,
                                          const server::SocketRoomInfo* room) {
            SocketObject answer;
            answer.PutInt("room", room ? room->id : -1);
            answer.PutInt("params", static_cast<int32_t>(params.Size()));
            return std::optional<SocketObject>(answer);
        });
        // Answers nothing; tells the test the requests sent before it were read.
        match.RegisterHandler("mark", [this](const server::SocketUserInfo&, const SocketObject&,
                                             const server::SocketRoomInfo*) {
            // This runs while the test thread waits in WaitFor without pumping, hence the atomic
            // counter.
            ++marks;
            return std::optional<SocketObject>();
        });
        // Port 0 lets the system choose a free port, so the real port numbers can be asked for
        // only after this call.
        server->Start("127.0.0.1", 0);
        if (GetParam() == Transport::Tunnel)
            match.RefuseTcp(true);
        // Has to follow Start, because the tunnel port is one of the values and is not known
        // earlier.
        datatest::LoadDefines({
            {"SOCKET_NO_RESPONSE_SECONDS", "number", kNoResponseSeconds},
            {"SOCKET_WAIT_RESPONSE_TIME", "number", kWaitResponseSeconds},
            {"SOCKET_HTTP_TUNNEL_PORT", "number", server->tunnelPort()},
            {"SOCKET_HTTP_TUNNEL_POLLINGRATE", "number", 50},
        });
        // The token is issued for this account's id, which is why the tests can compare GetUserId
        // with account.id and address the user on the server by it.
        account = server->CreateAccount("ann");
        token = server->socketTokens().Issue(account.id, "ann");
        conn = std::make_unique<RecordingConnection>(token);
        Advance(1.0);  // so that the stamps differ from their initial 0
    }

    void TearDown() override {
        // The connection goes first, while the server and the manager that runs its coroutines
        // still exist. A test that has already reset it loses nothing, since resetting an empty
        // pointer does nothing.
        conn.reset();
        server->Stop();
        server.reset();
        if (!authorityFile.empty()) {
            // With an error code passed in, remove reports a failure there instead of throwing, so
            // a file that is already gone does not break the teardown.
            std::error_code ignored;
            std::filesystem::remove(authorityFile, ignored);
        }
        EngineFixture::TearDown();
    }

    // The reference belongs to the LocalServer and ends with it, so it must not be kept beyond
    // TearDown.
    server::SocketServer& match() { return server->matchServer(); }
    float Now() const { return engine::Time::realtimeSinceStartup(); }
    // Counts what the manager is running, which includes coroutines that were told to stop but
    // have not yet had a frame to end in. That is why most checks of this number come after
    // Frames.
    int Routines() const { return manager->RunningCoroutineCount(); }

    // Pumps the connection until the condition holds; the frame clock does not move.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 5.0) {
        // The limit is in real time while the engine clock stands still. Stamps taken during the
        // wait can therefore be compared exactly with Now(), and no idle time builds up for the
        // watchdog however long the network takes.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            conn->PumpEvents();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A last pump and check for events that arrived during the final sleep.
        conn->PumpEvents();
        return done();
    }

    // Frames over that many seconds, pumping after each as the owner's fixed step does.
    void Run(double seconds) {
        // The small margin absorbs rounding in the summed frame times. For 0.2 seconds the loop
        // should run 12 frames; if the 12 additions ended a hair below 0.2, a bare comparison
        // would run a thirteenth.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            Step(kFrame);
            conn->PumpEvents();
        }
    }

    // Frames (pumping after each) until the condition holds, at most that many seconds; the
    // condition is checked after each frame and again after each pump.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // Checking between the step and the pump catches what a coroutine did in the frame itself,
        // before network events can change the state again. Now() then still belongs to the frame
        // in which it happened, which the timing checks depend on.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            Step(kFrame);
            if (done())
                return true;
            conn->PumpEvents();
            if (done())
                return true;
        }
        return false;
    }

    void Connect() { conn->Connect("127.0.0.1", server->matchPort(), 0); }

    // Connected and in the target zone, with the watchdog on.
    void ConnectAndLogIn() {
        Connect();
        // The wait also ends when the client is gone, so a failed login shows up at once instead
        // of after the five-second limit; the assertion below then tells the two outcomes apart.
        // The recorded calls are not cleared here, so a test that logs in twice on one connection
        // must clear them first, or the earlier login would satisfy the wait.
        ASSERT_TRUE(PumpUntil([&] {
            return conn->Has("OnLoginSuccess:KarvendoRT_Game") || !conn->GetSocketClient();
        })) << conn->statusMessage;
        ASSERT_TRUE(conn->Has("OnLoginSuccess:KarvendoRT_Game")) << conn->statusMessage;
    }

    // Waits (pumping) until the server has read every request sent so far.
    void AwaitServerRead() {
        // Read before sending: the handler could otherwise run first, and the wait would look for
        // a mark that had already been counted.
        const int before = marks;
        conn->executeServerCommandToZone("mark", std::nullopt);
        ASSERT_TRUE(WaitFor([&] { return marks > before; }));
    }

    GameManager* manager = nullptr;
    std::unique_ptr<server::LocalServer> server;
    // Stays empty on Tcp, which is how TearDown knows that no file was written.
    std::filesystem::path authorityFile;
    server::PlayerStore::NewAccount account;
    std::string token;
    // Some tests replace it midway to start from a connection with no recorded calls and no login,
    // against the same running server.
    std::unique_ptr<RecordingConnection> conn;
    std::atomic<int> marks{0};
};

// --- Connection and login ---

TEST_P(SocketConnectionBaseTest,
       TheLobbyLoginOnlySetsLoggedAndTheTargetZoneLoginStartsTheWatchdog) {
    Connect();
    platform::SocketClient* client = conn->GetSocketClient();
    ASSERT_NE(client, nullptr);
    // Port and last argument differ from the first call on purpose. The same client pointer and
    // the unchanged port below show that neither was taken over.
    conn->Connect("127.0.0.1", 1, 2);  // ignored while connecting
    EXPECT_EQ(conn->GetSocketClient(), client);
    EXPECT_EQ(client->Config().host, "127.0.0.1");
    EXPECT_EQ(client->Config().port, server->matchPort());
    EXPECT_EQ(client->Config().zone, "KarvendoLobby");
    // Expected on every transport, plain TCP included: the tunnel is allowed by the client's
    // settings, and it is the server's refusal of TCP that sets the Tunnel runs apart.
    EXPECT_TRUE(client->Config().useHttpTunnel);
    EXPECT_EQ(client->Config().httpTunnelPort, server->tunnelPort());
    EXPECT_EQ(client->Config().httpTunnelPollingRate, 50);
    // The site's TLS settings: its own authority on the TLS transports, the default otherwise.
    const bool tls = GetParam() != Transport::Tcp;
    EXPECT_EQ(client->Config().tls, tls ? platform::SocketTls::Always : platform::SocketTls::Auto);
    EXPECT_EQ(client->Config().tlsAuthorityFile, tls ? authorityFile.string() : "");
    EXPECT_FALSE(client->Config().productionSite);

    // Our own listener runs after the base's handler of each login event.
    struct Seen {
        // A copy of the state at the moment of a login event. By the time PumpUntil returns, both
        // logins are over and the state after the first could no longer be read from the
        // connection.
        std::string zone;
        bool logged;
        Strings hooks;
        int routines;
        bool autoping;
    };
    std::vector<Seen> seen;
    client->AddEventListener(E::Login, [&](const SocketEvent& e) {
        seen.push_back({e.zone, conn->IsLogged(), conn->Hooks(), Routines(), conn->autopingEnabed});
    });

    // Connected on the wire, but nothing is handled until PumpEvents: no login goes out.
    ASSERT_TRUE(WaitFor([&] { return match().ConnectionCount() == 1; }));
    // Leaves time for an event to arrive unasked, then runs frames without pumping. The server
    // counts the connection but no player, so neither the network nor the frame loop has caused a
    // login.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Frames(3);
    EXPECT_TRUE(conn->calls.empty());
    EXPECT_EQ(conn->statusMessage, "");
    EXPECT_EQ(match().PlayersOnline(), 0);

    // Two login events are expected in a row, first for the lobby and then for the target zone.
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(conn->statusMessage, "Connection succesfull!");
    EXPECT_EQ(seen[0].zone, "KarvendoLobby");
    EXPECT_TRUE(seen[0].logged);
    // One entry here and two after the second login: the specific parameters are asked for once,
    // and the lobby login on its own does not reach OnLoginSuccess.
    EXPECT_EQ(seen[0].hooks, Strings{"SpecificLoginParams"});
    EXPECT_EQ(seen[0].routines, 0);
    EXPECT_FALSE(seen[0].autoping);

    EXPECT_EQ(seen[1].zone, "KarvendoRT_Game");
    EXPECT_EQ(seen[1].hooks, (Strings{"SpecificLoginParams", "OnLoginSuccess:KarvendoRT_Game"}));
    EXPECT_EQ(seen[1].routines, 1);
    EXPECT_TRUE(seen[1].autoping);
    EXPECT_FALSE(conn->watchdogOnAtLoginSuccess) << "the hook runs before the watchdog starts";

    EXPECT_TRUE(conn->IsConnected());
    EXPECT_EQ(conn->GetUserId(), account.id);
    // The clock has not moved since the frames above, and SetUp had already taken it away from 0,
    // so equality with Now() means the login itself set these stamps.
    EXPECT_FLOAT_EQ(conn->GetLastClientRequestTimeExceptPingPong(), Now());
    EXPECT_FLOAT_EQ(conn->GetLastServerResponseTime(), Now());
    EXPECT_FLOAT_EQ(conn->GetLastServerResponseTimeExceptPingPong(), Now());

    const auto params = match().LoginParams(account.id);
    ASSERT_TRUE(params.has_value());
    EXPECT_EQ(params->GetUtfString("token"), token);
    EXPECT_EQ(params->GetInt("version"), 7) << "what SpecificLoginParams added is sent";
}

TEST_P(SocketConnectionBaseTest, AFailedConnectionRecordsTheErrorAndReportsItWithTheClientGone) {
    // The port is noted while the server still runs, then its listener is taken away before the
    // attempt.
    const int port = server->matchPort();
    match().Stop();
    conn->Connect("127.0.0.1", port, 0);
    ASSERT_TRUE(PumpUntil([&] { return !conn->calls.empty(); }));

    const std::string prefix = "Can't connect! Error: ";
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix. The rest of the message is reused below, which keeps the test free of the system's
    // own wording while still requiring the hook to get the same text.
    ASSERT_EQ(conn->statusMessage.rfind(prefix, 0), 0u) << conn->statusMessage;
    const std::string error = conn->statusMessage.substr(prefix.size());
    EXPECT_FALSE(error.empty());
    // The zone is null because the failure came before any login, and "no client" means the client
    // had been dropped by the time the hook was recorded.
    EXPECT_EQ(conn->calls, Strings{"OnLoginFail:null:" + error + ":no client"});
    EXPECT_EQ(conn->GetSocketClient(), nullptr);
    EXPECT_FALSE(conn->IsLogged());
    EXPECT_FALSE(conn->IsConnected());
}

// A server whose certificate the site does not trust: the refusal is logged as an error and
// shown to the player (here without the pop-up templates: said so), and reaches OnLoginFail.
TEST_P(SocketConnectionBaseTest, ARefusedCertificateIsSaidInTheLogAndToThePlayer) {
    if (GetParam() != Transport::Tls) {
        GTEST_SKIP() << "TLS only";
    }
    // Must come before Connect. TLS stays demanded by the site, but the authority that signed the
    // server's certificate is no longer named.
    manager->config->tls_ca_file.clear();
    core::LogCapture log;
    Connect();
    ASSERT_TRUE(PumpUntil([&] { return !conn->calls.empty(); }));
    const std::string reason = "certificate verification failed: ";
    EXPECT_EQ(conn->connectionError.rfind(reason, 0), 0u) << conn->connectionError;
    ASSERT_EQ(conn->calls.size(), 1u);
    EXPECT_EQ(conn->calls[0].rfind("OnLoginFail:null:" + reason, 0), 0u) << conn->calls[0];
    EXPECT_TRUE(log.Contains(core::LogLevel::Error, "cannot connect: " + reason));
    EXPECT_TRUE(log.Contains(core::LogLevel::Warning, "the refusal is not shown"));
}

TEST_P(SocketConnectionBaseTest, ALoginErrorCallsOnLoginFailWithTheClientThenDisconnects) {
    match().RefuseNextLogin("closed for the test");
    Connect();
    // Waits for the client to go rather than for the hook, because the disconnect comes after it;
    // "client" in the expected call shows that the hook still had one.
    ASSERT_TRUE(PumpUntil([&] { return !conn->GetSocketClient(); }));
    EXPECT_EQ(conn->calls, (Strings{"SpecificLoginParams",
                                    "OnLoginFail:KarvendoLobby:closed for the test:client"}));
    // Still the text from the connection: a refused login does not overwrite it.
    EXPECT_EQ(conn->statusMessage, "Connection succesfull!");
    EXPECT_FALSE(conn->IsLogged());
    EXPECT_FALSE(conn->autopingEnabed);
    EXPECT_EQ(Routines(), 0);
    EXPECT_TRUE(WaitFor([&] { return match().ConnectionCount() == 0; }));
}

// --- Requests and responses ---

TEST_P(SocketConnectionBaseTest, PingAndPongMoveOnlyTheResponseStampAndTheServersPingIsAnswered) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());

    struct Case {
        const char* what;
        std::function<void()> send;
        const char* response;
        bool traffic;  // moves the stamps that leave out "ping" and "pong"
    };
    // Between them the cases cover a ping from either side and one ordinary command. Both
    // directions of "ping" and "pong" must leave the two ExceptPingPong stamps alone.
    const std::vector<Case> cases = {
        {"the server's ping", [&] { ASSERT_TRUE(match().SendPing(account.id)); }, "ping", false},
        {"our ping", [&] { conn->executeServerCommandToZone("ping", std::nullopt); }, "pong",
         false},
        {"a command", [&] { conn->executeServerCommandToZone("echo", std::nullopt); }, "echo",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float requestBefore = conn->GetLastClientRequestTimeExceptPingPong();
        const float trafficBefore = conn->GetLastServerResponseTimeExceptPingPong();
        // Makes a stamp that moved differ from one that did not. The three rounds add up to 3
        // seconds, well under the 10 idle seconds, so the watchdog sends no ping of its own in
        // between.
        Advance(1.0);
        conn->calls.clear();
        c.send();
        const std::string handled = std::string("HandleCmd:") + c.response;
        ASSERT_TRUE(PumpUntil([&] { return conn->Has(handled); }));
        EXPECT_FLOAT_EQ(conn->GetLastServerResponseTime(), Now());
        EXPECT_FLOAT_EQ(conn->GetLastServerResponseTimeExceptPingPong(),
                        c.traffic ? Now() : trafficBefore);
        EXPECT_FLOAT_EQ(conn->GetLastClientRequestTimeExceptPingPong(),
                        c.traffic ? Now() : requestBefore);
    }

    // The server's ping: a zone-level "pong" first, then HandleCmd all the same.
    conn->calls.clear();
    ASSERT_TRUE(match().SendPing(account.id));
    ASSERT_TRUE(PumpUntil([&] { return conn->Has("HandleCmd:ping"); }));
    // The pong is recorded before it is sent, and HandleCmd only after the base's part has
    // returned, so this order shows the answer going out before the command is reported as
    // handled.
    EXPECT_EQ(conn->calls, (Strings{"ToZone:pong", "HandleCmd:ping"}));
    EXPECT_TRUE(WaitFor([&] { return match().LastPingRoundTrip(account.id).has_value(); }))
        << "the pong reached the server at zone level";
}

TEST_P(SocketConnectionBaseTest, RequestsGoToTheLastJoinedRoomOrElseToTheZone) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    auto where = [&](std::optional<SocketObject> args, int roomId) {
        // Counting instead of looking for the entry tells this answer from those to earlier calls,
        // which stay recorded.
        const size_t before = conn->Count("HandleCmd:where");
        conn->executeServerCommand("where", args, roomId);
        EXPECT_TRUE(PumpUntil([&] { return conn->Count("HandleCmd:where") > before; }));
        return conn->LastParams("where");
    };

    // No room joined yet: -1 goes to the zone; a null args is an empty object.
    SocketObject answer = where(std::nullopt, -1);
    EXPECT_EQ(answer.GetInt("room"), -1);
    EXPECT_EQ(answer.GetInt("params"), 0);

    const int32_t roomId = match().CreateRoom({"MatchMaking_1"});
    ASSERT_TRUE(match().PlaceInRoom(account.id, roomId));
    ASSERT_TRUE(PumpUntil([&] { return conn->Has("OnJoinRoom:MatchMaking_1"); }));
    ASSERT_NE(conn->GetCurrentRoom(), nullptr);
    EXPECT_EQ(conn->GetCurrentRoom()->id, roomId);

    SocketObject args;
    args.PutInt("a", 1);
    // The same -1 that went to the zone above now leads to the room, since one has been joined.
    EXPECT_EQ(where(args, -1).GetInt("room"), roomId);
    EXPECT_EQ(where(args, roomId).GetInt("room"), roomId);
    // Only one room was made in this test, so an id 100 higher names none.
    EXPECT_EQ(where(args, roomId + 100).GetInt("room"), -1) << "an unknown room: zone level";
    EXPECT_EQ(conn->LastParams("where").GetInt("params"), 1);

    // A failed join forgets the room; a logout forgets the login and stops the watchdog.
    conn->GetSocketClient()->JoinRoom("no such room");
    ASSERT_TRUE(PumpUntil([&] { return conn->Has("OnJoinRoomError"); }));
    EXPECT_EQ(conn->GetCurrentRoom(), nullptr);
    conn->GetSocketClient()->Logout();
    ASSERT_TRUE(PumpUntil([&] { return conn->Has("OnLogout"); }));
    EXPECT_FALSE(conn->IsLogged());
    EXPECT_FALSE(conn->autopingEnabed);
    // A stopped watchdog ends in a later frame, not in the call that stops it.
    Frames(2);
    EXPECT_EQ(Routines(), 0);
}

TEST_P(SocketConnectionBaseTest, ReconnectionNoticesActAsResumeAndAsLoss) {
    struct Case {
        bool success;
        Strings hooksAfter;  // after the login's
        bool keepsClient;
    };
    for (const Case& c : {Case{true, {"OnConnectionResume:null"}, true},
                          Case{false, {"OnConnectionLost:null"}, false}}) {
        SCOPED_TRACE(c.success ? "RP_RECONNECTION_SUCCESS" : "RP_RECONNECTION_FAIL");
        // Each round needs a login of its own, since the failure case leaves the connection
        // without a client. The server carries on through both rounds, so the rooms get different
        // names.
        conn = std::make_unique<RecordingConnection>(token);
        ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
        const int32_t roomId = match().CreateRoom({c.success ? "Room_ok" : "Room_fail"});
        ASSERT_TRUE(match().PlaceInRoom(account.id, roomId));
        ASSERT_TRUE(PumpUntil([&] { return conn->GetCurrentRoom() != nullptr; }));
        conn->calls.clear();

        const std::string notice = c.success ? "RP_RECONNECTION_SUCCESS" : "RP_RECONNECTION_FAIL";
        ASSERT_TRUE(match().NotifyReconnection(account.id, c.success));
        ASSERT_TRUE(PumpUntil([&] { return conn->Has("HandleCmd:" + notice); }));
        // The hooks carry "null" because these notices arrive as commands, not as the socket
        // events that give "event" in the retry tests. The recorder adds HandleCmd after the base
        // has finished, so it comes last.
        Strings expected = c.hooksAfter;
        expected.push_back("HandleCmd:" + notice);
        EXPECT_EQ(conn->calls, expected) << "the base's handling first, then HandleCmd";

        EXPECT_EQ(conn->GetSocketClient() != nullptr, c.keepsClient);
        EXPECT_EQ(conn->IsLogged(), c.keepsClient);
        EXPECT_EQ(conn->GetCurrentRoom() != nullptr, c.keepsClient);
        EXPECT_EQ(conn->autopingEnabed, c.keepsClient);
        Frames(2);
        EXPECT_EQ(Routines(), c.keepsClient ? 1 : 0);
    }

    // After the loss, a new Connect makes a new client that logs in again.
    conn->calls.clear();
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    EXPECT_EQ(Routines(), 1);
}

TEST_P(SocketConnectionBaseTest, GetFloat2ReadsAFloatAsItIsAndADoubleNarrowed) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    // 0.1 has no exact binary form, so its float and double values differ and the exact
    // comparisons below can tell a narrowed double from an untouched one.
    const double value = 0.1;
    ASSERT_TRUE(match().SendFloatAndDouble(account.id, "values", "x", value));
    // One call on the server gives two responses under the same command, the float first, so the
    // wait is for a count of two.
    ASSERT_TRUE(PumpUntil([&] { return conn->Count("HandleCmd:values") == 2; }));

    std::vector<SocketObject> received;
    for (const auto& [cmd, params] : conn->responses) {
        if (cmd == "values")
            received.push_back(params);
    }
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].GetType("x"), platform::SocketDataType::Float);
    EXPECT_EQ(received[1].GetType("x"), platform::SocketDataType::Double);
    EXPECT_EQ(SocketObjectExtensions::GetFloat2(received[0], "x"), 0.1f);
    EXPECT_EQ(SocketObjectExtensions::GetFloat2(received[1], "x"), static_cast<float>(value));
    // The plain getter refuses the double, which is the case GetFloat2 adds.
    EXPECT_THROW(received[1].GetFloat("x"), platform::SocketTypeMismatch);

    // Every other failure reaches the caller.
    SocketObject other;
    // Neither the text "1.5" nor the integer 2 is converted: the fallback covers doubles and no
    // other type.
    other.PutUtfString("t", "1.5");
    other.PutInt("i", 2);
    EXPECT_THROW(SocketObjectExtensions::GetFloat2(other, "missing"), platform::SocketDataError);
    EXPECT_THROW(SocketObjectExtensions::GetFloat2(other, "t"), platform::SocketTypeMismatch);
    EXPECT_THROW(SocketObjectExtensions::GetFloat2(other, "i"), platform::SocketTypeMismatch);
}

// --- The watchdog ---

TEST_P(SocketConnectionBaseTest,
       TheWatchdogPingsAfterTheIdleTimeKillsAfterTheWaitAndComesBackOnResume) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    ASSERT_TRUE(match().SilenceUser(account.id));  // hears the ping, never answers
    const float loginTime = conn->GetLastServerResponseTime();
    conn->calls.clear();

    // Brackets the ping: none after 9.9 seconds, then one within the next 0.2, that is by about
    // 10.1 seconds after the login.
    Run(kNoResponseSeconds - 0.1);
    EXPECT_EQ(conn->Count("ToZone:ping"), 0u);
    ASSERT_TRUE(RunUntil([&] { return conn->Has("ToZone:ping"); }, 0.2));
    const float pingTime = Now();
    // Time moves in whole frames, so the ping can fall up to a frame late. The tolerance of one
    // and a half frames is 25 milliseconds.
    EXPECT_NEAR(pingTime - loginTime, kNoResponseSeconds, 1.5 * kFrame);

    // Two signs of the kill, because the client may already have moved on to its retry when the
    // condition is checked.
    auto killed = [&] { return !conn->IsConnected() || conn->Has("OnConnectionRetry"); };
    // Stops at 4.9 of the 5 seconds. The single ping counted below shows that no further one goes
    // out while the answer is awaited.
    Run(kWaitResponseSeconds - 0.1);
    EXPECT_FALSE(killed()) << "not before the wait is over";
    EXPECT_EQ(conn->Count("ToZone:ping"), 1u);
    ASSERT_TRUE(RunUntil(killed, 0.2));
    EXPECT_NEAR(Now() - pingTime, kWaitResponseSeconds, 1.5 * kFrame);

    // The client retries at once; the server takes the session back on the new connection.
    ASSERT_TRUE(PumpUntil([&] { return conn->Has("OnConnectionResume:event"); }));
    EXPECT_EQ(conn->Hooks(), (Strings{"OnConnectionRetry", "OnConnectionResume:event"}));
    // Remembers across the retry that the watchdog was on, while autopingEnabed tells whether it
    // is on now; after the resume both are set.
    EXPECT_TRUE(conn->autopingWasEnabled);
    EXPECT_TRUE(conn->autopingEnabed);
    EXPECT_TRUE(conn->IsLogged());
    Frames(2);
    EXPECT_EQ(Routines(), 1) << "the suspended watchdog went, the new one runs";

    // The new one pinged at once (the silence is long past) and is heard again.
    ASSERT_TRUE(PumpUntil([&] { return conn->Has("HandleCmd:pong"); }));
    EXPECT_TRUE(conn->IsConnected());
}

TEST_P(SocketConnectionBaseTest, AnyResponseToThePingCancelsTheKill) {
    struct Case {
        const char* answer;
        bool serverSilentDuringPing;  // the pong is lost; another response comes instead
    };
    for (const Case& c : {Case{"pong", false}, Case{"news", true}}) {
        SCOPED_TRACE(c.answer);
        conn = std::make_unique<RecordingConnection>(token);
        ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());

        // Set before the idle time runs out, so that the server is already silent when the ping
        // reaches it.
        match().SetSilent(c.serverSilentDuringPing);
        Run(kNoResponseSeconds + 0.1);
        ASSERT_EQ(conn->Count("ToZone:ping"), 1u);
        if (c.serverSilentDuringPing) {
            // The mark is sent after the ping, so once it is counted the ping has been read as
            // well. Ending the silence sooner could let the pong through, and the case would no
            // longer test a different answer.
            ASSERT_NO_FATAL_FAILURE(AwaitServerRead());  // the ping was heard, its pong dropped
            match().SetSilent(false);
            ASSERT_TRUE(match().Send(account.id, "news", SocketObject()));
        }
        const std::string handled = std::string("HandleCmd:") + c.answer;
        ASSERT_TRUE(PumpUntil([&] { return conn->Has(handled); }));

        // Six seconds pass the 5-second kill but stay short of the 10 idle seconds that start
        // again with the answer. A kill that was not cancelled would show up here, and a second
        // ping is not yet due.
        Run(kWaitResponseSeconds + 1.0);
        EXPECT_TRUE(conn->IsConnected());
        EXPECT_EQ(conn->Count("OnConnectionRetry"), 0u);
        EXPECT_EQ(conn->Count("HandleCmd:pong"), c.serverSilentDuringPing ? 0u : 1u);
        EXPECT_EQ(conn->Count("ToZone:ping"), 1u) << "idle again from the answer on";
    }
}

TEST_P(SocketConnectionBaseTest, DisableThenEnableInOneFrameLeavesOneWatchdog) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    ASSERT_EQ(Routines(), 1);

    // Both calls fall between two frames, so the stopped coroutines have had no chance to end when
    // the new watchdog starts.
    conn->DisableAutoPing();
    conn->EnableAutoPing();
    EXPECT_EQ(Routines(), 3) << "the old watchdog, its kill and the new watchdog";
    Frames(1);
    EXPECT_EQ(Routines(), 1);

    conn->calls.clear();
    // Past the 10 seconds that bring one ping, and before another could be due. A leftover
    // watchdog would show up as a second ping.
    Run(kNoResponseSeconds + 0.5);
    EXPECT_EQ(conn->Count("ToZone:ping"), 1u) << "one watchdog, one ping";

    conn->DisableAutoPing();
    EXPECT_FALSE(conn->autopingEnabed);
    Frames(1);
    EXPECT_EQ(Routines(), 0);
}

TEST_P(SocketConnectionBaseTest, AWatchdogLeftWithoutAClientEndsAndTheNextLoginStartsOneAgain) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    conn->Disconnect();
    // Checked without pumping: Disconnect drops the client and the login before it returns.
    EXPECT_EQ(conn->GetSocketClient(), nullptr);
    EXPECT_FALSE(conn->IsLogged());
    EXPECT_FALSE(conn->autopingEnabed);

    conn->EnableAutoPing();  // as a subclass may, after the connection went
    Frames(2);
    EXPECT_EQ(Routines(), 1);
    // The watchdog looks for a client only when the idle time is over, so it is still counted
    // above and gone after this run.
    Run(kNoResponseSeconds + 0.1);
    EXPECT_EQ(Routines(), 0) << "no client to ping";
    EXPECT_FALSE(conn->autopingEnabed);

    // Needed because the first login is still recorded; ConnectAndLogIn would take it for the new
    // one and return without waiting.
    conn->calls.clear();
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    EXPECT_TRUE(conn->autopingEnabed);
    EXPECT_EQ(Routines(), 1);
}

TEST_P(SocketConnectionBaseTest, DestroyingTheConnectionStopsItsWatchdogAtOnce) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    conn->DisableAutoPing();  // the old one would run one more frame
    conn->EnableAutoPing();
    conn.reset();
    // Frames after the connection is gone: a coroutine that was still running would now work on a
    // destroyed object.
    Frames(2);
    EXPECT_EQ(Routines(), 0);
    EXPECT_TRUE(WaitFor([&] { return match().ConnectionCount() == 0; })) << "closed on the way out";
}

// --- Retry, resumption and loss ---

TEST_P(SocketConnectionBaseTest,
       ADroppedConnectionIsRestoredWithinTheWindowAndReportedAsRetryThenResume) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    conn->calls.clear();
    ASSERT_TRUE(match().DropConnection(account.id));
    // Accepts either outcome, so a loss fails at once in the comparison of the hooks instead of
    // running into the time limit.
    ASSERT_TRUE(PumpUntil([&] {
        return conn->Has("OnConnectionResume:event") || conn->Has("OnConnectionLost:event");
    }));
    EXPECT_EQ(conn->Hooks(), (Strings{"OnConnectionRetry", "OnConnectionResume:event"}));
    EXPECT_TRUE(conn->IsConnected());
    EXPECT_TRUE(conn->IsLogged());
    EXPECT_EQ(conn->GetUserId(), account.id);
    EXPECT_TRUE(conn->autopingEnabed);
    Frames(2);
    EXPECT_EQ(Routines(), 1);

    // A full round trip, to show that the restored session carries requests and responses and not
    // just a connected state.
    conn->executeServerCommandToZone("echo", std::nullopt);
    EXPECT_TRUE(PumpUntil([&] { return conn->Has("HandleCmd:echo"); }));
}

TEST_P(SocketConnectionBaseTest, AConnectionThatCannotBeRestoredIsReportedAsRetryThenLoss) {
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
    const int32_t roomId = match().CreateRoom({"MatchMaking_2"});
    ASSERT_TRUE(match().PlaceInRoom(account.id, roomId));
    ASSERT_TRUE(PumpUntil([&] { return conn->GetCurrentRoom() != nullptr; }));
    conn->calls.clear();

    // The server goes down and comes back without the session: the resume is refused.
    const int port = server->matchPort();
    match().Stop();
    // The retry has to be seen before the server returns, so that the client has noticed the loss
    // and its watchdog is checked while suspended.
    ASSERT_TRUE(PumpUntil([&] { return conn->Has("OnConnectionRetry"); }));
    EXPECT_FALSE(conn->autopingEnabed) << "suspended while retrying";
    // The same port as before, since that is where the client keeps trying.
    match().Start("127.0.0.1", port);
    ASSERT_TRUE(PumpUntil([&] { return conn->Has("OnConnectionLost:event"); }));

    EXPECT_EQ(conn->Hooks(), (Strings{"OnConnectionRetry", "OnConnectionLost:event"}));
    EXPECT_EQ(conn->GetSocketClient(), nullptr);
    EXPECT_FALSE(conn->IsLogged());
    EXPECT_EQ(conn->GetCurrentRoom(), nullptr);
    EXPECT_FALSE(conn->autopingEnabed);
    Frames(2);
    EXPECT_EQ(Routines(), 0);

    // The base never reconnects by itself; a new Connect does.
    conn->calls.clear();
    ASSERT_NO_FATAL_FAILURE(ConnectAndLogIn());
}

// Runs every test of the suite once per transport; the last argument supplies the ending of each
// test's name.
INSTANTIATE_TEST_SUITE_P(Transports, SocketConnectionBaseTest,
                         ::testing::Values(Transport::Tcp, Transport::Tls, Transport::Tunnel),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Transport::Tcp:
                                     return "Tcp";
                                 case Transport::Tls:
                                     return "Tls";
                                 case Transport::Tunnel:
                                     return "Tunnel";
                             }
                             // Not reached for the three values above. It gives the lambda a
                             // result on every path, and its type matches the other returns, as
                             // the deduced return type requires.
                             return "";
                         });

}  // namespace
