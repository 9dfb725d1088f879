// The client against the local match server (server/socket), end to end over loopback, on each
// transport: plain TCP, TLS, and the HTTP tunnel (plain and HTTPS) when TCP is refused.

#include <gtest/gtest.h>

#include <fstream>

#include "SocketClientTestSupport.h"
#include "core/Log.h"
#include "platform/TempDir.h"
#include "platform/socket/SocketClient.h"
#include "platform/socket/SocketTls.h"
#include "server/socket/SocketServer.h"
#include "server/socket/SocketTokens.h"
#include "server/socket/SocketTunnelServer.h"
#include "support/EngineFixture.h"
#include "support/TestCertificates.h"

namespace {

using platform::SocketClient;
using platform::SocketObject;
using E = platform::SocketEventType;
using sockettest::EventLog;
using sockettest::PumpUntil;

// Tls() and Tunnelled() turn this into two independent flags: TunnelTls sets both, Tcp sets
// neither.
enum class Transport { Tcp, Tls, Tunnel, TunnelTls };

// The set is made on the first call and then shared by the sites that pass no certificates of
// their own, so it is not made again for each test.
const testsupport::TestCertificates& Certificates() {
    static const testsupport::TestCertificates certificates = testsupport::MakeTestCertificates();
    return certificates;
}

// A match server with its tunnel, TLS or not; TCP refused for the tunnel transports.
class LocalSocketSite {
public:
    // Starts the match server first and the tunnel second, then shuts the TCP side if asked. Both
    // end up on ports picked at run time, so a client has to take its settings from Config().
    LocalSocketSite(bool tls, bool refuseTcp,
                    const testsupport::TestCertificates& certificates = Certificates()) {
        // The same settings.tls goes to the server and to the tunnel, so a site is encrypted on
        // both ways in or on neither. It stays empty when tls is false.
        server::SocketServerSettings settings = server::MatchServerSettings();
        if (tls)
            settings.tls = server::SocketTlsIdentity{certificates.serverCertificatePem,
                                                     certificates.serverKeyPem};
        server = std::make_unique<server::SocketServer>(settings, tokens);
        // Sends the parameters back untouched, so a test can compare value, type and order of what
        // returns with what it sent.
        server->RegisterHandler(
            "echo",
            [](const server::SocketUserInfo&, const SocketObject& params,
               const server::SocketRoomInfo*) { return std::optional<SocketObject>(params); });
        // Counts logins on the server's side, which lets a test prove that none took place,
        // whatever the client reports. The counter is atomic so it can be read while the server is
        // running.
        server->OnUserLoggedIn(
            [this](const server::SocketUserInfo&, const SocketObject&) { ++logins; });
        server->Start();
        // The lookup knows one port, the match server's own, and gives null for another. It hands
        // out a plain pointer through the captured this, so the site must stay where it is and the
        // tunnel must stop before the server goes.
        tunnel = std::make_unique<server::SocketTunnelServer>(
            [this](int port) { return port == server->port() ? server.get() : nullptr; },
            settings.tls);
        // Port 0 lets the system pick a free port; Config() reads the real one from tunnel->port()
        // afterwards.
        tunnel->Start("127.0.0.1", 0);
        // Comes after Start() because the port is still needed: clients are told it, and the
        // tunnel's lookup compares against it, even while direct TCP is refused.
        if (refuseTcp)
            server->RefuseTcp(true);
        authorityFile = (dir.path() / "authority.pem").string();
        // The client takes a path, not PEM text. The unnamed stream closes at the end of this
        // statement, so the file is complete before a client can open it.
        std::ofstream(authorityFile) << certificates.authorityPem;
    }
    ~LocalSocketSite() {
        // The tunnel goes first because its lookup still points at the server.
        tunnel->Stop();
        server->Stop();
    }

    // Settings for a client of this site. Pass the same tls value the site was built with to get a
    // working connection; tests that want a failure change fields of the returned copy.
    platform::SocketConfig Config(bool tls) const {
        platform::SocketConfig config;
        config.host = "127.0.0.1";
        config.port = server->port();
        config.zone = "KarvendoLobby";
        // Long enough for the drop tests to reconnect and resume; a window of zero would turn a
        // drop into a loss.
        config.reconnectionSeconds = 5;
        config.httpTunnelPort = tunnel->port();
        config.httpTunnelPollingRate = 20;
        config.tls = tls ? platform::SocketTls::Always : platform::SocketTls::Auto;
        config.tlsAuthorityFile = tls ? authorityFile : "";
        return config;
    }

