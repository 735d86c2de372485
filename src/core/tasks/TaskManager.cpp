#include "core/tasks/TaskManager.h"

#include <algorithm>
#include <memory>

#include "core/NyException.h"
#include "core/tasks/MainWaitingTask.h"
#include "core/tasks/Task.h"
#include "core/tasks/TaskTexts.h"
#include "core/tasks/WaitingTask.h"

namespace tsk {

int32_t TaskManager::_ThreadCount = 1;

NY_CONNECT_HANDLERS(TaskManager, NY_TASK_MANAGER_HANDLERS)

TaskManager::TaskManager(uint32_t pThreadCount, msgr::Messager* pMessager)
    : _Messager(pMessager),
      _WaitingTask(nullptr),
      _MainWaitingTask(nullptr),
      _NumThreads(pThreadCount < 1 ? 1 : static_cast<int32_t>(pThreadCount)),
      _FirstPassDone(false),
      _Quitting(false),
      _ThreadsStarted(false),
      _FrameOpen(false),
      _PickStale(true),
      _PickSwitchedOn(0) {
    _ThreadCount = _NumThreads;
    ConnectHandlers(_Messager, _Connections);

    WaitingTask::_Manager = this;
    MainWaitingTask::_Manager = this;
    MainWaitingTask::_ManagerMutex = &_Mutex;
    WaitingTask::_Sleeping = true;
    MainWaitingTask::_Sleeping = true;
    std::unique_ptr<WaitingTask> waiting(new WaitingTask);
    _MainWaitingTask = new MainWaitingTask;
    _WaitingTask = waiting.release();

    _MainThread = Thread(0, this, nullptr, _Messager);
    _Threads.resize(static_cast<size_t>(_NumThreads - 1));
    // Until their threads start, the workers count as idle: a frame then runs on the main
    // thread alone.
    for (int32_t k = 1; k < _NumThreads; ++k)
        _Workers.emplace_back(k, this, _WaitingTask, _Messager);
}

TaskManager::~TaskManager() {
    StopThreads();
    _Connections.clear();
    delete _WaitingTask;
    delete _MainWaitingTask;
    if (WaitingTask::_Manager == this) {
        WaitingTask::_Manager = nullptr;
        MainWaitingTask::_Manager = nullptr;
        MainWaitingTask::_ManagerMutex = nullptr;
    }
}

int TaskManager::AddTask(Task* pTask) {
    if (!pTask)
        throw NyException(TaskTexts::NullTask, TaskTexts::ManagerWhere);
    std::lock_guard<std::mutex> lock(_Mutex);
    _Tasks.push_back(pTask);
    return static_cast<int>(_Tasks.size()) - 1;
}

void TaskManager::RemoveTask(uint32_t pPosition) {
    std::lock_guard<std::mutex> lock(_Mutex);
    if (pPosition >= _Tasks.size())
        throw NyException(TaskTexts::InvalidTaskId, TaskTexts::ManagerWhere);
    _Tasks.erase(_Tasks.begin() + pPosition);
    _PickStale = true;
}

void TaskManager::DetachTask(Task* pTask) {
    std::lock_guard<std::mutex> lock(_Mutex);
    _Tasks.erase(std::remove(_Tasks.begin(), _Tasks.end(), pTask), _Tasks.end());
    for (Task* task : _Tasks)
        task->_Dependencies.erase(std::remove(task->_Dependencies.begin(), task->_Dependencies.end(), pTask),
                                  task->_Dependencies.end());
    _PickStale = true;
}

Task* TaskManager::FindTask(const std::string& pName) {
    std::lock_guard<std::mutex> lock(_Mutex);
    for (Task* task : _Tasks)
        if (task->_Name == pName)
            return task;
    return nullptr;
}

bool TaskManager::DependsOn(const Task* pFrom, const Task* pTarget) const {
    std::vector<const Task*> pending(1, pFrom);
    std::vector<const Task*> seen;
    while (!pending.empty()) {
        const Task* task = pending.back();
        pending.pop_back();
        if (task == pTarget)
            return true;
        if (std::find(seen.begin(), seen.end(), task) != seen.end())
            continue;
        seen.push_back(task);
        pending.insert(pending.end(), task->_Dependencies.begin(), task->_Dependencies.end());
    }
    return false;
}

void TaskManager::AddDependency(Task* pTask, Task* pDependency) {
    if (!pTask)
        throw NyException(TaskTexts::NullTask, TaskTexts::ManagerWhere);
    if (!pDependency)
        throw NyException(TaskTexts::NullDependency, TaskTexts::ManagerWhere);
    std::lock_guard<std::mutex> lock(_Mutex);
    const std::string names = "'" + pTask->_Name + "' -> '" + pDependency->_Name + "'";
    if (std::find(_Tasks.begin(), _Tasks.end(), pDependency) == _Tasks.end())
        throw NyException(TaskTexts::DependencyNotListed + names, TaskTexts::ManagerWhere);
    if (DependsOn(pDependency, pTask))
        throw NyException(TaskTexts::DependencyCycle + names, TaskTexts::ManagerWhere);
    pTask->_Dependencies.push_back(pDependency);
}

std::vector<Task*> TaskManager::DependenciesOf(const Task* pTask) {
    std::lock_guard<std::mutex> lock(_Mutex);
    return pTask->_Dependencies;
}

void TaskManager::StartThreads() {
    if (_ThreadsStarted || _NumThreads <= 1)
        return;
    _ThreadsStarted = true;
    for (int32_t k = 1; k < _NumThreads; ++k) {
        Thread* record = &_Workers[static_cast<size_t>(k - 1)];
        {
            std::lock_guard<std::mutex> lock(_Mutex);
            *record = Thread(k, this, _WaitingTask, _Messager);
            WaitingTask::PrepareSleep();
        }
        _Threads[static_cast<size_t>(k - 1)] = std::thread([record] { (*record)(); });
    }
}

void TaskManager::StopThreads() {
    Quit();
    for (std::thread& thread : _Threads)
        if (thread.joinable())
            thread.join();
}

void TaskManager::ResetTasks() {
    // A task's reset may add tasks: walk a copy of the list.
    std::vector<Task*> tasks;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        tasks = _Tasks;
    }
    for (Task* task : tasks) {
        task->_State = Task::Waiting;
        task->SetTime(0.0);
        try {
            task->DoReset();
        } catch (...) {
            _MainThread.SendException(CurrentExceptionAsNy(task->_Name.c_str(), TaskTexts::ResetWhere));
        }
    }
}

