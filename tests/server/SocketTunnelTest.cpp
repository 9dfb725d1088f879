// The socket server's tunnel endpoint: exchanges carry the protocol as a socket does, and the
// endpoint checks its tunnels and sessions as the socket server checks its connections.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "core/Log.h"
#include "platform/socket/wire/SocketTunnel.h"
#include "server/socket/SocketServer.h"
#include "server/socket/SocketTokens.h"
#include "server/socket/SocketTunnelServer.h"

namespace {

using platform::SocketMessage;
using platform::SocketMessageKind;
using platform::SocketObject;
using platform::SocketTunnelOp;

// One tunnelled connection driven exchange by exchange.
struct TunnelClient {
    explicit TunnelClient(server::SocketServer& server) : server(server) {}

    // Sends one request under this client's id with whatever op and seq the caller gives, and
    // leaves the client's own state alone. Tests use it directly to send a wrong number or to look
    // at a refusal, which Exchange would count as a failure.
    server::SocketServer::TunnelAnswer Raw(SocketTunnelOp op, uint32_t seq,
                                           const std::vector<SocketMessage>& messages) {
        std::vector<std::vector<uint8_t>> frames;
        for (const auto& m : messages)
            frames.push_back(platform::EncodeFrame(m));
        const auto body = platform::EncodeSocketTunnelRequest(op, id, seq, frames);
        return server.TunnelExchange(body, "test");
    }

    // The server's frames of one exchange; fails the test unless it answered 200.
    std::vector<SocketMessage> Exchange(const std::vector<SocketMessage>& messages = {},
                                        SocketTunnelOp op = SocketTunnelOp::Exchange) {
        // The first call has no id yet, so it goes out as Open with seq 0 whatever op was asked
        // for; later calls use the id the server gave and count on from 1.
        const auto answer = Raw(id.empty() ? SocketTunnelOp::Open : op, seq, messages);
        EXPECT_EQ(answer.status, 200) << answer.body;
        if (answer.status != 200)
            return {};
        const auto response = platform::DecodeSocketTunnelResponse(std::span<const uint8_t>(
            reinterpret_cast<const uint8_t*>(answer.body.data()), answer.body.size()));
        id = response.id;
        ++seq;
        closed = response.closed;
        // One response may carry several frames back to back, or none; the reader splits them in
        // order. As it is new for each call, a frame must be whole within its response.
        platform::SocketFrameReader reader;
        reader.Feed(response.frames);
        std::vector<SocketMessage> out;
        while (auto m = reader.Next())
            out.push_back(std::move(*m));
        return out;
    }

    // Returns the body of the single reply, or an empty object when none came, instead of indexing
    // an empty vector.
    SocketObject Hello(const std::string& resume = "") {
        SocketObject hello;
        hello.PutInt("version", platform::kSocketProtocolVersion);
        if (!resume.empty())
            hello.PutUtfString("resume", resume);
        const auto replies = Exchange({{SocketMessageKind::Hello, hello}});
        EXPECT_EQ(replies.size(), 1u);
        return replies.empty() ? SocketObject() : replies[0].body;
    }

    // User and password stay empty because the token in params names the account. A good login
    // brings two replies, so the whole list is returned.
    std::vector<SocketMessage> Login(const std::string& token) {
        SocketObject login;
        login.PutUtfString("user", "");
        login.PutUtfString("password", "");
        login.PutUtfString("zone", "KarvendoLobby");
        SocketObject params;
        params.PutUtfString("token", token);
        login.PutSocketObject("params", params);
        return Exchange({{SocketMessageKind::Login, login}});
    }

    server::SocketServer& server;
    std::string id;
    // The number the next exchange must carry: 1 after the opening one.
    uint32_t seq = 0;
    bool closed = false;
};

class SocketTunnelTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Log::Reset();
        core::Log::SetStrict(true);
        auto settings = server::MatchServerSettings();
        // Short enough for a test to wait until an abandoned tunnel is dropped; a test that wants
        // to keep its tunnel must exchange again within this time.
        settings.tunnelIdleSeconds = 0.3;
        server = std::make_unique<server::SocketServer>(settings, tokens);
        server->RegisterHandler(
            "echo", [](const server::SocketUserInfo&, const SocketObject& p,
                       const server::SocketRoomInfo*) { return std::optional<SocketObject>(p); });
        server->OnUserDropped([this](const server::SocketUserInfo&) { ++dropped; });
        server->Start();
    }
    void TearDown() override {
        // Stop comes while the counter that the drop callback writes to still exists; as a member
        // declared after the server, it is destroyed before it.
        server->Stop();
        core::Log::SetStrict(false);
        core::Log::ClearExpectations();
    }

    server::SocketTokens tokens;
    std::unique_ptr<server::SocketServer> server;
    // Atomic because the server's callback counts it up while the test's own loop reads it.
    std::atomic<int> dropped{0};
};

