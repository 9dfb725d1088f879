/*
 * Drives SocketClient against a scripted loopback server that can refuse, stall, drop, forget
 * sessions or send raw bytes on demand. The client receives in the background and queues events;
 * they reach the listeners, and so the EventLog, when the test thread calls ProcessEvents().
 * PumpUntil processes events while it waits, whereas WaitFor just polls a condition, and tests use
 * that difference to let events pile up. Most tests start with the fixture's Login(), cause one
 * disturbance, then check the events together with the client's state. The server belongs to the
 * fixture, so it outlives the clients made inside the tests.
 */
#include "platform/socket/SocketClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "LoopbackSocketServer.h"
#include "SocketClientTestSupport.h"
#include "SocketTestData.h"
#include "core/Log.h"
#include "platform/socket/SocketEventQueue.h"
#include "support/EngineFixture.h"

namespace {

using platform::SocketClient;
using platform::SocketConfig;
using platform::SocketEvent;
using platform::SocketMessageKind;
using platform::SocketObject;
using E = platform::SocketEventType;
using sockettest::EventLog;
using sockettest::PumpUntil;
using sockettest::WaitFor;
using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time cannot disturb the limits checked below.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// gtest builds a new fixture for each test, so the server's counters (accepted, resumes, byes)
// start at zero; within one test they add up across its cases.
class SocketClientTest : public testsupport::EngineFixture {
protected:
    // The reconnection window is the parameter because it decides what a drop means: 3 seconds
    // leaves room to resume, 0 makes the loss immediate.
    SocketConfig Config(double reconnectionSeconds = 3.0) {
        SocketConfig config;
        config.host = "127.0.0.1";
        config.port = server.Port();
        config.zone = "Lobby";
        config.connectTimeoutSeconds = 2.0;
        config.reconnectionSeconds = reconnectionSeconds;
        return config;
    }

    // Connected and logged in (both steps delivered).
    void Login(SocketClient& client, EventLog& log, double reconnectionSeconds = 3.0) {
        // The helper returns void so that ASSERT can be used in it. A failed ASSERT leaves this
        // helper, not the test that called it.
        client.Connect(Config(reconnectionSeconds));
        ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Connection) == 1; }));
        ASSERT_TRUE(log.Last(E::Connection)->success) << log.Last(E::Connection)->error;
        SocketObject params;
        params.PutUtfString("token", "t0ken");
        client.Login("", "", "", params);
        // The second Login event is the one for the target zone; before it the user is not fully
        // logged in.
        ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Login) == 2; }));
    }

    sockettest::LoopbackSocketServer server;
};

TEST_F(SocketClientTest, ConnectAndTwoStepLoginAreDeliveredOnlyByProcessEventsOnItsThread) {
    SocketClient client;
    EventLog log(client);
    client.Connect(Config());
    EXPECT_TRUE(client.IsConnecting());
    EXPECT_FALSE(client.IsConnected());
    // Waits without processing events, so the handshake has to advance in the background by
    // itself.
    ASSERT_TRUE(WaitFor([&] { return !server.Received().empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the HelloReply is in
    // Fails if the client calls a listener from its own thread or from inside Connect().
    EXPECT_TRUE(log.events.empty());

    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Connection) == 1; }));
    EXPECT_TRUE(log.events[0].success);
    EXPECT_TRUE(client.IsConnected());
    EXPECT_FALSE(client.IsConnecting());
    // -1 stands for "not logged in"; being connected is not enough to get an id.
    EXPECT_EQ(client.MySelf().id, -1);

    SocketObject params;
    params.PutUtfString("token", "t0ken");
    client.Login("", "", "", params);
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Login) == 2; }));
    ASSERT_EQ(log.Types(), (std::vector<E>{E::Connection, E::Login, E::Login}));
    EXPECT_EQ(log.events[1].zone, "Lobby");  // the config's zone stands in for an empty one
    EXPECT_EQ(log.events[2].zone, "Target");
    EXPECT_GE(log.events[2].user.id, 100);
    EXPECT_EQ(client.MySelf().id, log.events[2].user.id);
    EXPECT_EQ(client.MySelf().name, log.events[2].user.name);
    // EventLog notes the thread of each delivery; these must be the thread that called
    // ProcessEvents().
    for (auto id : log.threads)
        EXPECT_EQ(id, std::this_thread::get_id());

    const auto received = server.Received();
    // One Hello and one Login: the second login step comes from the server and needs no further
    // request from the client.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].kind, SocketMessageKind::Hello);
    EXPECT_EQ(received[0].body.GetInt("version"), platform::kSocketProtocolVersion);
    // A first connection asks for no session. The resume test below checks the opposite for its
    // second Hello.
    EXPECT_FALSE(received[0].body.ContainsKey("resume"));
    EXPECT_EQ(received[1].kind, SocketMessageKind::Login);
    EXPECT_EQ(received[1].body.GetUtfString("zone"), "Lobby");
    // An empty password is still sent as a field, not left out.
    EXPECT_EQ(received[1].body.GetUtfString("password"), "");
    EXPECT_EQ(received[1].body.GetSocketObject("params").GetUtfString("token"), "t0ken");
}

