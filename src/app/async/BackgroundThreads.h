#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

// Priorities of the threads that the game starts for itself. Lowest is the weakest nice value
// (19), so disk work yields to the frame loop and to everything else on the machine.
enum class ThreadPriority : int32_t { Lowest = 0, Normal = 1 };

// The game's own background threads, in two forms:
//  - Start: a short-lived thread of its own for one piece of work (the picture loaders);
//  - Queue: the shared pool, one worker per priority serving its jobs first in, first out
//    (file reads and writes of QGAsyncFile).
// Threads are never stopped from outside: work that is no longer wanted finishes and its owner
// ignores the result. Work that throws is logged and ends; it never takes the process down.
// Work must not hold the last reference to main-thread objects (engine objects, textures): what
// a worker releases is destroyed on the worker.
class BackgroundThreads {
public:
    // Runs work on a new thread at that priority and returns the thread's id.
    static std::thread::id Start(ThreadPriority priority, std::function<void()> work);
    // Runs work on the pool's worker of that priority, after the jobs queued before it.
    static void Queue(ThreadPriority priority, std::function<void()> work);

    // Blocks until every thread of Start has ended and the pool has no job left, or the time
    // ran out (false). Tests use it to let workers finish between frames of the manual clock.
    static bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Blocks until the pool has no job left (its file reads and writes), whatever threads of
    // Start still run, or the time ran out (false): what an exit must let finish.
    static bool WaitQueued(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Threads of Start still running plus pool jobs not yet finished.
    static int32_t Busy();

    // Gives the calling thread that priority, as far as the system allows (best effort).
    static void ApplyPriority(ThreadPriority priority);
};
