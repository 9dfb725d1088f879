/*
 * Turns 32-bit engine words into integers, floats and doubles, and owns two process-wide
 * generators. The rejection loops make the number of words a call uses vary, so adding or
 * reordering draws on a shared generator shifts later results.
 */
#include "core/Random.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/Statics.h"

namespace core {

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widening to 64 bits first keeps a range from INT_MIN to INT_MAX from overflowing.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every result equally likely: drop words from the incomplete last block.
    const uint64_t words = uint64_t{1} << 32;
    // For a span of 10, 2^32 leaves a remainder of 6, so words from 4294967290 up are drawn again.
    const uint64_t limit = words - words % span;
    uint64_t word = 0;
    do {
        word = engine_();
    } while (word >= limit);
    return static_cast<int>(min + static_cast<int64_t>(word % span));
}

float Random::Value() {
    // 2^24 + 1 equally likely steps from 0 to 1, both included; exact in float.
    constexpr uint32_t kSteps = (1u << 24) + 1u;
    const uint32_t limit =
        static_cast<uint32_t>((uint64_t{1} << 32) - (uint64_t{1} << 32) % kSteps);
    uint32_t word = 0;
    do {
        word = static_cast<uint32_t>(engine_());
    } while (word >= limit);
    return static_cast<float>(word % kSteps) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) {
    const float lo = std::min(min, max), hi = std::max(min, max);
    const float t = Value();
    if (t == 0.0f) {
        return lo;
    }
    if (t == 1.0f) {
        return hi;
    }
    // Rounding can carry the sum past an end, hence the clamp.
    return std::clamp(lo + (hi - lo) * t, lo, hi);
}

double Random::NextDouble() {
    // Two separate statements fix which draw supplies the high bits.
    const uint64_t high = engine_() >> 5;                                 // 27 bits
    const uint64_t low = engine_() >> 6;                                  // 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;  // 2^53
}

namespace {

// Seeded from the device at first use; Statics::ResetAll reseeds it with DefaultSeed.
Random DeviceSeeded(std::string name, Random& (*self)()) {
    // The callback keeps the accessor, not an address, because the static it will reseed is still
    // being built here.
    Statics::Register(std::move(name), [self] { self().Seed(Random::DefaultSeed); });
    std::random_device device;
    return Random(device());
}

}  // namespace

Random& Random::Shared() {
    static Random shared = DeviceSeeded("core::Random::Shared", &Random::Shared);
    return shared;
}

Random& Random::Visual() {
    static Random visual = DeviceSeeded("core::Random::Visual", &Random::Visual);
    return visual;
}

}  // namespace core