TEST_F(SocketClientTest, ALoginErrorCarriesTheServersMessageAndCode) {
    SocketClient client;
    EventLog log(client);
    client.Connect(Config());
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Connection) == 1; }));
    client.Login("me", "bad", "Lobby", {});
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::LoginError) == 1; }));
    const SocketEvent& e = *log.Last(E::LoginError);
    EXPECT_EQ(e.errorMessage, "bad password");
    EXPECT_EQ(e.errorCode, 2);
    EXPECT_EQ(e.zone, "Lobby");
    EXPECT_EQ(log.Count(E::Login), 0u);
    // A refused login must leave no user behind.
    EXPECT_EQ(client.MySelf().id, -1);
}

TEST_F(SocketClientTest, RoomsAndExtensionRequestsAtZoneAndRoomLevel) {
    SocketClient client;
    EventLog log(client);
    Login(client, log);

    client.JoinRoom("arena");
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::RoomJoin) == 1; }));
    // Kept in a variable because the log grows and the client later forgets the room, while the
    // checks below still compare against it.
    const auto room = log.Last(E::RoomJoin)->room;
    ASSERT_TRUE(room);
    EXPECT_EQ(room->name, "arena");
    EXPECT_EQ(room->groupId, "games");
    EXPECT_TRUE(room->isGame);
    EXPECT_EQ(room->maxUsers, 2);
    // These compare the room pointers, so the client must hand out the same object that the event
    // carried and not an equal copy.
    EXPECT_EQ(client.LastJoinedRoom(), room);
    EXPECT_EQ(client.GetRoomById(room->id), room);
    EXPECT_EQ(client.GetRoomById(room->id + 1), nullptr);

    SocketObject params;
    params.PutFloat("f", 1.5f);
    params.PutDouble("d", 2.5);
    // The last argument picks the level: with a room the request goes to that room, with null to
    // the zone.
    client.SendExtension("inRoom", params, room);
    client.SendExtension("atZone", params, nullptr);
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::ExtensionResponse) == 2; }));
    // Both refer to entries of log.events, so they are used up before the next pump adds to it.
    const auto& inRoom = log.events[log.events.size() - 2];
    const auto& atZone = log.events.back();
    EXPECT_EQ(inRoom.cmd, "inRoom");
    EXPECT_EQ(inRoom.room, room);
    EXPECT_TRUE(inRoom.params == params);
    EXPECT_EQ(inRoom.params.GetFloat("f"), 1.5f);
    // A double is not narrowed on request, even though 2.5 would fit a float.
    EXPECT_THROW(inRoom.params.GetFloat("d"), platform::SocketTypeMismatch);
    EXPECT_EQ(atZone.cmd, "atZone");
    EXPECT_EQ(atZone.room, nullptr);
    // The zone request was the last one sent, so it is the last received; it leaves the field out
    // instead of sending an empty or zero room.
    EXPECT_EQ(server.Received().back().body.ContainsKey("room"), false);

    client.JoinRoom("full");
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::RoomJoinError) == 1; }));
    EXPECT_EQ(log.Last(E::RoomJoinError)->errorMessage, "room full");
    EXPECT_EQ(log.Last(E::RoomJoinError)->errorCode, 20);
    // A refused join must not disturb the room already joined.
    EXPECT_EQ(client.LastJoinedRoom(), room);

    client.LeaveRoom(room->id);
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::UserExitRoom) == 1; }));
    EXPECT_EQ(log.Last(E::UserExitRoom)->user.id, client.MySelf().id);
    // The event still carries the room although the client has dropped it by the time of the next
    // check.
    EXPECT_EQ(log.Last(E::UserExitRoom)->room, room);
    EXPECT_EQ(client.GetRoomById(room->id), nullptr);
    EXPECT_EQ(client.LastJoinedRoom(), nullptr);

    client.Logout();
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Logout) == 1; }));
    EXPECT_EQ(client.MySelf().id, -1);
    // Logging out ends the user's session and leaves the connection open for another login.
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(SocketClientTest, PushedNoticesBecomeEventsWithTheirUserAndRoom) {
    SocketClient client;
    EventLog log(client);
    Login(client, log);
    client.JoinRoom("arena");
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::RoomJoin) == 1; }));
    const auto room = client.LastJoinedRoom();

    SocketObject user;
    user.PutInt("id", 7);
    user.PutUtfString("name", "other");
    SocketObject extra;
    extra.PutInt("level", 3);
    // inRoom says whether the notice names a room; without one, the event's room must be null
    // instead of falling back to the joined room.
    struct Case {
        SocketMessageKind kind;
        E type;
        bool inRoom;
    };
    const Case cases[] = {
        {SocketMessageKind::UserEnterRoom, E::UserEnterRoom, true},
        {SocketMessageKind::PublicMessage, E::PublicMessage, true},
        {SocketMessageKind::PrivateMessage, E::PrivateMessage, false},
        {SocketMessageKind::UserVariablesUpdate, E::UserVariablesUpdate, false},
        {SocketMessageKind::UserExitRoom, E::UserExitRoom, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::SocketEventTypeName(c.type));
        SocketObject body;
        body.PutSocketObject("user", user);
        if (c.inRoom)
            body.PutInt("room", room->id);
        body.PutUtfString("message", "hi");
        body.PutSocketObject("params", extra);
        // Sent unasked, so the client has to build the event from the body alone. The same body
        // serves all kinds, and the checks below read the parts that matter for each.
        server.Push({c.kind, body});
        ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(c.type) == 1; }));
        const SocketEvent& e = *log.Last(c.type);
        EXPECT_EQ(e.user.id, 7);
        EXPECT_EQ(e.user.name, "other");
        EXPECT_EQ(e.room, c.inRoom ? room : nullptr);
        // The message text ends up inside the event's params, next to the extra values such as
        // level.
        if (c.type == E::PublicMessage || c.type == E::PrivateMessage) {
            EXPECT_EQ(e.params.GetUtfString("message"), "hi");
        }
        if (c.type != E::UserEnterRoom && c.type != E::UserExitRoom) {
            EXPECT_EQ(e.params.GetInt("level"), 3);
        }
    }
    EXPECT_EQ(client.LastJoinedRoom(), room);  // another user left, not us
}