    // Declared first and so destroyed last: the directory holds authorityFile.
    TempDir dir;
    std::string authorityFile;
    // Declared before the server so that it outlives it. Tests issue tokens here after the server
    // has been built and started, and the login must still accept them.
    server::SocketTokens tokens;
    std::unique_ptr<server::SocketServer> server;
    std::unique_ptr<server::SocketTunnelServer> tunnel;
    std::atomic<int> logins{0};
};

// Runs each TEST_P once per Transport value, with a new site each time, so ports, tokens and login
// counts do not carry over from one run to the next.
class SocketClientLocalServerTest : public testsupport::EngineFixture,
                                    public ::testing::WithParamInterface<Transport> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        site = std::make_unique<LocalSocketSite>(Tls(), Tunnelled());
    }
    void TearDown() override {
        // The site stops its servers while the engine fixture is still up, the reverse of SetUp().
        site.reset();
        EngineFixture::TearDown();
    }

    bool Tls() const { return GetParam() == Transport::Tls || GetParam() == Transport::TunnelTls; }
    bool Tunnelled() const {
        return GetParam() == Transport::Tunnel || GetParam() == Transport::TunnelTls;
    }
    server::SocketServer& Server() { return *site->server; }

    // Connected and logged into the target zone; the user's id.
    int ConnectAndLogIn(SocketClient& client, EventLog& log) {
        client.Connect(site->Config(Tls()));
        // A Connection event arrives for success and failure alike, so this wait ends early on a
        // refusal and the next check shows the error.
        EXPECT_TRUE(PumpUntil(client, [&] { return log.Count(E::Connection) == 1; }));
        const auto* connection = log.Last(E::Connection);
        // EXPECT is used because ASSERT cannot return from a function with a result. The code
        // therefore goes on after a failure, and the pointer is tested before it is read.
        EXPECT_TRUE(connection && connection->success) << (connection ? connection->error : "");
        // For the tunnel transports the site refuses TCP, so this shows that the client changed
        // over by itself; for the others it shows that it did not.
        EXPECT_EQ(client.IsUsingHttpTunnel(), Tunnelled());
        SocketObject params;
        // The token carries the identity: name, password and zone are left empty below, yet the
        // user comes out as 42.
        params.PutUtfString("token", site->tokens.Issue(42, "Tester"));
        client.Login("", "", "", params);
        // A full login gives two Login events, one for the lobby zone and one for the target zone.
        // Waiting for a LoginError as well ends the wait at once when the login is refused.
        EXPECT_TRUE(PumpUntil(
            client, [&] { return log.Count(E::Login) == 2 || log.Count(E::LoginError) > 0; }));
        EXPECT_EQ(log.Count(E::LoginError), 0u);
        return client.MySelf().id;
    }

    std::unique_ptr<LocalSocketSite> site;
};

