#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Routine.h"

// A job with start, work and finish hooks: OnStart on the calling thread, ThreadFunction on a
// thread of its own (or inline), OnFinish on the thread that polls Update once the work is
// done. WaitFor is a main-thread routine that polls Update once per frame.
//
// A threaded job is owned by a std::shared_ptr: its thread keeps it alive until the work has
// returned, so the job may be dropped while it runs. Abort cannot stop the thread; it makes the
// job give its result up: Update then reports the job over without calling OnFinish.
class QGThreadedJob : public std::enable_shared_from_this<QGThreadedJob> {
public:
    QGThreadedJob();
    virtual ~QGThreadedJob();
    QGThreadedJob(const QGThreadedJob&) = delete;
    QGThreadedJob& operator=(const QGThreadedJob&) = delete;

    // The done flag, read and written under m_handle.
    bool isDone() const;
    void isDone(bool value);

    // StartWithThread.
    virtual void Start();
    // OnStart here, then Run on a new thread. Throws std::bad_weak_ptr when the job is not owned
    // by a shared_ptr, std::logic_error while an earlier thread of this job still runs.
    virtual void StartWithThread();
    // OnStart, ThreadFunction and the done flag, all before it returns.
    virtual void StartNoThread();
    virtual void Abort();
    // Once done: OnFinish (unless aborted), then true; else false.
    virtual bool Update();
    // Calls Update once per frame, the first time at once, until it returns true.
    engine::Routine WaitFor();

    bool IsAborted() const { return aborted_.load(); }

protected:
    virtual void OnStart() {}
    virtual void ThreadFunction() {}
    virtual void OnFinish() {}
    // ThreadFunction, then the done flag.
    void Run();

private:
    bool m_isDone = false;
    mutable std::mutex m_handle;
    std::thread m_thread;
    std::atomic<bool> aborted_{false};
};
