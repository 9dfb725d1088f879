/*
 * Lets other threads cut short the main thread's wait between two frames. A wake is a count, not a
 * flag: Wake raises it and signals, MarkFrame copies it before a frame, and Woken and WaitUntil
 * compare the two. One mutex guards the counts and both callback lists, while NoteProgress and
 * SetLongestIdle write without it and belong to the main thread.
 */
#include "engine/FrameWake.h"

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "core/Statics.h"

namespace engine {

namespace {

struct WakeState {
    std::mutex mutex;  // wakes and interrupts: any thread
    std::condition_variable woken;
    uint64_t wakes = 0;
    uint64_t marked = 0;
    std::vector<std::pair<FrameWake::Id, std::function<void()>>> interrupts;
    // The main thread's own.
    std::vector<std::pair<FrameWake::Id, std::function<bool()>>> sources;
    uint64_t progress = 0;
    double longestIdle = 0.0;
    FrameWake::Id lastId = 0;
};

// Never freed: threads may wake the loop while the statics go at exit.
WakeState& S() {
    static auto* state = new WakeState();
    return *state;
}

template <class F>
using Listed = std::vector<std::pair<FrameWake::Id, F>>;

template <class F>
FrameWake::Id Add(Listed<F>& list, F fn) {
    WakeState& s = S();
    std::lock_guard lock(s.mutex);
    // Both lists draw on one counter and the first id is 1, so an id is unique across them and 0
    // is never handed out.
    const FrameWake::Id id = ++s.lastId;
    list.emplace_back(id, std::move(fn));
    return id;
}

template <class F>
void Remove(Listed<F>& list, FrameWake::Id id) {
    WakeState& s = S();
    std::lock_guard lock(s.mutex);
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace

void FrameWake::Wake() {
    WakeState& s = S();
    std::lock_guard lock(s.mutex);
    ++s.wakes;
    s.woken.notify_all();
    // Runs with the mutex held, so an interrupt must not call a FrameWake function that locks it.
    // In return, once RemoveInterrupt has returned, the function is neither running nor called
    // again.
    for (const auto& [id, fn] : s.interrupts)
        fn();
}

FrameWake::Id FrameWake::AddInterrupt(std::function<void()> fn) {
    return Add(S().interrupts, std::move(fn));
}

void FrameWake::RemoveInterrupt(Id id) {
    Remove(S().interrupts, id);
}

FrameWake::Id FrameWake::AddSource(std::function<bool()> pending) {
    return Add(S().sources, std::move(pending));
}

void FrameWake::RemoveSource(Id id) {
    Remove(S().sources, id);
}

bool FrameWake::Awaiting() {
    WakeState& s = S();
    std::vector<std::function<bool()>> sources;
    {
        std::lock_guard lock(s.mutex);
        for (const auto& [id, pending] : s.sources)
            sources.push_back(pending);
    }
    // Called outside the lock: a source may take its own.
    for (const std::function<bool()>& pending : sources) {
        if (pending())
            return true;
    }
    return false;
}

void FrameWake::NoteProgress() {
    ++S().progress;
}

uint64_t FrameWake::progress() {
    return S().progress;
}

void FrameWake::SetLongestIdle(double seconds) {
    static const bool registered = [] {
        core::Statics::Register("engine.FrameWake", [] { FrameWake::Reset(); });
        return true;
    }();
    (void)registered;
    // Negative values and NaN both fail the comparison and become 0.
    S().longestIdle = seconds > 0.0 ? seconds : 0.0;
}

double FrameWake::longestIdle() {
    return S().longestIdle;
}

void FrameWake::MarkFrame() {
    WakeState& s = S();
    std::lock_guard lock(s.mutex);
    s.marked = s.wakes;
}

bool FrameWake::Woken() {
    WakeState& s = S();
    std::lock_guard lock(s.mutex);
    return s.wakes != s.marked;
}

void FrameWake::WaitUntil(Clock::time_point until) {
    WakeState& s = S();
    std::unique_lock lock(s.mutex);
    // The condition is tested before sleeping, so a wake since MarkFrame is not lost: with marked
    // at 7 and wakes at 8 this returns at once. A spurious wakeup fails the test and the wait goes
    // on.
    s.woken.wait_until(lock, until, [&s] { return s.wakes != s.marked; });
}

void FrameWake::Reset() {
    WakeState& s = S();
    std::lock_guard lock(s.mutex);
    s.longestIdle = 0.0;
    // Forgets the wakes by catching up with their count, which never goes back.
    s.marked = s.wakes;
}

}  // namespace engine