TEST_P(SocketClientLocalServerTest, LogsInEchoesSurvivesADropAndKeepsFloatApartFromDouble) {
    SocketClient client;
    EventLog log(client);
    const int me = ConnectAndLogIn(client, log);
    ASSERT_EQ(me, 42);
    // Index 0 is the Connection event, so 1 and 2 are the two login steps in their order.
    EXPECT_EQ(log.events[1].zone, "KarvendoLobby");
    EXPECT_EQ(log.events[2].zone, "KarvendoRT_Game");

    SocketObject echo;
    // 0.25 has an exact binary form, so the value can be compared with == after the round trip.
    echo.PutFloat("f", 0.25f);
    client.SendExtension("echo", echo, nullptr);
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::ExtensionResponse) == 1; }));
    EXPECT_EQ(log.Last(E::ExtensionResponse)->cmd, "echo");
    EXPECT_EQ(log.Last(E::ExtensionResponse)->params.GetFloat("f"), 0.25f);

    ASSERT_TRUE(Server().DropConnection(me));
    // Either outcome ends the wait, so a failed resume is reported with its reason instead of as a
    // time-out.
    ASSERT_TRUE(PumpUntil(client, [&] {
        return log.Count(E::ConnectionResume) == 1 || log.Count(E::ConnectionLost) == 1;
    }));
    // The streamed reason is evaluated only if the check fails; on success there is no
    // ConnectionLost event to read.
    ASSERT_EQ(log.Count(E::ConnectionResume), 1u) << log.Last(E::ConnectionLost)->reason;
    EXPECT_EQ(log.Count(E::ConnectionRetry), 1u);
    EXPECT_EQ(client.MySelf().id, me);
    // The resumed connection must use the same kind of transport as the first one.
    EXPECT_EQ(client.IsUsingHttpTunnel(), Tunnelled());

    ASSERT_TRUE(Server().SendFloatAndDouble(me, "values", "x", 1.5));
    // Three counts the earlier echo plus the two messages the server sends now, the float first
    // and the double second.
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::ExtensionResponse) == 3; }));
    const auto& first = log.events[log.events.size() - 2];
    const auto& second = log.events.back();
    EXPECT_EQ(first.params.GetType("x"), platform::SocketDataType::Float);
    EXPECT_EQ(second.params.GetType("x"), platform::SocketDataType::Double);
    // 1.5 would fit a float exactly, but the getter goes by the stored type and throws instead of
    // converting.
    EXPECT_THROW(second.params.GetFloat("x"), platform::SocketTypeMismatch);

    client.Disconnect();
    // The server notices the closed connection in its own time, so the count is polled rather than
    // read once.
    EXPECT_TRUE(sockettest::WaitFor([&] { return Server().ConnectionCount() == 0; }));
}

TEST_P(SocketClientLocalServerTest, ManyRequestsAreAnsweredInTheOrderSent) {
    SocketClient client;
    EventLog log(client);
    ASSERT_EQ(ConnectAndLogIn(client, log), 42);
    constexpr int kRequests = 300;
    // The whole series is sent before any event is processed, so many requests are under way
    // together and the order is really put to the test.
    for (int i = 0; i < kRequests; ++i) {
        SocketObject params;
        params.PutInt("i", i);
        // The padding grows by 7 bytes a step, from 0 for the first request to 2093 for the last,
        // so messages of many different sizes follow one another on the stream.
        params.PutUtfString("pad", std::string(static_cast<size_t>(i) * 7, 'x'));
        client.SendExtension("echo", params, nullptr);
    }
    ASSERT_TRUE(PumpUntil(
        client, [&] { return log.Count(E::ExtensionResponse) == kRequests; }, 10.0));
    // Counts responses alone, skipping the connection and login events. If request 5 were answered
    // before 4, the check would fail at 4 with the value 5.
    int expected = 0;
    for (const auto& event : log.events) {
        if (event.type == E::ExtensionResponse) {
            EXPECT_EQ(event.params.GetInt("i"), expected++);
        }
    }
}

TEST_P(SocketClientLocalServerTest, AKilledConnectionResumesAndAKickEndsTheSession) {
    SocketClient client;
    EventLog log(client);
    const int me = ConnectAndLogIn(client, log);
    // Cut from the client's side, unlike DropConnection() in the test above; the session must
    // survive this way too.
    client.KillConnection();
    ASSERT_TRUE(PumpUntil(client, [&] {
        return log.Count(E::ConnectionResume) == 1 || log.Count(E::ConnectionLost) == 1;
    }));
    ASSERT_EQ(log.Count(E::ConnectionResume), 1u) << log.Last(E::ConnectionLost)->reason;

    // The resumed connection carries the session: the kick reaches the client through it.
    ASSERT_TRUE(Server().Kick(me, "closed for the test"));
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::ConnectionLost) == 1; }));
    // The server's text arrives unchanged as the reason, with nothing put before it.
    EXPECT_EQ(log.Last(E::ConnectionLost)->reason, "closed for the test");
    EXPECT_FALSE(client.IsConnected());
}

