#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
struct RoutineTask;
}

// Return type of a resumable routine:
//
//   engine::Routine Blink() {
//       while (true) {
//           co_await engine::WaitForSeconds(0.5f);
//           ...
//       }
//   }
//   StartCoroutine(Blink());
//
// A Routine does nothing until it is started (Behaviour::StartCoroutine) or awaited by another
// routine; its first step then runs at once. Member-function routines are safe: the host
// stops them before it goes. A lambda routine must not capture what dies before it ends
// (take arguments by value instead).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        Handle parent;  // the routine awaiting this one, when nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    // Awaiting a Routine runs it as a child; the parent resumes, in the same frame phase, when
    // the child ends. An exception escaping the child is rethrown in the parent.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    ChildAwaiter operator co_await() & { return ChildAwaiter{handle_}; }
    ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

    // Gives up ownership of the coroutine frame (used by the scheduler).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Handle of a started routine. Awaiting it waits until the routine ends or is stopped.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<detail::RoutineTask> task) : task_(std::move(task)) {}

    bool isRunning() const;
    explicit operator bool() const { return isRunning(); }
    friend bool operator==(const Coroutine& a, const Coroutine& b) {
        return !a.task_.owner_before(b.task_) && !b.task_.owner_before(a.task_);
    }

    struct Awaiter {
        std::weak_ptr<detail::RoutineTask> awaited;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h);
        void await_resume() {}
    };
    Awaiter operator co_await() const { return Awaiter{task_}; }

    const std::weak_ptr<detail::RoutineTask>& task() const { return task_; }

private:
    std::weak_ptr<detail::RoutineTask> task_;
};

namespace detail {
// Shared part of the waits: an exception raised while checking a wait (a predicate, a
// keepWaiting) is rethrown inside the routine when it resumes.
struct WaitBase {
    Routine::Handle handle;
    bool await_ready() const noexcept { return false; }
    void await_resume();
};
}  // namespace detail

// Resumes after Update of the next frame.
struct NextFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h);
};

// Resumes after Update once this many seconds of scaled time have passed (never while the
// time scale stays 0).
struct WaitForSeconds : detail::WaitBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h);
};

// Like WaitForSeconds but in unscaled, real time.
struct WaitForSecondsRealtime : detail::WaitBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h);
};

// Resumes after the physics step (and its contact callbacks) of the next fixed step.
struct WaitForFixedUpdate : detail::WaitBase {
    void await_suspend(Routine::Handle h);
};

// Resumes after the presenter has drawn the current frame.
struct WaitForEndOfFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h);
};

// Checked once per frame after Update, first in the frame after the yield.
struct WaitUntil : detail::WaitBase {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    void await_suspend(Routine::Handle h);
};

struct WaitWhile : detail::WaitBase {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    void await_suspend(Routine::Handle h);
};

// Base of waits written by game code: keepWaiting() is asked once per frame after Update,
// first in the frame after the routine yielded it; the routine resumes when it says false.
// The instruction must outlive the wait (a temporary in the co_await expression does).
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

namespace detail {
struct CustomAwaiter : WaitBase {
    CustomYieldInstruction* instruction;
    void await_suspend(Routine::Handle h);
};
}  // namespace detail

inline detail::CustomAwaiter operator co_await(CustomYieldInstruction& y) {
    detail::CustomAwaiter a;
    a.instruction = &y;
    return a;
}
inline detail::CustomAwaiter operator co_await(CustomYieldInstruction&& y) {
    detail::CustomAwaiter a;
    a.instruction = &y;
    return a;
}

}  // namespace engine
