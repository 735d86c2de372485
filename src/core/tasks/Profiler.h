#pragma once
// Measures the engine: depends on every built-in task, so it runs after them, and
// collects their run times of the frame, their sum, the time since its own previous run
// and the frames per second derived from it. The profiler overlay reads the results.
#include <string>
#include <vector>

#include "core/Timer.h"
#include "core/tasks/Task.h"

namespace tsk {

class Profiler : public Task {
public:
    // Needs sys::MainTimer. Dependencies are appended by the caller.
    Profiler();
    void Work(uint32_t pThread) override;

    // Name of dependency pIndex and its time in the last run; pIndex < _Times.size(),
    // which the caller checks.
    void GetTaskTime(int pIndex, std::string* pName, double* pTime);

    std::vector<double> _Times;  // entry i: milliseconds of dependency i in the last run
    float _Fps;
    double _FrameTime;  // milliseconds between the last two runs
    double _Total;      // sum of _Times
    sys::TimePoint _Last;
    sys::TimePoint _Now;
};

}  // namespace tsk