INSTANTIATE_TEST_SUITE_P(Transports, SocketClientLocalServerTest,
                         ::testing::Values(Transport::Tcp, Transport::Tls, Transport::Tunnel,
                                           Transport::TunnelTls),
                         [](const auto& info) {
                             // These names become part of the test names, where gtest accepts only
                             // unique names of letters, digits and underscores.
                             switch (info.param) {
                                 case Transport::Tcp:
                                     return "Tcp";
                                 case Transport::Tls:
                                     return "Tls";
                                 case Transport::Tunnel:
                                     return "Tunnel";
                                 case Transport::TunnelTls:
                                     return "TunnelTls";
                             }
                             return "";
                         });

// --- TLS: what is refused, and when the tunnel is not tried ---

class SocketClientSecurityTest : public testsupport::EngineFixture {};

TEST_F(SocketClientSecurityTest, ACertificateThatDoesNotVerifyIsRefusedAndNoLoginIsSent) {
    LocalSocketSite site(true, false);
    // The same authority, but a certificate for another host.
    LocalSocketSite elsewhere(true, false,
                              testsupport::MakeTestCertificates({"game.example"}, {"10.9.9.9"}));
    TempDir dir;
    // Each call of MakeTestCertificates() yields its own authority, so this one did not sign the
    // certificate that site presents.
    const std::string otherAuthority = (dir.path() / "other.pem").string();
    std::ofstream(otherAuthority) << testsupport::MakeTestCertificates().authorityPem;

    // Each case spoils one thing. The last trusts the authority file of the very site it connects
    // to, so the chain verifies and the address is what fails.
    const struct {
        const char* what;
        LocalSocketSite* site;
        std::string authorityFile;
        std::string error;
    } cases[] = {
        {"an authority the client does not trust", &site, otherAuthority,
         "certificate verification failed: unable to get local issuer certificate"},
        {"no private authority at all", &site, "",
         "certificate verification failed: unable to get local issuer certificate"},
        {"an address the certificate does not carry", &elsewhere, elsewhere.authorityFile,
         "certificate verification failed: IP address mismatch"},
    };
    for (const auto& c : cases) {
        SocketClient client;
        EventLog log(client);
        platform::SocketConfig config = c.site->Config(true);
        config.tlsAuthorityFile = c.authorityFile;
        client.Connect(config);
        ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Connection) == 1; })) << c.what;
        EXPECT_FALSE(log.Last(E::Connection)->success) << c.what;
        EXPECT_EQ(log.Last(E::Connection)->error, c.error) << c.what;
        // Config() names a working tunnel, so staying off it is the client's decision: a failed
        // verification must not lead to a second way in.
        EXPECT_FALSE(client.IsUsingHttpTunnel()) << c.what << ": the tunnel is for blocked ports";

        SocketObject params;
        // Issued by site, so in the cases that contact site a login that got through would be
        // accepted and raise its counter.
        params.PutUtfString("token", site.tokens.Issue(7, "Mallory"));
        client.Login("", "", "", params);  // dropped: there is no connection
        client.ProcessEvents();
    }
    // The counters are read after both servers have no connections left, so a late login cannot
    // slip in behind the check.
    EXPECT_TRUE(sockettest::WaitFor([&] {
        return site.server->ConnectionCount() == 0 && elsewhere.server->ConnectionCount() == 0;
    }));
    EXPECT_EQ(site.logins.load() + elsewhere.logins.load(), 0);
}

TEST_F(SocketClientSecurityTest, PlainConnectionsGoToLoopbackOnlyAndNeverForTheProductionSite) {
    using platform::SocketTls;
    const struct {
        std::string host;
        SocketTls tls;
        bool production;
        bool expectTls;
        std::string refusal;
    } cases[] = {
        {"127.0.0.1", SocketTls::Auto, false, false, ""},
        {"localhost", SocketTls::Auto, false, false, ""},
        {"::1", SocketTls::Never, false, false, ""},
        {"127.0.0.1", SocketTls::Always, false, true, ""},
        {"game.example.com", SocketTls::Auto, false, true, ""},
        {"10.1.2.3", SocketTls::Auto, false, true, ""},
        {"127.0.0.1", SocketTls::Auto, true, true, ""},
        {"game.example.com", SocketTls::Never, false, false,
         "plain connections go to loopback only, not to game.example.com"},
        {"127.0.0.1", SocketTls::Never, true, false, "the production site requires TLS"},
    };
    for (const auto& c : cases) {
        platform::SocketConfig config;
        config.host = c.host;
        config.tls = c.tls;
        config.productionSite = c.production;
        const auto choice = platform::ChooseSocketTls(config);
        EXPECT_EQ(choice.tls, c.expectTls) << c.host;
        // A refused choice also has tls false, so the refusal text is what tells it from a
        // permitted plain connection such as ::1 with Never.
        EXPECT_EQ(choice.refusal, c.refusal) << c.host;
    }
}

