/*
 * Runs LocalServer directly, without the shared fixture, through its start and stop cycle and the
 * starts it must refuse. One server object is started repeatedly, and what it stores has to
 * outlive a stop.
 */
#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "server/LocalServer.h"

namespace {

TEST(LocalServer, StopsAtOnceEvenRightAfterStartingAndStartsAgain) {
    server::LocalServer server;
    for (int i = 0; i < 20; ++i) {
        // Port 0 lets the system choose a free port, so port() must then give the real one.
        server.Start("127.0.0.1", 0);
        EXPECT_TRUE(server.running());
        EXPECT_GT(server.port(), 0);
        server.Stop();
        EXPECT_FALSE(server.running());
    }
    server.Stop();  // stopping a stopped server is harmless
}

TEST(LocalServer, ReportsWhatItCannotDo) {
    server::LocalServer first;
    first.Start("127.0.0.1", 0);
    EXPECT_THROW(first.Start("127.0.0.1", 0), std::runtime_error);  // already running

    server::LocalServer second;
    // The first server must still be running here, as it holds the port.
    EXPECT_THROW(second.Start("127.0.0.1", first.port()), std::runtime_error);  // port taken
    // Past 65535, the highest port number.
    EXPECT_THROW(second.Start("127.0.0.1", 70000), std::runtime_error);
    EXPECT_THROW(second.Start("not an address", 0), std::runtime_error);
    EXPECT_FALSE(second.running());

    // The store survives a restart of the HTTP side.
    const auto account = first.CreateAccount("alice");
    first.Stop();
    first.Start("127.0.0.1", 0);
    servertest::TestClient client(first.port());
    // The token was issued before the stop.
    const auto reply = client.Command(
        "PlayerGateway", "getPasswordExist",
        servertest::Args({{"device_id", account.token}, {"device", "Linux"}, {"version", 1}}));
    EXPECT_TRUE(reply.IsEnvelope());
    EXPECT_TRUE(reply.Errors().empty());
    EXPECT_EQ(first.rootUrl(), "http://127.0.0.1:" + std::to_string(first.port()) + "/");
}

}  // namespace
