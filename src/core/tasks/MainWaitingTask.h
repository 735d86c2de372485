#pragma once
// The task the main thread is handed while other threads still work and nothing is ready
// for it: its Work returns at once when every worker is idle, otherwise it sleeps until
// the next hand-out, the last worker going idle, or the manager quitting. Like the
// workers' flag, _Sleeping is set by the manager when it hands the task out.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "core/tasks/Task.h"

namespace tsk {

class TaskManager;

class MainWaitingTask : public Task {
public:
    MainWaitingTask();
    // Returns at once for any thread but the main thread (0).
    void Work(uint32_t pThread) override;

    // Sets _Sleeping: the main thread sleeps in Work until the next WakeUp.
    static void PrepareSleep();
    // Clears _Sleeping and wakes the main thread.
    static void WakeUp();

    static TaskManager* _Manager;
    static std::mutex* _ManagerMutex;
    static std::mutex _SleepMutex;
    static std::condition_variable _WakeCondition;
    static std::atomic<bool> _Sleeping;  // written under _SleepMutex only
};

}  // namespace tsk
