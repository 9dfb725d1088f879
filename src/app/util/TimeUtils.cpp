/*
 * Converts between Unix seconds and dates, tests whether the present lies inside a time window,
 * and writes durations as short text. Dates are counted in ticks and shifted by UnixEpochTicks,
 * and the window test on dates first reduces both ends to whole seconds.
 */
#include "app/util/TimeUtils.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/Clock.h"

double TimeUtils::GetTimeStamp() {
    return core::Clock::Current().Now();
}

core::Date TimeUtils::GetDateTimeFromTimestamp(int64_t seconds) {
    constexpr int64_t kMin = -core::Date::UnixEpochTicks / core::Date::TicksPerSecond;
    constexpr int64_t kMax =
        (core::Date::MaxTicks - core::Date::UnixEpochTicks) / core::Date::TicksPerSecond;
    // Tested before the multiplication below, which could overflow for a large count of seconds.
    if (seconds < kMin || seconds > kMax) {
        throw std::out_of_range("TimeUtils: time stamp " + std::to_string(seconds) +
                                " is outside the representable dates");
    }
    return core::Date(core::Date::UnixEpochTicks + seconds * core::Date::TicksPerSecond,
                      core::DateKind::Utc);
}

int64_t TimeUtils::ConvertToTimestamp(const core::Date& dateTime) {
    return (dateTime.ticks - core::Date::UnixEpochTicks) / core::Date::TicksPerSecond;
}

bool TimeUtils::IsBetweenStartAndEndTime(int64_t start, int64_t end) {
    const double stamp = GetTimeStamp();
    // Beyond the int64 range the comparison is settled without converting.
    if (!(std::abs(stamp) < 9.0e18)) {
        // The negated test also catches a stamp that is not a number, for which the cast below
        // would be undefined.
        return false;
    }
    const auto now = static_cast<int64_t>(stamp);
    // Both ends are excluded: from 10 to 12, only 11 passes.
    return start < now && now < end;
}

bool TimeUtils::IsBetweenStartAndEndTime(const core::Date& start, const core::Date& end) {
    return IsBetweenStartAndEndTime(ConvertToTimestamp(start), ConvertToTimestamp(end));
}

std::string TimeUtils::Format(std::chrono::duration<double> duration, int32_t flags) {
    const double seconds = duration.count();
    int64_t whole = 0;
    // An infinite or undefined duration leaves whole at 0.
    if (std::isfinite(seconds)) {
        // Far past any duration a display needs; keeps the conversion defined.
        constexpr double kLimit = 9.0e15;
        whole = static_cast<int64_t>(std::trunc(std::fmax(-kLimit, std::fmin(kLimit, seconds))));
    }
    auto append = [&](std::string& out, int32_t flag, int64_t component, char unit) {
        if ((flags & flag) != 0) {
            out += std::to_string(component < 0 ? 0 : component);
            out += unit;
        }
    };
    std::string out;
    // 93784 seconds give 1, 2, 3 and 4, so ALL writes "1d2h3m4s" and HOURS | MINUTES writes
    // "2h3m".
    append(out, DAYS, whole / 86400, 'd');
    append(out, HOURS, (whole / 3600) % 24, 'h');
    append(out, MINUTES, (whole / 60) % 60, 'm');
    append(out, SECONDS, whole % 60, 's');
    return out;
}
