#pragma once
// The reference parallel task: 10,000 floats that each frame doubles in shares of 100,
// each share taken by whichever thread asks. Sized for the thread count of the task
// manager constructed before it.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/tasks/Task.h"

namespace NyDebugStuff {

class MultiTaskTest : public tsk::Task {
public:
    MultiTaskTest();
    ~MultiTaskTest() override;

    // Records the next share for pThread; NyException for a thread index beyond the
    // thread count the task was sized for.
    bool CalculateWorkingRegion(uint32_t pThread) override;
    void DoReset() override;
    void Work(uint32_t pThread) override;

    static const uint32_t ShareSize = 100;

    float* _Data;
    uint32_t _Count;
    uint32_t _Next;
    std::vector<std::pair<uint32_t, uint32_t>> _Ranges;  // per thread: [first, end)
};

}  // namespace NyDebugStuff
