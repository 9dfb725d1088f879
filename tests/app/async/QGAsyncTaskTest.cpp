/*
 * Tests a task made of two halves: a worker on a background thread and a routine on the main
 * thread. GatedTask holds the worker at a gate, so a test decides when it returns, and Step
 * advances the routine by frames. The task's state follows the worker alone; the routine may go on
 * after the state is READY again.
 */
#include "app/async/QGAsyncTask.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "app/async/BackgroundThreads.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// A task whose worker waits at a gate, and whose routine counts frames until told to stop.
class GatedTask : public QGAsyncTask {
public:
    using QGAsyncTask::QGAsyncTask;

    // The flag is set under the same lock the worker waits with, so the wake-up cannot be lost.
    // The gate stays open afterwards, and a worker that arrives later passes straight through.
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        gate.notify_all();
    }

    int worked = 0;  // read after the worker ended
    int routineSteps = 0;
    bool routineEnded = false;
    bool finishRoutine = false;
    int aborts = 0;

protected:
    void AsyncThread() override {
        // The lock also guards worked, since an abandoned worker and that of a new run can reach
        // this point together.
        std::unique_lock lock(mutex);
        gate.wait(lock, [this] { return open; });
        ++worked;
    }
    engine::Routine OnMainThread() override {
        // The flag is looked at once a frame, so after setting it a test needs one more Step
        // before the routine ends.
        while (!finishRoutine) {
            ++routineSteps;
            co_await engine::NextFrame();
        }
        routineEnded = true;
    }
    void OnAbort() override { ++aborts; }

private:
    std::mutex mutex;
    std::condition_variable gate;
    bool open = false;
};

class QGAsyncTaskTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
        // The task has to be owned by a shared pointer, or start() throws; the last test shows
        // that case.
        task = std::make_shared<GatedTask>(host);
    }
    void TearDown() override {
        // The gate is opened first because a worker still waiting there would keep WaitIdle from
        // finishing. The engine is taken down only after the threads are idle.
        task->Open();
        ASSERT_TRUE(BackgroundThreads::WaitIdle());
        EngineFixture::TearDown();
    }

    engine::Behaviour* host = nullptr;
    std::shared_ptr<GatedTask> task;
};

TEST_F(QGAsyncTaskTest, StartRunsTheWorkerAndTheRoutineTogether) {
    EXPECT_EQ(task->GetState(), AsyncTaskState::READY);
    EXPECT_EQ(task->priority(), ThreadPriority::Lowest);
    task->start();
    EXPECT_EQ(task->GetState(), AsyncTaskState::RUNNING);
    EXPECT_TRUE(task->GetAsyncThread().has_value());
    EXPECT_EQ(task->routineSteps, 1);  // the routine's first step runs at once

    task->start();  // ignored while running
    Step(0.02);
    // The second start() added no step of its own: one step came from the first start and one from
    // this frame.
    EXPECT_EQ(task->routineSteps, 2);

    task->Open();
    ASSERT_TRUE(BackgroundThreads::WaitIdle());
    // A single run of the worker confirms that the repeated start() launched no second one.
    EXPECT_EQ(task->worked, 1);
    EXPECT_EQ(task->GetState(), AsyncTaskState::READY);  // as soon as the worker returned
    EXPECT_FALSE(task->GetAsyncThread().has_value());

    task->finishRoutine = true;
    Step(0.02);
    EXPECT_TRUE(task->routineEnded);
}

TEST_F(QGAsyncTaskTest, AnAbortWhileTheWorkerRunsStopsTheRoutineAndCallsOnAbort) {
    task->start();
    // The worker is still blocked at the gate here, so Abort has to return without waiting for it.
    task->Abort();
    EXPECT_EQ(task->aborts, 1);
    EXPECT_EQ(task->GetState(), AsyncTaskState::READY);
    EXPECT_FALSE(task->GetAsyncThread().has_value());
    Step(0.02);
    // The frame after the abort adds no step, which shows that the routine was stopped.
    EXPECT_EQ(task->routineSteps, 1);

    // The abandoned worker finishes on its own; its end leaves a new run alone.
    task->start();
    EXPECT_EQ(task->GetState(), AsyncTaskState::RUNNING);
    task->Open();
    ASSERT_TRUE(BackgroundThreads::WaitIdle());
    // Both the abandoned worker and the new one pass the open gate, so the count is 2 though only
    // one run was left active.
    EXPECT_EQ(task->worked, 2);
    EXPECT_EQ(task->GetState(), AsyncTaskState::READY);
}

TEST_F(QGAsyncTaskTest, AnAbortAfterTheWorkerReturnedDoesNothing) {
    task->start();
    task->Open();
    ASSERT_TRUE(BackgroundThreads::WaitIdle());
    // The worker has ended and the state is READY, so OnAbort is not called and the routine keeps
    // running to its normal end.
    task->Abort();
    EXPECT_EQ(task->aborts, 0);
    task->finishRoutine = true;
    Step(0.02);
    EXPECT_TRUE(task->routineEnded);  // it finished normally
}

TEST_F(QGAsyncTaskTest, ATaskNotOwnedBySharedPointerCannotStart) {
    GatedTask loose(host);
    EXPECT_THROW(loose.start(), std::bad_weak_ptr);
    // The failed start must leave the state untouched and not stuck at RUNNING.
    EXPECT_EQ(loose.GetState(), AsyncTaskState::READY);
}

}  // namespace
