#include "core/tasks/MainWaitingTask.h"

#include "core/tasks/TaskManager.h"
#include "core/tasks/TaskTexts.h"

namespace tsk {

TaskManager* MainWaitingTask::_Manager = nullptr;
std::mutex* MainWaitingTask::_ManagerMutex = nullptr;
std::mutex MainWaitingTask::_SleepMutex;
std::condition_variable MainWaitingTask::_WakeCondition;
std::atomic<bool> MainWaitingTask::_Sleeping(true);

MainWaitingTask::MainWaitingTask() { _Name = TaskTexts::MainWaitingTaskName; }

void MainWaitingTask::Work(uint32_t pThread) {
    if (pThread != 0)
        return;
    {
        std::lock_guard<std::mutex> lock(*_ManagerMutex);
        if (_Manager->AllWorkersIdle())
            return;  // no worker can hand out a task any more: ask again at once
    }
    // The last worker to go idle wakes the main thread after the hand-out that set the
    // flag, so that wake-up cannot be lost.
    std::unique_lock<std::mutex> lock(_SleepMutex);
    _WakeCondition.wait(lock, [] { return !_Sleeping || _Manager->_Quitting; });
}

void MainWaitingTask::PrepareSleep() {
    std::lock_guard<std::mutex> lock(_SleepMutex);
    _Sleeping = true;
}

void MainWaitingTask::WakeUp() {
    std::lock_guard<std::mutex> lock(_SleepMutex);
    _Sleeping = false;
    _WakeCondition.notify_all();
}

}  // namespace tsk
