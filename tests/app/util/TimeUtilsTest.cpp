/*
 * Checks the time helpers: writing a duration as days, hours, minutes and seconds, reading the
 * current time, testing whether it lies between two bounds, and converting dates to and from Unix
 * seconds. The current time comes from the fixture's wall clock, which is set to a fixed instant
 * before each test, so results do not depend on when they run.
 */
#include "app/util/TimeUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "support/EngineFixture.h"

namespace {

using Seconds = std::chrono::duration<double>;

class TimeUtilsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The 0.75 is there on purpose: it shows which helpers keep the fraction and which cut it.
        wallClock().Set(1'700'000'000.75);
    }
};

TEST_F(TimeUtilsTest, FormatWritesTheSetComponentsInOrder) {
    const double dhms = 86400 + 2 * 3600 + 3 * 60 + 4;  // 1 day, 2 hours, 3 minutes, 4 seconds
    struct Case {
        double seconds;
        int32_t flags;
        std::string expected;
    };
    // Each part is what is left after the larger units, whether or not those are written: 25 hours
    // are 1 day and 1 hour, so hours alone give "1h". Negative durations give zeros in each part
    // asked for, and no flags give an empty text.
    const std::vector<Case> cases = {
        {0, TimeUtils::ALL, "0d0h0m0s"},
        {dhms, TimeUtils::ALL, "1d2h3m4s"},
        {dhms, TimeUtils::HOURS | TimeUtils::MINUTES, "2h3m"},
        {dhms, TimeUtils::DAYS, "1d"},
        {dhms, TimeUtils::SECONDS, "4s"},
        {25 * 3600, TimeUtils::HOURS, "1h"},  // the day is dropped, not carried into hours
        {-90, TimeUtils::MINUTES | TimeUtils::SECONDS, "0m0s"},
        {-90000, TimeUtils::ALL, "0d0h0m0s"},
        {59.99, TimeUtils::MINUTES | TimeUtils::SECONDS, "0m59s"},  // fractions are cut
        {40 * 86400.0, TimeUtils::DAYS | TimeUtils::HOURS, "40d0h"},
        {3600, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::Format(Seconds(c.seconds), c.flags), c.expected)
            << c.seconds << " s, flags " << c.flags;
    }
    // Durations in other units are accepted too: 49 hours are 2 days and 1 hour.
    EXPECT_EQ(TimeUtils::Format(std::chrono::hours(49), TimeUtils::ALL), "2d1h0m0s");
}

TEST_F(TimeUtilsTest, TimeStampIsTheInjectedClock) {
    EXPECT_DOUBLE_EQ(TimeUtils::GetTimeStamp(), 1'700'000'000.75);
    wallClock().Advance(10);
    EXPECT_DOUBLE_EQ(TimeUtils::GetTimeStamp(), 1'700'000'010.75);
}

TEST_F(TimeUtilsTest, IsBetweenExcludesBothBoundsOfTheWholeSecond) {
    const int64_t now = 1'700'000'000;  // the clock's 0.75 is truncated away
    struct Case {
        int64_t start, end;
        bool expected;
    };
    // With the clock cut to the whole second `now`, the range (now - 1, now + 1) holds it, while a
    // range that starts or ends on `now` does not. Bounds in the wrong order match nothing.
    const std::vector<Case> cases = {
        {now, now + 10, false},     {now - 1, now + 1, true},  {now - 10, now, false},
        {now + 1, now + 10, false}, {now + 1, now - 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::IsBetweenStartAndEndTime(c.start, c.end), c.expected)
            << c.start - now << " .. " << c.end - now;
    }
    EXPECT_TRUE(TimeUtils::IsBetweenStartAndEndTime(TimeUtils::GetDateTimeFromTimestamp(now - 1),
                                                    TimeUtils::GetDateTimeFromTimestamp(now + 1)));
}

TEST_F(TimeUtilsTest, DatesConvertToAndFromUnixSeconds) {
    EXPECT_EQ(TimeUtils::GetDateTimeFromTimestamp(0), TimeUtils::Epoch);
    EXPECT_EQ(TimeUtils::GetDateTimeFromTimestamp(86400).ToParts().day, 2);

    const core::Date utc = core::Date::FromParts(2016, 1, 29, 12, 30, 15, core::DateKind::Utc);
    const int64_t stamp = TimeUtils::ConvertToTimestamp(utc);
    EXPECT_EQ(stamp, 1454070615);
    EXPECT_EQ(TimeUtils::GetDateTimeFromTimestamp(stamp), utc);

    // Any kind is taken as UTC; fractions are truncated toward zero, also before the epoch.
    const core::Date local(utc.ticks + core::Date::TicksPerSecond / 2, core::DateKind::Local);
    EXPECT_EQ(TimeUtils::ConvertToTimestamp(local), 1454070615);
    const core::Date justBefore(core::Date::UnixEpochTicks - core::Date::TicksPerSecond / 2);
    EXPECT_EQ(TimeUtils::ConvertToTimestamp(justBefore), 0);
    // One and a half seconds before the epoch gives -1; rounding down would give -2.
    const core::Date oneAndHalfBefore(core::Date::UnixEpochTicks -
                                      3 * core::Date::TicksPerSecond / 2);
    EXPECT_EQ(TimeUtils::ConvertToTimestamp(oneAndHalfBefore), -1);
}

TEST_F(TimeUtilsTest, TimeStampsOutsideTheDateRangeAreRefused) {
    EXPECT_THROW(TimeUtils::GetDateTimeFromTimestamp(INT64_MAX), std::out_of_range);
    // Year 1 begins 62'135'596'800 seconds before the epoch, so one second earlier is the first
    // stamp refused at that end.
    EXPECT_THROW(TimeUtils::GetDateTimeFromTimestamp(-62'135'596'801), std::out_of_range);
    EXPECT_NO_THROW(TimeUtils::GetDateTimeFromTimestamp(-62'135'596'800));  // year 1
}

}  // namespace
