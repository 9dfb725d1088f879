/*
 * Tests a job that can run on the calling thread or on one of its own. CountingJob counts the
 * calls of each hook and can hold its work at a gate, so a test can look at the job while it is
 * still running. OnFinish is not called by the worker: it comes from Update, or from the WaitFor
 * routine, once the job is done.
 */
#include "app/async/QGThreadedJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class CountingJob : public QGThreadedJob {
public:
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        gate.notify_all();
    }

    int starts = 0;
    std::atomic<int> work{0};
    int finishes = 0;
    std::thread::id workThread;
    // Has to be set before the job starts, as the worker reads it without the lock. Left false,
    // the work runs straight through, which StartNoThread needs: it would block the test's own
    // thread at the gate.
    bool gated = false;

protected:
    void OnStart() override { ++starts; }
    void ThreadFunction() override {
        if (gated) {
            std::unique_lock lock(mutex);
            gate.wait(lock, [this] { return open; });
        }
        // Written by the worker and read by the test only after isDone() has returned true.
        workThread = std::this_thread::get_id();
        ++work;
    }
    void OnFinish() override { ++finishes; }

private:
    std::mutex mutex;
    std::condition_variable gate;
    bool open = false;
};

class QGThreadedJobTest : public testsupport::EngineFixture {};

TEST_F(QGThreadedJobTest, StartNoThreadRunsTheWholeJobBeforeItReturns) {
    auto job = std::make_shared<CountingJob>();
    job->StartNoThread();
    EXPECT_EQ(job->starts, 1);
    EXPECT_EQ(job->work, 1);
    EXPECT_EQ(job->workThread, std::this_thread::get_id());
    // The job is done on return, but OnFinish has not run yet; it takes the Update below.
    EXPECT_TRUE(job->isDone());
    EXPECT_TRUE(job->Update());
    EXPECT_EQ(job->finishes, 1);
    EXPECT_TRUE(job->Update());  // every call that finds it done finishes again
    EXPECT_EQ(job->finishes, 2);
}

TEST_F(QGThreadedJobTest, AThreadedJobIsAwaitedOneFrameAtATime) {
    auto job = std::make_shared<CountingJob>();
    job->gated = true;
    job->Start();
    EXPECT_EQ(job->starts, 1);  // on the calling thread
    auto* host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
    engine::Coroutine waiting = host->StartCoroutine(job->WaitFor());
    Step(0.02);
    EXPECT_TRUE(waiting.isRunning());
    EXPECT_EQ(job->finishes, 0);
    // A job that is still running refuses a second start with an exception.
    EXPECT_THROW(job->StartWithThread(), std::logic_error);

    job->Open();
    // Spins until the worker has ended, so that the single Step after it is enough for the waiting
    // routine to notice and finish.
    while (!job->isDone()) {
        std::this_thread::yield();
    }
    Step(0.02);
    EXPECT_FALSE(waiting.isRunning());
    EXPECT_EQ(job->finishes, 1);
    EXPECT_NE(job->workThread, std::this_thread::get_id());
}

TEST_F(QGThreadedJobTest, AnAbortedJobEndsItsWaitWithoutFinishing) {
    auto job = std::make_shared<CountingJob>();
    job->gated = true;
    job->StartWithThread();
    job->Abort();
    // Update reports the end although the worker is still held at the gate, so whoever polls the
    // job stops waiting; OnFinish is left out.
    EXPECT_TRUE(job->Update());
    EXPECT_EQ(job->finishes, 0);
    // The weak pointer watches the job's lifetime without extending it. Once the test drops its
    // own pointer, the loop ends only when the thread has let go of the job too.
    std::weak_ptr<CountingJob> weak = job;
    job->Open();
    job.reset();  // the thread keeps the job until its work has returned
    while (!weak.expired()) {
        std::this_thread::yield();
    }
}

}  // namespace
