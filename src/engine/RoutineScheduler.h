#pragma once

// Engine-internal: keeps the waiting routines per resumption point and resumes them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/RoutineTask.h"
#include "engine/Runtime.h"

namespace engine {

class Behaviour;

namespace detail {

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Runtime::TimeState& time) : time_(time) {}
    ~RoutineScheduler();

    // Makes a task of the routine and runs its first step. Null when the routine is empty.
    std::shared_ptr<RoutineTask> Start(Routine routine, Behaviour* host, std::string name);
    // Stops the task: its frames go now, or when its current step returns if it is running.
    // Routines awaiting it resume after the next Update.
    void Stop(RoutineTask& task);

    // Called by the awaiters: records what the innermost frame h waits for.
    void Suspend(Routine::Handle h, WaitKind kind);
    void SuspendOnTask(Routine::Handle h, RoutineTask& awaited);

    // The resumption points of the frame.
    void ResumeFrameWaits();
    void ResumeFixedWaits();
    void ResumeEndOfFrameWaits();

    // The game clock was moved by this amount: waits for game seconds keep what remains of
    // them.
    void ShiftGameTimeWaits(double timeShift);

    // Drops every routine (runtime teardown).
    void Clear();

    int32_t hostlessCount() const { return static_cast<int32_t>(hostless_.size()); }
    // Counts the routines started and ended, and the resumptions past anything but a wait for
    // the next frame: a frame that leaves it as it was only polled (Runtime::RunThrottled).
    uint64_t progress() const { return progress_; }
    void ForgetHostless(RoutineTask* task);

private:
    struct Entry {
        std::weak_ptr<RoutineTask> task;
        uint64_t serial;
    };

    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Detach(RoutineTask& task);
    static bool IsCurrent(const Entry& e, std::shared_ptr<RoutineTask>& out);
    bool Ready(RoutineTask& task);

    const Runtime::TimeState& time_;
    std::vector<Entry> frameWaits_;
    std::vector<Entry> batchBuffer_;
    std::vector<Entry> waitingBuffer_;
    std::vector<Entry> fixedWaits_;
    std::vector<Entry> endOfFrameWaits_;
    std::vector<std::shared_ptr<RoutineTask>> hostless_;
    uint64_t progress_ = 0;
};

}  // namespace detail
}  // namespace engine
