#pragma once

// Engine-internal: the state of one started routine.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class AsyncOperation;
class Behaviour;
class CustomYieldInstruction;

namespace detail {

enum class WaitKind {
    None,
    NextFrame,
    Seconds,
    Realtime,
    Until,
    While,
    Custom,
    Async,
    FixedUpdate,
    EndOfFrame,
    Task,
};

// A started routine: the root coroutine frame (which owns the frames of the routines it
// awaits), the innermost frame to resume, and what it waits for.
struct RoutineTask : std::enable_shared_from_this<RoutineTask> {
    enum class State { Running, Finished, Stopped };

    RoutineTask() = default;
    RoutineTask(const RoutineTask&) = delete;
    RoutineTask& operator=(const RoutineTask&) = delete;
    ~RoutineTask() { DestroyFrames(); }

    void DestroyFrames() {
        if (root) {
            Routine::Handle h = root;
            root = nullptr;
            current = nullptr;
            h.destroy();
        }
    }

    // Ends the task without resuming anyone (teardown).
    void Abandon() {
        state = State::Stopped;
        waiters.clear();
        if (!resuming) {
            DestroyFrames();
        }
    }

    Routine::Handle root;
    Routine::Handle current;
    Behaviour* host = nullptr;  // null for routines the runtime hosts
    std::string name;
    State state = State::Running;
    bool resuming = false;

    WaitKind wait = WaitKind::None;
    uint64_t waitSerial = 0;
    int32_t waitFrame = 0;
    double waitTarget = 0.0;
    std::function<bool()> predicate;
    CustomYieldInstruction* custom = nullptr;
    std::shared_ptr<AsyncOperation> operation;
    std::exception_ptr waitError;

    std::vector<std::weak_ptr<RoutineTask>> waiters;  // routines awaiting this one
};

}  // namespace detail
}  // namespace engine
