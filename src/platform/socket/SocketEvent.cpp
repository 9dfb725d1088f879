#include "platform/socket/SocketEvent.h"

namespace platform {

const char* SocketEventTypeName(SocketEventType type) {
    using E = SocketEventType;
    switch (type) {
        case E::Connection:
            return "Connection";
        case E::ConnectionLost:
            return "ConnectionLost";
        case E::ConnectionRetry:
            return "ConnectionRetry";
        case E::ConnectionResume:
            return "ConnectionResume";
        case E::Login:
            return "Login";
        case E::LoginError:
            return "LoginError";
        case E::Logout:
            return "Logout";
        case E::RoomJoin:
            return "RoomJoin";
        case E::RoomJoinError:
            return "RoomJoinError";
        case E::ExtensionResponse:
            return "ExtensionResponse";
        case E::PingPong:
            return "PingPong";
        case E::PublicMessage:
            return "PublicMessage";
        case E::PrivateMessage:
            return "PrivateMessage";
        case E::UserEnterRoom:
            return "UserEnterRoom";
        case E::UserExitRoom:
            return "UserExitRoom";
        case E::UserVariablesUpdate:
            return "UserVariablesUpdate";
    }
    return "Unknown";
}

}  // namespace platform
