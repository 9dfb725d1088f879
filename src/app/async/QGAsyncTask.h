#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "app/async/BackgroundThreads.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

enum class AsyncTaskState : int32_t { READY = 0, RUNNING = 1 };

// One piece of work split between a worker thread (AsyncThread) and a routine on the main
// thread (OnMainThread), which start together; the routine polls what the worker hands over.
// The task is READY again as soon as the worker's work has returned, so Abort acts only while
// the worker still runs: it stops the routine, gives the run up and calls OnAbort. A worker
// cannot be stopped from outside: an abandoned worker finishes on its own and its end no longer
// touches the task's state (a later start is a new run).
//
// Tasks are owned by std::shared_ptr (start keeps the task alive for its worker and its
// routine). The worker may be the last owner, so a task holds nothing that must be released on
// the main thread: keep main-thread objects behind weak handles (engine::Ref, std::weak_ptr).
class QGAsyncTask : public std::enable_shared_from_this<QGAsyncTask> {
public:
    // executor hosts the main-thread routine; the worker runs at the lowest priority.
    explicit QGAsyncTask(engine::Behaviour* gameObjectExecutor);
    QGAsyncTask(engine::Behaviour* gameObjectExecutor, ThreadPriority priority);
    virtual ~QGAsyncTask();
    QGAsyncTask(const QGAsyncTask&) = delete;
    QGAsyncTask& operator=(const QGAsyncTask&) = delete;

    // Starts the worker and the main-thread routine; nothing happens while RUNNING. Throws
    // std::bad_weak_ptr when the task is not owned by a shared_ptr.
    void start();
    // While RUNNING: stops the routine, gives up the worker, OnAbort, READY. Else nothing.
    void Abort();

    AsyncTaskState GetState() const;
    // The worker while it runs, else none.
    std::optional<std::thread::id> GetAsyncThread() const;
    ThreadPriority priority() const { return priority_; }

protected:
    // The worker's work (worker thread).
    virtual void AsyncThread() = 0;
    // The routine run on the main thread, started at the same time as the worker.
    virtual engine::Routine OnMainThread() = 0;
    // Clean-up after an abort (main thread).
    virtual void OnAbort() = 0;

    // True once the current run was aborted: a worker may check it to stop early.
    bool AbortRequested() const;

private:
    static engine::Routine MainThreadRoutine(std::shared_ptr<QGAsyncTask> self, uint64_t run);
    void WorkerEnded(uint64_t run);

    engine::Ref<engine::Behaviour> executor;
    ThreadPriority priority_;

    mutable std::mutex mutex_;  // guards the fields below, shared with the worker
    AsyncTaskState currentTaskState = AsyncTaskState::READY;
    std::optional<std::thread::id> thread;
    uint64_t run_ = 0;      // which start the running worker belongs to
    uint64_t aborted_ = 0;  // the last run given up

    engine::Coroutine RoutineTaskContainer;  // main thread only
};