TEST_F(SocketClientTest, FailedConnectionsReportTheirError) {
    sockettest::LoopbackSocketServer closed;
    // The port is noted while the server still listens; afterwards nothing accepts there, which
    // gives a port that refuses connections.
    const int closedPort = closed.Port();
    closed.SetAccepting(false);
    struct Case {
        const char* name;
        int port;
        bool stall;
        const char* error;
    };
    const Case cases[] = {
        {"refused", closedPort, false, "refused"},
        {"stalled handshake", 0, true, "connection timed out"},
        {"invalid port", -1, false, "invalid port"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, so the stalled one does not spoil the one after it.
        server.SetAnswerHello(!c.stall);
        SocketConfig config = Config();
        config.connectTimeoutSeconds = 0.3;
        // Port 0 in the table means the fixture's own server; -1 is passed on as it is, to be
        // rejected.
        if (c.port != 0)
            config.port = c.port;
        SocketClient client;
        EventLog log(client);
        const auto start = Clock::now();
        client.Connect(config);
        ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Connection) == 1; }));
        // The limit leaves wide room above the 0.3 second time-out yet still catches a client that
        // hangs or starts over.
        EXPECT_LT(SecondsSince(start), 2.0);
        const SocketEvent& e = *log.Last(E::Connection);
        EXPECT_FALSE(e.success);
        EXPECT_NE(e.error.find(c.error), std::string::npos) << e.error;
        EXPECT_FALSE(client.IsConnected());
        EXPECT_FALSE(client.IsConnecting());
        // The window from Config() is 3 seconds, but it applies to sessions that were once up: a
        // first connection that fails gives one event and no retry.
        EXPECT_EQ(log.events.size(), 1u);
    }
}

