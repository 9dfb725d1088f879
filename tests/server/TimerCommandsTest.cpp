/*
 * Sets the test clock to four moments around a UTC midnight and checks the seconds left that the
 * daily timer reports.
 */
#include <gtest/gtest.h>

#include "ServerTestSupport.h"

namespace {

using servertest::ServerFixture;

class TimerCommandsTest : public ServerFixture {};

TEST_F(TimerCommandsTest, TheDailyTimerCountsTheSecondsToMidnightUtc) {
    // kStart is 2023-11-14T22:13:20Z: 1h46m40s to midnight.
    struct TimerCase {
        double clockAt;
        int32_t left;
    };
    const TimerCase cases[] = {
        {kStart, 6400},
        {kStart + 6399, 1},
        {kStart + 6400, 86400},  // midnight itself: a whole day to go
        {kStart + 6401, 86399},
    };
    // The count runs from 86400 down to 1 and never shows 0: at kStart + 6399 one second is left,
    // and one second later the next full day begins.
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.left);
        clock().Set(c.clockAt);
        // An empty Account is enough here; the timer is served without a login.
        const auto reply = Call(Account{}, "TimerManager", "loadTimer");
        EXPECT_EQ(reply.Section("time"), core::Value(c.left));
        EXPECT_EQ(reply.Section("maxTime"), core::Value(86400));
    }
}

}  // namespace
