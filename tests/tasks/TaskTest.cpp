/*
 * Tests a tsk::Task on its own, without a manager. They check a new task's defaults and its entry
 * in TaskRegistry, the reuse of a destroyed task's id, and that TakeWorkingRegion clears _MoreWork
 * for good once the shares run out. They also check that the task's mutex is released when finding
 * a share throws, and that only the last of the working threads to leave is told so.
 */
#include <memory>

#include "TaskTestSupport.h"

using tasktest::FnTask;

namespace {

// A parallel task whose share bookkeeping is scripted by the test.
class ShareTask : public tsk::Task {
public:
    // Counts every query and returns or throws whatever the test has set.
    bool CalculateWorkingRegion(uint32_t) override {
        ++_Calls;
        if (_Throw)
            throw NyException("share failed", "ShareTask");
        return _HasShare;
    }
    void Work(uint32_t) override {}
    int _Calls = 0;
    bool _HasShare = true;
    bool _Throw = false;
};

}  // namespace

TEST(Task, NewTaskHasItsDefaultsAndARegisteredId) {
    FnTask task("");
    EXPECT_EQ(task._State, 0);
    EXPECT_TRUE(task._Active);
    EXPECT_FALSE(task._Parallel);
    EXPECT_FALSE(task._MainThreadOnly);
    EXPECT_TRUE(task._MoreWork);
    EXPECT_TRUE(task._Dependencies.empty());
    EXPECT_EQ(task._Name, "");
    EXPECT_EQ(task._Time, 0.0);
    EXPECT_EQ(task._WorkingThreads, 0);
    EXPECT_EQ(tsk::TaskRegistry.Get(task._Id), &task);
}

TEST(Task, IdsAreDistinctAndADestroyedTasksIdComesBack) {
    FnTask a("a");
    std::unique_ptr<FnTask> b(new FnTask("b"));
    EXPECT_NE(a._Id, b->_Id);
    const int bId = b->_Id;
    b.reset();
    EXPECT_EQ(tsk::TaskRegistry.Get(bId), nullptr);
    // b's id was freed when b was destroyed, so the next task created gets it again.
    FnTask c("c");
    EXPECT_EQ(c._Id, bId);
}

TEST(Task, TakeWorkingRegion) {
    ShareTask task;
    EXPECT_TRUE(task.TakeWorkingRegion(0));
    EXPECT_TRUE(task._MoreWork);

    task._HasShare = false;  // shares run out: cleared for good
    EXPECT_FALSE(task.TakeWorkingRegion(0));
    EXPECT_FALSE(task._MoreWork);
    EXPECT_EQ(task._Calls, 2);

    task._HasShare = true;  // once cleared, the task is not asked again
    EXPECT_FALSE(task.TakeWorkingRegion(1));
    EXPECT_EQ(task._Calls, 2);
}

TEST(Task, TakeWorkingRegionReleasesTheMutexWhenTheShareFails) {
    ShareTask task;
    task._Throw = true;
    EXPECT_THROW(task.TakeWorkingRegion(0), NyException);
    // try_lock succeeds only if the throw did not leave _Mutex held.
    ASSERT_TRUE(task._Mutex.try_lock());
    task._Mutex.unlock();
}

TEST(Task, TheLastOfThreeWorkingThreadsIsTold) {
    FnTask task("t");
    for (int i = 0; i < 3; ++i)
        task.AddWorkingThread();
    EXPECT_FALSE(task.RemoveWorkingThread());
    EXPECT_FALSE(task.RemoveWorkingThread());
    // Only the third call brings the count from 3 down to 0, so only it returns true.
    EXPECT_TRUE(task.RemoveWorkingThread());
}
