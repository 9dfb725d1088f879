#pragma once

#include <cstdint>

// Reads of the game-design defines that the match takes only when the define table holds
// them, keeping the built-in value otherwise (the turn length, the monitor's thresholds).
namespace MatchDefines {

bool Has(const char* key);
// The define read as a float or an integer; the fallback when it is missing or unreadable.
float Float(const char* key, float fallback);
int32_t Int(const char* key, int32_t fallback);

}  // namespace MatchDefines
