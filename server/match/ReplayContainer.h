#pragma once

#include <optional>

#include "core/Value.h"
#include "platform/socket/wire/SocketObject.h"

namespace server::replay {

// A stored replay: gzip of the byte form of one typed object ("players_heroes", "start_gold",
// "first_player", "player1_info", "player2_info", "replay_player_1", "replay_player_2"). The
// web gateway hands it out as base64.
core::Bytes Pack(const platform::SocketObject& container);
// The typed object inside stored replay bytes; none when they are not gzip, are truncated,
// inflate past the socket's byte-form limit or do not decode.
std::optional<platform::SocketObject> Unpack(const core::Bytes& bytes);

}  // namespace server::replay
