#include "core/tasks/Profiler.h"

#include "core/tasks/TaskManager.h"
#include "core/tasks/TaskTexts.h"

namespace tsk {

Profiler::Profiler()
    : _Fps(0.0f), _FrameTime(0.0), _Total(0.0), _Last(sys::MainTimer), _Now(sys::MainTimer), _Manager(nullptr) {
    _Last.SetTicks(sys::MainTimer->GetTicks());
    _Name = TaskTexts::ProfilerName;
}

void Profiler::SetTaskManager(TaskManager* pManager) { _Manager = pManager; }

void Profiler::Work(uint32_t) {
    // A dependency taken out while this runs is destroyed frames later at the earliest, so
    // the copy may be read to its end; the times are read under each task's own mutex,
    // after the manager's mutex is released.
    const std::vector<Task*> dependencies = _Manager ? _Manager->DependenciesOf(this) : _Dependencies;
    std::vector<std::string> names;
    std::vector<double> times;
    names.reserve(dependencies.size());
    times.reserve(dependencies.size());
    double total = 0.0;
    for (Task* dependency : dependencies) {
        names.push_back(dependency->_Name);
        times.push_back(dependency->GetTime());
        total += times.back();
    }
    _Now.SetTicks(sys::MainTimer->GetTicks());
    const double frameTime = _Now - _Last;
    _Last = _Now;

    std::lock_guard<std::mutex> lock(_TableMutex);
    _Names.swap(names);
    _Times.swap(times);
    _Total = total;
    _FrameTime = frameTime;
    _Fps = static_cast<float>(1000.0 / frameTime);
}

bool Profiler::GetTaskTime(int pIndex, std::string* pName, double* pTime) {
    std::lock_guard<std::mutex> lock(_TableMutex);
    if (pIndex < 0 || static_cast<size_t>(pIndex) >= _Times.size())
        return false;
    *pName = _Names[static_cast<size_t>(pIndex)];
    *pTime = _Times[static_cast<size_t>(pIndex)];
    return true;
}

Profiler::Results Profiler::GetResults() {
    std::lock_guard<std::mutex> lock(_TableMutex);
    Results results;
    results.names = _Names;  // Work swaps in both columns at once: they are as long
    results.times = _Times;
    results.fps = _Fps;
    results.frameTime = _FrameTime;
    results.total = _Total;
    return results;
}

}  // namespace tsk
