#pragma once
// Measures the engine: depends on every built-in task, so it runs after them, and
// collects their run times of the frame, their sum, the time since its own previous run
// and the frames per second derived from it. The profiler overlay reads the results.
//
// The table (_Names, _Times) always has one row per dependency of the last run, so it
// shrinks when a dependency goes (a deleted script task) and grows when one comes. A row
// holds a copy of the task's name: nothing that reads the table reaches a task, which may
// be gone by then. The table and the three figures are written by Work and read by other
// tasks (the overlay) under _TableMutex; readers take one consistent copy (GetResults).
//
// With several threads the dependency list may change while the profiler runs (tsk.Delete
// and tsk.AddDependencie from script tasks): SetTaskManager lets Work copy it under the
// manager's mutex. Without a manager Work reads the list directly (a profiler run by hand).
#include <mutex>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "core/tasks/Task.h"

namespace tsk {

class TaskManager;

class Profiler : public Task {
public:
    // One consistent copy of what the last run measured.
    struct Results {
        std::vector<std::string> names;  // entry i: name of dependency i
        std::vector<double> times;       // entry i: its milliseconds; as long as names
        float fps = 0.0f;
        double frameTime = 0.0;
        double total = 0.0;
    };

    // Needs sys::MainTimer. Dependencies are appended by the caller.
    Profiler();
    void Work(uint32_t pThread) override;

    // The manager whose mutex guards the dependency lists once frames run.
    void SetTaskManager(TaskManager* pManager);

    // Name of row pIndex and its time in the last run. False (outputs untouched) for an
    // index that names no row.
    bool GetTaskTime(int pIndex, std::string* pName, double* pTime);
    Results GetResults();

    // Under _TableMutex once frames run.
    std::vector<double> _Times;        // entry i: milliseconds of dependency i in the last run
    std::vector<std::string> _Names;   // entry i: its name; as long as _Times
    float _Fps;
    double _FrameTime;  // milliseconds between the last two runs
    double _Total;      // sum of _Times
    sys::TimePoint _Last;
    sys::TimePoint _Now;
    std::mutex _TableMutex;  // a leaf: nothing else is taken while it is held

private:
    TaskManager* _Manager;
};

}  // namespace tsk
