#pragma once

#include <optional>

#include "platform/socket/SocketEventQueue.h"
#include "platform/socket/wire/SocketFrame.h"

namespace platform {

// The event a server message reports once the connection is up; nothing for a kind that is
// not an event of its own (the link handles HelloReply, KeepAliveReply and Kick). Throws
// SocketDataError for a body without its fields, and for a kind only a client sends.
std::optional<QueuedSocketEvent> SocketEventFromMessage(const SocketMessage& message);

// Helpers for bodies: the value when present with that type, else the fallback.
std::string OptionalText(const SocketObject& body, const std::string& key,
                         const std::string& fallback = {});
int OptionalInt(const SocketObject& body, const std::string& key, int fallback);

}  // namespace platform
