#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// A lock that can be tried for a while (TimedLockable, so std::unique_lock takes it). Built on
// a mutex and a condition variable rather than std::timed_mutex: libstdc++ waits for a timed
// mutex through pthread_mutex_clocklock, which the ThreadSanitizer of GCC 12 does not see, so
// every unlock after a timed lock would be reported as an unlock of an unlocked mutex.
class TimedLock {
public:
    void lock() {
        std::unique_lock guard(mutex_);
        free_.wait(guard, [this] { return !held_; });
        held_ = true;
    }
    bool try_lock() {
        std::lock_guard guard(mutex_);
        if (held_) {
            return false;
        }
        held_ = true;
        return true;
    }
    template <class Rep, class Period>
    bool try_lock_for(const std::chrono::duration<Rep, Period>& timeout) {
        std::unique_lock guard(mutex_);
        if (!free_.wait_for(guard, timeout, [this] { return !held_; })) {
            return false;
        }
        held_ = true;
        return true;
    }
    void unlock() {
        {
            std::lock_guard guard(mutex_);
            held_ = false;
        }
        free_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable free_;
    bool held_ = false;
};
