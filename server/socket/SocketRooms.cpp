/*
 * Keeps the table of rooms and, beside it, an index by name and a list of each user's rooms.
 * Membership is stored twice, in the room and under the user, so Join, Leave and Remove change
 * both sides together. Lookups by id, name or user then need no search through all rooms. Nothing
 * here sends messages; callers act on the results.
 */
#include "server/socket/SocketRooms.h"

#include <algorithm>
#include <stdexcept>

namespace server {

namespace {

// Removes the first match and keeps the order of the rest, which the joining-order lists depend
// on.
bool Erase(std::vector<int32_t>& v, int32_t value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it == v.end()) {
        return false;
    }
    v.erase(it);
    return true;
}

}  // namespace

int32_t SocketRooms::Create(const SocketRoomSpec& spec) {
    if (spec.name.empty() || spec.name.size() > kMaxNameBytes) {
        throw std::invalid_argument("socket room: a name of 1 to 64 bytes is needed");
    }
    if (byName_.count(spec.name) != 0) {
        throw std::invalid_argument("socket room: the name \"" + spec.name + "\" is taken");
    }
    // Taken after the checks, so a refused name uses up no id. Ids are not given out again when a
    // room goes.
    const int32_t id = nextId_++;
    SocketRoomInfo room;
    room.id = id;
    room.name = spec.name;
    room.group = spec.group;
    room.isGame = spec.isGame;
    // A negative limit becomes 0, which means no limit.
    room.maxUsers = std::max<int32_t>(0, spec.maxUsers);
    room.joinable = spec.joinable;
    room.removeWhenEmpty = spec.removeWhenEmpty;
    rooms_.emplace(id, std::move(room));
    byName_.emplace(spec.name, id);
    return id;
}

// The pointer leads into the table and stays valid until that room is removed; adding other rooms
// does not move it.
const SocketRoomInfo* SocketRooms::Find(int32_t id) const {
    auto it = rooms_.find(id);
    return it == rooms_.end() ? nullptr : &it->second;
}

const SocketRoomInfo* SocketRooms::FindByName(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : Find(it->second);
}

// Membership is checked before the limit, so a member of a full room gets AlreadyIn, not Full.
// With maxUsers 2, the third user gets Full. The joinable flag is not looked at here.
SocketRooms::JoinResult SocketRooms::Join(int32_t roomId, int32_t userId) {
    auto it = rooms_.find(roomId);
    if (it == rooms_.end()) {
        return JoinResult::NotFound;
    }
    SocketRoomInfo& room = it->second;
    if (std::find(room.users.begin(), room.users.end(), userId) != room.users.end()) {
        return JoinResult::AlreadyIn;
    }
    if (room.maxUsers > 0 && room.users.size() >= static_cast<size_t>(room.maxUsers)) {
        return JoinResult::Full;
    }
    room.users.push_back(userId);
    roomsOfUser_[userId].push_back(roomId);
    return JoinResult::Joined;
}

bool SocketRooms::Leave(int32_t roomId, int32_t userId, bool* removedRoom) {
    if (removedRoom) {
        *removedRoom = false;
    }
    auto it = rooms_.find(roomId);
    if (it == rooms_.end() || !Erase(it->second.users, userId)) {
        return false;
    }
    auto mine = roomsOfUser_.find(userId);
    if (mine != roomsOfUser_.end()) {
        Erase(mine->second, roomId);
        // A user without rooms has no entry, so the map does not keep users who left.
        if (mine->second.empty()) {
            roomsOfUser_.erase(mine);
        }
    }
    // Remove erases the room, so the iterator must not be used after it.
    if (it->second.users.empty() && it->second.removeWhenEmpty) {
        Remove(roomId);
        if (removedRoom) {
            *removedRoom = true;
        }
    }
    return true;
}

std::vector<int32_t> SocketRooms::Remove(int32_t roomId) {
    auto it = rooms_.find(roomId);
    if (it == rooms_.end()) {
        return {};
    }
    // Taken out before the room is erased, as both the loop and the caller need the list.
    std::vector<int32_t> members = std::move(it->second.users);
    for (int32_t user : members) {
        auto mine = roomsOfUser_.find(user);
        if (mine != roomsOfUser_.end()) {
            Erase(mine->second, roomId);
            if (mine->second.empty()) {
                roomsOfUser_.erase(mine);
            }
        }
    }
    // The name is read from the room, so this must come before the room itself is erased.
    byName_.erase(it->second.name);
    rooms_.erase(it);
    return members;
}

// Searches the user's list, not the room's; both agree because every change updates the two.
bool SocketRooms::Contains(int32_t roomId, int32_t userId) const {
    auto it = roomsOfUser_.find(userId);
    return it != roomsOfUser_.end() &&
           std::find(it->second.begin(), it->second.end(), roomId) != it->second.end();
}

std::vector<int32_t> SocketRooms::RoomsOf(int32_t userId) const {
    auto it = roomsOfUser_.find(userId);
    return it == roomsOfUser_.end() ? std::vector<int32_t>{} : it->second;
}

}  // namespace server
