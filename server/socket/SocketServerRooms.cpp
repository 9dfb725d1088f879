// Rooms and the end of a session, on the server's thread.

#include "core/Log.h"
#include "server/socket/SocketServerCore.h"

namespace server {

using platform::SocketMessageKind;
using platform::SocketObject;

namespace {

// Others learn only a user's id and name from this; the zone and the connected flag are left out.
SocketObject UserObject(const SocketUserInfo& user) {
    SocketObject o;
    o.PutInt("id", user.id);
    o.PutUtfString("name", user.name);
    return o;
}

// The member list is not part of it: the client learns the members from the UserEnterRoom messages
// that PlaceInRoom sends.
SocketObject RoomObject(const SocketRoomInfo& room) {
    SocketObject o;
    o.PutInt("id", room.id);
    o.PutUtfString("name", room.name);
    o.PutUtfString("group", room.group);
    o.PutBool("isGame", room.isGame);
    o.PutInt("maxUsers", room.maxUsers);
    return o;
}

SocketObject RoomUserBody(int32_t roomId, const SocketUserInfo& user) {
    SocketObject body;
    body.PutInt("room", roomId);
    body.PutSocketObject("user", UserObject(user));
    return body;
}

}  // namespace

// Returns true for a user who is already a member too, who then gets RoomJoined again while the
// others hear nothing.
bool SocketServer::Core::PlaceInRoom(int32_t userId, int32_t roomId) {
    UserRecord* user = FindUser(userId);
    const SocketRoomInfo* room = rooms_.Find(roomId);
    if (!user || !room) {
        return false;
    }
    // The limit counts only against a new room: with a limit of 4 and four rooms joined, a fifth
    // is refused but one of the four passes.
    if (!rooms_.Contains(roomId, userId) &&
        rooms_.RoomsOf(userId).size() >= settings_.maxRoomsPerUser) {
        return false;
    }
    const SocketRooms::JoinResult result = rooms_.Join(roomId, userId);
    if (result == SocketRooms::JoinResult::Full || result == SocketRooms::JoinResult::NotFound) {
        return false;
    }
    // RoomJoined goes out first, so that the client knows the room before any UserEnterRoom names
    // it.
    SocketObject joined;
    joined.PutSocketObject("room", RoomObject(*room));
    SendMessage(*user, SocketMessageKind::RoomJoined, joined);
    if (result == SocketRooms::JoinResult::Joined) {
        const Frame entered =
            Encode(SocketMessageKind::UserEnterRoom, RoomUserBody(roomId, user->info));
        // The list already holds the newcomer, hence the skip. With two members there before, each
        // gets one frame and the newcomer gets two messages.
        for (int32_t member : room->users) {
            if (member != userId) {
                if (UserRecord* other = FindUser(member)) {
                    SendFrame(*other, entered);
                    // The newcomer hears of each user already there, as if they had come in.
                    SendMessage(*user, SocketMessageKind::UserEnterRoom,
                                RoomUserBody(roomId, other->info));
                }
            }
        }
    }
    return true;
}

bool SocketServer::Core::RemoveFromRoom(int32_t userId, int32_t roomId) {
    UserRecord* user = FindUser(userId);
    const SocketRoomInfo* room = rooms_.Find(roomId);
    if (!user || !room || !rooms_.Contains(roomId, userId)) {
        return false;
    }
    // Everyone in the room hears it, the one leaving included, before the room may go.
    const Frame left = Encode(SocketMessageKind::UserExitRoom, RoomUserBody(roomId, user->info));
    for (int32_t member : room->users) {
        if (UserRecord* other = FindUser(member)) {
            SendFrame(*other, left);
        }
    }
    rooms_.Leave(roomId, userId);
    return true;
}

void SocketServer::Core::RemoveRoom(int32_t roomId) {
    const SocketRoomInfo* room = rooms_.Find(roomId);
    if (!room) {
        return;
    }
    // A copy, because RemoveFromRoom takes members out of the list while this loop runs.
    const std::vector<int32_t> members = room->users;
    for (int32_t member : members) {
        RemoveFromRoom(member, roomId);
    }
    rooms_.Remove(roomId);
}

// Ends the session. The record is erased only after the steps that read from it, and a second call
// for the same user does nothing.
void SocketServer::Core::RemoveUser(int32_t userId, const std::string& why) {
    UserRecord* user = FindUser(userId);
    if (!user) {
        return;
    }
    for (int32_t roomId : rooms_.RoomsOf(userId)) {
        const SocketRoomInfo* room = rooms_.Find(roomId);
        if (!room) {
            continue;
        }
        const Frame left =
            Encode(SocketMessageKind::UserExitRoom, RoomUserBody(roomId, user->info));
        for (int32_t member : room->users) {
            if (member != userId) {
                if (UserRecord* other = FindUser(member)) {
                    SendFrame(*other, left);
                }
            }
        }
        rooms_.Leave(roomId, userId);
    }
    // The connection itself stays open and counts as not logged in, so a client can log in again
    // after a logout.
    if (SocketConnection* c = ConnectionOf(*user)) {
        c->userId = 0;
    }
    tokens_.Release(user->tokenDigest);
    if (user->inTarget) {
        --playersOnline_;
    }
    bySessionKey_.erase(user->sessionKey);
    // Copied before the erase, which destroys the record; the callback then runs when rooms, key
    // and record are already gone.
    SocketUserInfo info = user->info;
    info.connected = false;
    users_.erase(userId);
    core::Log::Info(log_, "user " + std::to_string(userId) + " left: " + why);
    if (onRemoved_) {
        onRemoved_(info);
    }
}

}  // namespace server
