#pragma once

// Between two frames of a throttled loop, the main thread may wait longer than a frame's period
// while the game only polls for work that other threads do (HTTP replies, scene files read
// ahead, pictures loaded): a frame that changes nothing is not worth running again before one of
// them has something to hand over. The threads wake the loop when they finish; the parts that
// hand work to threads say whether any is still out. Off unless a longest idle is set (headless
// runs): a window keeps drawing at its refresh rate.

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

class FrameWake {
public:
    using Clock = std::chrono::steady_clock;
    using Id = uint64_t;

    // Any thread: something another thread did is ready for the main thread. Ends a wait in
    // WaitUntil and calls the interrupts (a transport blocked on its sockets returns).
    static void Wake();
    // Any thread: fn is called by every Wake until removed (it must be safe from any thread).
    static Id AddInterrupt(std::function<void()> fn);
    static void RemoveInterrupt(Id id);

    // The main thread: a source of work that other threads do for the game; pending() says
    // whether some is still out. Only while one is may the loop wait past its period.
    static Id AddSource(std::function<bool()> pending);
    static void RemoveSource(Id id);
    static bool Awaiting();

    // The main thread: a step of work that went on without creating objects or starting or
    // ending routines (a scene file taken, replies delivered): the next frame follows at once.
    static void NoteProgress();
    static uint64_t progress();

    // The longest the loop may wait between two frames that changed nothing; 0 (the default)
    // keeps the loop at its period.
    static void SetLongestIdle(double seconds);
    static double longestIdle();

    // The main thread, before each frame: wakes from here on count for Woken and WaitUntil.
    static void MarkFrame();
    static bool Woken();
    // Waits until a wake since MarkFrame or until the time, whichever comes first.
    static void WaitUntil(Clock::time_point until);

    // The longest idle back to 0 and the wakes so far forgotten (tests); the sources and
    // interrupts stay with the parts that added them.
    static void Reset();
};

}  // namespace engine
