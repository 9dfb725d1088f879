#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "match/sync/record/RecordArgs.h"

class HeroScript;
class GoColliderIndexed;

// Reading the argument texts of a spell record written by the other client or kept in a
// replay. Nothing in them is trusted: a missing key, a text that does not parse whole, an
// index or uniqueID out of range all read as none, and the spell drops the record.
namespace SpellArgsReader {

std::optional<int32_t> ReadInt(const RecordArgs* args, std::string_view key);
// '.' or ',' as the decimal mark (replays written under another locale); finite only.
std::optional<float> ReadFloat(const RecordArgs* args, std::string_view key);
// "True" / "False" in any case.
std::optional<bool> ReadBool(const RecordArgs* args, std::string_view key);
// The hero whose uniqueID (0..7) the key holds.
HeroScript* ReadHero(const RecordArgs* args, std::string_view key);
// The object whose index in the synchronised list the key holds.
GoColliderIndexed* ReadCollider(const RecordArgs* args, std::string_view key);

// A float as the records write it: '.' and the shortest digits that read back the same.
std::string FloatText(float value);

}  // namespace SpellArgsReader
