/*
 * Sends broken, early, slow or excessive input to a live socket server and checks what survives
 * and what is logged. There are three outcomes: a protocol fault closes the connection and ends
 * the user's session, a refused request is logged and leaves both in place, and a silent
 * connection is closed while its session stays for a resume. Most checks wait for the close or a
 * Sync first, because the server works on its own threads and the log is only worth reading once
 * it has dealt with the input. The tests of the limits run with much smaller settings, so that
 * they are reached quickly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "SocketTestClient.h"

namespace {

using sockettest::SocketMessageKind;
using sockettest::SocketObject;
using sockettest::SocketServerFixture;
using sockettest::SocketTestClient;

// Takes ints so that values above 127, such as 200 or 0xFF, can be written plainly. The cast keeps
// only the low 8 bits, so stay within 0 to 255.
std::vector<uint8_t> InputBytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) {
        out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

class SocketInputTest : public SocketServerFixture {};

// Whatever a client sends, the server closes that connection with a log line and goes on
// serving the others.
TEST_F(SocketInputTest, MalformedInputClosesOnlyThatConnection) {
    // Logged in before the first case and asked again after the last, to show that closing the
    // others did not touch it.
    auto bystander = Enter(99);
    SocketObject noCmd;
    noCmd.PutInt("cmd", 5);
    SocketObject noZone;
    noZone.PutUtfString("user", "");
    // One kind of bad input with the log text it must cause. Where hello is set the client greets
    // first, so that the server objects to the input itself and not to the missing greeting.
    struct Case {
        const char* name;
        bool hello;  // sent after a Hello
        std::function<void(SocketTestClient&)> send;
        const char* logged;
    };
    const Case cases[] = {
        {"zero length", false,
         [](auto& c) {
             // The four length bytes count what follows them, kind byte included, so a length of
             // zero leaves no room even for the kind.
             c.SendRaw(InputBytes({0, 0, 0, 0}));
         },
         "malformed frame"},
        {"length over the cap", true,
         [](auto& c) {
             // The length reads 0x100001, or 1048577: one byte more than 1 MiB. No body follows,
             // so the server has to refuse on the length alone instead of waiting for the rest.
             c.SendRaw(InputBytes({0, 0x10, 0, 1}));
         },
         "malformed frame"},
        {"unknown kind", true,
         [](auto& c) {
             // Length 6 fits the kind byte 200 and the five bytes after it. The framing is right
             // and only the kind is unknown.
             c.SendRaw(InputBytes({0, 0, 0, 6, 200, 0x11, 0, 0, 0, 0}));
         },
         "malformed frame"},
        {"garbage body", true,
         [](auto& c) {
             // Length 4 covers kind 11 and three bytes that do not decode, so the fault shows only
             // when the body is read.
             c.SendRaw(InputBytes({0, 0, 0, 4, 11, 0xFF, 0xFF, 0xFF}));
         },
         "malformed frame"},
        {"login before hello", false, [](auto& c) { c.Send(SocketMessageKind::Login); },
         "before Hello"},
        {"a server's message", true, [](auto& c) { c.Send(SocketMessageKind::LoginReply); },
         "which only a server sends"},
        {"second hello", true,
         [](auto& c) {
             SocketObject hello;
             hello.PutInt("version", platform::kSocketProtocolVersion);
             c.Send(SocketMessageKind::Hello, hello);
         },
         "second Hello"},
        {"command of the wrong type", true,
         [&](auto& c) { c.Send(SocketMessageKind::Extension, noCmd); }, "malformed Extension"},
        {"login without zone", true, [&](auto& c) { c.Send(SocketMessageKind::Login, noZone); },
         "malformed Login"},
        {"hello without version", false, [](auto& c) { c.Send(SocketMessageKind::Hello); },
         "malformed Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture and a new client for each case, so that a line logged for an earlier case
        // cannot satisfy this one.
        core::LogCapture capture;
        SocketTestClient client(port());
        if (c.hello) {
            client.Hello();
        }
        c.send(client);
        EXPECT_TRUE(client.ClosedByServer());
        EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, c.logged));
    }
    bystander->Extension("ping");
    EXPECT_TRUE(bystander->WaitResponse("pong"));
}

TEST_F(SocketInputTest, AMalformedMessageFromALoggedInUserEndsItsSession) {
    auto alice = Enter(1);
    core::LogCapture capture;
    SocketObject leave;
    leave.PutUtfString("room", "lobby");  // the room id must be an int
    alice->Send(SocketMessageKind::LeaveRoom, leave);
    EXPECT_TRUE(alice->ClosedByServer());
    // Not only the connection but the user is gone, so there is nothing left to resume.
    EXPECT_FALSE(server().User(1));
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "malformed LeaveRoom"));
}

// A fault at the frame level (the bytes cannot be framed or decoded) or a body without a field
// it must carry ends a logged-in session like a malformed message does: no resume is kept for it.
TEST_F(SocketInputTest, AnyProtocolFaultOfALoggedInUserEndsItsSession) {
    SocketObject noParams;
    noParams.PutUtfString("cmd", "ping");
    SocketObject noStamp;
    // A complete login body with one field taken out, so nothing else can be the cause of the
    // refusal.
    SocketObject noUser = sockettest::LoginBody(SocketObject());
    noUser.Remove("user");
    // The frames are well formed and are joined into one buffer, to go out in a single send. Only
    // their number within a second is wrong.
    std::vector<uint8_t> burst;
    for (int i = 0; i < 5000; ++i) {
        SocketObject alive;
        alive.PutLong("t", i);
        const auto frame = platform::EncodeFrame({SocketMessageKind::KeepAlive, alive});
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    struct Case {
        const char* name;
        std::function<void(SocketTestClient&)> send;
        const char* logged;
    };
    const Case cases[] = {
        {"garbage body",
         [](auto& c) {
             c.SendRaw(InputBytes({0, 0, 0, 4, 11, 0xFF, 0xFF, 0xFF}));
         },
         "malformed frame"},
        {"length over the cap",
         [](auto& c) {
             c.SendRaw(InputBytes({0, 0x10, 0, 1}));
         },
         "malformed frame"},
        {"extension without params",
         [&](auto& c) { c.Send(SocketMessageKind::Extension, noParams); }, "malformed Extension"},
        {"keep-alive without its time",
         [&](auto& c) { c.Send(SocketMessageKind::KeepAlive, noStamp); }, "malformed KeepAlive"},
        {"a second hello",
         [](auto& c) {
             SocketObject hello;
             hello.PutInt("version", platform::kSocketProtocolVersion);
             c.Send(SocketMessageKind::Hello, hello);
         },
         "second Hello"},
        {"a Login without \"user\"", [&](auto& c) { c.Send(SocketMessageKind::Login, noUser); },
         "malformed Login"},
        {"a burst of 5000 KeepAlives", [&](auto& c) { c.SendRaw(burst); }, "frames in a second"},
    };
    // Each case logs in an account of its own, 11 to 17, so that a session left by one case cannot
    // be taken for that of another.
    int32_t account = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = Enter(++account);
        // Without this check a login that never took effect would pass the last expectation too,
        // as there would be no user to find.
        ASSERT_TRUE(server().User(account));
        core::LogCapture capture;
        c.send(*client);
        EXPECT_TRUE(client->ClosedByServer(5.0));
        EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, c.logged));
        EXPECT_FALSE(server().User(account)) << "the session is kept for a resume";
    }
}

// Here "params" is left out of the body altogether, unlike the empty object that the test above
// passes.
TEST_F(SocketInputTest, ALoginWithoutParamsIsRefused) {
    SocketTestClient client(port());
    client.Hello();
    core::LogCapture capture;
    client.Send(SocketMessageKind::Login, sockettest::LoginBody(std::nullopt));
    EXPECT_TRUE(client.ClosedByServer());
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "malformed Login"));
}

TEST_F(SocketInputTest, AnotherProtocolVersionIsAnsweredThenClosed) {
    SocketTestClient client(port());
    SocketObject hello;
    // One more than the supported version. The text below expects 2, so it has to be changed
    // whenever the constant rises from 1.
    hello.PutInt("version", platform::kSocketProtocolVersion + 1);
    client.Send(SocketMessageKind::Hello, hello);
    // The refusal is answered before the close, so the client can learn the reason.
    const SocketObject reply = client.Expect(SocketMessageKind::HelloReply);
    EXPECT_FALSE(reply.GetBool("ok"));
    EXPECT_EQ(reply.GetUtfString("error"), "Unsupported protocol version 2");
    EXPECT_TRUE(client.ClosedByServer());
}

// Three kinds of request from a client that greeted but did not log in. They are refused without
// an answer and do not count as faults, so the connection must still work afterwards.
TEST_F(SocketInputTest, RequestsBeforeLoginAreRefused) {
    SocketTestClient client(port());
    client.Hello();
    core::LogCapture capture;
    client.Extension("ping");
    SocketObject join;
    join.PutUtfString("name", "Lobby");
    client.Send(SocketMessageKind::JoinRoom, join);
    client.Send(SocketMessageKind::Logout);
    EXPECT_TRUE(client.Quiet(0.2));
    // Shows that the connection is alive and that the three requests were dealt with before the
    // log is read.
    EXPECT_TRUE(client.Sync());
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "\"ping\" before logging in"));
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "join a room before logging in"));
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "logged out without being logged in"));
}

// The refused requests of the documented list (its faults are the table above): each is logged
// and dropped, and the connection and the session stay (a KeepAlive still comes back, the user
// is still there).
TEST_F(SocketInputTest, RefusedRequestsKeepTheConnectionAndTheSession) {
    // Builds the body by hand to name a room of the test's choice; everything else in it is valid,
    // so only the room can be refused. The inner function copies the number, since it is called
    // after toRoom has returned.
    const auto toRoom = [](int32_t room) {
        return [room](SocketTestClient& c) {
            SocketObject body;
            body.PutUtfString("cmd", "echo");
            body.PutSocketObject("params", SocketObject());
            body.PutInt("room", room);
            c.Send(SocketMessageKind::Extension, body);
        };
    };
    struct Case {
        const char* name;
        std::function<void(SocketTestClient&)> send;
        const char* logged;      // the warning, or null: taken silently
        bool loggedOut = false;  // the case leaves no user (the connection stays)
    };
    const Case cases[] = {
        {"a request after Logout",
         [](auto& c) {
             c.Send(SocketMessageKind::Logout);
             c.Expect(SocketMessageKind::LogoutReply);
             c.Extension("echo");
         },
         "before logging in", true},
        {"a request to room 1", toRoom(1), "which it is not in"},
        {"a request to room 0", toRoom(0), "which it is not in"},
        {"a request to room -1", toRoom(-1), "which it is not in"},
        {"a request to room 2^31-1", toRoom(2147483647), "which it is not in"},
        {"a command name of 65 bytes", [](auto& c) { c.Extension(std::string(65, 'x')); },
         "a command name of 65 bytes"},
        {"an unasked pong", [](auto& c) { c.Extension("pong"); }, nullptr},
    };
    int32_t account = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = Enter(++account);
        // The user must be there first, or the later check could not tell a kept session from one
        // that never began.
        ASSERT_TRUE(server().User(account));
        core::LogCapture capture;
        c.send(*client);
        // The round trip follows the request on the same connection, so the request has been
        // handled when the user and the log are looked at.
        EXPECT_TRUE(client->Sync()) << "the connection was closed";
        EXPECT_EQ(server().User(account).has_value(), !c.loggedOut);
        if (c.logged != nullptr) {
            EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, c.logged));
        } else {
            EXPECT_FALSE(capture.Contains(core::LogLevel::Warning, ""));
        }
    }
}

// Sets limits small enough to be reached within about a second. The handshake limit lies below the
// idle limit, so a client that has not logged in meets the handshake limit first, and the log text
// tells which one struck.
class SocketLimitsTest : public SocketServerFixture {
protected:
    void Configure(server::SocketServerSettings& s) override {
        s.handshakeSeconds = 0.3;
        s.idleSeconds = 0.6;
        s.maxFramesPerSecond = 20;
        s.maxPendingOutputBytes = 64 * 1024;
        s.maxConnections = 4;
    }
};

TEST_F(SocketLimitsTest, ConnectionsThatNeverLogInOrFallSilentAreClosed) {
    core::LogCapture capture;
    // One client says nothing and one only greets. Both must go, because a Hello alone does not
    // satisfy the handshake limit; the third logs in and then falls silent, which is a matter for
    // the idle limit.
    SocketTestClient mute(port());
    SocketTestClient greeted(port());
    greeted.Hello();
    auto idle = Enter(1);
    EXPECT_TRUE(mute.ClosedByServer(1.0));
    EXPECT_TRUE(greeted.ClosedByServer(1.0));
    EXPECT_TRUE(capture.Contains("did not log in in time"));
    // The waits are longer than the limits of 0.3 and 0.6 s, to leave room for a slow machine.
    EXPECT_TRUE(idle->ClosedByServer(1.5));
    EXPECT_TRUE(capture.Contains("sent no whole frame for 0.6 s"));
    // Idle is not gone: the user may still resume.
    EXPECT_TRUE(server().User(1));
}

TEST_F(SocketLimitsTest, AFrameTrickledInByteByByteDoesNotKeepTheConnectionOpen) {
    auto alice = Enter(1);
    core::LogCapture capture;
    SocketObject alive;
    alive.PutLong("t", 1);
    alive.PutUtfString("pad", std::string(40, 'x'));
    const std::vector<uint8_t> frame = platform::EncodeFrame({SocketMessageKind::KeepAlive, alive});
    // The padding guarantees more than 40 bytes, on which the timing below rests.
    ASSERT_GT(frame.size(), 40u);
    // One byte every 0.1 s: the frame would take over 4 s, far past the 0.6 s idle limit, and
    // the connection must close before it is complete.
    bool closed = false;
    // Stops short of the last byte, so the server never holds a whole frame. Waiting 0.1 s for the
    // close doubles as the pause between two bytes.
    for (size_t i = 0; i + 1 < frame.size() && !closed; ++i) {
        alice->SendRaw({frame[i]});
        closed = alice->ClosedByServer(0.1);
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(capture.Contains("sent no whole frame for 0.6 s"));
}

TEST_F(SocketLimitsTest, AFloodOfFramesClosesTheConnection) {
    auto alice = Enter(1);
    core::LogCapture capture;
    std::vector<uint8_t> flood;
    // Twice the 20 frames allowed in a second, collected into one buffer so that they arrive
    // together.
    for (int i = 0; i < 40; ++i) {
        SocketObject alive;
        alive.PutLong("t", i);
        auto frame = platform::EncodeFrame({SocketMessageKind::KeepAlive, alive});
        flood.insert(flood.end(), frame.begin(), frame.end());
    }
    alice->SendRaw(flood);
    EXPECT_TRUE(alice->ClosedByServer());
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "more than 20 frames in a second"));
}

TEST_F(SocketLimitsTest, AClientThatDoesNotReadIsCutOff) {
    auto alice = Enter(1);
    core::LogCapture capture;
    SocketObject big;
    // Each blob is 256 KiB, four times the pending output allowed. The loop ends as soon as the
    // user is gone or disconnected, and after 200 sends, or 50 MiB, at the latest.
    big.PutByteArray("blob", std::vector<uint8_t>(256 * 1024, 7));
    // Far more than the kernel's buffers and the 64 KiB queue hold while alice reads nothing.
    for (int i = 0; i < 200 && server().User(1) && server().User(1)->connected; ++i) {
        server().Send(1, "blob", big);
    }
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "does not read its output"));
}

TEST_F(SocketLimitsTest, ConnectionsPastTheLimitAreRefused) {
    // Holds the four clients open, since a closed one would free a place for the fifth. None of
    // them logs in, so the extra client must also come before the 0.3 s handshake limit removes
    // them.
    std::vector<std::unique_ptr<SocketTestClient>> clients;
    for (int i = 0; i < 4; ++i) {
        clients.push_back(std::make_unique<SocketTestClient>(port()));
        clients.back()->Hello();
    }
    core::LogCapture capture;
    SocketTestClient extra(port());
    EXPECT_TRUE(extra.ClosedByServer());
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "4 open already"));
}

}  // namespace