void TaskManager::RunFrame() {
    ResetTasks();
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        _FrameOpen = true;
        _PickStale = true;
    }
    _MainThread();
    if (_Quitting) {
        // The frame ended early: let every started worker finish its task and leave its
        // loop before the caller may delete what the tasks use.
        std::unique_lock<std::mutex> lock(_Mutex);
        _WorkerLeft.wait(lock, [this] {
            for (size_t k = 0; k < _Workers.size(); ++k)
                if (_Threads[k].joinable() && _Workers[k]._CurrentTask != nullptr)
                    return false;
            return true;
        });
    }
}

bool TaskManager::AllWorkersIdle() {
    for (const Thread& worker : _Workers)
        if (worker._CurrentTask != _WaitingTask)
            return false;
    return true;
}

Thread& TaskManager::Record(int32_t pThread) {
    if (pThread == 0)
        return _MainThread;
    return _Workers.at(static_cast<size_t>(pThread - 1));
}

void TaskManager::PreparePick() {
    const uint64_t switchedOn = ActiveFlag::SwitchedOn();
    if (_PickStale || switchedOn != _PickSwitchedOn) {
        _PickStale = false;
        _PickSwitchedOn = switchedOn;
        _Open.Reset(_Tasks.size());
        _MetDependencies.assign(_Tasks.size(), 0);
    } else if (_Open.Count() < _Tasks.size()) {
        _Open.Grow(_Tasks.size());
        _MetDependencies.resize(_Tasks.size(), 0);
    }
}

bool TaskManager::DependenciesDone(size_t pPosition) {
    const std::vector<Task*>& dependencies = _Tasks[pPosition]->_Dependencies;
    // The dependencies in front of the mark stay done (or off, until a task is switched on)
    // for the rest of the frame: each one is looked at until it is met, and then no more.
    size_t& met = _MetDependencies[pPosition];
    for (; met < dependencies.size(); ++met) {
        const Task* dependency = dependencies[met];
        if (dependency->_Active && dependency->_State != Task::Done)
            return false;
    }
    return true;
}

