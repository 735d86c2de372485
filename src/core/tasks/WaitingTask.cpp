#include "core/tasks/WaitingTask.h"

#include "core/tasks/MainWaitingTask.h"
#include "core/tasks/TaskManager.h"
#include "core/tasks/TaskTexts.h"

namespace tsk {

TaskManager* WaitingTask::_Manager = nullptr;
std::mutex WaitingTask::_SleepMutex;
std::condition_variable WaitingTask::_WakeCondition;
std::atomic<bool> WaitingTask::_Sleeping(true);

WaitingTask::WaitingTask() { _Name = TaskTexts::WaitingTaskName; }

void WaitingTask::Work(uint32_t) {
    bool lastIdle;
    {
        std::lock_guard<std::mutex> lock(_Manager->_Mutex);
        lastIdle = _Manager->AllWorkersIdle();
    }
    if (lastIdle)
        MainWaitingTask::WakeUp();

    std::unique_lock<std::mutex> lock(_SleepMutex);
    // The quitting flag is set before the wake-up takes _SleepMutex, so testing it here
    // under the mutex cannot miss a quit.
    _WakeCondition.wait(lock, [] { return !_Sleeping || _Manager->_Quitting; });
}

void WaitingTask::PrepareSleep() {
    std::lock_guard<std::mutex> lock(_SleepMutex);
    _Sleeping = true;
}

void WaitingTask::WakeUp() {
    std::lock_guard<std::mutex> lock(_SleepMutex);
    _Sleeping = false;
    _WakeCondition.notify_all();
}

}  // namespace tsk
