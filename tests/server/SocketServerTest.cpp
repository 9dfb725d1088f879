/*
 * Drives a live server through real connections and checks login, logout, request routing, pings
 * and silencing from both ends: what the client receives, and the state and log lines the server
 * shows. A client says hello and then logs in, and a successful login brings two replies, first
 * for the lobby and then for the target zone. Where a request should get no answer, the routing
 * and failure tests wait for a quiet spell, then do a Sync round trip, then look at the captured
 * log. That order matters because Sync discards whatever it reads before its own echo. The fixture
 * starts a new server for each test, so users, rooms and handlers do not carry over.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "SocketTestClient.h"

namespace {

using platform::SocketDataType;
using server::SocketRoomInfo;
using server::SocketRoomSpec;
using server::SocketScope;
using server::SocketUserInfo;
using sockettest::Eventually;
using sockettest::Params;
using sockettest::SocketMessageKind;
using sockettest::SocketObject;
using sockettest::SocketServerFixture;
using sockettest::SocketTestClient;

class SocketServerTest : public SocketServerFixture {
protected:
    // The test reads this while the server's thread may be writing it, so a plain int would be a
    // data race.
    std::atomic<int> calls{0};  // bumped by handlers on the server's thread
};

TEST_F(SocketServerTest, LoginAnswersTheLobbyThenTheTargetZone) {
    // Capturing starts before the client connects, so the checks for secrets in the log cover the
    // whole hello and login.
    core::LogCapture capture;
    // Uses the bare client instead of Enter(), which would consume both login replies.
    SocketTestClient client(port());
    const std::string session = client.Hello();
    EXPECT_EQ(session.size(), 32u);
    SocketObject params = Params({{"device", "Linux"}});
    // Params() can only build text values, so the integer is added separately and keeps its type.
    params.PutInt("version", 100);
    const std::string token = Token(7);
    auto [lobby, target] = client.Login(token, params);

    EXPECT_TRUE(lobby.GetBool("ok"));
    EXPECT_EQ(lobby.GetUtfString("zone"), "KarvendoLobby");
    EXPECT_EQ(lobby.GetInt("userId"), 7);
    EXPECT_EQ(lobby.GetUtfString("userName"), "player7");
    EXPECT_TRUE(target.GetBool("ok"));
    EXPECT_EQ(target.GetUtfString("zone"), "KarvendoRT_Game");
    EXPECT_EQ(target.GetInt("userId"), 7);

    const auto user = server().User(7);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->zone, "KarvendoRT_Game");
    EXPECT_TRUE(user->connected);
    // Two zones answered, but the user counts once and is listed under the target zone.
    EXPECT_EQ(server().PlayersOnline(), 1);
    // The handlers see what the client logged in with.
    EXPECT_EQ(server().LoginParams(7)->GetInt("version"), 100);
    // Neither the token nor the session key ever reaches the log.
    EXPECT_TRUE(capture.Contains("user 7 logged into KarvendoRT_Game"));
    // The line found just above shows that the capture was recording during the login; without it
    // these two absences would prove nothing.
    EXPECT_FALSE(capture.Contains(token));
    EXPECT_FALSE(capture.Contains(session));
}

TEST_F(SocketServerTest, TheTargetZoneComesFromTheLoginWhenItNamesOne) {
    struct Case {
        const char* targetZone;  // nullptr: not given
        bool ok;
        const char* zone;
    };
    // The fixture adds KarvendoRT_Social to the target zones for the second case. The third names
    // a zone the server must not know.
    const Case cases[] = {
        {nullptr, true, "KarvendoRT_Game"},
        {"KarvendoRT_Social", true, "KarvendoRT_Social"},
        {"KarvendoRT_Nowhere", false, "KarvendoRT_Nowhere"},
    };
    // Each case logs in with a new account, so no login can replace the session of an earlier
    // case.
    int32_t account = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetZone ? c.targetZone : "(none)");
        SocketTestClient client(port());
        client.Hello();
        SocketObject params;
        // With nullptr the key is left out altogether, which is what makes the server fall back to
        // its default zone.
        if (c.targetZone) {
            params.PutUtfString("target_zone", c.targetZone);
        }
        auto [first, second] = client.Login(Token(account++), params);
        // An unknown target zone is refused in the first reply, with no lobby success before it.
        // Login() then returns an empty second object, so the outcome sits in first.
        const SocketObject& last = c.ok ? second : first;
        EXPECT_EQ(last.GetBool("ok"), c.ok);
        EXPECT_EQ(last.GetUtfString("zone"), c.zone);
        if (!c.ok) {
            EXPECT_EQ(first.GetInt("errorCode"), server::socket_error::kUnknownZone);
        }
    }
}

TEST_F(SocketServerTest, RefusedLoginsAnswerAnErrorAndLetNoOneIn) {
    struct Case {
        const char* name;
        // A function and not just a token, because the cases differ in token, in zone and in what
        // must happen on the server before the login.
        std::function<std::pair<SocketObject, SocketObject>(SocketTestClient&)> login;
        int32_t code;
    };
    // Issued before the refusals and used only after them, so the last login also shows that other
    // clients' failures leave this token valid.
    const std::string used = Token(50);
    // A token that was never issued and text that is no token get the same error code. The other
    // two cases use valid tokens, so that only the zone or the hook can be the cause.
    const Case cases[] = {
        {"unknown token",
         [](SocketTestClient& c) { return c.Login("0123456789abcdef0123456789abcdef"); },
         server::socket_error::kBadToken},
        {"malformed token", [](SocketTestClient& c) { return c.Login("not a token"); },
         server::socket_error::kBadToken},
        {"wrong zone", [&](SocketTestClient& c) { return c.Login(Token(51), {}, "Elsewhere"); },
         server::socket_error::kUnknownZone},
        {"refused by the hook",
         [&](SocketTestClient& c) {
             // Set right before the login because it applies to one login only; an earlier call
             // could be used up by another case.
             server().RefuseNextLogin("Server full");
             return c.Login(Token(52));
         },
         server::socket_error::kRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocketTestClient client(port());
        client.Hello();
        auto [reply, none] = c.login(client);
        EXPECT_FALSE(reply.GetBool("ok"));
        EXPECT_EQ(reply.GetInt("errorCode"), c.code);
        EXPECT_FALSE(reply.GetUtfString("error").empty());
        EXPECT_EQ(reply.GetInt("userId"), -1);
        // No second reply is awaited after a refusal, so this is the empty object Login() fills
        // in.
        EXPECT_EQ(none.Size(), 0u);
    }
    EXPECT_EQ(server().PlayersOnline(), 0);

    // The hook refuses one login only, and a refused client may try again.
    SocketTestClient client(port());
    client.Hello();
    auto [lobby, target] = client.Login(used);
    EXPECT_TRUE(target.GetBool("ok"));
}

TEST_F(SocketServerTest, ALoginWithoutTokenIsRefusedAndTooManyAttemptsCloseTheConnection) {
    SocketTestClient client(port());
    client.Hello();
    // The params are present but hold no token. The body is built by hand because the client's own
    // Login() always adds one.
    const SocketObject login = sockettest::LoginBody(SocketObject());
    // Three failures are answered and leave the connection open; the fourth gets a Kick in place
    // of a LoginReply.
    for (int i = 0; i < 3; ++i) {
        client.Send(SocketMessageKind::Login, login);
        EXPECT_EQ(client.Expect(SocketMessageKind::LoginReply).GetInt("errorCode"),
                  server::socket_error::kBadToken);
    }
    core::LogCapture capture;
    client.Send(SocketMessageKind::Login, login);
    // The reason has to be read before ClosedByServer, which discards pending messages.
    EXPECT_EQ(client.Expect(SocketMessageKind::Kick).GetUtfString("reason"),
              "Too many login attempts");
    EXPECT_TRUE(client.ClosedByServer());
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "failed to log in"));
}

TEST_F(SocketServerTest, ATokenServesAgainAfterLogoutAndANewLoginReplacesTheOldSession) {
    const std::string token = Token(3);
    SocketTestClient first(port());
    first.Hello();
    EXPECT_TRUE(first.Login(token).second.GetBool("ok"));
    first.Send(SocketMessageKind::Logout);
    EXPECT_EQ(first.Expect(SocketMessageKind::LogoutReply).GetUtfString("zone"), "KarvendoRT_Game");
    // Read without waiting: by the time the logout reply arrives, the user must already be gone.
    EXPECT_FALSE(server().User(3));
    EXPECT_EQ(server().PlayersOnline(), 0);
    // Logged out, the connection can log in again with the same token.
    EXPECT_TRUE(first.Login(token).second.GetBool("ok"));

    SocketTestClient second(port());
    second.Hello();
    // An account has one live session, so the same token on another connection removes the first.
    // The player count below stays at 1 and does not rise to 2.
    EXPECT_TRUE(second.Login(token).second.GetBool("ok"));
    EXPECT_EQ(first.Expect(SocketMessageKind::Kick).GetUtfString("reason"),
              "Logged in from another connection");
    EXPECT_TRUE(first.ClosedByServer());
    EXPECT_EQ(server().PlayersOnline(), 1);

    // The second session is the live one.
    second.Extension("ping");
    EXPECT_TRUE(second.WaitResponse("pong"));
}

TEST_F(SocketServerTest, ExtensionsReachTheHandlerOfTheirCommandAndScope) {
    server().RegisterHandler(
        "echo",
        [this](const SocketUserInfo& user, const SocketObject& params,
               const SocketRoomInfo* room) -> std::optional<SocketObject> {
            ++calls;
            // The params are const, so the answer starts as a copy and the two added fields travel
            // back with what the client sent.
            SocketObject out = params;
            out.PutInt("from", user.id);
            // A handler with scope Any also runs for zone-level requests, where room is null. It
            // has to check before reading the id.
            out.PutInt("room", room ? room->id : -1);
            return out;
        },
        SocketScope::Any);
    // With scope Room the handler runs only for requests that name a room, so it reads room->name
    // without a null check. Bob's zone-level "roomOnly" below confirms that such a request does
    // not reach it.
    server().RegisterHandler(
        "roomOnly",
        [](const SocketUserInfo&, const SocketObject&,
           const SocketRoomInfo* room) -> std::optional<SocketObject> {
            SocketObject out;
            out.PutUtfString("name", room->name);
            return out;
        },
        SocketScope::Room);
    const int32_t room = server().CreateRoom(SocketRoomSpec{"MatchMaking_1"});
    auto alice = Enter(1);
    auto bob = Enter(2);
    ASSERT_TRUE(server().PlaceInRoom(1, room));
    alice->Expect(SocketMessageKind::RoomJoined);

    // Without a room the request is zone-level: the handler sees a null room and writes -1, and
    // the answer's own room is reported as -1 too.
    alice->Extension("echo", Params({{"n", "1"}}));
    int32_t answeredRoom = 0;
    auto zone = alice->WaitResponse("echo", 2.0, &answeredRoom);
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->GetUtfString("n"), "1");
    EXPECT_EQ(zone->GetInt("from"), 1);
    EXPECT_EQ(zone->GetInt("room"), -1);
    EXPECT_EQ(answeredRoom, -1);

    // The same handler now gets a real room, and the answer is tagged with that room's id.
    alice->Extension("echo", {}, room);
    auto inRoom = alice->WaitResponse("echo", 2.0, &answeredRoom);
    ASSERT_TRUE(inRoom);
    EXPECT_EQ(inRoom->GetInt("room"), room);
    EXPECT_EQ(answeredRoom, room);

    alice->Extension("roomOnly", {}, room);
    EXPECT_EQ(alice->WaitResponse("roomOnly")->GetUtfString("name"), "MatchMaking_1");

    core::LogCapture capture;
    // Bob is not in the room: his request is never routed.
    const int before = calls;
    bob->Extension("echo", {}, room);
    // A room-level handler does not take zone-level requests, nor does anyone take unknown ones.
    bob->Extension("roomOnly");
    bob->Extension("nobody");
    // One quiet spell covers the three requests above. The Sync after it shows that the connection
    // survived them and that the server has got past them, so the log can be checked.
    EXPECT_TRUE(bob->Quiet());
    EXPECT_TRUE(bob->Sync());
    // Still 2, one for each of alice's echoes.
    EXPECT_EQ(calls, before);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning,
                                 "to room " + std::to_string(room) + ", which it is not in"));
    EXPECT_TRUE(
        capture.Contains(core::LogLevel::Warning, "\"roomOnly\", which has no zone-level handler"));
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "\"nobody\""));
}

TEST_F(SocketServerTest, AFailingHandlerIsLoggedAndAnswersNothing) {
    server().RegisterHandler("needsInt",
                             [](const SocketUserInfo&, const SocketObject& params,
                                const SocketRoomInfo*) -> std::optional<SocketObject> {
                                 SocketObject out;
                                 // Reading "n" as an integer fails when it was sent as text, and
                                 // that ends the handler before it can answer.
                                 out.PutInt("twice", params.GetInt("n") * 2);
                                 return out;
                             });
    server().RegisterHandler("throws",
                             [](const SocketUserInfo&, const SocketObject&,
                                const SocketRoomInfo*) -> std::optional<SocketObject> {
                                 throw std::runtime_error("boom");
                             });
    auto client = Enter(1);
    core::LogCapture capture;
    // Params() stores "text" as a string, which gives the type mismatch the handler trips over.
    client->Extension("needsInt", Params({{"n", "text"}}));
    client->Extension("throws");
    EXPECT_TRUE(client->Quiet());
    EXPECT_TRUE(client->Sync());
    EXPECT_TRUE(
        capture.Contains(core::LogLevel::Warning, "\"needsInt\" from user 1: bad parameters"));
    // The level tells the causes apart: parameters of the wrong type are a warning about the
    // request, any other exception is an error in the handler, logged with its text.
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "\"throws\" handler failed: boom"));

    SocketObject good;
    good.PutInt("n", 21);
    // The same connection and handler still work after both failures: 21 * 2 gives 42.
    client->Extension("needsInt", good);
    EXPECT_EQ(client->WaitResponse("needsInt")->GetInt("twice"), 42);
}

TEST_F(SocketServerTest, PingsGoBothWays) {
    auto client = Enter(4);
    // No handler is registered for "ping" in this test; the server answers it by itself.
    client->Extension("ping");
    auto pong = client->WaitResponse("pong");
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->Size(), 0u);

    // The client's own ping above does not count: there is no round trip until the client has
    // answered a ping from the server.
    EXPECT_FALSE(server().LastPingRoundTrip(4));
    ASSERT_TRUE(server().SendPing(4));
    int32_t room = 0;
    ASSERT_TRUE(client->WaitResponse("ping", 2.0, &room));
    EXPECT_EQ(room, -1);
    client->Extension("pong");
    // The pong gets no answer the client could wait for, so the server's state is polled.
    EXPECT_TRUE(Eventually([&] { return server().LastPingRoundTrip(4).has_value(); }));
    EXPECT_GE(*server().LastPingRoundTrip(4), 0.0);
}

class SocketPingTest : public SocketServerFixture {
protected:
    void Configure(server::SocketServerSettings& s) override { s.pingIntervalSeconds = 0.1; }
};

TEST_F(SocketPingTest, TheServerPingsEachUserAtItsInterval) {
    auto client = Enter(4);
    // Two rounds, because a single ping would not show that the interval repeats. The 1 s wait
    // leaves room for ten intervals of 0.1 s.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(client->WaitResponse("ping", 1.0));
        client->Extension("pong");
    }
    EXPECT_TRUE(Eventually([&] { return server().LastPingRoundTrip(4).has_value(); }));
}

TEST_F(SocketServerTest, KeepAliveIsEchoed) {
    auto client = Enter(4);
    SocketObject alive;
    // Larger than the 32-bit maximum of 2147483647, so an echo cut down to an int would not match.
    alive.PutLong("t", 123456789012LL);
    client->Send(SocketMessageKind::KeepAlive, alive);
    EXPECT_EQ(client->Expect(SocketMessageKind::KeepAliveReply).GetLong("t"), 123456789012LL);
}

TEST_F(SocketServerTest, FloatAndDoubleArriveWithTheirOwnTypes) {
    auto client = Enter(5);
    // One call sends two messages under the same command, first the float and then the double, so
    // the order of the two waits below matters.
    ASSERT_TRUE(server().SendFloatAndDouble(5, "value", "x", 0.1));
    auto asFloat = client->WaitResponse("value");
    auto asDouble = client->WaitResponse("value");
    ASSERT_TRUE(asFloat && asDouble);
    EXPECT_EQ(asFloat->GetType("x"), SocketDataType::Float);
    // Exact comparison is intended: 0.1f and 0.1 are different values once widened to double, so a
    // conversion on the way would show.
    EXPECT_EQ(asFloat->GetFloat("x"), 0.1f);
    EXPECT_EQ(asDouble->GetType("x"), SocketDataType::Double);
    EXPECT_EQ(asDouble->GetDouble("x"), 0.1);
}

TEST_F(SocketServerTest, ASilencedUserHearsNothingUntilItsNextConnection) {
    auto alice = Enter(1);
    auto bob = Enter(2);
    ASSERT_TRUE(server().SilenceUser(1));
    alice->Extension("ping");
    EXPECT_TRUE(alice->Quiet(0.3));
    // Bob still gets his pong, so the silence covers one user and not the whole server.
    bob->Extension("ping");
    EXPECT_TRUE(bob->WaitResponse("pong"));

    // The silence belongs to the connection: alice's resumed one is heard again.
    alice->Abort();
    SocketTestClient back(port());
    // There is no wait for the server to notice the abort, since a resume also works while the old
    // connection still counts as alive.
    EXPECT_TRUE(back.HelloReply(alice->session()).GetBool("resumed"));
    back.Extension("ping");
    EXPECT_TRUE(back.WaitResponse("pong"));

    // This one covers bob without naming him and is lifted by the second call, after which his
    // existing connection is answered again.
    server().SetSilent(true);
    bob->Extension("ping");
    EXPECT_TRUE(bob->Quiet(0.3));
    server().SetSilent(false);
    bob->Extension("ping");
    EXPECT_TRUE(bob->WaitResponse("pong"));
}

}  // namespace
