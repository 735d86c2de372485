#include "core/tasks/MainWaitingTask.h"

#include "core/tasks/TaskManager.h"
#include "core/tasks/TaskTexts.h"

namespace tsk {

TaskManager* MainWaitingTask::_Manager = nullptr;
std::mutex* MainWaitingTask::_ManagerMutex = nullptr;
std::mutex MainWaitingTask::_SleepMutex;
std::condition_variable MainWaitingTask::_WakeCondition;
std::atomic<bool> MainWaitingTask::_Sleeping(true);

MainWaitingTask::MainWaitingTask() { _Name = texts::MainWaitingTaskName; }

void MainWaitingTask::Work(uint32_t pThread) {
    if (pThread != 0)
        return;
    if (!_Sleeping) {
        std::lock_guard<std::mutex> lock(_SleepMutex);
        _Sleeping = true;
    }
    {
        // The flag is set before this test: a worker that goes idle after it clears the
        // flag, so its wake-up cannot be lost.
        std::lock_guard<std::mutex> lock(*_ManagerMutex);
        if (_Manager->AllWorkersIdle())
            return;
    }
    std::unique_lock<std::mutex> lock(_SleepMutex);
    _WakeCondition.wait(lock, [] { return !_Sleeping || _Manager->_Quitting; });
}

void MainWaitingTask::WakeUp() {
    std::lock_guard<std::mutex> lock(_SleepMutex);
    _Sleeping = false;
    _WakeCondition.notify_all();
}

}  // namespace tsk
