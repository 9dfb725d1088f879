#include "app/async/BackgroundThreads.h"

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>

#include "core/Log.h"
#include "engine/FrameWake.h"

namespace {

constexpr const char* kLog = "threads";

// Shared by every background thread. Never destroyed: a thread still finishing while the
// process exits must not meet a destroyed mutex.
struct ThreadsState {
    std::mutex mutex;
    std::condition_variable idle;
    int32_t running = 0;  // threads of Start, plus pool jobs queued or running
    int32_t queued = 0;   // pool jobs queued or running

    struct Lane {
        std::condition_variable wake;
        std::deque<std::function<void()>> jobs;
        bool started = false;
    };
    std::array<Lane, 2> lanes;
};

ThreadsState& State() {
    static ThreadsState* state = [] {
        auto* made = new ThreadsState();
        // The frame loop may wait for the jobs under way instead of polling for what they make.
        engine::FrameWake::AddSource([made] {
            std::lock_guard lock(made->mutex);
            return made->running > 0;
        });
        return made;
    }();
    return *state;
}

void RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        core::Log::Error(kLog, std::string("background work failed: ") + e.what());
    } catch (...) {
        core::Log::Error(kLog, "background work failed with an unknown exception");
    }
}

void Finished(ThreadsState& state, bool queuedJob) {
    {
        std::lock_guard lock(state.mutex);
        --state.running;
        if (queuedJob) {
            --state.queued;
        }
        if (state.running == 0 || (queuedJob && state.queued == 0)) {
            state.idle.notify_all();
        }
    }
    engine::FrameWake::Wake();  // what the job made is taken on the main thread
}

void LaneLoop(ThreadPriority priority) {
    BackgroundThreads::ApplyPriority(priority);
    ThreadsState& state = State();
    ThreadsState::Lane& lane = state.lanes[static_cast<size_t>(priority)];
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(state.mutex);
            lane.wake.wait(lock, [&lane] { return !lane.jobs.empty(); });
            job = std::move(lane.jobs.front());
            lane.jobs.pop_front();
        }
        RunGuarded(job);
        job = nullptr;  // release what the job holds before it counts as finished
        Finished(state, true);
    }
}

size_t LaneIndex(ThreadPriority priority) {
    return priority == ThreadPriority::Lowest ? 0 : 1;
}

}  // namespace

void BackgroundThreads::ApplyPriority(ThreadPriority priority) {
    // The weakest nice value rather than SCHED_IDLE: an idle-class thread gets no processor at
    // all while the frame loop keeps every core busy (an unthrottled headless run), and the
    // start-up would wait for its pictures for ever. A nice value of 19 still yields to
    // everything else. Per thread on Linux: the thread id names this thread only.
    const int nice = priority == ThreadPriority::Lowest ? 19 : 0;
    // Lowering the nice value back may be refused to unprivileged threads; best effort.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), nice);
}

std::thread::id BackgroundThreads::Start(ThreadPriority priority, std::function<void()> work) {
    ThreadsState& state = State();
    {
        std::lock_guard lock(state.mutex);
        ++state.running;
    }
    try {
        std::thread thread([priority, work = std::move(work)]() mutable {
            ApplyPriority(priority);
            RunGuarded(work);
            work = nullptr;
            Finished(State(), false);
        });
        const std::thread::id id = thread.get_id();
        thread.detach();
        return id;
    } catch (...) {
        Finished(state, false);
        throw;
    }
}

void BackgroundThreads::Queue(ThreadPriority priority, std::function<void()> work) {
    ThreadsState& state = State();
    const size_t index = LaneIndex(priority);
    ThreadsState::Lane& lane = state.lanes[index];
    bool startLane = false;
    {
        std::lock_guard lock(state.mutex);
        ++state.running;
        ++state.queued;
        lane.jobs.push_back(std::move(work));
        startLane = !lane.started;
        lane.started = true;
    }
    if (startLane) {
        try {
            std::thread(LaneLoop, index == 0 ? ThreadPriority::Lowest : ThreadPriority::Normal)
                .detach();
        } catch (...) {
            std::lock_guard lock(state.mutex);
            lane.started = false;
            state.running -= static_cast<int32_t>(lane.jobs.size());
            state.queued -= static_cast<int32_t>(lane.jobs.size());
            lane.jobs.clear();
            if (state.running == 0 || state.queued == 0) {
                state.idle.notify_all();
            }
            throw;
        }
    }
    lane.wake.notify_one();
}

bool BackgroundThreads::WaitIdle(std::chrono::milliseconds timeout) {
    ThreadsState& state = State();
    std::unique_lock lock(state.mutex);
    return state.idle.wait_for(lock, timeout, [&state] { return state.running == 0; });
}

bool BackgroundThreads::WaitQueued(std::chrono::milliseconds timeout) {
    ThreadsState& state = State();
    std::unique_lock lock(state.mutex);
    return state.idle.wait_for(lock, timeout, [&state] { return state.queued == 0; });
}

int32_t BackgroundThreads::Busy() {
    ThreadsState& state = State();
    std::lock_guard lock(state.mutex);
    return state.running;
}
