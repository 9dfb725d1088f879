/*
 * Gives every start a run number and uses it to tell the current worker and routine from those of
 * a run already given up. The state, the worker's id and the run numbers change under the mutex,
 * while the virtual methods are called without it. A run returns to READY through its worker's
 * end, or through Abort.
 */
#include "app/async/QGAsyncTask.h"

#include <utility>

QGAsyncTask::QGAsyncTask(engine::Behaviour* gameObjectExecutor)
    : QGAsyncTask(gameObjectExecutor, ThreadPriority::Lowest) {}

QGAsyncTask::QGAsyncTask(engine::Behaviour* gameObjectExecutor, ThreadPriority priority)
    : executor(gameObjectExecutor), priority_(priority) {}

QGAsyncTask::~QGAsyncTask() = default;

void QGAsyncTask::start() {
    // Taken before anything changes, so a task without a shared_ptr owner throws and stays READY.
    std::shared_ptr<QGAsyncTask> self = shared_from_this();
    uint64_t run = 0;
    {
        std::lock_guard lock(mutex_);
        if (currentTaskState == AsyncTaskState::RUNNING) {
            return;
        }
        currentTaskState = AsyncTaskState::RUNNING;
        run = ++run_;
        // Under the lock, so that the worker's end cannot come before its id is known.
        thread = BackgroundThreads::Start(priority_, [self, run] {
            self->AsyncThread();
            self->WorkerEnded(run);
        });
    }
    // Without a host no routine starts, and the worker alone brings the task back to READY.
    if (engine::Behaviour* host = executor.get()) {
        RoutineTaskContainer = host->StartCoroutine(MainThreadRoutine(self, run));
    }
}

void QGAsyncTask::WorkerEnded(uint64_t run) {
    std::lock_guard lock(mutex_);
    // If run 1 is aborted and run 2 started, the end of worker 1 finds run_ at 2 and leaves the
    // new run's id and state alone.
    if (run != run_ || aborted_ == run) {
        return;  // given up: the task's state is no longer this worker's
    }
    thread.reset();
    currentTaskState = AsyncTaskState::READY;
}

engine::Routine QGAsyncTask::MainThreadRoutine(std::shared_ptr<QGAsyncTask> self, uint64_t run) {
    co_await self->OnMainThread();
    std::lock_guard lock(self->mutex_);
    // While the worker's id is still set, the routine ending first leaves the state RUNNING for
    // WorkerEnded to change.
    if (run == self->run_ && !self->thread) {
        self->currentTaskState = AsyncTaskState::READY;
    }
}

void QGAsyncTask::Abort() {
    // Stopping the routine drops its reference: keep the task alive until Abort returns.
    std::shared_ptr<QGAsyncTask> keep = weak_from_this().lock();
    {
        std::lock_guard lock(mutex_);
        if (currentTaskState == AsyncTaskState::READY) {
            return;
        }
        aborted_ = run_;
        thread.reset();
    }
    engine::Coroutine routine = std::exchange(RoutineTaskContainer, engine::Coroutine());
    if (engine::Behaviour* host = executor.get()) {
        host->StopCoroutine(routine);
    }
    // Called unlocked, so it may use GetState; the state is still RUNNING, so a start from inside
    // it does nothing.
    OnAbort();
    std::lock_guard lock(mutex_);
    currentTaskState = AsyncTaskState::READY;
}

AsyncTaskState QGAsyncTask::GetState() const {
    std::lock_guard lock(mutex_);
    return currentTaskState;
}

std::optional<std::thread::id> QGAsyncTask::GetAsyncThread() const {
    std::lock_guard lock(mutex_);
    return thread;
}

bool QGAsyncTask::AbortRequested() const {
    std::lock_guard lock(mutex_);
    // Both numbers begin at 0, so without the second test a task never started would count as
    // aborted.
    return aborted_ == run_ && run_ != 0;
}
