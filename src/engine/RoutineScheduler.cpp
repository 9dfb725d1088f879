/*
 * Drives started routines from first step to end. Start registers a task with its host, or in
 * hostless_, and resumes it; the awaiters then call Suspend, which files an entry in the list of
 * its resumption point. The Resume...Waits methods drain those lists and pass the tasks that are
 * due back to Resume, which calls Finish once the root is done. Entries are never searched for and
 * removed when a task stops or moves on: a serial number marks them stale, and IsCurrent filters
 * them out.
 */
#include "engine/RoutineScheduler.h"

#include <exception>
#include <string>
#include <utility>

#include "core/Log.h"
#include "engine/AsyncOperation.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine::detail {

namespace {

// Absorbs float noise in sums of frame deltas (sixty 1/60 s frames make a second).
constexpr double kTimeEpsilon = 1e-6;

// Gives, for example, "routine 'Blink' on 'Lamp'", leaving out the parts that are empty or null.
std::string Describe(const RoutineTask& task) {
    std::string text = "routine";
    if (!task.name.empty()) {
        text += " '" + task.name + "'";
    }
    if (task.host != nullptr && task.host->gameObject() != nullptr) {
        text += " on '" + task.host->gameObject()->name() + "'";
    }
    return text;
}

// An exception_ptr can be read only by rethrowing it. It must not be null, which Finish checks
// before calling.
std::string WhatOf(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

std::shared_ptr<RoutineTask> RoutineScheduler::Start(Routine routine, Behaviour* host,
                                                     std::string name) {
    if (!routine.valid() || routine.done()) {
        return nullptr;
    }
    auto task = std::make_shared<RoutineTask>();
    task->root = routine.Release();
    task->current = task->root;
    // A raw back pointer through which the awaiters find the task from a coroutine handle;
    // children copy it from their parent.
    task->root.promise().task = task.get();
    task->host = host;
    task->name = std::move(name);
    // Registered before the first step, because that step may already finish or stop the task, and
    // Detach must then find it in its list.
    if (host != nullptr) {
        host->tasks_.push_back(task);
    } else {
        hostless_.push_back(task);
    }
    Resume(*task);
    // The task may already be finished here, if the routine never suspended.
    return task;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // The resuming flag rejects a nested call: resuming a coroutine that is already executing is
    // undefined behaviour.
    if (task.state != RoutineTask::State::Running || task.resuming || !task.current) {
        return;
    }
    // The step may stop or finish the task and so drop the owning pointer in its list; this copy
    // keeps it valid until the method returns.
    auto keep = task.shared_from_this();
    if (task.wait != WaitKind::NextFrame)
        ++progress_;  // a start, or a wait that ended on its condition
    task.resuming = true;
    // The old wait is wiped before resuming, since the step usually records a new one. waitError
    // stays, because WaitBase::await_resume still has to read it.
    task.wait = WaitKind::None;
    task.predicate = nullptr;
    task.custom = nullptr;
    task.operation.reset();
    task.current.resume();
    task.resuming = false;
    // Stop leaves the frames alone while a step is running in them. The step has now returned, so
    // they can go.
    if (task.state == RoutineTask::State::Stopped) {
        task.DestroyFrames();
        return;
    }
    if (task.root && task.root.done()) {
        Finish(task);
    }
}

void RoutineScheduler::Finish(RoutineTask& task) {
    auto keep = task.shared_from_this();
    ++progress_;
    task.state = RoutineTask::State::Finished;
    // Read before DestroyFrames, as the error lives in the root's promise. It is only logged;
    // routines awaiting the Coroutine do not receive it.
    if (task.root && task.root.promise().error) {
        core::Log::Error("engine", Describe(task) + " ended by an exception: " +
                                       WhatOf(task.root.promise().error));
    }
    // Moved to a local, so code run by a resumed waiter cannot change the list being walked.
    std::vector<std::weak_ptr<RoutineTask>> waiters = std::move(task.waiters);
    task.waiters.clear();
    Detach(task);
    task.DestroyFrames();
    for (auto& w : waiters) {
        if (auto waiter = w.lock()) {
            if (waiter->state == RoutineTask::State::Running && waiter->wait == WaitKind::Task) {
                // Waiters continue at once, in the order they began waiting and in the same phase,
                // unlike those of a stopped routine.
                Resume(*waiter);
            }
        }
    }
}

void RoutineScheduler::Stop(RoutineTask& task) {
    if (task.state != RoutineTask::State::Running) {
        return;
    }
    auto keep = task.shared_from_this();
    // Set before anything else is touched, so a further Stop returns early and a running step is
    // cleaned up by Resume.
    task.state = RoutineTask::State::Stopped;
    ++progress_;
    std::vector<std::weak_ptr<RoutineTask>> waiters = std::move(task.waiters);
    task.waiters.clear();
    Detach(task);
    if (!task.resuming) {
        task.DestroyFrames();
    }
    // Nothing waits for ever on a stopped routine: its awaiters go on after the next Update.
    for (auto& w : waiters) {
        if (auto waiter = w.lock()) {
            if (waiter->state == RoutineTask::State::Running && waiter->wait == WaitKind::Task &&
                waiter->current) {
                // Suspend stamps the current frame and a new serial, so the waiter is first
                // considered in the next frame.
                Suspend(waiter->current, WaitKind::NextFrame);
            }
        }
    }
}

void RoutineScheduler::Detach(RoutineTask& task) {
    if (task.host != nullptr) {
        task.host->ForgetTask(&task);
    } else {
        ForgetHostless(&task);
    }
}

// Erasing may drop the last owning pointer; Finish and Stop hold their own copy meanwhile. The
// return matters too, as erase invalidates the iterator.
void RoutineScheduler::ForgetHostless(RoutineTask* task) {
    for (auto it = hostless_.begin(); it != hostless_.end(); ++it) {
        if (it->get() == task) {
            hostless_.erase(it);
            return;
        }
    }
}

void RoutineScheduler::ShiftGameTimeWaits(double timeShift) {
    for (const Entry& e : frameWaits_) {
        std::shared_ptr<RoutineTask> task;
        if (!IsCurrent(e, task)) {
            continue;
        }
        // Only scaled waits move. With the clock at 100 and a target of 103, a shift of -100 gives
        // a target of 3, so three seconds still remain. Real-time targets stay as they are.
        if (task->wait == WaitKind::Seconds) {
            task->waitTarget += timeShift;
        }
    }
}

void RoutineScheduler::Suspend(Routine::Handle h, WaitKind kind) {
    RoutineTask& task = *h.promise().task;
    // May be a nested child's frame: the next Resume continues there, not at the root.
    task.current = h;
    task.wait = kind;
    // Outdates entries queued for earlier waits. If an entry holds serial 5 and the task suspends
    // again as 6, IsCurrent rejects the old one.
    task.waitSerial++;
    task.waitFrame = time_.frameCount;
    Entry e{task.weak_from_this(), task.waitSerial};
    switch (kind) {
        case WaitKind::FixedUpdate:
            fixedWaits_.push_back(std::move(e));
            break;
        case WaitKind::EndOfFrame:
            endOfFrameWaits_.push_back(std::move(e));
            break;
        default:
            frameWaits_.push_back(std::move(e));
            break;
    }
}

void RoutineScheduler::SuspendOnTask(Routine::Handle h, RoutineTask& awaited) {
    RoutineTask& task = *h.promise().task;
    task.current = h;
    task.wait = WaitKind::Task;
    task.waitSerial++;
    if (&awaited == &task) {
        // A routine awaiting itself would never resume: treat it as an error inside it.
        task.waitError = std::make_exception_ptr(std::logic_error("a routine awaited itself"));
        Suspend(h, WaitKind::NextFrame);
        return;
    }
    // No entry is queued, so nothing polls this wait; Finish or Stop of the awaited task wakes it.
    // The weak pointer keeps no waiter alive.
    awaited.waiters.push_back(task.weak_from_this());
}

bool RoutineScheduler::IsCurrent(const Entry& e, std::shared_ptr<RoutineTask>& out) {
    out = e.task.lock();
    return out && out->state == RoutineTask::State::Running && out->waitSerial == e.serial &&
           !out->resuming;
}

bool RoutineScheduler::Ready(RoutineTask& task) {
    const Runtime::TimeState& t = time_;
    // A yield in frame 10 is refused throughout frame 10 and first checked in frame 11, even if
    // its condition already holds.
    if (task.waitFrame >= t.frameCount) {
        return false;  // first looked at in the frame after the yield
    }
    try {
        switch (task.wait) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                // With a target of 1.0, a clock at 0.9999995 already counts as reached.
                return t.time + kTimeEpsilon >= task.waitTarget;
            case WaitKind::Realtime:
                return t.realtime + kTimeEpsilon >= task.waitTarget;
            case WaitKind::Until:
                return task.predicate();
            case WaitKind::While:
                return !task.predicate();
            case WaitKind::Custom:
                return !task.custom->keepWaiting();
            case WaitKind::Async:
                return !task.operation || task.operation->isDone();
            default:
                return false;
        }
    } catch (...) {
        // Reported as ready so that the routine wakes and WaitBase::await_resume rethrows the
        // exception inside it, where it can be caught.
        task.waitError = std::current_exception();
        return true;
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    // The buffers are kept between frames so that a steady set of waiting routines costs no
    // allocation.
    std::vector<Entry> batch = std::move(batchBuffer_);
    batch.clear();
    // Leaves frameWaits_ empty to collect waits made during this pass, so they are not visited
    // until the next one and the walked vector never grows.
    batch.swap(frameWaits_);
    std::vector<Entry> waiting = std::move(waitingBuffer_);
    waiting.clear();
    for (Entry& e : batch) {
        std::shared_ptr<RoutineTask> task;
        if (!IsCurrent(e, task)) {
            continue;
        }
        // Only a predicate, a custom wait or an operation runs code that may stop or move the
        // routine; a frame or a time is read without, and the task stays as it was.
        const bool runsCode = task->wait == WaitKind::Until || task->wait == WaitKind::While ||
                              task->wait == WaitKind::Custom || task->wait == WaitKind::Async;
        bool ready = Ready(*task);
        if (runsCode && !IsCurrent(e, task)) {
            continue;  // the check itself stopped or moved it
        }
        if (ready) {
            Resume(*task);
        } else {
            waiting.push_back(std::move(e));
        }
    }
    // Still waiting first, then what was queued while resuming, so the order stays stable.
    waiting.insert(waiting.end(), std::make_move_iterator(frameWaits_.begin()),
                   std::make_move_iterator(frameWaits_.end()));
    // If A, B and C waited and only B resumed and waited again, the order is now A, C, B. The
    // emptied-out vector is kept for its capacity.
    waitingBuffer_ = std::move(frameWaits_);
    frameWaits_ = std::move(waiting);
    batch.clear();
    batchBuffer_ = std::move(batch);
}

void RoutineScheduler::ResumeFixedWaits() {
    // A routine that waits for another fixed step while being resumed lands in the fresh list, so
    // it runs once per pass. No frame check applies, so two passes in one frame can resume it
    // twice.
    std::vector<Entry> batch = std::move(fixedWaits_);
    fixedWaits_.clear();
    for (Entry& e : batch) {
        std::shared_ptr<RoutineTask> task;
        if (IsCurrent(e, task)) {
            Resume(*task);
        }
    }
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    // Taken out first for the same reason: a loop that awaits the end of frame again must wait for
    // the next pass.
    std::vector<Entry> batch = std::move(endOfFrameWaits_);
    endOfFrameWaits_.clear();
    for (Entry& e : batch) {
        std::shared_ptr<RoutineTask> task;
        if (IsCurrent(e, task)) {
            Resume(*task);
        }
    }
}

void RoutineScheduler::Clear() {
    frameWaits_.clear();
    fixedWaits_.clear();
    endOfFrameWaits_.clear();
    // Moved out before the tasks are abandoned, so the walk does not depend on hostless_. Tasks
    // with a host are owned by its tasks_ list and are not abandoned here.
    std::vector<std::shared_ptr<RoutineTask>> tasks = std::move(hostless_);
    hostless_.clear();
    for (auto& t : tasks) {
        t->Abandon();
    }
}

}  // namespace engine::detail
