/*
 * Tests a wait that counts real time, whatever the game's time scale. The fixture starts a routine
 * that sets a flag after the wait, and each Step passes a chosen amount of time.
 */
#include "app/async/WaitForUnscaledSeconds.h"

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {

class WaitForUnscaledSecondsTest : public testsupport::EngineFixture {
protected:
    // Starts a routine that waits `seconds` of real time, then sets `done`.
    void StartWait(float seconds) {
        // The values go in as parameters because a coroutine keeps copies of those, while captures
        // would vanish with the temporary lambda.
        runtime().StartRoutine([](float s, bool* flag) -> engine::Routine {
            co_await WaitForUnscaledSeconds(s);
            *flag = true;
        }(seconds, &done));
    }

    bool done = false;
};

TEST_F(WaitForUnscaledSecondsTest, RunsDownInRealTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    StartWait(1.0f);
    // Three steps of 0.25 make 0.75 of the 1.0 second; the fourth reaches it exactly, as 0.25 has
    // no rounding error in binary.
    for (int frame = 1; frame <= 3; ++frame) {
        runtime().Step(0.25);
        EXPECT_FALSE(done) << "frame " << frame;
    }
    runtime().Step(0.25);
    EXPECT_TRUE(done);
}

TEST_F(WaitForUnscaledSecondsTest, AZeroOrNegativeWaitEndsAtTheFirstCheck) {
    for (float seconds : {0.0f, -3.0f}) {
        done = false;
        // Even a wait of zero suspends once, so the flag is still false until the next step.
        StartWait(seconds);
        EXPECT_FALSE(done) << "never before the next frame";
        runtime().Step(0.01);
        EXPECT_TRUE(done) << seconds;
    }
}

TEST(WaitForUnscaledSecondsValueTest, NegativeSecondsStartAtZero) {
    EXPECT_EQ(WaitForUnscaledSeconds(-2.0f).secondsToWait, 0.0f);
    EXPECT_EQ(WaitForUnscaledSeconds(1.5f).secondsToWait, 1.5f);
}

}  // namespace
