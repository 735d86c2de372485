#pragma once
// The task a worker thread is handed when nothing is ready for it: its Work sleeps until
// the next hand-out of a task (WakeUp) or until the manager quits. One set of statics for
// the class, owned and wired by the task manager; never in the manager's task list.
//
// The manager sets _Sleeping when it hands the waiting task out, under its own mutex, so
// a hand-out of a task that follows can never be missed by a worker about to sleep.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "core/tasks/Task.h"

namespace tsk {

class TaskManager;

class WaitingTask : public Task {
public:
    WaitingTask();
    // Wakes the main thread when this worker is the last one to become idle, then sleeps
    // while _Sleeping is set and the manager is not quitting.
    void Work(uint32_t pThread) override;

    // Sets _Sleeping: the workers sleep until the next WakeUp.
    static void PrepareSleep();
    // Clears _Sleeping and wakes every sleeping worker.
    static void WakeUp();

    static TaskManager* _Manager;
    static std::mutex _SleepMutex;
    static std::condition_variable _WakeCondition;
    static std::atomic<bool> _Sleeping;  // written under _SleepMutex only
};

}  // namespace tsk
