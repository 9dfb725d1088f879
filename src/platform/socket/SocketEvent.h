#pragma once

#include <memory>
#include <string>

#include "platform/socket/wire/SocketObject.h"

namespace platform {

enum class SocketEventType {
    Connection,
    ConnectionLost,
    ConnectionRetry,
    ConnectionResume,
    Login,
    LoginError,
    Logout,
    RoomJoin,
    RoomJoinError,
    ExtensionResponse,
    PingPong,
    PublicMessage,
    PrivateMessage,
    UserEnterRoom,
    UserExitRoom,
    UserVariablesUpdate,
};

const char* SocketEventTypeName(SocketEventType type);  // "Connection", "LoginError", ...

struct SocketRoom {
    int id = -1;
    std::string name;
    std::string groupId;
    bool isGame = false;
    int maxUsers = 0;
};
using SocketRoomPtr = std::shared_ptr<const SocketRoom>;

struct SocketUser {
    int id = -1;
    std::string name;
};

// One event with its named parameters; the fields an event type does not use stay default.
//   Connection: success, error           ConnectionLost: reason
//   Login: zone, user                    LoginError: zone, errorMessage, errorCode
//   Logout: zone                         RoomJoin: room       RoomJoinError: errorMessage,
//   errorCode ExtensionResponse: cmd, params, room (null at zone level) PingPong: lagValue (round
//   trip, ms)  UserEnterRoom / UserExitRoom: user, room PublicMessage: user, room, params
//   ("message" + the sender's params) PrivateMessage: user, params         UserVariablesUpdate:
//   user, params
struct SocketEvent {
    SocketEventType type = SocketEventType::Connection;
    bool success = false;
    std::string error;
    std::string errorMessage;
    int errorCode = 0;
    std::string zone;
    SocketUser user;
    SocketRoomPtr room;
    std::string cmd;
    SocketObject params;
    std::string reason;
    int lagValue = 0;
    bool httpTunnel = false;  // Connection, ConnectionResume: the session goes over the tunnel
};

}  // namespace platform
