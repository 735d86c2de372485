/*
 * Runs NyDebugStuff::MultiTaskTest under a TaskManager with one and with four threads, checking
 * that each frame doubles every element and leaves the task done with no thread working. A
 * subclass counts calls to CalculateWorkingRegion to check how the work is shared out. A second
 * test checks that the task refuses a thread index beyond the manager's count.
 */
#include "TaskTestSupport.h"

using tasktest::Watchdog;

namespace {

class CountingMultiTaskTest : public NyDebugStuff::MultiTaskTest {
public:
    bool CalculateWorkingRegion(uint32_t pThread) override {
        ++_Calls;
        return MultiTaskTest::CalculateWorkingRegion(pThread);
    }
    int _Calls = 0;  // under the task's mutex
};

class ParallelTestTask : public tasktest::TaskFixture, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(ParallelTestTask, DoublesEveryElementOncePerFrame) {
    Watchdog watchdog("parallel test task");
    tsk::TaskManager manager(static_cast<uint32_t>(GetParam()), &_Messager);
    CountingMultiTaskTest task;  // after the manager: sized for its thread count
    EXPECT_EQ(task._Name, "MultiTaskTest");
    EXPECT_TRUE(task._Parallel);
    ASSERT_EQ(task._Ranges.size(), static_cast<size_t>(GetParam()));
    manager.AddTask(&task);
    manager.StartThreads();
    for (float expected : {2.0f, 4.0f}) {
        manager.RunFrame();
        for (uint32_t i = 0; i < task._Count; ++i)
            ASSERT_EQ(task._Data[i], expected) << "element " << i;
        EXPECT_EQ(task._State, tsk::Task::Done);
        EXPECT_EQ(task._WorkingThreads, 0);
    }
    EXPECT_GT(task.GetTime(), 0.0);
    if (GetParam() == 1) {
        // One thread makes all 101 calls a frame, over two frames; its last share covers elements
        // 9900 to 10000.
        EXPECT_EQ(task._Calls, 2 * 101);  // 100 shares and a final "none left", each frame
        EXPECT_EQ(task._Ranges[0], std::make_pair(9900u, 10000u));
    }
    EXPECT_TRUE(Exceptions().empty());
}

INSTANTIATE_TEST_SUITE_P(Threads, ParallelTestTask, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Threads" + std::to_string(info.param);
                         });

TEST_F(ParallelTestTask, RefusesAThreadItWasNotSizedFor) {
    tsk::TaskManager manager(2, &_Messager);
    NyDebugStuff::MultiTaskTest task;
    // Held as the counting subclass's calls are; with two threads, index 1 is accepted and index 2
    // throws.
    std::lock_guard<std::mutex> lock(task._Mutex);
    EXPECT_TRUE(task.CalculateWorkingRegion(1));
    EXPECT_THROW(task.CalculateWorkingRegion(2), NyException);
}
