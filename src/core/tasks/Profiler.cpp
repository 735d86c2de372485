#include "core/tasks/Profiler.h"

#include "core/tasks/TaskTexts.h"

namespace tsk {

Profiler::Profiler() : _Fps(0.0f), _FrameTime(0.0), _Total(0.0), _Last(sys::MainTimer), _Now(sys::MainTimer) {
    _Last.SetTicks(sys::MainTimer->GetTicks());
    _Name = TaskTexts::ProfilerName;
}

void Profiler::Work(uint32_t) {
    if (_Times.size() < _Dependencies.size())
        _Times.resize(_Dependencies.size(), 0.0);
    _Total = 0.0;
    for (size_t i = 0; i < _Dependencies.size(); ++i) {
        _Times[i] = _Dependencies[i]->GetTime();  // under the dependency's mutex
        _Total += _Times[i];
    }
    _Now.SetTicks(sys::MainTimer->GetTicks());
    _FrameTime = _Now - _Last;
    _Fps = static_cast<float>(1000.0 / _FrameTime);
    _Last = _Now;
}

void Profiler::GetTaskTime(int pIndex, std::string* pName, double* pTime) {
    *pName = _Dependencies[static_cast<size_t>(pIndex)]->_Name;
    *pTime = _Times[static_cast<size_t>(pIndex)];
}

}  // namespace tsk
