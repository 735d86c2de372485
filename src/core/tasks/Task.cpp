/*
 * Registers each task in the task registry for its lifetime and gives the manager's threads locked
 * access to its time, state, shares and working-thread count, each call holding the task's own
 * _Mutex.
 */
#include "core/tasks/Task.h"

namespace tsk {

ObjectRegistry<Task> TaskRegistry;

std::atomic<uint64_t> ActiveFlag::_SwitchedOn(0);

Task::Task()
    : _Parallel(false),
      _MainThreadOnly(false),
      _State(Waiting),
      _MoreWork(true),
      _Active(true),
      _Time(0.0),
      _WorkingThreads(0),
      _Id(-1) {
    // The id is kept so that the destructor can give it back.
    _Id = TaskRegistry.Add(this);
}

Task::~Task() { TaskRegistry.Remove(_Id); }

bool Task::CalculateWorkingRegion(uint32_t) { return false; }

void Task::DoReset() {}

void Task::AddTime(double pMilliseconds) {
    std::lock_guard<std::mutex> lock(_Mutex);
    _Time += pMilliseconds;
}

void Task::SetTime(double pMilliseconds) {
    std::lock_guard<std::mutex> lock(_Mutex);
    _Time = pMilliseconds;
}

double Task::GetTime() {
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Time;
}

bool Task::TakeWorkingRegion(uint32_t pThread) {
    std::lock_guard<std::mutex> lock(_Mutex);
    if (!_MoreWork)
        return false;
    if (CalculateWorkingRegion(pThread))
        return true;
    // Once cleared, later calls return false without asking CalculateWorkingRegion again, until
    // _MoreWork is set again.
    _MoreWork = false;
    return false;
}

void Task::SetFinished() {
    std::lock_guard<std::mutex> lock(_Mutex);
    _State = Done;
}

void Task::AddWorkingThread() {
    std::lock_guard<std::mutex> lock(_Mutex);
    ++_WorkingThreads;
}

bool Task::RemoveWorkingThread() {
    std::lock_guard<std::mutex> lock(_Mutex);
    // When two threads leave together, only the one that brings the count from 1 to 0 gets true.
    return --_WorkingThreads == 0;
}

}  // namespace tsk
