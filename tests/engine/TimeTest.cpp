/*
 * Checks the engine clock: scaled, unscaled, fixed and real time, frame stepping, and restarting
 * the game clock. Tests feed exact frame lengths through Step, Advance or Frames, so the expected
 * values can be worked out by hand; one test runs on the real clock instead. Small behaviours read
 * the clock or count calls from inside the hooks, where the values differ from those seen between
 * frames. Refused calls are checked by the errors logged and by the clock going on unchanged.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "core/Log.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Time;

class TimeTest : public testsupport::EngineFixture {};

// Reads the clock the way game code does, inside the hooks.
class Probe : public engine::Behaviour {
public:
    // Values no running hook would leave behind, so a hook that was never called fails the test.
    // The two flags likewise start as the opposite of what is expected.
    float fixedDelta = -1.0f, fixedTime = -1.0f, updateDelta = -1.0f, updateTime = -1.0f;
    bool inFixedDuringFixed = false, inFixedDuringUpdate = true;
    void FixedUpdate() override {
        fixedDelta = Time::deltaTime();
        fixedTime = Time::time();
        inFixedDuringFixed = Time::inFixedTimeStep();
    }
    void Update() override {
        updateDelta = Time::deltaTime();
        updateTime = Time::time();
        inFixedDuringUpdate = Time::inFixedTimeStep();
    }
};

TEST_F(TimeTest, ScaledAndUnscaledTimeAdvanceApart) {
    Time::SetTimeScale(0.5f);
    Step(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // A scale of zero stops game time while unscaled time goes on: 0.1 * 0.5 = 0.05 stays, and
    // unscaled time reaches 0.2.
    Time::SetTimeScale(0.0f);
    Step(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.2f);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(TimeTest, FixedStepSeesTheFixedDeltaAndUpdateTheFrameDelta) {
    auto* p = GameObject::Create("P")->AddComponent<Probe>();
    // A frame of no length comes first, so the next one runs from 0 to 0.05 and holds the fixed
    // steps at 0.02 and 0.04. The probe keeps the values of the last one.
    Step(0.0);
    Step(0.05);
    EXPECT_FLOAT_EQ(p->fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(p->fixedTime, 0.04f);  // the second fixed step of the frame
    EXPECT_TRUE(p->inFixedDuringFixed);
    EXPECT_FLOAT_EQ(p->updateDelta, 0.05f);
    EXPECT_FLOAT_EQ(p->updateTime, 0.05f);
    EXPECT_FALSE(p->inFixedDuringUpdate);
}

// A frame of 2 s counts as 0.25 s for both scaled and unscaled deltas, so a stall does not make
// the game leap; real time still shows the full 2 s.
TEST_F(TimeTest, LongFramesAreClampedToTheMaximumDeltaButRealtimeIsNot) {
    Time::SetMaximumDeltaTime(0.25f);
    Step(2.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 0.25f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
}

TEST_F(TimeTest, AdvanceUsesTheStepSizeAndEndsOnTheExactTime) {
    runtime().SetStepSize(0.1);
    Advance(0.35);
    EXPECT_EQ(Time::frameCount(), 4);  // 0.1, 0.1, 0.1 and a last 0.05
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
    EXPECT_NEAR(Time::timeAsDouble(), 0.35, 1e-9);
    // Frames uses the full step size again, not the shortened last step: 0.35 + 3 * 0.1 = 0.65.
    Frames(3);
    EXPECT_EQ(Time::frameCount(), 7);
    EXPECT_NEAR(Time::timeAsDouble(), 0.65, 1e-9);
}

// Each of the four setters logs one error and leaves the former value, here the default, in place.
TEST_F(TimeTest, InvalidSettingsAreRefused) {
    core::LogCapture capture;
    Time::SetTimeScale(-1.0f);
    Time::SetFixedDeltaTime(0.0f);
    Time::SetMaximumDeltaTime(-2.0f);
    runtime().SetStepSize(0.0);
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 4u);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
    EXPECT_DOUBLE_EQ(runtime().stepSize(), 1.0 / 60.0);
}

// The bad length is taken as zero but the frame itself still runs, so the frame count goes to 2
// while real time stays at 0.
TEST_F(TimeTest, NegativeOrNonFiniteFrameTimeCountsAsZero) {
    Step(-1.0);
    Step(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.0f);
}

// The nested call does nothing but log; a frame count of 1 shows that no inner frame ran.
TEST_F(TimeTest, SteppingFromInsideAFrameIsRefused) {
    core::LogCapture capture;
    runtime().AddHook(engine::Hook::Input, [this] { runtime().Step(0.1); });
    Step(0.1);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "inside a frame"));
}

TEST_F(TimeTest, RealClockRunsTheRequestedFramesOrUntilStopped) {
    runtime().RunFor(3);
    EXPECT_EQ(Time::frameCount(), 3);
    int frames = 0;
    // Captures `frames` by reference and stays registered for both runs below, so the count
    // carries on from one to the next.
    runtime().AddHook(engine::Hook::BeginFrame, [&] {
        if (++frames == 5) {
            runtime().RequestStop();
        }
    });
    // A negative count means no limit, so the stop request from the fifth frame is what ends this
    // run.
    runtime().RunFor(-1);
    EXPECT_EQ(frames, 5);
    // The earlier stop request does not carry over: two more frames run, and 5 + 2 = 7.
    runtime().RunThrottled(2, 1000.0);
    EXPECT_EQ(frames, 7);
    EXPECT_GT(Time::realtimeSinceStartup(), 0.0f);
}

// Counts the fixed steps of each frame and resumes its waits.
class StepCounter : public engine::Behaviour {
public:
    int fixedSteps = 0;
    bool gameWaitDone = false, realWaitDone = false;
    void FixedUpdate() override { ++fixedSteps; }
    // The flag is set only when the coroutine is resumed after its wait, so it shows whether the
    // wait has ended.
    engine::Routine WaitGame(float seconds) {
        co_await engine::WaitForSeconds(seconds);
        gameWaitDone = true;
    }
    engine::Routine WaitReal(float seconds) {
        co_await engine::WaitForSecondsRealtime(seconds);
        realWaitDone = true;
    }
};

// After a restart, the spread of fixed steps over frames must not depend on time left over from
// before. The first run is the reference and later ones must match it exactly.
TEST_F(TimeTest, ARestartedGameClockStepsAlikeWhateverFramesCameBefore) {
    auto* counter = GameObject::Create("C")->AddComponent<StepCounter>();
    Step(0.0);
    // Frames of real length before (a lobby's) leave the fixed steps at any phase.
    struct Run {
        std::vector<int> stepsPerFrame;
        double time;
    };
    std::vector<Run> runs;
    // Lengths that are not multiples of 0.02 leave differing remainders in the fixed clock.
    for (const double before : {0.0, 0.004, 0.0085, 0.0131, 0.0172, 0.3333}) {
        Step(before);
        runtime().RestartGameClock();
        EXPECT_EQ(Time::timeAsDouble(), 0.0) << before;
        Run run;
        for (int frame = 0; frame < 12; ++frame) {
            // Reset before each frame, so the value pushed is the count for that frame alone. For
            // example the first frame ends at 0.0167, short of 0.02, and gives 0; the second ends
            // at 0.0333 and gives 1.
            counter->fixedSteps = 0;
            Frames(1);
            run.stepsPerFrame.push_back(counter->fixedSteps);
        }
        run.time = Time::timeAsDouble();
        runs.push_back(run);
    }
    // 12 frames of 1/60 s hold 10 fixed steps of 0.02 s, in the same frames every time.
    EXPECT_EQ(runs[0].stepsPerFrame, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    for (size_t i = 1; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].stepsPerFrame, runs[0].stepsPerFrame) << i;
        // Exact equality on purpose: the same sums from the same zero must give the same bits.
        EXPECT_EQ(runs[i].time, runs[0].time) << i;
    }
}

TEST_F(TimeTest, WaitsAndDelayedDestroysKeepWhatRemainsOfThemOverARestart) {
    auto* counter = GameObject::Create("C")->AddComponent<StepCounter>();
    GameObject* doomed = GameObject::Create("Doomed");
    // Moves the clock away from zero first, so an end time and a remaining time are different
    // numbers: the waits begin at 0.3 and would end at 0.8.
    Step(0.3);
    counter->StartCoroutine(counter->WaitGame(0.5f));
    counter->StartCoroutine(counter->WaitReal(0.5f));
    engine::Object::Destroy(doomed, 0.5f);
    Step(0.1);
    const int frames = Time::frameCount();
    runtime().RestartGameClock();
    // Only the game clock starts again; real and unscaled time and the frame count go on.
    EXPECT_EQ(Time::timeAsDouble(), 0.0);
    EXPECT_FLOAT_EQ(Time::fixedTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.4f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.4f);
    EXPECT_EQ(Time::frameCount(), frames);
    // 0.4 s of each wait remained.
    Step(0.2);
    Step(0.15);
    EXPECT_FALSE(counter->gameWaitDone);
    EXPECT_FALSE(counter->realWaitDone);
    EXPECT_NE(GameObject::Find("Doomed"), nullptr);
    Step(0.06);
    EXPECT_TRUE(counter->gameWaitDone);
    EXPECT_TRUE(counter->realWaitDone);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
}

TEST_F(TimeTest, RestartingTheGameClockFromInsideAFrameIsRefused) {
    core::LogCapture capture;
    Step(0.25);
    runtime().AddHook(engine::Hook::Input, [this] { runtime().RestartGameClock(); });
    // Both frames count in full, 0.25 + 0.25 = 0.5; a restart that took effect would leave less.
    Step(0.25);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "inside a frame"));
}

}  // namespace
