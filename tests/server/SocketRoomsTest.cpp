/*
 * Checks room membership at two levels: the room table alone, with plain integer ids and no
 * network, and a running server where clients join by name or server code places them. In the
 * server tests an Expect takes the next message in a client's queue, so a series of them also
 * checks the order of the notices. What the members are told is then compared with what the server
 * reports about the room.
 */
#include <gtest/gtest.h>

#include "SocketTestClient.h"
#include "server/socket/SocketRooms.h"

namespace {

using server::SocketRooms;
using server::SocketRoomSpec;
using sockettest::SocketMessageKind;
using sockettest::SocketObject;
using sockettest::SocketServerFixture;

// One continuous story: later checks depend on the joins and leaves before them, so a step moved
// or removed changes the expected lists further down.
TEST(SocketRoomsTest, MembershipFollowsJoinsAndLeaves) {
    SocketRooms rooms;
    // The positional values are name, group, game flag and user limit; the lobby test below reads
    // the same four back from a RoomJoined.
    SocketRoomSpec duel{"Duel", "games", true, 2};
    duel.removeWhenEmpty = true;
    const int32_t a = rooms.Create(duel);
    const int32_t b = rooms.Create(SocketRoomSpec{"Hall"});
    EXPECT_NE(a, b);
    // Duplicate, empty and 65-character names throw. They leave no room behind: Count() is 0 at
    // the end once a and b are gone.
    EXPECT_THROW(rooms.Create(SocketRoomSpec{"Hall"}), std::invalid_argument);
    EXPECT_THROW(rooms.Create(SocketRoomSpec{""}), std::invalid_argument);
    EXPECT_THROW(rooms.Create(SocketRoomSpec{std::string(65, 'r')}), std::invalid_argument);

    EXPECT_EQ(rooms.Join(a, 1), SocketRooms::JoinResult::Joined);
    EXPECT_EQ(rooms.Join(a, 1), SocketRooms::JoinResult::AlreadyIn);
    EXPECT_EQ(rooms.Join(a, 2), SocketRooms::JoinResult::Joined);
    // Users 1 and 2 fill the limit of 2. The refused user 3 must not show up in the user list
    // checked below.
    EXPECT_EQ(rooms.Join(a, 3), SocketRooms::JoinResult::Full);
    EXPECT_EQ(rooms.Join(99, 3), SocketRooms::JoinResult::NotFound);
    EXPECT_EQ(rooms.Join(b, 1), SocketRooms::JoinResult::Joined);
    // Both lists are compared with their order: rooms a then b, users 1 then 2, as they were
    // joined.
    EXPECT_EQ(rooms.RoomsOf(1), (std::vector<int32_t>{a, b}));
    EXPECT_EQ(rooms.Find(a)->users, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(rooms.Contains(a, 2));
    EXPECT_FALSE(rooms.Contains(b, 2));

    EXPECT_FALSE(rooms.Leave(b, 2));
    // Starts as true so that the first Leave has to write false itself; user 2 is still in the
    // room then.
    bool removed = true;
    EXPECT_TRUE(rooms.Leave(a, 1, &removed));
    EXPECT_FALSE(removed);
    EXPECT_TRUE(rooms.Leave(a, 2, &removed));
    EXPECT_TRUE(removed);  // the duel room goes with its last player
    EXPECT_EQ(rooms.Find(a), nullptr);
    EXPECT_EQ(rooms.FindByName("Duel"), nullptr);
    // The lookup from user to rooms must be cleared along with the room, or user 2 would still
    // point at a room that is gone.
    EXPECT_EQ(rooms.RoomsOf(2), std::vector<int32_t>{});

    // Remove returns the users who were still inside, so that a caller can tell them.
    EXPECT_EQ(rooms.Remove(b), std::vector<int32_t>{1});
    EXPECT_EQ(rooms.RoomsOf(1), std::vector<int32_t>{});
    EXPECT_EQ(rooms.Count(), 0u);
    // The name is free again.
    EXPECT_NO_THROW(rooms.Create(SocketRoomSpec{"Hall"}));
}

class SocketRoomServerTest : public SocketServerFixture {
protected:
    sockettest::IdRecorder placed;
};

TEST_F(SocketRoomServerTest, JoiningByNameTellsTheJoinerAndTheOthers) {
    SocketRoomSpec spec{"Lobby", "lobbies", false, 2};
    // Joining by name needs this flag. MatchMaking_1 keeps the default and is refused below with
    // the same code as a name that does not exist.
    spec.joinable = true;
    const int32_t lobby = server().CreateRoom(spec);
    server().CreateRoom(SocketRoomSpec{"MatchMaking_1"});  // not joinable by name
    auto alice = Enter(1);
    auto bob = Enter(2);
    auto carol = Enter(3);

    SocketObject join;
    join.PutUtfString("name", "Lobby");
    alice->Send(SocketMessageKind::JoinRoom, join);
    const SocketObject room = alice->Expect(SocketMessageKind::RoomJoined).GetSocketObject("room");
    EXPECT_EQ(room.GetInt("id"), lobby);
    EXPECT_EQ(room.GetUtfString("name"), "Lobby");
    EXPECT_EQ(room.GetUtfString("group"), "lobbies");
    EXPECT_FALSE(room.GetBool("isGame"));
    EXPECT_EQ(room.GetInt("maxUsers"), 2);

    bob->Send(SocketMessageKind::JoinRoom, join);
    // This pins the order for a newcomer: the room itself first, then who is already in it.
    bob->Expect(SocketMessageKind::RoomJoined);
    // The newcomer hears of the one already there, and she of him.
    const SocketObject already = bob->Expect(SocketMessageKind::UserEnterRoom);
    EXPECT_EQ(already.GetInt("room"), lobby);
    EXPECT_EQ(already.GetSocketObject("user").GetInt("id"), 1);
    const SocketObject entered = alice->Expect(SocketMessageKind::UserEnterRoom);
    EXPECT_EQ(entered.GetInt("room"), lobby);
    EXPECT_EQ(entered.GetSocketObject("user").GetInt("id"), 2);
    EXPECT_EQ(entered.GetSocketObject("user").GetUtfString("name"), "player2");

    struct Refusal {
        const char* name;
        int32_t code;
    };
    // Alice and bob hold both places in the lobby by now, so carol is turned away as the third.
    for (const Refusal& r : {Refusal{"Lobby", server::socket_error::kRoomFull},
                             Refusal{"MatchMaking_1", server::socket_error::kRoomNotFound},
                             Refusal{"Nowhere", server::socket_error::kRoomNotFound}}) {
        SCOPED_TRACE(r.name);
        SocketObject other;
        other.PutUtfString("name", r.name);
        carol->Send(SocketMessageKind::JoinRoom, other);
        EXPECT_EQ(carol->Expect(SocketMessageKind::RoomJoinError).GetInt("errorCode"), r.code);
    }

    SocketObject leave;
    leave.PutInt("room", lobby);
    bob->Send(SocketMessageKind::LeaveRoom, leave);
    // The leaver gets the exit notice too, carrying his own id.
    EXPECT_EQ(bob->Expect(SocketMessageKind::UserExitRoom).GetSocketObject("user").GetInt("id"), 2);
    EXPECT_EQ(alice->Expect(SocketMessageKind::UserExitRoom).GetSocketObject("user").GetInt("id"),
              2);
    EXPECT_EQ(server().Room(lobby)->users, std::vector<int32_t>{1});

    // Leaving a room one is not in is refused and changes nothing.
    core::LogCapture capture;
    carol->Send(SocketMessageKind::LeaveRoom, leave);
    // Quiet has to come first, because Sync drops any message it reads before its own echo. That
    // echo answers a message sent after the leave, so the warning can be looked up right after it.
    EXPECT_TRUE(carol->Quiet(0.1));
    EXPECT_TRUE(carol->Sync());
    EXPECT_TRUE(capture.Contains(core::LogLevel::Warning, "which it is not in: refused"));
    EXPECT_EQ(server().Room(lobby)->users, std::vector<int32_t>{1});
}

TEST_F(SocketRoomServerTest, TheServerPlacesUsersAndTalksToARoom) {
    server().OnUserLoggedIn([this](const server::SocketUserInfo& user, const SocketObject&) {
        // What the match code does: every new player goes to a matchmaking room.
        const auto existing = server().RoomByName("MatchMaking_A");
        // User 1 finds no such room and creates it with 2 places; user 2 finds it and takes the
        // second. The lookup keeps the second login from creating another room under the same
        // name.
        const int32_t room =
            existing ? existing->id
                     : server().CreateRoom(SocketRoomSpec{"MatchMaking_A", "mm", true, 2});
        server().PlaceInRoom(user.id, room);
        placed.Add(user.id);
    });
    auto alice = Enter(1);
    auto bob = Enter(2);
    // The RoomJoined follows the second login reply.
    const auto room = server().RoomByName("MatchMaking_A");
    ASSERT_TRUE(room);
    EXPECT_EQ(alice->Expect(SocketMessageKind::RoomJoined).GetSocketObject("room").GetInt("id"),
              room->id);
    bob->Expect(SocketMessageKind::RoomJoined);
    alice->Expect(SocketMessageKind::UserEnterRoom);
    EXPECT_EQ(placed.Ids(), (std::vector<int32_t>{1, 2}));

    SocketObject start;
    start.PutInt("first", 1);
    // The return value counts the members addressed: both here, and 1 in the later call that
    // leaves user 1 out through its last argument.
    EXPECT_EQ(server().SendToRoom(room->id, "9", start), 2);
    for (auto* client : {alice.get(), bob.get()}) {
        int32_t at = 0;
        auto got = client->WaitResponse("9", 2.0, &at);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->GetInt("first"), 1);
        EXPECT_EQ(at, room->id);
    }
    EXPECT_EQ(server().SendToRoom(room->id, "only-bob", {}, 1), 1);
    EXPECT_TRUE(bob->WaitResponse("only-bob"));

    server().RemoveRoom(room->id);
    // Expect takes the very next message, so this also shows that alice did not get "only-bob".
    // Removing an occupied room tells its members with the same exit notice as a leave.
    EXPECT_EQ(alice->Expect(SocketMessageKind::UserExitRoom).GetInt("room"), room->id);
    EXPECT_FALSE(server().Room(room->id));
    EXPECT_EQ(server().RoomsOf(1), std::vector<int32_t>{});
}

}  // namespace
