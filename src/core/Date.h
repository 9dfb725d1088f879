#pragma once

#include <cstdint>

#include "core/FormatError.h"

namespace core {

enum class DateKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A date and time as 100 ns ticks since 0001-01-01 00:00:00 plus a kind, the form dates take in
// the binary wire format (ticks in bits 0-61, kind in bits 62-63).
struct Date {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    int64_t ticks = 0;
    DateKind kind = DateKind::Unspecified;

    constexpr Date() = default;
    constexpr Date(int64_t ticks_, DateKind kind_ = DateKind::Unspecified)
        : ticks(ticks_), kind(kind_) {}

    // Throws core::FormatError for fields out of range.
    static Date FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0, DateKind kind = DateKind::Utc);
    static Date FromUnixSeconds(double seconds, DateKind kind = DateKind::Utc);
    double ToUnixSeconds() const;

    // Packed 64-bit form; FromBinary throws core::FormatError on ticks out of range.
    int64_t ToBinary() const;
    static Date FromBinary(int64_t packed);

    struct Parts {
        int year, month, day, hour, minute, second, fraction;  // fraction: ticks within the second
    };
    Parts ToParts() const;
};

// Same instant and kind.
constexpr bool operator==(const Date& a, const Date& b) {
    return a.ticks == b.ticks && a.kind == b.kind;
}
constexpr bool operator!=(const Date& a, const Date& b) {
    return !(a == b);
}

}  // namespace core
