/*
 * Checks what becomes of a user's session when its connection is lost, replaced or ended on
 * purpose, against a live server on a loopback port. A test logs users in, cuts or closes one
 * connection, then opens a second client that presents the first one's session key in its hello.
 * The old client object still holds that key after its socket is closed, and the key alone ties
 * the two connections together. The server reacts on its own thread, so state that follows from a
 * lost connection is waited for instead of being read once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "SocketTestClient.h"

namespace {

using server::SocketRoomSpec;
using server::SocketUserInfo;
using sockettest::Eventually;
using sockettest::SocketMessageKind;
using sockettest::SocketObject;
using sockettest::SocketServerFixture;
using sockettest::SocketTestClient;

class SocketResumeTest : public SocketServerFixture {
protected:
    // Long enough for a test to open a new client and say hello, short enough that the expiry test
    // sees the user gone within its 3 s wait.
    static constexpr double kWindow = 0.4;
    void Configure(server::SocketServerSettings& s) override { s.resumeSeconds = kWindow; }
    sockettest::IdRecorder dropped;
    sockettest::IdRecorder resumed;
    sockettest::IdRecorder removed;
    // False both for a user kept without a connection and for one that is gone, so it cannot tell
    // the two apart; User(id) can.
    bool Connected(int32_t id) {
        auto user = server().User(id);
        return user && user->connected;
    }
};

TEST_F(SocketResumeTest, ADroppedSessionResumesWithItsUserRoomsAndMissedMessages) {
    server().OnUserDropped([this](const SocketUserInfo& u) { dropped.Add(u.id); });
    server().OnUserResumed([this](const SocketUserInfo& u) { resumed.Add(u.id); });
    const int32_t room = server().CreateRoom(SocketRoomSpec{"MatchMaking_7"});
    auto alice = Enter(1);
    auto bob = Enter(2);
    ASSERT_TRUE(server().PlaceInRoom(1, room));
    ASSERT_TRUE(server().PlaceInRoom(2, room));
    alice->Expect(SocketMessageKind::RoomJoined);
    alice->Expect(SocketMessageKind::UserEnterRoom);
    // Bob's notice about alice stays unread. WaitResponse("turn") skips over it later, which
    // leaves his queue empty for the Quiet check.
    bob->Expect(SocketMessageKind::RoomJoined);

    ASSERT_TRUE(server().DropConnection(1));
    EXPECT_TRUE(alice->ClosedByServer());
    // Without this wait the send below could run while alice still counts as connected, and the
    // kept-message path would go untested.
    ASSERT_TRUE(Eventually([&] { return !Connected(1); }));
    // Sent while alice is away: kept for her.
    EXPECT_EQ(server().SendToRoom(room, "turn", SocketObject()), 2);
    EXPECT_TRUE(bob->WaitResponse("turn"));

    SocketTestClient back(port());
    const SocketObject hello = back.HelloReply(alice->session());
    EXPECT_TRUE(hello.GetBool("ok"));
    EXPECT_TRUE(hello.GetBool("resumed"));
    EXPECT_EQ(hello.GetUtfString("session"), alice->session());
    int32_t answeredRoom = 0;
    // A kept message must also keep its room. WaitResponse would set answeredRoom to -1 if the
    // replayed message carried none.
    EXPECT_TRUE(back.WaitResponse("turn", 2.0, &answeredRoom));
    EXPECT_EQ(answeredRoom, room);
    // Same user, same zone, same rooms; the others saw nothing of it.
    EXPECT_TRUE(Connected(1));
    EXPECT_EQ(server().User(1)->zone, "KarvendoRT_Game");
    EXPECT_EQ(server().RoomsOf(1), std::vector<int32_t>{room});
    EXPECT_EQ(dropped.Ids(), std::vector<int32_t>{1});
    EXPECT_EQ(resumed.Ids(), std::vector<int32_t>{1});
    EXPECT_TRUE(bob->Quiet(0.1));
    back.Extension("ping");
    EXPECT_TRUE(back.WaitResponse("pong"));
}

TEST_F(SocketResumeTest, PastTheWindowTheUserIsGoneAndTheResumeIsRefused) {
    server().OnUserRemoved([this](const SocketUserInfo& u) { removed.Add(u.id); });
    const int32_t room = server().CreateRoom(SocketRoomSpec{"Team_1"});
    auto alice = Enter(1);
    auto bob = Enter(2);
    server().PlaceInRoom(1, room);
    server().PlaceInRoom(2, room);
    alice->Abort();
    // User(1) turns empty when the 0.4 s window ends. Connected(1) would turn false as soon as the
    // loss is noticed, too early for the checks below.
    ASSERT_TRUE(Eventually([&] { return !server().User(1); }, 3.0));
    EXPECT_EQ(removed.Ids(), std::vector<int32_t>{1});
    EXPECT_EQ(server().PlayersOnline(), 1);
    EXPECT_EQ(server().Room(room)->users, std::vector<int32_t>{2});
    // Bob hears that alice left his room.
    bool exitSeen = false;
    // Bob's queue still holds his RoomJoined and the notice about alice, so other kinds are
    // skipped. The loop gives up after 0.5 s without a message.
    while (auto m = bob->Receive(0.5)) {
        if (m->kind == SocketMessageKind::UserExitRoom) {
            EXPECT_EQ(m->body.GetSocketObject("user").GetInt("id"), 1);
            EXPECT_EQ(m->body.GetInt("room"), room);
            exitSeen = true;
            break;
        }
    }
    EXPECT_TRUE(exitSeen);

    SocketTestClient late(port());
    const SocketObject hello = late.HelloReply(alice->session());
    EXPECT_TRUE(hello.GetBool("ok"));
    // A stale key does not fail the hello: ok stays true, a new session key is handed out and the
    // error text says why nothing was resumed.
    EXPECT_FALSE(hello.GetBool("resumed"));
    EXPECT_NE(hello.GetUtfString("session"), alice->session());
    EXPECT_EQ(hello.GetUtfString("error"), "Session expired");
}

TEST_F(SocketResumeTest, AResumeTakesOverAConnectionTheServerStillThinksAlive) {
    auto alice = Enter(1);
    // The old socket is still open: a client that lost its network may come back before the
    // server notices.
    SocketTestClient back(port());
    EXPECT_TRUE(back.HelloReply(alice->session()).GetBool("resumed"));
    EXPECT_TRUE(alice->ClosedByServer());
    back.Extension("ping");
    EXPECT_TRUE(back.WaitResponse("pong"));
    // Closing the old socket must not mark the user as disconnected, because the user now belongs
    // to the new one.
    EXPECT_TRUE(Connected(1));
}

TEST_F(SocketResumeTest, ReconnectionNoticesReachTheUserAndAFailureEndsTheSession) {
    auto alice = Enter(1);
    ASSERT_TRUE(server().NotifyReconnection(1, true));
    EXPECT_TRUE(alice->WaitResponse("RP_RECONNECTION_SUCCESS"));
    EXPECT_TRUE(server().User(1));

    ASSERT_TRUE(server().NotifyReconnection(1, false));
    // The notice has to be read before ClosedByServer, which throws away messages while it waits
    // for the end of the stream.
    EXPECT_TRUE(alice->WaitResponse("RP_RECONNECTION_FAIL"));
    EXPECT_TRUE(alice->ClosedByServer());
    EXPECT_FALSE(server().User(1));
    EXPECT_EQ(server().PlayersOnline(), 0);
}

TEST_F(SocketResumeTest, AGoodbyeEndsTheSessionAtOnce) {
    auto alice = Enter(1);
    alice->Send(SocketMessageKind::Bye);
    EXPECT_TRUE(alice->ClosedByServer());
    // The 0.2 s limit is below the 0.4 s window, so a user who is gone by then was removed by the
    // Bye and not by expiry.
    EXPECT_TRUE(Eventually([&] { return !server().User(1); }, 0.2));
    SocketTestClient back(port());
    EXPECT_FALSE(back.HelloReply(alice->session()).GetBool("resumed"));
}

class SocketResumeOverflowTest : public SocketResumeTest {
protected:
    // Replaces the base settings without calling them, so kWindow does not apply. With 5 s the
    // window should not run out during the test, which leaves the buffer limit as the reason for
    // the session's end.
    void Configure(server::SocketServerSettings& s) override {
        s.resumeSeconds = 5;
        s.maxResumeBufferBytes = 256;
    }
};

TEST_F(SocketResumeOverflowTest, MoreMissedOutputThanKeptEndsTheResumedSession) {
    auto alice = Enter(1);
    alice->Abort();
    ASSERT_TRUE(Eventually([&] { return !Connected(1); }));
    SocketObject big;
    // Two messages with 200 characters of text each make 400, against a limit of 256.
    big.PutUtfString("text", std::string(200, 'x'));
    server().Send(1, "a", big);
    server().Send(1, "b", big);  // past the 256 bytes kept
    SocketTestClient back(port());
    // The hello still reports a resume. The loss shows only afterwards, as a failure notice
    // followed by the close.
    EXPECT_TRUE(back.HelloReply(alice->session()).GetBool("resumed"));
    EXPECT_TRUE(back.WaitResponse("RP_RECONNECTION_FAIL"));
    EXPECT_TRUE(back.ClosedByServer());
    EXPECT_FALSE(server().User(1));
}

}  // namespace
