/*
 * Turns one decoded server message into the event that listeners get, by a switch on its kind.
 * Required fields are read with the plain getters; optional ones go through helpers that check
 * presence and type and otherwise give a default. Room ids are not looked up here: they travel
 * beside the event in roomId, while a joined room is built in full from the body. Nothing is kept
 * between calls.
 */
#include "platform/socket/SocketInbound.h"

#include <memory>

namespace platform {

using K = SocketMessageKind;
using E = SocketEventType;

std::string OptionalText(const SocketObject& body, const std::string& key,
                         const std::string& fallback) {
    // Presence is tested first, so GetType is asked only about a key that is there. A value of
    // another type counts as absent: a number under "error" yields the fallback.
    if (body.ContainsKey(key) && body.GetType(key) == SocketDataType::Text) {
        return body.GetUtfString(key);
    }
    return fallback;
}

int OptionalInt(const SocketObject& body, const std::string& key, int fallback) {
    if (body.ContainsKey(key) && body.GetType(key) == SocketDataType::Int)
        return body.GetInt(key);
    return fallback;
}

namespace {

bool OptionalBool(const SocketObject& body, const std::string& key, bool fallback) {
    if (body.ContainsKey(key) && body.GetType(key) == SocketDataType::Bool)
        return body.GetBool(key);
    return fallback;
}

SocketObject OptionalObject(const SocketObject& body, const std::string& key) {
    if (body.ContainsKey(key) && body.GetType(key) == SocketDataType::Object) {
        return body.GetSocketObject(key);
    }
    return {};
}

SocketUser ReadUser(const SocketObject& body) {
    // The user is a nested object that must carry both id and name, unlike LoginReply, which has
    // them flat as userId and userName.
    SocketObject user = body.GetSocketObject("user");
    return SocketUser{user.GetInt("id"), user.GetUtfString("name")};
}

SocketRoomPtr ReadRoom(const SocketObject& room) {
    // Filled while mutable, then returned as a pointer to const, so holders share one room that
    // they cannot change through it.
    auto out = std::make_shared<SocketRoom>();
    out->id = room.GetInt("id");
    out->name = room.GetUtfString("name");
    out->groupId = OptionalText(room, "group", "default");
    out->isGame = OptionalBool(room, "isGame", false);
    out->maxUsers = OptionalInt(room, "maxUsers", 0);
    return out;
}

QueuedSocketEvent Of(E type) {
    QueuedSocketEvent q;
    q.event.type = type;
    return q;
}

}  // namespace

std::optional<QueuedSocketEvent> SocketEventFromMessage(const SocketMessage& message) {
    const SocketObject& body = message.body;
    switch (message.kind) {
        case K::LoginReply: {
            if (body.GetBool("ok")) {
                auto q = Of(E::Login);
                q.event.success = true;
                q.event.zone = body.GetUtfString("zone");
                q.event.user = SocketUser{body.GetInt("userId"), body.GetUtfString("userName")};
                return q;
            }
            // A refusal needs no field besides "ok": a body with nothing else still gives "login
            // refused" and code 0.
            auto q = Of(E::LoginError);
            q.event.zone = OptionalText(body, "zone");
            q.event.errorMessage = OptionalText(body, "error", "login refused");
            q.event.error = q.event.errorMessage;
            q.event.errorCode = OptionalInt(body, "errorCode", 0);
            return q;
        }
        case K::LogoutReply: {
            auto q = Of(E::Logout);
            q.event.success = true;
            q.event.zone = OptionalText(body, "zone");
            return q;
        }
        case K::RoomJoined: {
            auto q = Of(E::RoomJoin);
            q.event.success = true;
            q.event.room = ReadRoom(body.GetSocketObject("room"));
            return q;
        }
        case K::RoomJoinError: {
            auto q = Of(E::RoomJoinError);
            q.event.errorMessage = OptionalText(body, "error", "room join refused");
            q.event.error = q.event.errorMessage;
            q.event.errorCode = OptionalInt(body, "errorCode", 0);
            return q;
        }
        case K::ExtensionResponse: {
            auto q = Of(E::ExtensionResponse);
            q.event.cmd = body.GetUtfString("cmd");
            q.event.params = OptionalObject(body, "params");
            // -1 marks a response at zone level, whose event ends up with no room.
            q.roomId = OptionalInt(body, "room", -1);
            return q;
        }
        case K::UserEnterRoom:
        case K::UserExitRoom: {
            auto q = Of(message.kind == K::UserEnterRoom ? E::UserEnterRoom : E::UserExitRoom);
            q.event.user = ReadUser(body);
            // Required here, while the message kinds below accept a body without a room.
            q.roomId = body.GetInt("room");
            return q;
        }
        case K::PublicMessage:
        case K::PrivateMessage: {
            auto q = Of(message.kind == K::PublicMessage ? E::PublicMessage : E::PrivateMessage);
            q.event.user = ReadUser(body);
            q.event.params = OptionalObject(body, "params");
            // Written into the event's own copy of the params, so a body without "params" still
            // gives an object holding the text.
            q.event.params.PutUtfString("message", body.GetUtfString("message"));
            q.roomId = OptionalInt(body, "room", -1);
            return q;
        }
        case K::UserVariablesUpdate: {
            auto q = Of(E::UserVariablesUpdate);
            q.event.user = ReadUser(body);
            q.event.params = OptionalObject(body, "params");
            return q;
        }
        case K::HelloReply:
        case K::KeepAliveReply:
        case K::Kick:
            // Legitimate kinds without an event: the link gets nothing to emit and goes on to its
            // next message.
            return std::nullopt;
        case K::Hello:
        case K::Login:
        case K::Logout:
        case K::JoinRoom:
        case K::LeaveRoom:
        case K::Extension:
        case K::KeepAlive:
        case K::Bye:
            // Kinds that only a client sends leave the switch for the throw, which
            // SocketLink::OnRead catches as a protocol error. With no default label, a compiler
            // that checks enum switches can point out a kind added later.
            break;
    }
    throw SocketDataError(std::string("unexpected ") + SocketMessageKindName(message.kind) +
                          " from the server");
}

}  // namespace platform
