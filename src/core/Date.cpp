/*
 * Converts 100 ns ticks to and from calendar fields, Unix seconds and the packed 64-bit form.
 * Calendar work in both directions rests on DaysBeforeYear and DaysInMonth, which follow the
 * Gregorian leap rule. The kind is only a label: no conversion shifts the ticks by a time zone.
 */
#include "core/Date.h"

#include <cmath>
#include <string>

#include "core/TextForm.h"

namespace core {

namespace {

constexpr bool IsLeap(int y) {
    // Century years are leap only when 400 divides them: 2000 is, 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 0001-01-01 to the first of January of year y.
int64_t DaysBeforeYear(int64_t y) {
    // p is the number of whole years before y. For y = 5, p = 4 gives 1460 + 1 = 1461 days, as
    // year 4 is leap.
    const int64_t p = y - 1;
    return p * 365 + p / 4 - p / 100 + p / 400;
}

// The low 62 bits. MaxTicks is below 2^62, so a tick count in range fits and leaves the top two
// bits to the kind.
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

}  // namespace

Date Date::FromParts(int year, int month, int day, int hour, int minute, int second,
                     DateKind kind) {
    // The month must be checked before DaysInMonth runs, since that indexes a table of 12 entries.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        throw FormatError("Date: fields out of range");
    }
    int64_t days = DaysBeforeYear(year);
    for (int m = 1; m < month; ++m) {
        days += DaysInMonth(year, m);
    }
    days += day - 1;
    const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return Date(seconds * TicksPerSecond, kind);
}

Date Date::FromUnixSeconds(double seconds, DateKind kind) {
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    const double total = ticks + static_cast<double>(UnixEpochTicks);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // It must come before the cast, which is undefined for a double too large for int64_t.
    if (!(total >= 0.0 && total <= static_cast<double>(MaxTicks))) {
        throw FormatError("Date: seconds out of range");
    }
    // The epoch is added in integers because doubles near 6.2e17 are 128 apart and would lose
    // single ticks.
    return Date(static_cast<int64_t>(ticks) + UnixEpochTicks, kind);
}

double Date::ToUnixSeconds() const {
    return static_cast<double>(ticks - UnixEpochTicks) / static_cast<double>(TicksPerSecond);
}

int64_t Date::ToBinary() const {
    const uint64_t packed =
        (static_cast<uint64_t>(ticks) & kTicksMask) | (static_cast<uint64_t>(kind) << 62);
    return static_cast<int64_t>(packed);
}

Date Date::FromBinary(int64_t packed) {
    const uint64_t bits = static_cast<uint64_t>(packed);
    const auto ticks = static_cast<int64_t>(bits & kTicksMask);
    const auto kindBits = static_cast<uint8_t>(bits >> 62);
    // The mask has already made ticks non-negative, so only the upper bound needs a check.
    if (ticks > MaxTicks) {
        throw FormatError("Date: ticks out of range");
    }
    if (kindBits > 2) {
        throw FormatError("Date: unknown kind " + std::to_string(kindBits));
    }
    return Date(ticks, static_cast<DateKind>(kindBits));
}

Date::Parts Date::ToParts() const {
    Parts p{};
    // Negative ticks are shown as the first instant of year 1.
    int64_t t = ticks < 0 ? 0 : ticks;
    p.fraction = static_cast<int>(t % TicksPerSecond);
    int64_t seconds = t / TicksPerSecond;
    int64_t days = seconds / 86400;
    seconds %= 86400;
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    // Year by estimate, then correct.
    int64_t year = days / 366 + 1;
    // The estimate divides by the longest year, so it is never past the true year and only needs
    // to go up.
    while (DaysBeforeYear(year + 1) <= days) {
        ++year;
    }
    days -= DaysBeforeYear(year);
    int month = 1;
    // days counts from zero here: 31 days into a year leaves January with 0 left over, which is 1
    // February.
    while (days >= DaysInMonth(static_cast<int>(year), month)) {
        days -= DaysInMonth(static_cast<int>(year), month);
        ++month;
    }
    p.year = static_cast<int>(year);
    p.month = month;
    p.day = static_cast<int>(days) + 1;
    return p;
}

}  // namespace core
