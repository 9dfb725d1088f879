#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "SocketTestClient.h"

namespace {

using platform::SocketObject;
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

// The rule of docs/socket-server.md's input table, row by row, against both servers as they
// run in the local server (their zones' handlers registered): a refused request is logged as a
// warning and dropped, the connection and the session stay; a fault closes the connection.
class SocketInputTableTest : public SocketLocalServerTest {
protected:
    enum class Outcome { Refused, Silent, Answered, Fault };
    struct Row {
        const char* what;  // the table's row, and the case of it
        bool loggedIn;     // sent by a logged-in user (else after the Hello only)
        std::function<void(SocketTestClient&)> send;
        Outcome outcome;
        const char* logged = nullptr;  // a warning that must be logged
        bool hello = true;             // the Hello goes first
    };

    static std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
        std::vector<uint8_t> out;
        for (int v : values) {
            out.push_back(static_cast<uint8_t>(v));
        }
        return out;
    }
    static std::function<void(SocketTestClient&)> ToRoom(int32_t room) {
        return [room](SocketTestClient& c) {
            SocketObject body;
            body.PutUtfString("cmd", "2");
            body.PutSocketObject("params", SocketObject());
            body.PutInt("room", room);
            c.Send(platform::SocketMessageKind::Extension, body);
        };
    }
    // The next frame of that kind, the zones' own messages of the login skipped.
    static SocketObject ExpectKind(SocketTestClient& c, platform::SocketMessageKind kind) {
        for (int skipped = 0; skipped < 16; ++skipped) {
            const auto message = c.Receive(2.0);
            if (!message) {
                break;
            }
            if (message->kind == kind) {
                return message->body;
            }
        }
        ADD_FAILURE() << "no " << platform::SocketMessageKindName(kind);
        return SocketObject();
    }

    void Play(const char* serverName, int port, const SocketObject& login, const Row& row) {
        SCOPED_TRACE(std::string(serverName) + ": " + row.what);
        const Account who = NewAccount("table" + std::to_string(++accounts_));
        SocketTestClient client(port);
        if (row.hello) {
            client.Hello();
        }
        if (row.loggedIn) {
            auto [lobby, target] = client.Login(TokenOf(who), login);
            ASSERT_TRUE(target.ContainsKey("ok") && target.GetBool("ok")) << target.ToJson();
        }
        core::LogCapture capture;
        row.send(client);
        switch (row.outcome) {
            case Outcome::Fault:
                EXPECT_TRUE(client.ClosedByServer(5.0)) << "the connection stayed open";
                break;
            case Outcome::Refused:
            case Outcome::Silent:
            case Outcome::Answered:
                EXPECT_TRUE(client.Sync()) << "the connection was closed";
                break;
        }
        if (row.logged != nullptr) {
            EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, row.logged))
                << "no warning \"" << row.logged << "\"";
        }
        if (row.outcome == Outcome::Silent) {
            EXPECT_FALSE(capture.Contains(core::LogLevel::Warning, ""));
        }
    }

    int accounts_ = 0;
};