TEST_F(SocketClientTest, ADroppedConnectionIsRetriedAndResumedWithItsSession) {
    struct Case {
        const char* name;
        std::function<void(SocketClient&)> drop;
    };
    // Cuts the line from the client's side, from the server's side, and in answer to a request.
    // The client must treat the three alike.
    const Case cases[] = {
        {"client kill", [](SocketClient& c) { c.KillConnection(); }},
        {"server reset", [this](SocketClient&) { server.DropAll(); }},
        {"reset after a request", [](SocketClient& c) { c.SendExtension("drop", {}, nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is shared by the cases, so its count goes on rising: the second case starts
        // at 1 and must end at 2.
        const int resumesBefore = server.Resumes();
        SocketClient client;
        EventLog log(client);
        Login(client, log);
        client.JoinRoom("arena");
        ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::RoomJoin) == 1; }));
        const auto room = client.LastJoinedRoom();
        const auto me = client.MySelf();
        // Removes connection, login and join, so that Types() below shows what followed the drop
        // and nothing else.
        log.events.clear();

        c.drop(client);
        ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::ConnectionRetry) == 1; }));
        // A request made while retrying waits for the resumed connection.
        client.SendExtension("afterDrop", {}, room);
        ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::ExtensionResponse) == 1; }));
        // The order matters: the response must come after the resume, since the request was made
        // without a connection and had to be held back.
        EXPECT_EQ(log.Types(),
                  (std::vector<E>{E::ConnectionRetry, E::ConnectionResume, E::ExtensionResponse}));
        EXPECT_EQ(log.events.back().cmd, "afterDrop");
        EXPECT_EQ(log.events.back().room, room);
        EXPECT_TRUE(client.IsConnected());
        EXPECT_EQ(client.MySelf().id, me.id);
        // Room and user survive without a new login or join, and the room is still the same
        // object.
        EXPECT_EQ(client.LastJoinedRoom(), room);
        EXPECT_EQ(server.Resumes(), resumesBefore + 1);
        const auto received = server.Received();
        // Searches from the end because the newest Hello is the one sent for the resume; searching
        // forward would find a first Hello, which has no such field.
        auto hello = std::find_if(received.rbegin(), received.rend(),
                                  [](const auto& m) { return m.kind == SocketMessageKind::Hello; });
        ASSERT_NE(hello, received.rend());
        EXPECT_TRUE(hello->body.ContainsKey("resume"));
    }
}

