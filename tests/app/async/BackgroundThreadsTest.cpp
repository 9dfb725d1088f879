/*
 * Checks that WaitQueued covers only the queued jobs, while WaitIdle and Busy also count a thread
 * started on its own.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "app/async/BackgroundThreads.h"

namespace {

// What an exit waits for: the pool's jobs, not a loader thread that is still reading.
TEST(BackgroundThreadsTest, WaitingForThePoolLeavesAThreadOfItsOwnRunning) {
    std::mutex mutex;
    std::condition_variable release;
    bool released = false;
    // This thread stays blocked until released is set, so it is certain to be running during the
    // checks below.
    BackgroundThreads::Start(ThreadPriority::Normal, [&] {
        std::unique_lock lock(mutex);
        release.wait(lock, [&] { return released; });
    });
    std::atomic<bool> written{false};
    BackgroundThreads::Queue(ThreadPriority::Normal, [&] {
        // The delay makes it likely that WaitQueued really has to wait for the job.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        written = true;
    });
    EXPECT_TRUE(BackgroundThreads::WaitQueued(std::chrono::seconds(5)));
    EXPECT_TRUE(written.load());
    EXPECT_EQ(BackgroundThreads::Busy(), 1);
    EXPECT_FALSE(BackgroundThreads::WaitIdle(std::chrono::milliseconds(20)));
    {
        // The thread uses this test's local variables by reference, so it has to be released and
        // finished before they go out of scope.
        std::lock_guard lock(mutex);
        released = true;
    }
    release.notify_all();
    EXPECT_TRUE(BackgroundThreads::WaitIdle(std::chrono::seconds(5)));
    EXPECT_EQ(BackgroundThreads::Busy(), 0);
}

}  // namespace