TEST_F(SocketTunnelTest, ASessionLogsInAndResumesThroughTheTunnel) {
    TunnelClient client(*server);
    const SocketObject hello = client.Hello();
    ASSERT_TRUE(hello.GetBool("ok"));
    ASSERT_TRUE(platform::IsSocketTunnelId(client.id));
    const auto replies = client.Login(tokens.Issue(5, "Eve"));
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1].body.GetUtfString("zone"), "KarvendoRT_Game");
    EXPECT_EQ(server->PlayersOnline(), 1);

    // Output queued between exchanges waits for the next one, in order.
    SocketObject a, b;
    a.PutInt("n", 1);
    b.PutInt("n", 2);
    ASSERT_TRUE(server->Send(5, "pushed", a));
    ASSERT_TRUE(server->Send(5, "pushed", b));
    const auto pushed = client.Exchange();
    ASSERT_EQ(pushed.size(), 2u);
    EXPECT_EQ(pushed[0].body.GetSocketObject("params").GetInt("n"), 1);
    EXPECT_EQ(pushed[1].body.GetSocketObject("params").GetInt("n"), 2);

    // A tunnel that stops polling has dropped; its session waits for a resume, which a new
    // tunnel may bring.
    ASSERT_TRUE(server->Send(5, "while-away", a));
    // Waits up to 2 s (200 rounds of 10 ms) for the drop that the 0.3 s idle limit brings. No
    // exchange may be sent meanwhile, or the tunnel would count as alive.
    for (int i = 0; i < 200 && dropped == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(dropped, 1);
    TunnelClient again(*server);
    // Built by hand because the test needs both frames of the answer, while the Hello helper
    // expects exactly one. The session key of the first Hello is what ties the new tunnel to the
    // old session.
    SocketObject resume;
    resume.PutInt("version", platform::kSocketProtocolVersion);
    resume.PutUtfString("resume", hello.GetUtfString("session"));
    const auto afterResume = again.Exchange({{SocketMessageKind::Hello, resume}});
    ASSERT_EQ(afterResume.size(), 2u) << "the reply, then what was held";
    EXPECT_TRUE(afterResume[0].body.GetBool("resumed"));
    EXPECT_EQ(afterResume[1].body.GetUtfString("cmd"), "while-away");
    EXPECT_EQ(client.Raw(SocketTunnelOp::Exchange, client.seq, {}).status, 404)
        << "the dropped tunnel is gone";
}