TEST_F(SocketClientTest, KillConnectionMarksTheClientRetryingAtOnce) {
    SocketClient client;
    EventLog log(client);
    Login(client, log);
    client.KillConnection();
    // No ProcessEvents() has run since the call, so the state must change inside KillConnection()
    // and not with the Retry event.
    EXPECT_FALSE(client.IsConnected());
    EXPECT_TRUE(client.IsConnecting());
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::ConnectionResume) == 1; }));
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(SocketClientTest, PastTheRetryWindowTheConnectionIsLost) {
    SocketClient client;
    EventLog log(client);
    Login(client, log, 0.5);
    client.JoinRoom("arena");
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::RoomJoin) == 1; }));
    // Must come before the kill, or the client could be back within the 0.5 seconds.
    server.SetAccepting(false);
    const auto start = Clock::now();
    client.KillConnection();
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::ConnectionLost) == 1; }));
    const double elapsed = SecondsSince(start);
    // Slightly under the 0.5 second window to allow for timing; giving up after the first refused
    // attempt would end far sooner.
    EXPECT_GE(elapsed, 0.45);  // attempts go on to the end of the window
    EXPECT_LT(elapsed, 3.0);
    // Retry is reported once for the whole window, however many attempts are made in it.
    EXPECT_EQ(log.Count(E::ConnectionRetry), 1u);
    EXPECT_EQ(log.Count(E::ConnectionResume), 0u);
    EXPECT_NE(log.Last(E::ConnectionLost)->reason.find("reconnection failed"), std::string::npos);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(client.IsConnecting());
    // A lost session leaves nothing behind: user and room are cleared, unlike during a retry.
    EXPECT_EQ(client.MySelf().id, -1);
    EXPECT_EQ(client.LastJoinedRoom(), nullptr);

    // The client can start over once the server is back.
    server.SetAccepting(true);
    SocketConfig config = Config();
    config.port = server.Port();
    client.Connect(config);
    // Two, because the log still holds the first Connection event.
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Connection) == 2; }));
    EXPECT_TRUE(log.Last(E::Connection)->success);
}

TEST_F(SocketClientTest, LossWithoutRetryWhenTheServerEndsTheSession) {
    struct Case {
        const char* name;
        double reconnectionSeconds;
        std::function<void(SocketClient&)> act;
        const char* reason;
    };
    const Case cases[] = {
        {"resume refused", 3.0,
         [this](SocketClient&) {
             // The sessions are forgotten before the drop; the other way round, a fast client
             // could resume in between.
             server.ForgetSessions();
             server.DropAll();
         },
         "did not resume"},
        {"kick", 3.0, [](SocketClient& c) { c.SendExtension("kick", {}, nullptr); },
         "too many requests"},
        {"no retry window", 0.0, [this](SocketClient&) { server.DropAll(); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SocketClient client;
        EventLog log(client);
        Login(client, log, c.reconnectionSeconds);
        c.act(client);
        ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::ConnectionLost) == 1; }));
        EXPECT_NE(log.Last(E::ConnectionLost)->reason.find(c.reason), std::string::npos)
            << log.Last(E::ConnectionLost)->reason;
        EXPECT_EQ(log.Count(E::ConnectionResume), 0u);
        // Just the refused resume gets as far as reconnecting, so it has one Retry event. A kick
        // and a zero window lead straight to the loss.
        const size_t retries = std::string(c.name) == "resume refused" ? 1u : 0u;
        EXPECT_EQ(log.Count(E::ConnectionRetry), retries);
        EXPECT_FALSE(client.IsConnected());
    }
}

TEST_F(SocketClientTest, MalformedServerFramesEndTheConnectionWithAProtocolError) {
    SocketObject missingOk;
    missingOk.PutUtfString("zone", "Lobby");
    // The last three are built by EncodeFrame, so their framing is sound and they must be rejected
    // for their content: missing fields, a kind that clients send, and a reply that is valid once.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty frame", sockettest::Hex("00000000")},
        {"unknown kind", sockettest::Hex("00000006 63 11 00000000")},
        {"bad body", sockettest::Hex("00000006 0C 11 00000009")},
        {"reply without its fields",
         platform::EncodeFrame({SocketMessageKind::LoginReply, missingOk})},
        {"a client's kind", platform::EncodeFrame({SocketMessageKind::Login, {}})},
        {"a second HelloReply", platform::EncodeFrame({SocketMessageKind::HelloReply, {}})},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        SocketClient client;
        EventLog log(client);
        Login(client, log);
        // Starts after the login so that the warning found below belongs to the bad frame.
        core::LogCapture capture;
        server.SendRaw(bytes);
        ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::ConnectionLost) == 1; }));
        EXPECT_NE(log.Last(E::ConnectionLost)->reason.find("protocol error"), std::string::npos);
        // The 3 second window is open, but a peer that breaks the protocol is not tried again.
        EXPECT_EQ(log.Count(E::ConnectionRetry), 0u);
        EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "protocol error"));
    }
}

