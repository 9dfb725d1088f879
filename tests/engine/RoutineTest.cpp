/*
 * Checks how routines start, wait, resume, fail and stop, whether hosted by a behaviour or by the
 * runtime. Host notes each event with the current frame number, so "step1@2" means that step1 ran
 * in frame 2. SetUp uses up frame 1, so a routine started at the top of a test takes its first
 * step @1, and Run(n) moves on by n frames. Counting live coroutine frames shows when a stopped or
 * finished routine is freed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/AsyncOperation.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace {

using engine::Coroutine;
using engine::GameObject;
using engine::Hook;
using engine::Routine;
using engine::Time;
using EV = std::vector<std::string>;

// Counts live coroutine frames: one lives in each routine below, so a leak or a double free
// shows in the count.
struct FrameGuard {
    explicit FrameGuard(int& live) : live_(live) { ++live_; }
    ~FrameGuard() { --live_; }
    // The destructor writes through this reference, so the counter has to outlive the coroutine
    // frame that holds the guard.
    int& live_;
};

class Host : public engine::Behaviour {
public:
    EV log;
    int liveFrames = 0;
    std::function<void()> onUpdate;

    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }

    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Time::frameCount()));
    }

    // Takes n + 1 steps: Steps(2) started in frame 1 notes step0@1, step1@2 and done@3.
    Routine Steps(int n) {
        // A local of the coroutine, so it is destroyed when the body ends, when it throws, or when
        // a suspended frame is destroyed.
        FrameGuard g(liveFrames);
        for (int i = 0; i < n; ++i) {
            Note("step" + std::to_string(i));
            co_await engine::NextFrame();
        }
        Note("done");
    }

    // The name is taken by value, because parameters are copied into the coroutine frame; a
    // reference to a temporary would dangle after the first wait.
    Routine Forever(std::string name) {
        FrameGuard g(liveFrames);
        while (true) {
            Note(name);
            co_await engine::NextFrame();
        }
    }

    // With frames = 0 it runs from begin to end without suspending.
    Routine Child(std::string name, int frames) {
        FrameGuard g(liveFrames);
        Note(name + ".begin");
        for (int i = 0; i < frames; ++i) {
            co_await engine::NextFrame();
        }
        Note(name + ".end");
    }

    // With framesBefore = 0 it throws in its very first step, otherwise after that many frames.
    Routine Thrower(int framesBefore) {
        FrameGuard g(liveFrames);
        for (int i = 0; i < framesBefore; ++i) {
            co_await engine::NextFrame();
        }
        throw std::runtime_error("routine failed");
    }

    // Notes its value once and then waits without end, so only stopping it frees its frame.
    Routine Named(int value) {
        FrameGuard g(liveFrames);
        Note("named" + std::to_string(value));
        while (true) {
            co_await engine::NextFrame();
        }
    }

    const engine::MethodTable& Methods() const override {
        // Only Named is published, so it is the one routine of this class that can be started or
        // stopped by name.
        static const engine::MethodTable table =
            engine::MethodTable(&Behaviour::Methods()).Add("Named", &Host::Named);
        return table;
    }
};

class RoutineTest : public testsupport::EngineFixture {
protected:
    Host* host = nullptr;
    GameObject* go = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        go = GameObject::Create("Host");
        host = go->AddComponent<Host>();
        Step(0.0);  // frame 1: Start
    }

    // Frames of 1/60 s; returns the frame count reached.
    int Run(int n) {
        Frames(n);
        return Time::frameCount();
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutineThenOncePerFrameAfterUpdate) {
    Coroutine c = host->StartCoroutine(host->Steps(2));
    EXPECT_EQ(host->log, (EV{"step0@1"}));
    EXPECT_TRUE(c.isRunning());
    Run(3);
    // Run(3) goes on to frame 4, but the routine is over in frame 3 and adds nothing more.
    EXPECT_EQ(host->log, (EV{"step0@1", "step1@2", "done@3"}));
    EXPECT_FALSE(c.isRunning());
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
    EXPECT_EQ(host->liveFrames, 0);
}

TEST_F(RoutineTest, RoutineStartedDuringUpdateResumesNextFrame) {
    bool started = false;
    host->onUpdate = [&] {
        if (!started) {
            started = true;
            host->StartCoroutine(host->Steps(1));
        }
    };
    Run(2);
    // Update of frame 2 starts it and step0 runs at once. The resume point after that same Update
    // passes it over, so it ends in frame 3.
    EXPECT_EQ(host->log, (EV{"step0@2", "done@3"}));
}

TEST_F(RoutineTest, FramePhasesOfTheWaits) {
    auto order = std::make_shared<EV>();
    runtime().AddHook(Hook::PhysicsCallbacks, [order] { order->push_back("contacts"); });
    runtime().AddHook(Hook::Animators, [order] { order->push_back("animators"); });
    runtime().AddHook(Hook::Present, [order] { order->push_back("present"); });
    runtime().AddHook(Hook::SceneWork, [order] { order->push_back("cleanup"); });
    // The lambda captures nothing and gets the list as a parameter: parameters are copied into the
    // coroutine frame, while captures stay behind in the lambda object.
    auto waits = [](std::shared_ptr<EV> o) -> Routine {
        co_await engine::WaitForFixedUpdate();
        o->push_back("fixed");
        co_await engine::NextFrame();
        o->push_back("next");
        co_await engine::WaitForEndOfFrame();
        o->push_back("end");
    };
    host->StartCoroutine(waits(order));
    order->clear();
    Step(0.02);
    // "next" is missing: NextFrame was awaited during the fixed phase, and the resume point later
    // in the same frame does not count as the next frame.
    EXPECT_EQ(*order, (EV{"contacts", "fixed", "animators", "present", "cleanup"}));
    order->clear();
    Step(0.02);
    // The end-of-frame wait resumes after Present and before SceneWork.
    EXPECT_EQ(*order, (EV{"contacts", "next", "animators", "present", "end", "cleanup"}));
}

TEST_F(RoutineTest, WaitForFixedUpdateNeedsAFixedStep) {
    auto fixedWait = [](Host* h) -> Routine {
        co_await engine::WaitForFixedUpdate();
        h->Note("fixed");
    };
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(fixedWait(host));
    // Frames 2 to 11 pass at time scale 0, which gives no fixed step for the wait to resume on.
    Run(10);
    EXPECT_TRUE(host->log.empty());
    Time::SetTimeScale(1.0f);
    Step(0.02);
    EXPECT_EQ(host->log, (EV{"fixed@12"}));
}

TEST_F(RoutineTest, WaitForSecondsIsScaledAndRealtimeIsNot) {
    auto scaled = [](Host* h) -> Routine {
        co_await engine::WaitForSeconds(1.0f);
        h->Note("scaled");
    };
    auto real = [](Host* h) -> Routine {
        co_await engine::WaitForSecondsRealtime(1.0f);
        h->Note("real");
    };
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(scaled(host));
    host->StartCoroutine(real(host));
    // 0.99 s of real time is just short of the wait; the next 0.02 s pass it, although scaled time
    // has not moved.
    Advance(0.99);
    EXPECT_TRUE(host->log.empty());
    Advance(0.02);
    EXPECT_EQ(host->log, (EV{"real@62"}));
    Advance(5.0);
    EXPECT_EQ(host->log.size(), 1u);  // time stands still for the scaled wait

    // At double speed 0.49 s count as 0.98 scaled seconds, still too few; 0.02 s more bring 1.02.
    Time::SetTimeScale(2.0f);
    Advance(0.49);
    EXPECT_EQ(host->log.size(), 1u);
    Advance(0.02);
    EXPECT_EQ(host->log.size(), 2u);
    // rfind with position 0 tests for a prefix, which leaves the frame number open.
    EXPECT_EQ(host->log.back().rfind("scaled@", 0), 0u);
}

TEST_F(RoutineTest, WaitForSecondsOfOneSecondEndsOnTheSixtiethFrame) {
    auto wait = [](Host* h) -> Routine {
        co_await engine::WaitForSeconds(1.0f);
        h->Note("waited");
    };
    host->StartCoroutine(wait(host));
    // 59 frames make about 0.983 s. The sixtieth completes the second, and with the frame from
    // SetUp that is frame 61.
    Run(59);
    EXPECT_TRUE(host->log.empty());
    Run(1);
    EXPECT_EQ(host->log, (EV{"waited@61"}));
}

TEST_F(RoutineTest, WaitUntilAndWhileAskOncePerFrameFromTheNextFrame) {
    int untilAsked = 0, whileAsked = 0;
    bool flag = false;
    // Captures are reached through the lambda object, so `until` itself must exist as long as its
    // routine runs. As a local of the test it does.
    auto until = [&]() -> Routine {
        co_await engine::WaitUntil([&] {
            ++untilAsked;
            return flag;
        });
        host->Note("until");
    };
    auto whilst = [&]() -> Routine {
        co_await engine::WaitWhile([&] {
            ++whileAsked;
            return !flag;
        });
        host->Note("while");
    };
    flag = true;  // already true: still waits for the next frame
    host->StartCoroutine(until());
    // Beginning the wait does not ask the predicate; the first question comes in the next frame.
    EXPECT_EQ(untilAsked, 0);
    Run(1);
    EXPECT_EQ(untilAsked, 1);
    EXPECT_EQ(host->log, (EV{"until@2"}));

    flag = false;
    host->StartCoroutine(whilst());
    Run(3);
    // Asked in frames 3, 4 and 5, each time told to go on waiting; the change of the flag is
    // noticed in frame 6.
    EXPECT_EQ(whileAsked, 3);
    flag = true;
    Run(1);
    EXPECT_EQ(whileAsked, 4);
    EXPECT_EQ(host->log.back(), "while@6");
}

// A wait that ends on the n-th question. It counts the questions in a variable of the test,
// because the object itself is gone once the wait is over.
class CountDown : public engine::CustomYieldInstruction {
public:
    explicit CountDown(int n, int* asked) : left_(n), asked_(asked) {}
    bool keepWaiting() override {
        ++*asked_;
        // Starting from 3, the answers are true, true, false, so the third question ends the wait.
        return --left_ > 0;
    }

private:
    int left_;
    int* asked_;
};

TEST_F(RoutineTest, CustomYieldIsAskedOncePerFrameFirstInTheNextFrame) {
    int asked = 0;
    auto wait = [](Host* h, int* asked) -> Routine {
        co_await CountDown(3, asked);  // a temporary lives through the wait
        h->Note("custom");
    };
    host->StartCoroutine(wait(host, &asked));
    EXPECT_EQ(asked, 0);
    Run(2);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(host->log.empty());
    Run(1);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(host->log, (EV{"custom@4"}));
    Run(2);
    // A wait that is over is not asked again.
    EXPECT_EQ(asked, 3);
}

TEST_F(RoutineTest, NestedRoutineRunsAsChildAndParentResumesInTheSamePhase) {
    auto parent = [](Host* h) -> Routine {
        h->Note("parent.begin");
        co_await h->Child("child", 2);
        h->Note("parent.after");
        co_await h->Child("instant", 0);  // ends without waiting: no frame lost
        h->Note("parent.end");
    };
    host->StartCoroutine(parent(host));
    EXPECT_EQ(host->log, (EV{"parent.begin@1", "child.begin@1"}));
    Run(2);
    // The child's two waits end in frame 3, and the parent goes on in that same frame, through the
    // instant child and to its own end.
    EXPECT_EQ(host->log, (EV{"parent.begin@1", "child.begin@1", "child.end@3", "parent.after@3",
                             "instant.begin@3", "instant.end@3", "parent.end@3"}));
    EXPECT_EQ(host->liveFrames, 0);
}

TEST_F(RoutineTest, ExceptionOfAChildReachesTheParent) {
    auto parent = [](Host* h) -> Routine {
        try {
            // The child throws after its one wait, in frame 2, and the exception comes out of this
            // co_await as from an ordinary call.
            co_await h->Thrower(1);
        } catch (const std::runtime_error& e) {
            h->Note(std::string("caught:") + e.what());
        }
        co_await engine::NextFrame();
        h->Note("parent.end");
    };
    host->StartCoroutine(parent(host));
    Run(2);
    EXPECT_EQ(host->log, (EV{"caught:routine failed@2", "parent.end@3"}));
}

TEST_F(RoutineTest, EscapingExceptionIsLoggedAndEndsOnlyThatRoutine) {
    core::LogCapture capture;
    Coroutine other = host->StartCoroutine(host->Forever("other"));
    Coroutine bad = host->StartCoroutine(host->Thrower(1));
    Run(1);
    EXPECT_FALSE(bad.isRunning());
    EXPECT_TRUE(other.isRunning());
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "routine failed"));
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "on 'Host'"));
    Run(1);
    EXPECT_EQ(host->log.back(), "other@3");
    // The guard of the failed routine is gone; the one left belongs to "other".
    EXPECT_EQ(host->liveFrames, 1);

    // Thrown in the first step, inside StartCoroutine: logged, not thrown at the caller.
    Coroutine first = host->StartCoroutine(host->Thrower(0));
    EXPECT_FALSE(first.isRunning());
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 2u);
}

TEST_F(RoutineTest, StopByHandleByNameAndAllFreesTheFrames) {
    Coroutine a = host->StartCoroutine(host->Forever("a"));
    host->StartCoroutine("Named", core::Value(7));
    host->StartCoroutine("Named", core::Value(8));
    Coroutine c = host->StartCoroutine(host->Forever("c"));
    EXPECT_EQ(host->liveFrames, 4);
    EXPECT_EQ(host->log, (EV{"a@1", "named7@1", "named8@1", "c@1"}));

    host->StopCoroutine(a);
    EXPECT_FALSE(a.isRunning());
    // Stopping destroys the suspended frame at once, with no frame of the game in between.
    EXPECT_EQ(host->liveFrames, 3);
    host->StopCoroutine("Named");
    // One call by name ends both Named routines and leaves only "c".
    EXPECT_EQ(host->liveFrames, 1);
    host->log.clear();
    Run(1);
    EXPECT_EQ(host->log, (EV{"c@2"}));
    host->StopAllCoroutines();
    EXPECT_EQ(host->liveFrames, 0);
    // A handle may still be asked after its routine has been freed.
    EXPECT_FALSE(c.isRunning());
    Run(1);
    EXPECT_EQ(host->log, (EV{"c@2"}));
}

TEST_F(RoutineTest, UnknownNamedRoutineIsAnError) {
    core::LogCapture capture;
    Coroutine c = host->StartCoroutine("Missing");
    // The failed start gives back a handle that simply reports not running.
    EXPECT_FALSE(c.isRunning());
    EXPECT_TRUE(capture.Contains(core::LogLevel::Error, "no routine named 'Missing'"));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheBehaviourDoesNot) {
    Coroutine c = host->StartCoroutine(host->Forever("r"));
    // Disabling stops the behaviour's Update, but its routines depend on the object being active.
    host->SetEnabled(false);
    Run(1);
    EXPECT_TRUE(c.isRunning());
    EXPECT_EQ(host->log.back(), "r@2");

    go->SetActive(false);
    EXPECT_FALSE(c.isRunning());
    EXPECT_EQ(host->liveFrames, 0);
    go->SetActive(true);
    Run(1);
    EXPECT_EQ(host->log.back(), "r@2");  // not restarted
}

TEST_F(RoutineTest, RoutineCannotStartOnAnInactiveObject) {
    go->SetActive(false);
    core::LogCapture capture;
    Coroutine c = host->StartCoroutine(host->Steps(1));
    EXPECT_FALSE(c.isRunning());
    EXPECT_TRUE(host->log.empty());
    // Calling Steps only creates the routine; its body begins inside StartCoroutine. That refuses
    // here, so neither the guard nor the first note comes about.
    EXPECT_EQ(host->liveFrames, 0);
    EXPECT_EQ(capture.Count(core::LogLevel::Error), 1u);
}

TEST_F(RoutineTest, DestroyingTheHostStopsItsRoutinesAtTheEndOfTheFrame) {
    Coroutine c = host->StartCoroutine(host->Forever("r"));
    engine::Ref<Host> ref(host);
    engine::Destroy(go);
    // Destroy has only marked the object so far, and the routine runs on until the frame ends.
    EXPECT_TRUE(c.isRunning());
    Run(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(c.isRunning());
}

TEST_F(RoutineTest, RoutineMayStopItselfOrDestroyItsHost) {
    auto selfStop = [](Host* h) -> Routine {
        FrameGuard g(h->liveFrames);
        co_await engine::NextFrame();
        h->StopAllCoroutines();  // its own frame goes once this step returns
        h->Note("after stop");
        co_await engine::NextFrame();
        h->Note("never");
    };
    host->StartCoroutine(selfStop(host));
    Run(2);
    // The step in progress runs on to its next co_await even after the stop, but nothing resumes
    // it from there.
    EXPECT_EQ(host->log, (EV{"after stop@2"}));
    EXPECT_EQ(host->liveFrames, 0);

    engine::Ref<Host> ref(host);
    auto selfDestroy = [](Host* h) -> Routine {
        co_await engine::NextFrame();
        engine::Destroy(h->gameObject());
        co_await engine::NextFrame();
        h->Note("never");
    };
    host->StartCoroutine(selfDestroy(host));
    // The second frame gives the routine a chance to resume after its host has gone, which must
    // not happen.
    Run(2);
    EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, RoutineMayDestroyItsHostAtOnce) {
    // Touches nothing of the host after DestroyImmediate: its frame must still go cleanly.
    auto immediate = [](GameObject* g, int* after) -> Routine {
        co_await engine::NextFrame();
        engine::DestroyImmediate(g);
        // The host no longer exists here, so the count goes to a local of the test and not to a
        // member of Host.
        ++*after;
        co_await engine::NextFrame();
        ++*after;
    };
    int after = 0;
    engine::Ref<Host> ref(host);
    host->StartCoroutine(immediate(go, &after));
    Run(3);
    EXPECT_FALSE(ref);
    // The step that destroyed the host ran to its next wait and was not resumed, so the second
    // increment is missing.
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, AwaitingAStartedRoutineWaitsForItsEndOrItsStop) {
    Coroutine worker = host->StartCoroutine(host->Steps(2));
    auto waiter = [](Host* h, Coroutine w) -> Routine {
        co_await w;
        h->Note("worker over");
    };
    host->StartCoroutine(waiter(host, worker));
    Run(2);
    // The waiter resumes in the very frame in which the worker ends.
    EXPECT_EQ(host->log, (EV{"step0@1", "step1@2", "done@3", "worker over@3"}));

    host->log.clear();
    Coroutine forever = host->StartCoroutine(host->Forever("f"));
    host->StartCoroutine(waiter(host, forever));
    host->StopCoroutine(forever);
    Run(1);
    // A stop counts as an end too. It happened between frames, so the waiter goes on in the next
    // one, frame 4.
    EXPECT_EQ(host->log, (EV{"f@3", "worker over@4"}));
}

TEST_F(RoutineTest, AsyncOperationResumesTheRoutineWhenDone) {
    auto op = engine::AsyncOperation::Create();
    auto wait = [](Host* h, std::shared_ptr<engine::AsyncOperation> o) -> Routine {
        co_await o;
        h->Note("loaded");
        co_await *o;  // already done: goes straight on
        h->Note("again");
    };
    int completions = 0;
    op->completed.AddListener([&completions](engine::AsyncOperation&) { ++completions; });
    host->StartCoroutine(wait(host, op));
    op->SetProgress(0.5f);
    Run(3);
    EXPECT_TRUE(host->log.empty());
    EXPECT_FLOAT_EQ(op->progress(), 0.5f);
    op->Complete();
    // The second call changes nothing, so the listener hears of the completion once.
    op->Complete();
    // The listener was called inside Complete, while the waiting routine resumes only in the next
    // frame.
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    Run(1);
    EXPECT_EQ(host->log, (EV{"loaded@5", "again@5"}));
}

TEST_F(RoutineTest, RuntimeHostedRoutineRunsUntilStoppedOrReset) {
    int ticks = 0;
    auto tick = [](int* t) -> Routine {
        while (true) {
            ++*t;
            co_await engine::NextFrame();
        }
    };
    Coroutine c = runtime().StartRoutine(tick(&ticks));
    Run(2);
    // One tick inside StartRoutine and one in each of the two frames.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(runtime().runningRoutineCount(), 1);
    runtime().StopRoutine(c);
    Run(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(runtime().runningRoutineCount(), 0);
}

TEST_F(RoutineTest, PredicateExceptionIsThrownInsideTheRoutine) {
    auto wait = [](Host* h) -> Routine {
        try {
            // The exception thrown by the predicate comes out of this co_await, where the routine
            // can catch it. The return type must be spelled out, as a body that only throws would
            // be deduced as void.
            co_await engine::WaitUntil([]() -> bool { throw std::runtime_error("bad check"); });
        } catch (const std::exception& e) {
            h->Note(e.what());
        }
    };
    host->StartCoroutine(wait(host));
    Run(1);
    EXPECT_EQ(host->log, (EV{"bad check@2"}));
}

}  // namespace
