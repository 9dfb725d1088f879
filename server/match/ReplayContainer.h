#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/Value.h"
#include "platform/socket/wire/SocketObject.h"

namespace server::replay {

// A stored replay: gzip of the byte form of one typed object ("players_heroes", "start_gold",
// "first_player", "player1_info", "player2_info", "replay_player_1", "replay_player_2"). The
// web gateway hands it out as base64.
core::Bytes Pack(const platform::SocketObject& container);
// The same container from its head (every key but the two streams) and the two streams as the
// byte forms of their messages, in order: "replay_player_1" and "replay_player_2" are written
// after the head's keys around the bytes as they are, so that no message is decoded again and
// the container is never whole in memory before it is compressed. Throws
// platform::SocketDataError when the container's byte form would pass the socket's limit (a
// client could not read it).
core::Bytes Pack(const platform::SocketObject& head,
                 const std::array<const std::vector<core::Bytes>*, 2>& streams);
// The typed object inside stored replay bytes; none when they are not gzip, are truncated,
// inflate past the socket's byte-form limit or do not decode.
std::optional<platform::SocketObject> Unpack(const core::Bytes& bytes);

}  // namespace server::replay
