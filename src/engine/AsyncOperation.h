#pragma once

#include <memory>

#include "core/Event.h"
#include "engine/Routine.h"

namespace engine {

// Progress of background work (scene loads). The producer reports progress and completion;
// routines can await it (co_await *op or co_await op): they resume at once when it is already
// done, otherwise after Update of the frame in which it is found done.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    static std::shared_ptr<AsyncOperation> Create() { return std::make_shared<AsyncOperation>(); }

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // A scene load stops at 0.9 while this is false (the producer honours it).
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    // Invoked once, when the operation completes.
    core::Event<AsyncOperation&> completed;

    // Producer side. Progress is clamped to [0, 1]; Complete sets it to 1 and fires completed
    // once.
    void SetProgress(float progress);
    void Complete();

    struct Awaiter : detail::WaitBase {
        std::shared_ptr<AsyncOperation> op;
        bool await_ready() const noexcept { return !op || op->isDone(); }
        void await_suspend(Routine::Handle h);
    };

private:
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowSceneActivation_ = true;
    int priority_ = 0;
};

AsyncOperation::Awaiter operator co_await(AsyncOperation& op);
AsyncOperation::Awaiter operator co_await(const std::shared_ptr<AsyncOperation>& op);

}  // namespace engine
