#pragma once

#include <cstdint>
#include <memory>

#include "core/Value.h"
#include "platform/socket/wire/SocketObject.h"

// A player's request to join a team (socket form only).
class TeamRequest {
public:
    int32_t ID = 0;
    int32_t playerID = 0;
    int32_t teamID = 0;
    int32_t date = 0;
    // Throws std::invalid_argument "Bad serialized class, not a TeamRequest" without its part.
    void UnserializeFromSocketObject(const platform::SocketObject& object);
};

// An invitation of a player into a team (web form only).
class TeamInvitation {
public:
    int32_t ID = 0;
    int32_t teamID = 0;
    int32_t targetPlayerID = 0;
    int32_t memberID = 0;
    // Throws "given object is not a TeamInvitation object" without its part.
    void Unserialize(const core::TablePtr& table);
};
