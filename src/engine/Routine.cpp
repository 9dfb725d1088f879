/*
 * Connects co_await to the scheduler. A wait leaves its condition on the frame's task and hands
 * the frame to Suspend or SuspendOnTask, after which control returns to whoever resumed the task.
 * Nested routines bypass the scheduler: parent and child share one task and pass control directly,
 * with task->current naming the innermost frame.
 */
#include "engine/Routine.h"

#include "engine/RoutineScheduler.h"
#include "engine/Runtime.h"

namespace engine {

namespace {
detail::RoutineScheduler& Scheduler() {
    return Runtime::Get().scheduler();
}
}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // Hand control back to the awaiting routine in the same phase.
        p.task->current = p.parent;
        return p.parent;
    }
    // A root has no parent, so control falls back to RoutineScheduler::Resume, which sees
    // root.done() and finishes the task.
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
    promise_type& c = child.promise();
    // The child joins its parent's task, so a wait inside it suspends the whole chain. Returning
    // its handle starts its first step at once.
    c.task = parent.promise().task;
    c.parent = parent;
    c.task->current = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() {
    if (child && child.promise().error) {
        std::exception_ptr e = child.promise().error;
        // Cleared first, so awaiting the same finished routine again does not throw twice.
        child.promise().error = nullptr;
        std::rethrow_exception(e);
    }
}

bool Coroutine::isRunning() const {
    auto t = task_.lock();
    return t && t->state == detail::RoutineTask::State::Running;
}

bool Coroutine::Awaiter::await_ready() const noexcept {
    auto t = awaited.lock();
    // A finished, stopped or expired task gives true, so the awaiting routine goes on without
    // suspending.
    return !t || t->state != detail::RoutineTask::State::Running;
}

void Coroutine::Awaiter::await_suspend(Routine::Handle h) {
    auto t = awaited.lock();
    Scheduler().SuspendOnTask(h, *t);
}

namespace detail {

void WaitBase::await_resume() {
    if (handle) {
        // The handle is set only by await_suspend. RoutineScheduler::Ready stores the exception;
        // taking it off the task here keeps a later wait from throwing it again.
        RoutineTask* task = handle.promise().task;
        if (task != nullptr && task->waitError) {
            std::exception_ptr e = task->waitError;
            task->waitError = nullptr;
            std::rethrow_exception(e);
        }
    }
}

void CustomAwaiter::await_suspend(Routine::Handle h) {
    handle = h;
    h.promise().task->custom = instruction;
    Scheduler().Suspend(h, WaitKind::Custom);
}

}  // namespace detail

void NextFrame::await_suspend(Routine::Handle h) {
    handle = h;
    Scheduler().Suspend(h, detail::WaitKind::NextFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle h) {
    handle = h;
    // At time 10 a wait of 0.5 gets the target 10.5. A zero or negative wait still lasts until the
    // next frame, because Ready refuses the frame of the yield.
    h.promise().task->waitTarget = Runtime::Get().time().time + seconds;
    Scheduler().Suspend(h, detail::WaitKind::Seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    handle = h;
    h.promise().task->waitTarget = Runtime::Get().time().realtime + seconds;
    Scheduler().Suspend(h, detail::WaitKind::Realtime);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) {
    handle = h;
    Scheduler().Suspend(h, detail::WaitKind::FixedUpdate);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) {
    handle = h;
    Scheduler().Suspend(h, detail::WaitKind::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    handle = h;
    // The task owns the predicate from here until Resume drops it.
    h.promise().task->predicate = std::move(predicate);
    Scheduler().Suspend(h, detail::WaitKind::Until);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    handle = h;
    h.promise().task->predicate = std::move(predicate);
    Scheduler().Suspend(h, detail::WaitKind::While);
}

}  // namespace engine
