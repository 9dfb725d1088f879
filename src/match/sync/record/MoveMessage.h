#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match/sync/record/MoveRecordFormat.h"
#include "platform/socket/wire/SocketObject.h"

// The move message of the move stream: {"zipped": [samples, collisions, spells, items,
// player spells, entities, gold]} plus "msgID". Writing follows the record order of the
// tables; reading takes hostile input (the opponent's stream, a stored replay) and keeps only
// what is well formed.
class MoveMessage {
public:
    using F = MoveRecordFormat;

    static constexpr int32_t kSectionCount = 7;
    static constexpr const char* kZippedKey = "zipped";
    static constexpr const char* kMsgIdKey = "msgID";

    struct SampleEntry {
        int32_t id = 0;  // position in the sampled hero list
        float x = 0.0f;  // absolute position (first and last sample) or change
        float y = 0.0f;
        friend bool operator==(const SampleEntry&, const SampleEntry&) = default;
    };
    struct Gold {
        int32_t playerId = 1;
        int32_t value = 0;
    };

    // What a reader accepts as indices: objects of the synchronised list (-1: none) and
    // positions in the sampled hero list.
    struct Limits {
        int32_t objectCount = INT32_MAX;
        int32_t heroCount = F::MAX_MOVABLE_ENTITIES;
    };

    std::optional<int32_t> msgID;
    std::vector<std::vector<SampleEntry>> samples;
    std::vector<F::CollisionInfo> collisions;
    std::vector<F::SpellInfo> spells;
    std::vector<F::ItemInfo> items;
    std::vector<F::PlayerSpellInfo> playerSpells;
    std::vector<F::EntityInfo> entities;
    std::optional<Gold> gold;

    // One record or entry as its wire object: keys are the member names, in enumeration
    // order; the argument object only when the record has arguments.
    static platform::SocketObject Encode(const F::CollisionInfo& r);
    static platform::SocketObject Encode(const F::SpellInfo& r);
    static platform::SocketObject Encode(const F::ItemInfo& r);
    static platform::SocketObject Encode(const F::PlayerSpellInfo& r);
    static platform::SocketObject Encode(const F::EntityInfo& r);
    static platform::SocketObject Encode(const SampleEntry& e);
    static platform::SocketObject Encode(const Gold& g);

    // The seven sections of this move.
    platform::SocketArray Sections() const;
    // {"zipped": sections} and, when set, "msgID".
    platform::SocketObject ToSocketObject() const;

    // Whether the message carries a move (a "zipped" key); turn messages do not.
    static bool IsMove(const platform::SocketObject& message);

    // Reads a move. Returns none, with the reason in warnings, when the message is not a move
    // or its frame is broken ("zipped" not an array of seven arrays). Every entry that is not
    // well formed (missing or mistyped key, index or kind out of range, non-finite number,
    // argument that is not text or does not parse) is dropped, one warning each; so is every
    // entry past its section's limit.
    static std::optional<MoveMessage> Read(const platform::SocketObject& message,
                                           const Limits& limits,
                                           std::vector<std::string>& warnings);
};
