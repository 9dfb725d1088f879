#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

// What a room is made of when the server creates it.
struct SocketRoomSpec {
    std::string name;
    std::string group = "default";
    bool isGame = false;
    int32_t maxUsers = 0;   // 0: no limit
    bool joinable = false;  // clients may join it by name; otherwise only the server places users
    bool removeWhenEmpty = false;  // goes once its last user leaves
};

struct SocketRoomInfo {
    int32_t id = 0;
    std::string name;
    std::string group;
    bool isGame = false;
    int32_t maxUsers = 0;
    bool joinable = false;
    bool removeWhenEmpty = false;
    std::vector<int32_t> users;  // in joining order
};

// The rooms of one socket server and who is in them. Plain state: the server's thread owns it.
class SocketRooms {
public:
    static constexpr size_t kMaxNameBytes = 64;

    enum class JoinResult { Joined, AlreadyIn, Full, NotFound };

    // Throws std::invalid_argument for an empty or too long name or a name already taken.
    int32_t Create(const SocketRoomSpec& spec);
    const SocketRoomInfo* Find(int32_t id) const;
    const SocketRoomInfo* FindByName(const std::string& name) const;

    JoinResult Join(int32_t roomId, int32_t userId);
    // False when the user was not in the room. A room marked removeWhenEmpty goes with its
    // last user (removedRoom tells).
    bool Leave(int32_t roomId, int32_t userId, bool* removedRoom = nullptr);
    // The members it had, in joining order.
    std::vector<int32_t> Remove(int32_t roomId);

    bool Contains(int32_t roomId, int32_t userId) const;
    // The user's rooms in joining order.
    std::vector<int32_t> RoomsOf(int32_t userId) const;
    size_t Count() const { return rooms_.size(); }

private:
    std::map<int32_t, SocketRoomInfo> rooms_;
    std::map<std::string, int32_t> byName_;
    std::unordered_map<int32_t, std::vector<int32_t>> roomsOfUser_;
    int32_t nextId_ = 1;
};

}  // namespace server
