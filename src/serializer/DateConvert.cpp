#include "serializer/DateConvert.h"

#include <ctime>

#include "core/Date.h"

namespace Ostrel::detail {

namespace {

constexpr int64_t kTicksPerSecond = core::Date::TicksPerSecond;

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Offset of local time from UTC, in seconds, at the given UTC instant.
long OffsetAtUtc(time_t utc) {
    std::tm local{};
    if (!localtime_r(&utc, &local)) {
        return 0;
    }
    return local.tm_gmtoff;
}

}  // namespace

int64_t UtcToLocalTicks(int64_t utcTicks) {
    const int64_t seconds = FloorDiv(utcTicks - core::Date::UnixEpochTicks, kTicksPerSecond);
    return utcTicks +
           static_cast<int64_t>(OffsetAtUtc(static_cast<time_t>(seconds))) * kTicksPerSecond;
}

int64_t LocalToUtcTicks(int64_t localTicks) {
    // The offset that applies at the local time: take the offset at the instant read as UTC,
    // then correct once (this settles every zone except inside a daylight-saving jump).
    const int64_t seconds = FloorDiv(localTicks - core::Date::UnixEpochTicks, kTicksPerSecond);
    const long first = OffsetAtUtc(static_cast<time_t>(seconds));
    const long second = OffsetAtUtc(static_cast<time_t>(seconds - first));
    return localTicks - static_cast<int64_t>(second) * kTicksPerSecond;
}

}  // namespace Ostrel::detail
