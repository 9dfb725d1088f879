#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "core/Date.h"

// Unix time and duration helpers. "Now" is the device's UTC wall clock through
// core::Clock::Current(), so tests pin it with a manual clock.
class TimeUtils {
public:
    // Bit flags of Format. (Named FormatFlag: the class's Format is the function.)
    enum FormatFlag : int32_t {
        SECONDS = 1,
        MINUTES = 2,
        HOURS = 4,
        DAYS = 8,
        ALL = 15,
    };

    static constexpr core::Date Epoch{core::Date::UnixEpochTicks, core::DateKind::Utc};

    // Seconds since Epoch by the device clock, with the fraction.
    static double GetTimeStamp();
    // The UTC date Epoch + seconds; std::out_of_range outside the years 1 to 9999.
    static core::Date GetDateTimeFromTimestamp(int64_t seconds);
    // Whole seconds from Epoch to the date (truncated toward zero), the date taken as UTC
    // whatever its kind.
    static int64_t ConvertToTimestamp(const core::Date& dateTime);

    // start < now < end, now being GetTimeStamp() truncated to whole seconds.
    static bool IsBetweenStartAndEndTime(int64_t start, int64_t end);
    static bool IsBetweenStartAndEndTime(const core::Date& start, const core::Date& end);

    // The set components in the order days, hours, minutes, seconds, each as a plain whole
    // number and its unit letter ("1d2h3m4s"); an unset component is dropped, not carried into
    // the next one, and a negative component is written as 0.
    static std::string Format(std::chrono::duration<double> duration, int32_t flags);
};