TEST_F(SocketTunnelTest, TunnelsAreCheckedAsConnectionsAre) {
    // The warnings that the refusals below log are announced first; the last check of the test
    // confirms that they all came.
    core::Log::ExpectMessage(core::LogLevel::Warning, "malformed tunnel request");
    core::Log::ExpectMessage(core::LogLevel::Warning, "expected 1");
    core::Log::ExpectMessage(core::LogLevel::Warning, "before Hello");

    EXPECT_EQ(server->TunnelExchange(std::vector<uint8_t>{1, 9}, "test").status, 400);

    TunnelClient stranger(*server);
    // An id the server never gave out; with seq 1 the request looks like the second exchange of an
    // open tunnel.
    stranger.id = std::string(32, 'a');
    stranger.seq = 1;
    EXPECT_EQ(stranger.Raw(SocketTunnelOp::Exchange, 1, {}).status, 404);

    // A replayed exchange closes the tunnel: its stream can no longer be trusted.
    TunnelClient replay(*server);
    ASSERT_TRUE(replay.Hello().GetBool("ok"));
    // The opening exchange used 0, so 1 is expected now. Repeating 0 gets 409, and the right
    // number afterwards finds no tunnel.
    EXPECT_EQ(replay.Raw(SocketTunnelOp::Exchange, 0, {}).status, 409);
    EXPECT_EQ(replay.Raw(SocketTunnelOp::Exchange, 1, {}).status, 404);

    // A request before Hello ends the connection as it would on a socket.
    TunnelClient hasty(*server);
    SocketObject ext;
    ext.PutUtfString("cmd", "echo");
    ext.PutSocketObject("params", SocketObject());
    // "echo" is a registered command, so it is the missing Hello that ends the connection. The
    // exchange itself still answers 200, with the closed mark and no frames.
    EXPECT_TRUE(hasty.Exchange({{SocketMessageKind::Extension, ext}}).empty());
    EXPECT_TRUE(hasty.closed);

    // A client's last exchange closes its tunnel; what it carried is handled first.
    TunnelClient leaving(*server);
    ASSERT_TRUE(leaving.Hello().GetBool("ok"));
    leaving.Exchange({}, SocketTunnelOp::Close);
    EXPECT_TRUE(leaving.closed);
    // The replayed, the hasty and the leaving tunnel were all opened above; one left open would
    // show here.
    EXPECT_EQ(server->ConnectionCount(), 0);
    EXPECT_TRUE(core::Log::UnmetExpectations().empty());
}

TEST_F(SocketTunnelTest, TheHttpEndpointRoutesByTheSocketPort) {
    // The lookup maps the port in the request path to a server; a null result makes the endpoint
    // answer 404, as for port 1 below.
    server::SocketTunnelServer tunnel(
        [this](int port) { return port == server->port() ? server.get() : nullptr; }, std::nullopt);
    // Port 0 lets the system choose a free port, which tunnel.port() then reports.
    tunnel.Start("127.0.0.1", 0);
    httplib::Client http("127.0.0.1", tunnel.port());
    const auto open = platform::EncodeSocketTunnelRequest(SocketTunnelOp::Open, "", 0, {});
    const std::string body(open.begin(), open.end());

    auto known = http.Post("/socket-tunnel/" + std::to_string(server->port()), body,
                           "application/octet-stream");
    ASSERT_TRUE(known);
    EXPECT_EQ(known->status, 200);
    auto unknown = http.Post("/socket-tunnel/1", body, "application/octet-stream");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    auto elsewhere = http.Post("/gateway/gateway.php", body, "application/octet-stream");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 404);
    tunnel.Stop();
}

// Linux lists one entry per thread of the process in this folder. The count includes the test's
// own and the socket server's threads, so only the difference between two counts is useful.
int ThreadsOfThisProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

// Idle keep-alive tunnels hold no thread: with many of them open a new exchange is answered at
// once, and the endpoint runs on the same few threads however many connections it has.
TEST_F(SocketTunnelTest, IdleKeepAliveConnectionsHoldNoThread) {
    server::SocketTunnelServer tunnel(
        [this](int port) { return port == server->port() ? server.get() : nullptr; }, std::nullopt);
    const int before = ThreadsOfThisProcess();
    tunnel.Start("127.0.0.1", 0);
    const int started = ThreadsOfThisProcess();
    EXPECT_LE(started - before, 2);
    const auto open = platform::EncodeSocketTunnelRequest(SocketTunnelOp::Open, "", 0, {});
    const std::string body(open.begin(), open.end());
    const std::string path = "/socket-tunnel/" + std::to_string(server->port());
    // Holding the clients here keeps their connections open until the test ends.
    std::vector<std::unique_ptr<httplib::Client>> idle;
    for (int i = 0; i < 40; ++i) {
        auto& client =
            idle.emplace_back(std::make_unique<httplib::Client>("127.0.0.1", tunnel.port()));
        client->set_keep_alive(true);
        const auto answer = client->Post(path, body, "application/octet-stream");
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->status, 200);
    }
    EXPECT_EQ(ThreadsOfThisProcess(), started);
    httplib::Client late("127.0.0.1", tunnel.port());
    // If idle connections used up the endpoint's threads, this request would wait for one; the
    // limit of 2 s turns that into a failed assertion.
    late.set_read_timeout(2, 0);
    const auto answer = late.Post(path, body, "application/octet-stream");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    tunnel.Stop();
}

}  // namespace