TEST_F(SocketClientTest, DisconnectSaysByeAndDropsWhatWasQueued) {
    SocketClient client;
    EventLog log(client);
    Login(client, log);
    SocketObject params;
    // Asks the server for 50 answers to this one request.
    params.PutInt("n", 50);
    client.SendExtension("flood", params, nullptr);
    // Watches the server and leaves the client's events alone; pumping here would deliver the very
    // answers that are meant to stay queued.
    ASSERT_TRUE(
        WaitFor([&] { return server.Received().back().kind == SocketMessageKind::Extension; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the answers reach the queue

    client.Disconnect();
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.MySelf().id, -1);
    // The answers received before Disconnect() must be gone, not delivered late to a listener that
    // thinks the session is over.
    client.ProcessEvents();
    EXPECT_EQ(log.Count(E::ExtensionResponse), 0u);
    EXPECT_TRUE(WaitFor([&] { return server.Byes() == 1 && server.OpenConnections() == 0; }));
    client.ProcessEvents();
    // Ending the session oneself is not a loss, even after the server has closed its side.
    EXPECT_EQ(log.Count(E::ConnectionLost), 0u);

    // The same client connects again, to a fresh session.
    client.Connect(Config());
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Connection) == 2; }));
    EXPECT_TRUE(log.Last(E::Connection)->success);
    // The new connection must not ask for the old session, which Disconnect() gave up.
    EXPECT_EQ(server.Resumes(), 0);
}

TEST_F(SocketClientTest, AListenerMayDisconnectOrDestroyTheClientMidBatch) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "disconnect");
        // Held by pointer so that the listener below can destroy the client from inside its own
        // callback.
        auto client = std::make_unique<SocketClient>();
        EventLog log(*client);
        Login(*client, log);
        int delivered = 0;
        // Runs in the middle of ProcessEvents(). After reset() the client's members are gone, so
        // the delivery loop must not touch them once the listener returns.
        client->AddEventListener(E::ExtensionResponse, [&](const SocketEvent&) {
            ++delivered;
            if (destroy) {
                client.reset();
            } else {
                client->Disconnect();
            }
        });
        SocketObject params;
        params.PutInt("n", 10);
        // Ten answers queue up and the first one triggers the act, so up to nine are waiting that
        // must not be delivered.
        client->SendExtension("flood", params, nullptr);
        ASSERT_TRUE(
            WaitFor([&] { return server.Received().back().kind == SocketMessageKind::Extension; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        client->ProcessEvents();
        // Exactly one call: the rest of the batch is dropped at once in both cases.
        EXPECT_EQ(delivered, 1);
        EXPECT_EQ(client == nullptr, destroy);
        if (client) {
            client->ProcessEvents();
            // The dropped events must not come back on the next call either.
            EXPECT_EQ(delivered, 1);
        }
    }
}

TEST_F(SocketClientTest, AFloodBeyondTheQueueCapArrivesCompleteAndInOrder) {
    SocketClient client;
    EventLog log(client);
    Login(client, log);
    // Five times the cap, so the queue cannot hold the flood. The client has to stop taking in
    // more until events are processed, as dropping some would break the count below.
    const int n = static_cast<int>(platform::kMaxQueuedSocketEvents) * 5;
    SocketObject params;
    params.PutInt("n", n);
    client.SendExtension("flood", params, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the queue fills up meanwhile
    ASSERT_TRUE(PumpUntil(
        client, [&] { return log.Count(E::ExtensionResponse) == static_cast<size_t>(n); }, 20));
    int expected = 0;
    for (const auto& e : log.events) {
        if (e.type != E::ExtensionResponse)
            continue;
        // The server numbers its answers from 0, so a lost, doubled or swapped one shows at the
        // place where it happened.
        ASSERT_EQ(e.params.GetInt("i"), expected++);
    }
    EXPECT_TRUE(client.IsConnected());
}

TEST_F(SocketClientTest, DestructionIsBoundedInTime) {
    {
        server.SetAnswerHello(false);
        auto client = std::make_unique<SocketClient>();
        SocketConfig config = Config();
        // Far beyond the 1 second allowed below, so destruction that waits for the time-out is
        // sure to fail.
        config.connectTimeoutSeconds = 30;
        client->Connect(config);
        // Makes sure the client is in the middle of its handshake, waiting for a reply that will
        // not come, when it is destroyed.
        ASSERT_TRUE(WaitFor([&] { return server.Accepted() == 1; }));
        const auto start = Clock::now();
        client.reset();
        EXPECT_LT(SecondsSince(start), 1.0);
        // The second part needs a normal login from the same server.
        server.SetAnswerHello(true);
    }
    {
        auto client = std::make_unique<SocketClient>();
        EventLog log(*client);
        Login(*client, log);
        const auto start = Clock::now();
        client.reset();
        EXPECT_LT(SecondsSince(start), 1.0);
        // Even with its time limited, destroying a logged-in client must still say goodbye, as
        // Disconnect() does.
        EXPECT_TRUE(WaitFor([&] { return server.Byes() == 1; }));
    }
}

TEST_F(SocketClientTest, ASecondConnectWhileConnectingIsIgnored) {
    SocketClient client;
    EventLog log(client);
    client.Connect(Config());
    SocketConfig other = Config();
    // Differs from the server's port, so the success below shows that the first settings were the
    // ones used.
    other.port = 1;
    client.Connect(other);
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Connection) == 1; }));
    EXPECT_TRUE(log.events[0].success);
    // The ignored call must not overwrite the stored settings either; a later reconnect would go
    // to the wrong port.
    EXPECT_EQ(client.Config().port, server.Port());
    client.Connect(other);  // connected: ignored too
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    client.ProcessEvents();
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_TRUE(client.IsConnected());
    // One accepted connection in total: neither of the ignored calls opened another behind the
    // scenes.
    EXPECT_EQ(server.Accepted(), 1);
}

