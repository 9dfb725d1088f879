#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "SocketTestClient.h"

namespace {

using servertest::ServerFixture;
using servertest::WireReply;
using sockettest::Params;
using sockettest::SocketTestClient;

class SocketLocalServerTest : public ServerFixture {
protected:
    std::string TokenOf(const Account& who) {
        const WireReply reply = Call(who, "PlayerGateway", "getToken");
        EXPECT_EQ(reply.Section("success"), core::Value(true));
        const core::Value token = reply.Section("token");
        return token.IsText() ? token.AsText() : "";
    }
};

TEST_F(SocketLocalServerTest, TheGatewaysTokenLogsIntoBothSocketServers) {
    const Account alice = NewAccount("alice");
    const WireReply reply = Call(alice, "PlayerGateway", "getToken");
    EXPECT_EQ(reply.Section("success"), core::Value(true));
    EXPECT_EQ(reply.Section("nb_players"), core::Value("0"));
    ASSERT_TRUE(reply.Section("token").IsText());

    ASSERT_NE(server().matchPort(), 0);
    ASSERT_NE(server().socialPort(), 0);
    EXPECT_NE(server().matchPort(), server().socialPort());
    SocketTestClient match(server().matchPort());
    match.Hello();
    auto [lobby, game] = match.Login(reply.Section("token").AsText());
    EXPECT_EQ(lobby.GetUtfString("zone"), "KarvendoLobby");
    EXPECT_EQ(game.GetUtfString("zone"), "KarvendoRT_Game");
    EXPECT_EQ(game.GetInt("userId"), alice.id);
    EXPECT_EQ(game.GetUtfString("userName"), "alice");

    // The count of players on the match server comes with each token.
    const Account bob = NewAccount("bob");
    EXPECT_EQ(Call(bob, "PlayerGateway", "getToken").Section("nb_players"), core::Value("1"));

    SocketTestClient social(server().socialPort());
    social.Hello();
    auto [socialLobby, team] =
        social.Login(TokenOf(alice), Params({{"target_zone", "KarvendoRT_Social"}}));
    EXPECT_TRUE(team.GetBool("ok"));
    EXPECT_EQ(team.GetUtfString("zone"), "KarvendoRT_Social");
    EXPECT_EQ(team.GetInt("userId"), alice.id);

    // The social server knows no other zone.
    SocketTestClient stray(server().socialPort());
    stray.Hello();
    EXPECT_FALSE(stray.Login(TokenOf(bob)).first.GetBool("ok"));
}

TEST_F(SocketLocalServerTest, NoTokenWithoutAnAccount) {
    const WireReply reply = Call(Account{}, "PlayerGateway", "getToken");
    EXPECT_EQ(reply.Section("success"), core::Value(false));
    EXPECT_EQ(reply.Section("error"), core::Value("Unknown device: log in first"));
    EXPECT_TRUE(reply.Section("token").IsNull());
}

TEST_F(SocketLocalServerTest, DefinesLeftAtPortZeroNameTheLiveServers) {
    core::Table defines;
    defines.Set("SOCKET_GAME_IP", "10.0.0.1");
    defines.Set("SOCKET_GAME_PORT", 0);
    defines.Set("SOCKET_SOCIAL_IP", "10.0.0.2");
    defines.Set("SOCKET_SOCIAL_PORT", 9933);  // set by the content: kept
    server().ApplySocketDefines(defines);
    EXPECT_EQ(defines.Get("SOCKET_GAME_IP"), core::Value("127.0.0.1"));
    EXPECT_EQ(defines.Get("SOCKET_GAME_PORT"), core::Value(server().matchPort()));
    EXPECT_EQ(defines.Get("SOCKET_SOCIAL_IP"), core::Value("10.0.0.2"));
    EXPECT_EQ(defines.Get("SOCKET_SOCIAL_PORT"), core::Value(9933));

    core::Table missing;
    server().ApplySocketDefines(missing);
    EXPECT_EQ(missing.Get("SOCKET_SOCIAL_PORT"), core::Value(server().socialPort()));
}

TEST_F(SocketLocalServerTest, StopClosesTheSocketServersWithTheGateway) {
    auto alice = std::make_unique<SocketTestClient>(server().matchPort());
    alice->Hello();
    // The token straight from the store: a gateway connection would hold the stop up.
    const Account account = NewAccount("alice");
    EXPECT_TRUE(
        alice->Login(server().socketTokens().Issue(account.id, "alice")).second.GetBool("ok"));
    server().Stop();
    EXPECT_FALSE(server().matchServer().running());
    EXPECT_FALSE(server().socialServer().running());
    EXPECT_TRUE(alice->ClosedByServer());
}

}  // namespace