Task* TaskManager::PickReadyTask(int32_t pThread) {
    const bool mainThread = pThread == 0;
    PreparePick();
    // A task that can no longer be handed out in this frame (done, running alone, off) is
    // closed, so that later picks do not walk past it again.
    if (!_FirstPassDone) {
        for (size_t i = _Open.First(), next; i != OpenPositions::End; i = next) {
            next = _Open.After(i);
            Task* task = _Tasks[i];
            const int32_t state = task->_State;
            if (!task->_Active || !task->_Dependencies.empty() || state == Task::Done ||
                (state == Task::Running && !task->_Parallel)) {
                _Open.Close(i);
                continue;
            }
            if (task->_MainThreadOnly && !mainThread)
                continue;
            if (state == Task::Waiting || task->_MoreWork)
                return task;
        }
        // The root-task pass has closed the tasks with dependencies: the ready pass starts
        // from the whole list.
        _FirstPassDone = true;
        _PickStale = true;
        PreparePick();
    }
    for (size_t i = _Open.First(), next; i != OpenPositions::End; i = next) {
        next = _Open.After(i);
        Task* task = _Tasks[i];
        const int32_t state = task->_State;
        if (!task->_Active || state == Task::Done) {
            _Open.Close(i);
            continue;
        }
        // Checked before sharing: a main-thread task never reaches a worker.
        if (task->_MainThreadOnly && !mainThread)
            continue;
        if (state == Task::Running) {
            // A running parallel task has started, so its dependencies count as met; one
            // without shares left goes back to GetNextTask, which finishes it when empty.
            if (task->_Parallel)
                return task;
            _Open.Close(i);
            continue;
        }
        if (DependenciesDone(i))
            return task;
    }
    return nullptr;
}

Task* TaskManager::StartReadyTask(int32_t pThread) {
    while (Task* task = PickReadyTask(pThread)) {
        // Tested after the pick: a task that fails or quits sets _Quitting before it
        // counts as done, so nothing that its end made ready is handed out.
        if (_Quitting)
            return nullptr;
        if (!task->_Parallel) {
            task->_State = Task::Running;
            return task;
        }
        if (task->_State == Task::Waiting)
            task->_State = Task::Running;
        if (task->_MoreWork || task->_WorkingThreads > 0)
            return task;
        task->_State = Task::Done;  // last share worked off and nobody inside: pick again
    }
    return nullptr;
}

void TaskManager::GetNextTask(int32_t pThread) {
    Thread& record = Record(pThread);
    Task* handed = nullptr;
    Task* stuck = nullptr;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        if (!_Quitting && !_FrameOpen && pThread != 0) {
            // Between frames, while the main thread resets the tasks: a worker woken late
            // by the last hand-out must not pick from half-reset states.
            record._CurrentTask = _WaitingTask;
            WaitingTask::PrepareSleep();
            return;
        }
        handed = _Quitting ? nullptr : StartReadyTask(pThread);
        if (handed) {
            record._CurrentTask = handed;
        } else if (_Quitting) {
            record._CurrentTask = nullptr;  // the thread leaves its loop
        } else if (pThread != 0) {
            // The flags are set here, under the manager's mutex (a sleep mutex is taken
            // last, never the other way round): any later hand-out then finds them set
            // and wakes the sleepers.
            record._CurrentTask = _WaitingTask;
            WaitingTask::PrepareSleep();
        } else if (!AllWorkersIdle()) {
            record._CurrentTask = _MainWaitingTask;
            MainWaitingTask::PrepareSleep();
        } else {
            // The frame is over. Nothing runs anywhere, so an unfinished task now can
            // never become ready.
            record._CurrentTask = nullptr;
            _FrameOpen = false;
            for (Task* task : _Tasks)
                if (task->_Active && task->_State != Task::Done) {
                    stuck = task;
                    break;
                }
        }
    }

    if (handed) {
        if (WaitingTask::_Sleeping)
            WaitingTask::WakeUp();
        if (MainWaitingTask::_Sleeping)
            MainWaitingTask::WakeUp();
    } else if (_Quitting) {
        _WorkerLeft.notify_all();
    } else if (stuck) {
        throw NyException(TaskTexts::FrameStuck + ("'" + stuck->_Name + "'"), TaskTexts::FrameStuckWhere);
    }
}

void TaskManager::LeaveLoop(int32_t pThread) {
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        Record(pThread)._CurrentTask = nullptr;
    }
    _WorkerLeft.notify_all();
}

void TaskManager::Quit() {
    _Quitting = true;
    WaitingTask::WakeUp();
    MainWaitingTask::WakeUp();
    _WorkerLeft.notify_all();
}

void TaskManager::DoException(msgr::MsgException&) { Quit(); }

void TaskManager::DoQuitApplication() { Quit(); }

bool TaskManager::IsWaitingTask(const Task* pTask) const {
    return pTask == _WaitingTask || pTask == _MainWaitingTask;
}

}  // namespace tsk
