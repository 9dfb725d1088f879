#include "app/async/QGThreadedJob.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "core/Log.h"

QGThreadedJob::QGThreadedJob() = default;

QGThreadedJob::~QGThreadedJob() {
    if (!m_thread.joinable()) {
        return;
    }
    // The thread holds the job while its work runs, so it has returned by now, unless this is
    // the job's own thread dropping the last reference.
    if (m_thread.get_id() == std::this_thread::get_id()) {
        m_thread.detach();
    } else {
        m_thread.join();
    }
}

bool QGThreadedJob::isDone() const {
    std::lock_guard lock(m_handle);
    return m_isDone;
}

void QGThreadedJob::isDone(bool value) {
    std::lock_guard lock(m_handle);
    m_isDone = value;
}

void QGThreadedJob::Start() {
    StartWithThread();
}

void QGThreadedJob::StartWithThread() {
    std::shared_ptr<QGThreadedJob> self = shared_from_this();
    if (m_thread.joinable()) {
        if (!isDone()) {
            throw std::logic_error("QGThreadedJob: the job's thread is still running");
        }
        m_thread.join();
    }
    aborted_ = false;
    isDone(false);
    OnStart();
    m_thread = std::thread([self] {
        try {
            self->Run();
        } catch (const std::exception& e) {
            core::Log::Error("threads", std::string("threaded job failed: ") + e.what());
            self->isDone(true);
        }
    });
}

void QGThreadedJob::StartNoThread() {
    aborted_ = false;
    isDone(false);
    OnStart();
    Run();
}

void QGThreadedJob::Run() {
    ThreadFunction();
    isDone(true);
}

void QGThreadedJob::Abort() {
    aborted_ = true;
}

bool QGThreadedJob::Update() {
    if (IsAborted()) {
        return true;  // given up: whatever the thread still does is ignored
    }
    if (isDone()) {
        OnFinish();
        return true;
    }
    return false;
}

engine::Routine QGThreadedJob::WaitFor() {
    // A member routine: the caller keeps the job alive until the routine ends.
    while (!Update()) {
        co_await engine::NextFrame();
    }
}
