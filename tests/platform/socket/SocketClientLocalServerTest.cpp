// The client against the local match server (server/socket), end to end over loopback.

#include <gtest/gtest.h>

#include "SocketClientTestSupport.h"
#include "platform/socket/SocketClient.h"
#include "server/socket/SocketServer.h"
#include "server/socket/SocketTokens.h"
#include "support/EngineFixture.h"

namespace {

using platform::SocketClient;
using platform::SocketObject;
using E = platform::SocketEventType;
using sockettest::EventLog;
using sockettest::PumpUntil;

class SocketClientLocalServerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        server = std::make_unique<server::SocketServer>(server::MatchServerSettings(), tokens);
        server->RegisterHandler(
            "echo",
            [](const server::SocketUserInfo&, const SocketObject& params,
               const server::SocketRoomInfo*) { return std::optional<SocketObject>(params); });
        server->Start();
    }
    void TearDown() override {
        server->Stop();
        server.reset();
        EngineFixture::TearDown();
    }

    platform::SocketConfig Config() {
        platform::SocketConfig config;
        config.host = "127.0.0.1";
        config.port = server->port();
        config.zone = "KarvendoLobby";
        config.reconnectionSeconds = 5;
        return config;
    }

    server::SocketTokens tokens;
    std::unique_ptr<server::SocketServer> server;
};

TEST_F(SocketClientLocalServerTest, LogsInEchoesSurvivesADropAndKeepsFloatApartFromDouble) {
    SocketClient client;
    EventLog log(client);
    client.Connect(Config());
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Connection) == 1; }));
    ASSERT_TRUE(log.Last(E::Connection)->success) << log.Last(E::Connection)->error;

    SocketObject params;
    params.PutUtfString("token", tokens.Issue(42, "Tester"));
    client.Login("", "", "", params);
    ASSERT_TRUE(PumpUntil(
        client, [&] { return log.Count(E::Login) == 2 || log.Count(E::LoginError) > 0; }));
    ASSERT_EQ(log.Count(E::LoginError), 0u) << log.Last(E::LoginError)->errorMessage;
    EXPECT_EQ(log.events[1].zone, "KarvendoLobby");
    EXPECT_EQ(log.events[2].zone, "KarvendoRT_Game");
    const int me = client.MySelf().id;
    EXPECT_EQ(me, 42);

    SocketObject echo;
    echo.PutFloat("f", 0.25f);
    client.SendExtension("echo", echo, nullptr);
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::ExtensionResponse) == 1; }));
    EXPECT_EQ(log.Last(E::ExtensionResponse)->cmd, "echo");
    EXPECT_EQ(log.Last(E::ExtensionResponse)->params.GetFloat("f"), 0.25f);

    ASSERT_TRUE(server->DropConnection(me));
    ASSERT_TRUE(PumpUntil(client, [&] {
        return log.Count(E::ConnectionResume) == 1 || log.Count(E::ConnectionLost) == 1;
    }));
    ASSERT_EQ(log.Count(E::ConnectionResume), 1u) << log.Last(E::ConnectionLost)->reason;
    EXPECT_EQ(log.Count(E::ConnectionRetry), 1u);
    EXPECT_EQ(client.MySelf().id, me);

    ASSERT_TRUE(server->SendFloatAndDouble(me, "values", "x", 1.5));
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::ExtensionResponse) == 3; }));
    const auto& first = log.events[log.events.size() - 2];
    const auto& second = log.events.back();
    EXPECT_EQ(first.params.GetType("x"), platform::SocketDataType::Float);
    EXPECT_EQ(second.params.GetType("x"), platform::SocketDataType::Double);
    EXPECT_THROW(second.params.GetFloat("x"), platform::SocketTypeMismatch);

    client.Disconnect();
    EXPECT_TRUE(sockettest::WaitFor([&] { return server->ConnectionCount() == 0; }));
}

}  // namespace
