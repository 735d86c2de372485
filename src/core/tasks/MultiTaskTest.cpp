/*
 * Test task that doubles 10000 floats, each starting at 1.0, in chunks: CalculateWorkingRegion
 * records a thread's next chunk of at most ShareSize indices, Work doubles that recorded range,
 * and DoReset restarts hand-out at index 0.
 */
#include "core/tasks/MultiTaskTest.h"

#include <algorithm>

#include "core/NyException.h"
#include "core/tasks/TaskManager.h"
#include "core/tasks/TaskTexts.h"

namespace NyDebugStuff {

MultiTaskTest::MultiTaskTest() : _Data(nullptr), _Count(10000), _Next(0) {
    _Name = tsk::texts::MultiTaskTestName;
    _Parallel = true;
    _Data = new float[_Count];
    std::fill(_Data, _Data + _Count, 1.0f);
    _Ranges.assign(static_cast<size_t>(tsk::TaskManager::_ThreadCount), std::make_pair(0u, 0u));
}

MultiTaskTest::~MultiTaskTest() { delete[] _Data; }

bool MultiTaskTest::CalculateWorkingRegion(uint32_t pThread) {
    // One slot per thread, counted by TaskManager at construction.
    if (pThread >= _Ranges.size())
        throw NyException(tsk::texts::MultiTaskTestBadThread, tsk::texts::MultiTaskTestWhere);
    if (_Next >= _Count)
        return false;
    // The last chunk is cut at _Count; e.g. with ShareSize above 10, _Next 9990 gives end 10000.
    const uint32_t end = std::min(_Next + ShareSize, _Count);
    _Ranges[pThread] = std::make_pair(_Next, end);
    _Next = end;
    return true;
}

void MultiTaskTest::DoReset() {
    _Next = 0;
    _MoreWork = true;
}

void MultiTaskTest::Work(uint32_t pThread) {
    const std::pair<uint32_t, uint32_t> range = _Ranges[pThread];
    for (uint32_t i = range.first; i < range.second; ++i)
        _Data[i] *= 2.0f;
}

}  // namespace NyDebugStuff
