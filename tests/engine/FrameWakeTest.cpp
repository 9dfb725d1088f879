#include "engine/FrameWake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "support/EngineFixture.h"

namespace {

using engine::FrameWake;
using Clock = std::chrono::steady_clock;

// The longest idle of these tests: three throttled frames at 1000 a second take a few
// milliseconds when the loop keeps its period, at least two of these when it waits.
constexpr double kIdle = 0.2;

// A routine that polls every frame, or waits for a condition that holds from the second frame
// on.
class Poller : public engine::Behaviour {
public:
    engine::Routine PollForEver() {
        while (true)
            co_await engine::NextFrame();
    }
    engine::Routine WaitForSecondFrame() {
        const int32_t second = engine::Runtime::Get().time().frameCount + 2;
        while (true)
            co_await engine::WaitUntil(
                [second] { return engine::Runtime::Get().time().frameCount >= second; });
    }
};

class FrameWakeTest : public testsupport::EngineFixture {
protected:
    void TearDown() override {
        if (source_ != 0)
            FrameWake::RemoveSource(source_);
        FrameWake::Reset();
        EngineFixture::TearDown();
    }
    void Await(bool pending) {
        pending_ = pending;
        source_ = FrameWake::AddSource([this] { return pending_.load(); });
    }
    // Seconds that three frames of RunThrottled at 1000 a second took.
    double ThreeFrames() {
        const Clock::time_point start = Clock::now();
        runtime().RunThrottled(3, 1000.0);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    std::atomic<bool> pending_{false};
    FrameWake::Id source_ = 0;
};

struct Case {
    std::string name;
    double longestIdle;
    bool pending;       // a source has work out
    std::string doing;  // what each frame does: "", "poll", "object", "noted"
    bool waits;         // the loop waits past its period after a frame
};

TEST_F(FrameWakeTest, TheLoopWaitsPastItsPeriodOnlyAfterAFrameThatChangedNothingWhileWorkIsOut) {
    const Case cases[] = {
        {"nothing done, work out", kIdle, true, "", true},
        {"a routine polling every frame", kIdle, true, "poll", true},
        {"no longest idle (a window)", 0.0, true, "", false},
        {"no work out", kIdle, false, "", false},
        {"an object made every frame", kIdle, true, "object", false},
        {"a step noted every frame", kIdle, true, "noted", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        source_ = 0;
        FrameWake::SetLongestIdle(c.longestIdle);
        Await(c.pending);
        auto* poller = engine::GameObject::Create("Poller")->AddComponent<Poller>();
        if (c.doing == "poll")
            poller->StartCoroutine(poller->PollForEver());
        engine::Runtime::HookId hook = 0;
        if (c.doing == "object")
            hook = runtime().AddHook(engine::Hook::BeginFrame,
                                     [] { engine::GameObject::Create("Made"); });
        if (c.doing == "noted")
            hook = runtime().AddHook(engine::Hook::BeginFrame, [] { FrameWake::NoteProgress(); });
        const double seconds = ThreeFrames();
        if (c.waits) {
            EXPECT_GE(seconds, 2 * kIdle - 0.01);
        } else {
            EXPECT_LT(seconds, kIdle);
        }
        if (hook != 0)
            runtime().RemoveHook(hook);
    }
}

TEST_F(FrameWakeTest, AConditionThatComesTrueIsAFrameThatChangedSomething) {
    FrameWake::SetLongestIdle(kIdle);
    Await(true);
    auto* poller = engine::GameObject::Create("Poller")->AddComponent<Poller>();
    poller->StartCoroutine(poller->WaitForSecondFrame());
    // The first frame starts nothing new, the second resumes past its condition (no wait after
    // it), the third resumes again: one wait, before the second frame.
    const double seconds = ThreeFrames();
    EXPECT_GE(seconds, kIdle - 0.01);
    EXPECT_LT(seconds, 2 * kIdle);
}

TEST_F(FrameWakeTest, AWakeFromAnotherThreadEndsTheWaitAndCallsTheInterrupts) {
    FrameWake::SetLongestIdle(10.0);
    Await(true);
    std::atomic<int> interrupted{0};
    const FrameWake::Id interrupt = FrameWake::AddInterrupt([&interrupted] { ++interrupted; });
    std::atomic<bool> done{false};
    std::thread waker([&done] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            FrameWake::Wake();
        }
    });
    const double seconds = ThreeFrames();
    done = true;
    waker.join();
    FrameWake::RemoveInterrupt(interrupt);
    EXPECT_LT(seconds, 5.0) << "each wait ended at a wake, not at the longest idle";
    EXPECT_GE(interrupted.load(), 2);
    const int before = interrupted.load();
    FrameWake::Wake();
    EXPECT_EQ(interrupted.load(), before) << "a removed interrupt is not called";
}

TEST_F(FrameWakeTest, AWakeBeforeTheFrameEndsCountsForTheWaitAfterIt) {
    FrameWake::SetLongestIdle(10.0);
    Await(true);
    const engine::Runtime::HookId hook =
        runtime().AddHook(engine::Hook::ReleaseResources, [] { FrameWake::Wake(); });
    const double seconds = ThreeFrames();
    runtime().RemoveHook(hook);
    EXPECT_LT(seconds, 5.0);
}

}  // namespace
