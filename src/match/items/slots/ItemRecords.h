#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class GoColliderIndexed;
class HeroScript;
class RecordArgs;
class TowerScript;

// Reading the items' and their powers' record arguments, which come from the other client or a
// stored replay: every value is checked, and what does not name a live object reads as none
// (logged), so that a bad record is dropped instead of acting on the wrong object.
namespace itemrecords {

// The decimal integer under the key; none when absent (silently) or not a decimal (logged).
std::optional<int32_t> Int(const RecordArgs& args, std::string_view key);
// The move record's object at the collider index under the key; none when it names nothing.
GoColliderIndexed* Indexed(const RecordArgs& args, std::string_view key);
// The same, when that object is a hero or a tower (or portal).
HeroScript* Hero(const RecordArgs& args, std::string_view key);
TowerScript* Structure(const RecordArgs& args, std::string_view key);

}  // namespace itemrecords
