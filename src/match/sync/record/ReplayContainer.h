#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/socket/wire/SocketObject.h"

// A stored match as the server hands it out: gzip of one typed object holding the match's
// set-up ("players_heroes", the rosters message), "start_gold", "first_player", both players'
// panels and each side's move stream in sending order. Reading takes hostile bytes: inflating
// is capped and every key is checked before it is used.
class ReplayContainer {
public:
    // Inflated containers larger than this are refused.
    static constexpr size_t kMaxInflatedBytes = 32u << 20;
    // Inflating reads and writes blocks of this size.
    static constexpr size_t kBlockBytes = 32768;

    struct PlayerInfo {
        int64_t playerDbId = 0;
        std::string nickname;
        int32_t score = 0;
    };

    platform::SocketObject playersHeroes;
    int32_t startGold = 0;
    int32_t firstPlayer = 1;
    PlayerInfo player1Info;
    PlayerInfo player2Info;
    bool hasPlayer1Info = false;
    bool hasPlayer2Info = false;
    // Side 1's and side 2's messages, in sending order.
    std::vector<platform::SocketObject> replayPlayer1;
    std::vector<platform::SocketObject> replayPlayer2;

    // Gzip (RFC 1952) of bytes, and back. Inflate answers none for bytes that are not gzip, are
    // truncated, or grow past maxBytes.
    static std::vector<uint8_t> Deflate(std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> Inflate(std::span<const uint8_t> bytes,
                                                       size_t maxBytes = kMaxInflatedBytes);

    // The typed object and back. FromSocketObject answers none, with the reason in error, when
    // a key is missing or of the wrong type, "first_player" is not 1 or 2, or a stream entry is
    // not an object; a missing player panel leaves it empty.
    platform::SocketObject ToSocketObject() const;
    static std::optional<ReplayContainer> FromSocketObject(const platform::SocketObject& object,
                                                           std::string& error);

    // The stored bytes (gzip of the typed object's byte form) and back.
    std::vector<uint8_t> Encode() const;
    static std::optional<ReplayContainer> Decode(std::span<const uint8_t> compressed,
                                                 std::string& error);
    // The inflated bytes alone (watching again reuses them without inflating again).
    static std::optional<ReplayContainer> DecodeInflated(std::span<const uint8_t> inflated,
                                                         std::string& error);

    // The whole stream as the replay feeds it to the receiver: "first_player"'s messages first;
    // each message gets "msgID" = its place in the feed (from 0); a switch of turn
    // ("turn_param" "0") moves on to the other side's messages; feeding ends at the first
    // empty side.
    std::vector<platform::SocketObject> FeedOrder() const;

    // Whether a stream message is a switch of turn ("turn_param" = "0").
    static bool IsSwitchOfTurn(const platform::SocketObject& message);
};
