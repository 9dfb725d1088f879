#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/util/TimeUtils.h"

// Whole seconds of the device clock and server times carried over to it, for the chest timers.
// Sums stay within 32 bits: a hostile server time must not wrap a countdown.
namespace chestclock {

inline int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// "Now", truncated toward zero.
inline int64_t NowSeconds() {
    return static_cast<int64_t>(TimeUtils::GetTimeStamp());
}

// Device now minus the server's time, taken at receipt.
inline int32_t ServerTimeOffset(int32_t serverTime) {
    return Clamp32(NowSeconds() - serverTime);
}

// Seconds until a server reference time, negative once it has passed.
inline int32_t RemainingBefore(int32_t referenceTime, int32_t serverTimeOffset) {
    return Clamp32(static_cast<int64_t>(referenceTime) + serverTimeOffset - NowSeconds());
}

// A define in minutes, in seconds.
inline int32_t MinutesToSeconds(int32_t minutes) {
    return Clamp32(static_cast<int64_t>(minutes) * 60);
}

}  // namespace chestclock
