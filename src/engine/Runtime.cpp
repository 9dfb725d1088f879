/*
 * Drives the game frame by frame. The manual and steady-clock entry points all go through Step,
 * which refuses to nest and passes the delta to RunFrameAt; that advances the clocks and then
 * walks the phases in a fixed order, reaching behaviours through the registry, routines through
 * the scheduler and subsystems through the hook list. AdvanceTime fills the accumulator in time_
 * and RunFixedSteps drains it. phase_ is also the guard against re-entry, so it has to be back at
 * Idle when a frame ends.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>
#include <thread>

#include "core/Log.h"
#include "core/Statics.h"
#include "engine/Behaviour.h"
#include "engine/FrameWake.h"
#include "engine/Lifecycle.h"
#include "engine/ObjectRegistry.h"
#include "engine/RoutineScheduler.h"

namespace engine {

namespace {

// Float noise in summed frame deltas must not cost a fixed step.
constexpr double kAccumulatorEpsilon = 1e-7;

std::unique_ptr<Runtime>& Instance() {
    static std::unique_ptr<Runtime> instance;
    return instance;
}

const char* HookName(Hook h) {
    switch (h) {
        case Hook::BeginFrame:
            return "BeginFrame";
        case Hook::Input:
            return "Input";
        case Hook::PhysicsStep:
            return "PhysicsStep";
        case Hook::PhysicsCallbacks:
            return "PhysicsCallbacks";
        case Hook::Animators:
            return "Animators";
        case Hook::UILayout:
            return "UILayout";
        case Hook::Present:
            return "Present";
        case Hook::SceneWork:
            return "SceneWork";
        case Hook::Idle:
            return "Idle";
        case Hook::ReleaseResources:
            return "ReleaseResources";
    }
    return "?";
}

// What a frame that does something changes: objects or components made (their ids), objects
// gone, routines started, ended or resumed past a wait for a condition or a time, and the steps
// noted to FrameWake. A frame that leaves them all as they were only polled.
struct FrameMarks {
    // The object count alone misses a frame that makes one object and loses another; the id moves
    // on even then.
    int32_t lastInstanceId;
    int32_t objects;
    uint64_t routines;
    uint64_t noted;
    bool operator==(const FrameMarks&) const = default;
};

FrameMarks MarksOf(const detail::ObjectRegistry& registry,
                   const detail::RoutineScheduler& scheduler) {
    return FrameMarks{registry.lastInstanceId(), registry.objectCount(), scheduler.progress(),
                      FrameWake::progress()};
}

}  // namespace

// The slot is still null while the constructor runs, so nothing the constructor calls may use
// Get(): it would start building a second runtime.
Runtime& Runtime::Get() {
    std::unique_ptr<Runtime>& instance = Instance();
    if (!instance) {
        instance = std::make_unique<Runtime>();
        core::Statics::Register("engine.Runtime", [] { Runtime::Reset(); });
    }
    return *instance;
}

void Runtime::Reset() {
    // The slot is emptied first, so a destructor that calls Get() during the teardown does not
    // receive the runtime being destroyed.
    std::unique_ptr<Runtime> old = std::move(Instance());
    old.reset();  // a fresh one is made on the next Get()
}

Runtime::Runtime()
    : registry_(std::make_unique<detail::ObjectRegistry>()),
      scheduler_(std::make_unique<detail::RoutineScheduler>(time_)) {
    // Scene's constructor is private to its friends, which rules out make_shared. Handles start at
    // 1, so this scene takes 1 and the first one from CreateScene takes 2.
    persistentOwner_ =
        std::shared_ptr<Scene>(new Scene("DontDestroyOnLoad", -1, nextSceneHandle_++, true));
    persistent_ = persistentOwner_.get();
}

Runtime::~Runtime() {
    // Routines go before objects: destroying a coroutine frame runs the destructors of its locals,
    // and those may still refer to objects in the registry.
    scheduler_->Clear();
    registry_->Clear();
}

void Runtime::SetStepSize(double seconds) {
    // Written as a negation so that NaN is refused as well.
    if (!(seconds > 0.0)) {
        core::Log::Error("engine", "the step size must be positive");
        return;
    }
    stepSize_ = seconds;
}

void Runtime::RestartGameClock() {
    if (inFrame()) {
        core::Log::Error("engine", "the game clock cannot be restarted from inside a frame");
        return;
    }
    // Deadlines move back by as much as the clock does: a wait due at 12.0 when the clock reads
    // 10.0 becomes due at 2.0 and still has 2 seconds to go. Both shifts read time_.time, so they
    // must come before it is zeroed.
    scheduler_->ShiftGameTimeWaits(-time_.time);
    registry_->ShiftDelayedDestroys(-time_.time);
    time_.time = 0.0;
    time_.fixedTime = 0.0;
    time_.accumulator = 0.0;
}

void Runtime::Step(double dt) {
    // A nested frame would advance the clocks a second time and leave phase_ at Idle while the
    // outer frame is still running.
    if (inFrame()) {
        core::Log::Error("engine", "a frame cannot be stepped from inside a frame");
        return;
    }
    RunFrameAt(dt);
}

void Runtime::Advance(double seconds) {
    double remaining = seconds;
    // With a step of 1/60, Advance(0.04) runs two full frames and one of about 0.0067. The small
    // limit keeps a rounding leftover from costing an extra, nearly empty frame. Zero, negative or
    // NaN seconds run none.
    while (remaining > 1e-9) {
        const double dt = std::min(stepSize_, remaining);
        Step(dt);
        remaining -= dt;
    }
}

void Runtime::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Step(stepSize_);
    }
}

void Runtime::RunFor(int frames) {
    using Clock = std::chrono::steady_clock;
    stopRequested_ = false;
    // The first frame measures almost no time; after that each delta spans from the start of one
    // frame to the start of the next.
    Clock::time_point last = Clock::now();
    for (int i = 0; (frames < 0 || i < frames) && !stopRequested_; ++i) {
        const Clock::time_point now = Clock::now();
        Step(std::chrono::duration<double>(now - last).count());
        last = now;
    }
}

void Runtime::RunThrottled(int frames, double fps) {
    using Clock = std::chrono::steady_clock;
    stopRequested_ = false;
    // An fps of zero, below zero or NaN falls back to 60.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / (fps > 0.0 ? fps : 60.0)));
    const auto longest = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(FrameWake::longestIdle()));
    Clock::time_point last = Clock::now();
    Clock::time_point next = last;
    bool quiet = false;
    for (int i = 0; (frames < 0 || i < frames) && !stopRequested_; ++i) {
        // After a frame that changed nothing, while other threads still work for the game, the
        // loop waits for one of them to finish (at most the longest idle) instead of polling
        // again at its period.
        Clock::time_point until = next;
        // With a 10 ms period and a longest idle of 50 ms, a quiet frame that began at 0 allows a
        // wait until 50 instead of 10. If the longest idle is no longer than the period, normal
        // pacing already covers it.
        if (quiet && longest > period && FrameWake::Awaiting() && !FrameWake::Woken())
            until = std::max(next, last + longest);
        if (Clock::now() < until) {
            idleUntil_ = until;
            RunHooks(Hook::Idle);
        }
        // This wait may end early when work finishes; the sleep after it still holds the frame
        // back until next, so fps stays the upper limit.
        if (until > next)
            FrameWake::WaitUntil(until);
        std::this_thread::sleep_until(next);
        const Clock::time_point now = Clock::now();
        FrameWake::MarkFrame();
        const FrameMarks before = MarksOf(*registry_, *scheduler_);
        Step(std::chrono::duration<double>(now - last).count());
        quiet = MarksOf(*registry_, *scheduler_) == before;
        last = now;
        // Counting from the due time keeps small delays from adding up: at a 10 ms period, a frame
        // due at 20 that began at 21 leaves the next one due at 30, not 31.
        next += period;
        if (next < now) {
            next = now;  // a slow frame does not make the next ones rush
        }
    }
}

void Runtime::AdvanceTime(double dt) {
    // A negative, NaN or infinite delta gives a frame of zero length, which still counts in
    // frameCount.
    const double raw = std::isfinite(dt) && dt > 0.0 ? dt : 0.0;
    // Only realtime takes the uncapped delta. With a maximum of 1/3 and a time scale of 0.5, a 2
    // second stall adds 2.0 to realtime, 0.333 to unscaledTime, and 0.167 to time and the
    // accumulator.
    const double unscaled = std::min(raw, static_cast<double>(time_.maximumDeltaTime));
    const double scaled = unscaled * static_cast<double>(time_.timeScale);
    time_.frameCount++;
    time_.realtime += raw;
    time_.unscaledTime += unscaled;
    time_.time += scaled;
    time_.unscaledDeltaTime = static_cast<float>(unscaled);
    time_.deltaTime = static_cast<float>(scaled);
    time_.accumulator += scaled;
}

void Runtime::RunFixedSteps() {
    // Read once, so a step size changed by a callback during the loop governs the stepping from
    // the next frame on.
    const double step = time_.fixedDeltaTime;
    int steps = 0;
    // A frame of 0.05 with a step of 0.02 runs two steps and carries 0.01 over. The epsilon can
    // leave the accumulator a hair below zero, which the next delta makes up.
    while (time_.accumulator + kAccumulatorEpsilon >= step && steps < kMaxFixedStepsPerFrame) {
        time_.accumulator -= step;
        time_.fixedTime += step;
        ++steps;
        // Until this is cleared, Time::time() and Time::deltaTime() report the fixed clock, so the
        // physics hooks and resumed routines see the same values as FixedUpdate.
        time_.inFixedStep = true;
        phase_ = FramePhase::FixedUpdate;
        registry_->ForEachRunningWith(detail::kFixedUpdateHook, [](Behaviour& b) {
            detail::Lifecycle::CallHook(b, "FixedUpdate", [&b] { b.FixedUpdate(); });
        });
        phase_ = FramePhase::PhysicsStep;
        RunHooks(Hook::PhysicsStep);
        phase_ = FramePhase::PhysicsCallbacks;
        RunHooks(Hook::PhysicsCallbacks);
        phase_ = FramePhase::FixedRoutines;
        scheduler_->ResumeFixedWaits();
        time_.inFixedStep = false;
    }
    // The step count alone is not enough, since the eighth step may have caught up. From an empty
    // accumulator, a 1/3 second frame with a 0.02 step uses 0.16 and leaves 0.173, which is cut to
    // 0.013. The dropped 0.16 is not added to fixedTime, which falls behind time by that much.
    if (steps == kMaxFixedStepsPerFrame && time_.accumulator >= step) {
        // Too far behind: drop the backlog rather than spiral into ever longer frames.
        time_.accumulator = std::fmod(time_.accumulator, step);
    }
}

void Runtime::RunFrameAt(double dt) {
    AdvanceTime(dt);
    phase_ = FramePhase::Input;
    RunHooks(Hook::BeginFrame);
    RunHooks(Hook::Input);

    phase_ = FramePhase::Start;
    registry_->RunStarts();

    RunFixedSteps();

    phase_ = FramePhase::Update;
    registry_->ForEachRunningWith(detail::kUpdateHook, [](Behaviour& b) {
        detail::Lifecycle::CallHook(b, "Update", [&b] { b.Update(); });
    });
    phase_ = FramePhase::FrameRoutines;
    scheduler_->ResumeFrameWaits();
    phase_ = FramePhase::Animators;
    RunHooks(Hook::Animators);
    phase_ = FramePhase::LateUpdate;
    registry_->ForEachRunningWith(detail::kLateUpdateHook, [](Behaviour& b) {
        detail::Lifecycle::CallHook(b, "LateUpdate", [&b] { b.LateUpdate(); });
    });

    phase_ = FramePhase::UILayout;
    RunHooks(Hook::UILayout);
    phase_ = FramePhase::Present;
    RunHooks(Hook::Present);
    phase_ = FramePhase::EndOfFrameRoutines;
    scheduler_->ResumeEndOfFrameWaits();

    phase_ = FramePhase::Cleanup;
    registry_->ProcessDestroys(time_.time);
    RunHooks(Hook::SceneWork);
    registry_->ProcessDestroys(time_.time);  // what the scene work destroyed goes this frame too
    RunHooks(Hook::ReleaseResources);
    phase_ = FramePhase::Idle;
}

Runtime::HookId Runtime::AddHook(Hook where, std::function<void()> fn, int order) {
    // The sequence is taken here, so hooks that wait in addedHooks_ still sort by when they were
    // added.
    HookEntry entry{nextHookId_++, where, order, hookSequence_++, std::move(fn)};
    const HookId id = entry.id;
    if (hookPasses_ > 0) {
        addedHooks_.push_back(std::move(entry));
    } else {
        InsertHook(std::move(entry));
    }
    return id;
}

// One list holds the entries of every Hook, sorted by order and then sequence; RunHooks picks out
// its own. A new entry of order 0 lands after the existing zeros and before a 10.
void Runtime::InsertHook(HookEntry entry) {
    auto pos = std::upper_bound(
        hooks_.begin(), hooks_.end(), entry, [](const HookEntry& a, const HookEntry& b) {
            return a.order < b.order || (a.order == b.order && a.sequence < b.sequence);
        });
    hooks_.insert(pos, std::move(entry));
}

void Runtime::RemoveHook(HookId id) {
    // A hook added during the current pass is still waiting here and can go at once, because
    // passes walk hooks_.
    std::erase_if(addedHooks_, [id](const HookEntry& e) { return e.id == id; });
    if (hookPasses_ == 0) {
        std::erase_if(hooks_, [id](const HookEntry& e) { return e.id == id; });
        return;
    }
    for (HookEntry& e : hooks_) {
        if (e.id == id && !e.removed) {
            // Erasing now could destroy the very function that is running, as when a hook removes
            // itself.
            e.removed = true;
            hooksRemoved_ = true;
        }
    }
}

void Runtime::ApplyHookChanges() {
    if (hooksRemoved_) {
        std::erase_if(hooks_, [](const HookEntry& e) { return e.removed; });
        hooksRemoved_ = false;
    }
    for (HookEntry& e : addedHooks_) {
        InsertHook(std::move(e));
    }
    addedHooks_.clear();
}

void Runtime::RunHooks(Hook where) {
    struct Pass {
        Runtime& rt;
        explicit Pass(Runtime& r) : rt(r) { ++rt.hookPasses_; }
        ~Pass() {
            // Nested passes walk the same list, so changes wait for the outermost one to end.
            // Doing this in a destructor keeps the count right however the pass is left.
            if (--rt.hookPasses_ == 0) {
                rt.ApplyHookChanges();
            }
        }
    } pass(*this);
    // hooks_ neither grows nor shrinks during the pass, so indices and the entry stay put.
    for (size_t i = 0; i < hooks_.size(); ++i) {
        HookEntry& e = hooks_[i];
        if (e.where != where || e.removed) {
            continue;
        }
        // An exception must not get past this point: it would skip the rest of RunFrameAt, phase_
        // would not return to Idle, and later Steps would be refused.
        try {
            e.fn();
        } catch (const std::exception& ex) {
            core::Log::Error("engine", std::string("exception in the ") + HookName(where) +
                                           " hook: " + ex.what());
        } catch (...) {
            core::Log::Error("engine",
                             std::string("exception in the ") + HookName(where) + " hook");
        }
    }
}

void Runtime::SetPaused(bool paused) {
    if (paused_ == paused) {
        return;
    }
    // Set before the broadcast, so callbacks read the new value from paused() and a repeated call
    // from one of them returns early.
    paused_ = paused;
    registry_->ForEachLive([paused](Behaviour& b) {
        detail::Lifecycle::CallHook(b, "OnApplicationPause",
                                    [&b, paused] { b.OnApplicationPause(paused); });
    });
}

Coroutine Runtime::StartRoutine(Routine routine) {
    return Coroutine(scheduler_->Start(std::move(routine), nullptr, {}));
}

void Runtime::StopRoutine(const Coroutine& routine) {
    // The lock fails once the task is gone. The host test leaves routines that belong to a
    // behaviour untouched.
    if (auto task = routine.task().lock(); task && task->host == nullptr) {
        scheduler_->Stop(*task);
    }
}

int32_t Runtime::objectCount() const {
    return registry_->objectCount();
}
int32_t Runtime::behaviourCount() const {
    return registry_->behaviourCount();
}

int32_t Runtime::runningRoutineCount() const {
    int32_t n = scheduler_->hostlessCount();
    // ForEachAll is not const, hence the cast; the lambda only adds up counts.
    const_cast<detail::ObjectRegistry&>(*registry_).ForEachAll([&n](Behaviour& b) {
        n += b.RunningCoroutineCount();
    });
    return n;
}

}  // namespace engine
