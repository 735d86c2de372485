#include <atomic>

#include "TaskTestSupport.h"

using tasktest::Watchdog;
using WaitingTaskTest = tasktest::TaskFixture;

TEST_F(WaitingTaskTest, MainWaitingTaskReturnsAtOnceOffTheMainThreadOrWithoutWorkers) {
    Watchdog watchdog("main waiting task");
    tsk::TaskManager manager(1, &_Messager);
    tsk::MainWaitingTask::PrepareSleep();
    manager._MainWaitingTask->Work(1);  // not the main thread
    manager._MainWaitingTask->Work(0);  // no worker is busy: back at once, flag left set
    EXPECT_TRUE(tsk::MainWaitingTask::_Sleeping);
}

// A worker handed the waiting task sleeps until the next wake-up; a wake-up that came
// between the hand-out and its sleep is not lost.
TEST_F(WaitingTaskTest, WorkerSleepsUntilTheNextWakeUp) {
    Watchdog watchdog("waiting task");
    tsk::TaskManager manager(2, &_Messager);  // the worker is never started: its record is idle
    tsk::WaitingTask::PrepareSleep();
    std::atomic<bool> left(false);
    std::thread worker([&] {
        manager._WaitingTask->Work(1);
        left = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(left);
    tsk::WaitingTask::WakeUp();
    worker.join();
    EXPECT_FALSE(tsk::WaitingTask::_Sleeping);
    manager._WaitingTask->Work(1);  // woken before it got there: returns at once
}

// The first worker after start finds the flag set and sleeps; a quit wakes it, it is
// handed nothing and leaves, and shutdown joins it.
TEST_F(WaitingTaskTest, QuitReleasesSleepingWorkers) {
    Watchdog watchdog("quit wakes workers");
    tsk::TaskManager manager(3, &_Messager);
    manager.StartThreads();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    SendQuit();
    manager.RunFrame();  // returns once both workers have left their loops
    for (const tsk::Thread& worker : manager._Workers)
        EXPECT_EQ(worker._CurrentTask, nullptr);
}
