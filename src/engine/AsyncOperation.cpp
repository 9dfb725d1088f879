/*
 * Tracks the progress of a background operation and lets routines wait on it. The co_await
 * operators wrap the operation in an Awaiter, which hands a waiting routine to the scheduler.
 */
#include "engine/AsyncOperation.h"

#include <algorithm>

#include "engine/RoutineScheduler.h"
#include "engine/Runtime.h"

namespace engine {

void AsyncOperation::SetProgress(float progress) {
    if (done_) {
        return;
    }
    progress_ = std::clamp(progress, 0.0f, 1.0f);
}

void AsyncOperation::Complete() {
    if (done_) {
        return;
    }
    // State is final before listeners run, so they read progress 1, and a nested Complete returns
    // at once.
    done_ = true;
    progress_ = 1.0f;
    completed.Invoke(*this);
}

void AsyncOperation::Awaiter::await_suspend(Routine::Handle h) {
    handle = h;
    h.promise().task->operation = op;
    Runtime::Get().scheduler().Suspend(h, detail::WaitKind::Async);
}

AsyncOperation::Awaiter operator co_await(AsyncOperation& op) {
    AsyncOperation::Awaiter a;
    a.op = op.weak_from_this().lock();
    if (!a.op) {
        // Not owned by a shared_ptr: hold it without owning (the caller keeps it alive).
        a.op = std::shared_ptr<AsyncOperation>(std::shared_ptr<AsyncOperation>(), &op);
    }
    return a;
}

AsyncOperation::Awaiter operator co_await(const std::shared_ptr<AsyncOperation>& op) {
    AsyncOperation::Awaiter a;
    // A null pointer is allowed: await_ready then reports ready and the routine goes on without
    // suspending.
    a.op = op;
    return a;
}

}  // namespace engine