TEST_F(SocketClientSecurityTest, AProductionSiteWithoutTlsIsRefusedBeforeConnecting) {
    LocalSocketSite site(false, false);
    SocketClient client;
    EventLog log(client);
    platform::SocketConfig config = site.Config(false);
    config.tls = platform::SocketTls::Never;
    config.productionSite = true;
    client.Connect(config);
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Connection) == 1; }));
    EXPECT_FALSE(log.Last(E::Connection)->success);
    // The text chosen by ChooseSocketTls() reaches the listener with "refused: " in front of it.
    EXPECT_EQ(log.Last(E::Connection)->error, "refused: the production site requires TLS");

    // Left to itself the production site speaks TLS, which a plain server cannot answer.
    core::Log::ExpectMessage(core::LogLevel::Warning, "malformed frame");
    SocketClient second;
    EventLog secondLog(second);
    config.tls = platform::SocketTls::Auto;
    second.Connect(config);
    ASSERT_TRUE(PumpUntil(second, [&] { return secondLog.Count(E::Connection) == 1; }));
    EXPECT_FALSE(secondLog.Last(E::Connection)->success);
    // rfind with position 0 tests for a prefix; the rest of the message is left open.
    EXPECT_EQ(secondLog.Last(E::Connection)->error.rfind("TLS handshake failed", 0), 0u)
        << secondLog.Last(E::Connection)->error;
}

TEST_F(SocketClientSecurityTest, ASocketThatNeverAnswersFallsBackToTheTunnelAfterItsTimeOut) {
    LocalSocketSite site(false, false);
    // A port that takes the TCP connection and never says a word; the tunnel behind it leads to
    // the real server.
    asio::io_context io;
    // Nothing calls accept() on it. The system still completes the TCP connection from the listen
    // queue, so connecting works and just the answer is missing.
    asio::ip::tcp::acceptor silent(io, {asio::ip::make_address("127.0.0.1"), 0});
    const int silentPort = silent.local_endpoint().port();
    // Needs its own tunnel: the client will name silentPort, for which the site's lookup gives
    // null. This lookup ignores the port.
    server::SocketTunnelServer tunnel([&](int) { return site.server.get(); }, std::nullopt);
    tunnel.Start("127.0.0.1", 0);

    SocketClient client;
    EventLog log(client);
    platform::SocketConfig config = site.Config(false);
    config.port = silentPort;
    config.httpTunnelPort = tunnel.port();
    // Paired with the 300 ms check below, which shows that the client waited out the time-out
    // before it changed to the tunnel.
    config.connectTimeoutSeconds = 0.3;
    const auto start = std::chrono::steady_clock::now();
    client.Connect(config);
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Connection) == 1; }));
    EXPECT_TRUE(log.Last(E::Connection)->success) << log.Last(E::Connection)->error;
    EXPECT_TRUE(client.IsUsingHttpTunnel());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    client.Disconnect();
    tunnel.Stop();
}

TEST_F(SocketClientSecurityTest, WithoutATunnelARefusedSocketIsAFailedConnection) {
    LocalSocketSite site(false, true);
    // The two ways of having no tunnel: switched off although the site names a port, and switched
    // on with port 0.
    for (const bool useTunnel : {false, true}) {
        SocketClient client;
        EventLog log(client);
        platform::SocketConfig config = site.Config(false);
        config.useHttpTunnel = useTunnel;
        if (useTunnel)
            config.httpTunnelPort = 0;  // the site names none
        client.Connect(config);
        ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Connection) == 1; }));
        EXPECT_FALSE(log.Last(E::Connection)->success);
        // The error of the TCP attempt itself is reported, not one about a tunnel.
        EXPECT_EQ(log.Last(E::Connection)->error, "Connection refused");
    }
}

}  // namespace