TEST_F(SocketInputTableTest, EveryRowOfTheDocumentedTableHoldsOnBothServers) {
    SocketObject noCmd;
    noCmd.PutInt("cmd", 5);
    SocketObject noParams;
    noParams.PutUtfString("cmd", "ping");
    SocketObject badRoom;
    badRoom.PutUtfString("cmd", "ping");
    badRoom.PutSocketObject("params", SocketObject());
    badRoom.PutUtfString("room", "1");
    SocketObject noZone;
    noZone.PutUtfString("user", "");
    SocketObject hello;
    hello.PutInt("version", platform::kSocketProtocolVersion);
    std::vector<uint8_t> burst;
    for (int i = 0; i < 5000; ++i) {
        SocketObject alive;
        alive.PutLong("t", i);
        const auto frame = platform::EncodeFrame({platform::SocketMessageKind::KeepAlive, alive});
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    SocketObject leave;
    leave.PutInt("room", 12345);
    SocketObject join;
    join.PutUtfString("name", "no such room");
    const std::vector<Row> rows = {
        // an Extension, JoinRoom, LeaveRoom or Logout before a login, or after a Logout
        {"an Extension before a login", false, [](auto& c) { c.Extension("ping"); },
         Outcome::Refused, "before logging in"},
        {"a JoinRoom before a login", false,
         [&](auto& c) { c.Send(platform::SocketMessageKind::JoinRoom, join); }, Outcome::Refused,
         "before logging in"},
        {"a LeaveRoom before a login", false,
         [&](auto& c) { c.Send(platform::SocketMessageKind::LeaveRoom, leave); }, Outcome::Refused,
         nullptr},
        {"a Logout before a login", false,
         [](auto& c) { c.Send(platform::SocketMessageKind::Logout); }, Outcome::Refused,
         "logged out without being logged in"},
        {"an Extension after a Logout", true,
         [](auto& c) {
             c.Send(platform::SocketMessageKind::Logout);
             ExpectKind(c, platform::SocketMessageKind::LogoutReply);
             c.Extension("ping");
         },
         Outcome::Refused, "before logging in"},
        // a request naming a room the user is not in
        {"a request to room 0", true, ToRoom(0), Outcome::Refused, "which it is not in"},
        {"a request to room -1", true, ToRoom(-1), Outcome::Refused, "which it is not in"},
        {"a request to room 2^31-1", true, ToRoom(2147483647), Outcome::Refused,
         "which it is not in"},
        {"a request to another room", true, ToRoom(12345), Outcome::Refused, "which it is not in"},
        // a LeaveRoom of a room the user is not in
        {"a LeaveRoom of a room it is not in", true,
         [&](auto& c) { c.Send(platform::SocketMessageKind::LeaveRoom, leave); }, Outcome::Refused,
         nullptr},
        // a command name that is empty or longer than 64 bytes
        {"an empty command name", true, [](auto& c) { c.Extension(""); }, Outcome::Refused,
         nullptr},
        {"a command name of 65 bytes", true, [](auto& c) { c.Extension(std::string(65, 'x')); },
         Outcome::Refused, "a command name of 65 bytes"},
        // a command with no handler at that level
        {"a command with no handler", true, [](auto& c) { c.Extension("no-such-command"); },
         Outcome::Refused, nullptr},
        // an unasked "pong"
        {"an unasked pong", true, [](auto& c) { c.Extension("pong"); }, Outcome::Silent},
        // a JoinRoom of a room not found
        {"a JoinRoom of a room not found", true,
         [&](auto& c) {
             c.Send(platform::SocketMessageKind::JoinRoom, join);
             ExpectKind(c, platform::SocketMessageKind::RoomJoinError);
         },
         Outcome::Answered},
        // a refused Login
        {"a Login when already logged in", true,
         [](auto& c) {
             c.Send(platform::SocketMessageKind::Login, sockettest::LoginBody(SocketObject()));
             const SocketObject reply = ExpectKind(c, platform::SocketMessageKind::LoginReply);
             EXPECT_TRUE(reply.ContainsKey("ok") && !reply.GetBool("ok")) << reply.ToJson();
         },
         Outcome::Answered},
        // bytes that do not frame or decode
        {"a frame of length 0", false,
         [](auto& c) {
             c.SendRaw(Bytes({0, 0, 0, 0}));
         },
         Outcome::Fault, "malformed frame"},
        {"a frame past 1 MiB", true,
         [](auto& c) {
             c.SendRaw(Bytes({0, 0x10, 0, 1}));
         },
         Outcome::Fault, "malformed frame"},
        {"an unknown kind", true,
         [](auto& c) {
             c.SendRaw(Bytes({0, 0, 0, 6, 200, 0x11, 0, 0, 0, 0}));
         },
         Outcome::Fault, "malformed frame"},
        {"a body that does not decode", true,
         [](auto& c) {
             c.SendRaw(Bytes({0, 0, 0, 4, 11, 0xFF, 0xFF, 0xFF}));
         },
         Outcome::Fault, "malformed frame"},
        // a message before Hello, a second Hello
        {"a Login before the Hello", false,
         [](auto& c) {
             c.Send(platform::SocketMessageKind::Login, sockettest::LoginBody(SocketObject()));
         },
         Outcome::Fault, "before Hello", false},
        {"a second Hello", true,
         [&](auto& c) { c.Send(platform::SocketMessageKind::Hello, hello); }, Outcome::Fault,
         "second Hello"},
        // a kind only servers send
        {"a LoginReply", true, [](auto& c) { c.Send(platform::SocketMessageKind::LoginReply); },
         Outcome::Fault, "which only a server sends"},
        // a body without a field it must carry, or with one of another type
        {"a \"cmd\" that is not text", true,
         [&](auto& c) { c.Send(platform::SocketMessageKind::Extension, noCmd); }, Outcome::Fault,
         "malformed Extension"},
        {"an Extension without \"params\"", true,
         [&](auto& c) { c.Send(platform::SocketMessageKind::Extension, noParams); }, Outcome::Fault,
         "malformed Extension"},
        {"a \"room\" that is not an int", true,
         [&](auto& c) { c.Send(platform::SocketMessageKind::Extension, badRoom); }, Outcome::Fault,
         "malformed Extension"},
        {"a Login without \"zone\"", false,
         [&](auto& c) { c.Send(platform::SocketMessageKind::Login, noZone); }, Outcome::Fault,
         "malformed Login"},
        {"a KeepAlive without \"t\"", true,
         [](auto& c) { c.Send(platform::SocketMessageKind::KeepAlive); }, Outcome::Fault,
         "malformed KeepAlive"},
        // more frames in a second than the limit
        {"a burst of 5000 KeepAlives", true, [&](auto& c) { c.SendRaw(burst); }, Outcome::Fault,
         "frames in a second"},
    };
    SocketObject social;
    social.PutUtfString("target_zone", "KarvendoRT_Social");
    for (const Row& row : rows) {
        Play("match server", server().matchPort(), SocketObject(), row);
        Play("social server", server().socialPort(), social, row);
    }
}