TEST_F(SocketClientTest, TheLagMonitorReportsRoundTrips) {
    SocketClient client;
    EventLog log(client);
    Login(client, log);
    EXPECT_EQ(log.Count(E::PingPong), 0u);  // off by default
    // Sets the interval to 0.05 seconds so that two reports arrive quickly.
    client.EnableLagMonitor(true, 0.05);
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::PingPong) >= 2; }));
    EXPECT_GE(log.Last(E::PingPong)->lagValue, 0);
    EXPECT_LT(log.Last(E::PingPong)->lagValue, 5000);
    client.EnableLagMonitor(false);
    // Delivers what was already queued before the count is taken, so that those reports are not
    // mistaken for new ones.
    client.ProcessEvents();
    const size_t count = log.Count(E::PingPong);
    // Four intervals of 0.05 seconds: a monitor still running would add about four reports, more
    // than the one allowed below.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    client.ProcessEvents();
    EXPECT_LE(log.Count(E::PingPong), count + 1);  // one may have been in flight
}

TEST_F(SocketClientTest, RequestsWithoutAConnectionAreDropped) {
    SocketClient client;
    EventLog log(client);
    core::LogCapture capture;
    // Connect() is never called here. Each call has to return quietly, with no event and nothing
    // kept for later.
    client.Login("u", "p", "Lobby", {});
    client.SendExtension("x", {}, nullptr);
    client.JoinRoom("arena");
    client.KillConnection();
    client.Disconnect();
    client.ProcessEvents();
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(capture.Contains(core::LogLevel::Info, "not connected"));
}

TEST_F(SocketClientTest, DebugOutputNeverShowsThePassword) {
    // Starts before the client exists, so the output of its whole life is searched.
    core::LogCapture capture;
    // The argument turns on the debug output, which is what could show the password.
    SocketClient client(true);
    EventLog log(client);
    client.Connect(Config());
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Connection) == 1; }));
    client.Login("me", "hunter2-secret", "Lobby", {});
    ASSERT_TRUE(PumpUntil(client, [&] { return log.Count(E::Login) == 2; }));
    // Shows that the login was logged at all; without this, the next check would also pass with
    // the debug output switched off.
    EXPECT_TRUE(capture.Contains("login into Lobby"));
    // Looks for a part of the password, so a shortened form of it would be found too.
    EXPECT_FALSE(capture.Contains("hunter2"));
}

}  // namespace
