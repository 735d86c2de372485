// The frame on the main thread alone (thread count 1, as the program runs).
#include <memory>

#include "TaskTestSupport.h"

using tasktest::FnTask;
using tasktest::RunLog;
using tasktest::Watchdog;

namespace {

// What a task does after logging its name in its work: changes the frame it runs in.
using TaskAction = std::function<void(tsk::TaskManager&, std::vector<std::unique_ptr<FnTask>>&)>;

// One task of an ordering case: the name it logs when it runs, its starting _Active and
// _MainThreadOnly flags, its dependencies as positions in the same case's list (they may point
// forward or backward), and an optional action run inside its work right after the name is logged.
struct TaskRow {
    const char* name;
    bool active;
    bool mainOnly;
    std::vector<int> deps;  // positions in the list
    TaskAction action = nullptr;
};

// Builds an action that sets the _Active flag of the task at pPosition while the frame runs. Both
// values are captured by copy, so the action stays valid after this call returns. For example,
// SwitchTask(0, true) given to B turns on task 0 once B has run.
TaskAction SwitchTask(size_t pPosition, bool pActive) {
    return [pPosition, pActive](tsk::TaskManager&, std::vector<std::unique_ptr<FnTask>>& pTasks) {
        pTasks[pPosition]->_Active = pActive;
    };
}

// The first frame has its own expected log because the pick order in the manager's first frame can
// differ from later frames (see RootsFirstInFirstFrame); frames 2 and 3 must both match
// laterFrames.
struct OrderCase {
    const char* name;
    std::vector<TaskRow> tasks;
    std::vector<std::string> frame1;
    std::vector<std::string> laterFrames;
};

class FrameOrder : public tasktest::TaskFixture, public ::testing::WithParamInterface<OrderCase> {};

}  // namespace

// Builds the case's tasks, wires their dependencies, adds them in list order, then runs three
// frames and compares each frame's log with the expected order.
TEST_P(FrameOrder, RunsTasksInTheOrderOfThePickRule) {
    Watchdog watchdog("FrameOrder");
    const OrderCase& c = GetParam();
    tsk::TaskManager manager(1, &_Messager);
    RunLog log;
    std::vector<std::unique_ptr<FnTask>> tasks;
    for (const TaskRow& row : c.tasks) {
        // row refers into the parameter's task list, which lives for the whole test. The tasks
        // vector is captured by reference, so an action can reach any task of the case, including
        // ones created after this one. Each FnTask stays at one address even when the vector of
        // pointers reallocates.
        tasks.emplace_back(new FnTask(row.name, [&log, &row, &manager, &tasks](uint32_t) {
            log.Add(row.name);
            if (row.action)
                row.action(manager, tasks);
        }));
        // The flags are set before the task is added, so the first frame already sees them.
        tasks.back()->_Active = row.active;
        tasks.back()->_MainThreadOnly = row.mainOnly;
    }
    // Dependencies go straight into _Dependencies instead of through AddDependency. Every task
    // object exists by now, so a position that points forward in the list is valid.
    for (size_t i = 0; i < c.tasks.size(); ++i) {
        for (int d : c.tasks[i].deps)
            tasks[i]->_Dependencies.push_back(tasks[static_cast<size_t>(d)].get());
        // AddTask is expected to return the new task's position: 0, 1, 2 and so on, in order of
        // adding.
        EXPECT_EQ(manager.AddTask(tasks[i].get()), static_cast<int>(i));
    }
    manager.StartThreads();

    // Take empties the log, so each frame is compared on its own entries only.
    manager.RunFrame();
    EXPECT_EQ(log.Take(), c.frame1);
    for (int frame = 2; frame <= 3; ++frame) {
        manager.RunFrame();
        EXPECT_EQ(log.Take(), c.laterFrames) << "frame " << frame;
    }
    // No case may make the manager send an "Exception" during its three frames.
    EXPECT_TRUE(Exceptions().empty());
}

// Two worked cases. In DependencyLaterInList, A waits for B at position 1, so B runs first, then
// A, then C, which waits for A. In SwitchedOnBehindTheTasksHandedOut, A starts inactive. B turns A
// on while the frame runs, so A still runs after B in that frame. A then turns itself off again,
// so every frame starts out the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameOrder,
    ::testing::Values(
        // The roots go first in the manager's first frame only.
        OrderCase{"RootsFirstInFirstFrame",
                  {{"P", true, false, {}}, {"Q", true, false, {0}}, {"R", true, false, {}}},
                  {"P", "R", "Q"},
                  {"P", "Q", "R"}},
        // A dependency later in the list holds its dependent back.
        OrderCase{"DependencyLaterInList",
                  {{"A", true, false, {1}}, {"B", true, false, {}}, {"C", true, false, {0}}},
                  {"B", "A", "C"},
                  {"B", "A", "C"}},
        OrderCase{"InactiveTaskNeverRunsNorHoldsBack",
                  {{"A", false, false, {}}, {"B", true, false, {0}}},
                  {"B"},
                  {"B"}},
        OrderCase{"DoneAndInactiveDependencies",
                  {{"A", true, false, {}}, {"B", false, false, {}}, {"C", true, false, {0, 1}}},
                  {"A", "C"},
                  {"A", "C"}},
        OrderCase{"MainThreadOnlyRunsLikeAnyOtherOnOneThread",
                  {{"M", true, true, {}}, {"N", true, false, {0}}},
                  {"M", "N"},
                  {"M", "N"}},
        OrderCase{"AllInactiveEndsAtOnce", {{"A", false, false, {}}, {"B", false, false, {0}}}, {}, {}},
        // Changes that a task makes while the frame runs count for the rest of the frame.
        OrderCase{"SwitchedOnBehindTheTasksHandedOut",
                  {{"A", false, false, {}, SwitchTask(0, false)}, {"B", true, false, {}, SwitchTask(0, true)},
                   {"C", true, false, {}}},
                  {"B", "A", "C"},
                  {"B", "A", "C"}},
        OrderCase{"DependencySwitchedOnHoldsBack",
                  {{"W", true, false, {2, 1}},
                   {"S", true, false, {}, SwitchTask(2, true)},
                   {"O", false, false, {}, SwitchTask(2, false)}},
                  {"S", "O", "W"},
                  {"S", "O", "W"}},
        OrderCase{"TaskTakenOutOfTheList",
                  {{"A", true, false, {}, [](tsk::TaskManager& m, std::vector<std::unique_ptr<FnTask>>& t) {
                        // B is taken out of the list before its turn, so it neither runs in this
                        // frame nor in any later one, while C still runs.
                        m.DetachTask(t[1].get());
                    }},
                   {"B", true, false, {}},
                   {"C", true, false, {}}},
                  {"A", "C"},
                  {"A", "C"}},
        OrderCase{"DependencyAddedToAWaitingTask",
                  {{"A", true, false, {}, [](tsk::TaskManager& m, std::vector<std::unique_ptr<FnTask>>& t) {
                        // B was still waiting when it gained a dependency on C, so it runs only
                        // after C. The dependency remains, so later frames keep A, C, B.
                        m.AddDependency(t[1].get(), t[2].get());
                    }},
                   {"B", true, false, {}},
                   {"C", true, false, {}}},
                  {"A", "C", "B"},
                  {"A", "C", "B"}},
        OrderCase{"EmptyList", {}, {}, {}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

using TaskManagerTest = tasktest::TaskFixture;

// Checks that duplicate names are allowed and lookups need the exact name. It also checks that bad
// input throws an NyException located in "TaskManager" without changing the list.
TEST_F(TaskManagerTest, AddFindAndRemoveTasks) {
    tsk::TaskManager manager(1, &_Messager);
    // a and b share a name, so FindTask can only tell them apart by list order.
    FnTask a("same"), b("same"), c("other");
    EXPECT_EQ(manager.AddTask(&a), 0);
    EXPECT_EQ(manager.AddTask(&b), 1);
    EXPECT_EQ(manager.AddTask(&c), 2);
    EXPECT_EQ(manager.FindTask("same"), &a);
    EXPECT_EQ(manager.FindTask("other"), &c);
    // A prefix does not match, and neither does a five-character string holding the name plus a
    // NUL byte: the whole length counts.
    EXPECT_EQ(manager.FindTask("sam"), nullptr);
    EXPECT_EQ(manager.FindTask(std::string("same\0", 5)), nullptr);

    try {
        manager.AddTask(nullptr);
        FAIL() << "null accepted";
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, "Übergabe von pTask=NULL");
        EXPECT_EQ(e._Where, "TaskManager");
    }
    try {
        // Only three tasks are listed, so position 3 is one past the end.
        manager.RemoveTask(3);
        FAIL() << "position 3 accepted";
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, "Ungültige TaskID");
        EXPECT_EQ(e._Where, "TaskManager");
    }
    // Both refused calls left the list as it was.
    EXPECT_EQ(manager._Tasks.size(), 3u);

    // Removing position 0 shifts the rest down, so b is now the first task named "same".
    manager.RemoveTask(0);
    EXPECT_EQ(manager._Tasks, (std::vector<tsk::Task*>{&b, &c}));
    EXPECT_EQ(manager.FindTask("same"), &b);
}

TEST_F(TaskManagerTest, DetachTaskLeavesListAndDependencies) {
    Watchdog watchdog("DetachTask");
    tsk::TaskManager manager(1, &_Messager);
    RunLog log;
    FnTask a("A", [&](uint32_t) { log.Add("A"); });
    FnTask b("B", [&](uint32_t) { log.Add("B"); });
    manager.AddTask(&a);
    manager.AddTask(&b);
    manager.AddDependency(&b, &a);
    // A is taken out of the list and out of b's dependency list, so b does not wait for a task
    // that will never run again.
    manager.DetachTask(&a);
    EXPECT_TRUE(b._Dependencies.empty());
    // Only B runs in this frame.
    manager.RunFrame();
    EXPECT_EQ(log.Take(), std::vector<std::string>{"B"});
}

namespace {

// A failure case: thrower runs inside the failing task's work, message is the expected prefix of
// the report, and where is its expected location.
struct ThrowCase {
    const char* name;
    std::function<void()> thrower;
    std::string message;  // expected start of the reported message
    std::string where;
};

class TaskFailure : public tasktest::TaskFixture, public ::testing::WithParamInterface<ThrowCase> {};

}  // namespace

// Whatever escapes a task ends the frame after sending one "Exception"; the tasks after
// it do not run, and neither does any later frame.
TEST_P(TaskFailure, IsReportedAndEndsTheFrame) {
    // A runs before Bad, C after it. Bad throws the case's exception in the middle of the frame.
    Watchdog watchdog("TaskFailure");
    tsk::TaskManager manager(1, &_Messager);
    RunLog log;
    FnTask a("A", [&](uint32_t) { log.Add("A"); });
    FnTask bad("Bad", [&](uint32_t) {
        log.Add("Bad");
        GetParam().thrower();
    });
    FnTask c("C", [&](uint32_t) { log.Add("C"); });
    manager.AddTask(&a);
    manager.AddTask(&bad);
    manager.AddTask(&c);

    // Stdout is captured because exceptions not of type NyException are also expected to print a
    // line there.
    testing::internal::CaptureStdout();
    manager.RunFrame();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"A", "Bad"}));
    // Even a task whose work threw ends up in the Done state.
    EXPECT_EQ(bad._State, tsk::Task::Done);
    EXPECT_TRUE(manager._Quitting);
    const std::vector<NyException> exceptions = Exceptions();
    ASSERT_EQ(exceptions.size(), 1u);
    // Only the prefix is compared, so a standard exception's what() text can follow the task's
    // name in the message.
    EXPECT_EQ(exceptions[0]._Message.substr(0, GetParam().message.size()), GetParam().message)
        << exceptions[0]._Message;
    EXPECT_EQ(exceptions[0]._Where, GetParam().where);
    if (GetParam().where == "tsk::Thread") {
        EXPECT_EQ(out, "Unkown exception in thread\n");
    }

    // The second frame runs nothing, and asking for thread 0's next task hands out none, because
    // the manager is quitting.
    manager.RunFrame();
    EXPECT_TRUE(log.Take().empty());
    manager.GetNextTask(0);
    EXPECT_EQ(manager._MainThread._CurrentTask, nullptr);
    // The later frame and the GetNextTask call send no second report.
    EXPECT_EQ(Exceptions().size(), 1u);
}

// An NyException keeps its own message and location. Any other type is reported from "tsk::Thread"
// with the task's name, plus what() for a std::exception.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskFailure,
    ::testing::Values(
        ThrowCase{"EngineException", [] { throw NyException("kaputt", "Foo::Bar"); }, "kaputt", "Foo::Bar"},
        ThrowCase{"StdException", [] { throw std::runtime_error("boom"); },
                  "Unkown exception in thread, Task 'Bad': boom", "tsk::Thread"},
        ThrowCase{"OtherType", [] { throw 42; }, "Unkown exception in thread, Task 'Bad'", "tsk::Thread"}),
    [](const ::testing::TestParamInfo<ThrowCase>& info) { return std::string(info.param.name); });

TEST_F(TaskManagerTest, ExceptionFromAResetIsReportedAndNoTaskRuns) {
    Watchdog watchdog("reset failure");
    tsk::TaskManager manager(1, &_Messager);
    // A task whose reset throws. It is added after A, yet A does not run either, so the failure
    // stops the whole frame before any work starts.
    struct BadReset : FnTask {
        BadReset() : FnTask("BadReset") {}
        void DoReset() override { throw NyException("reset kaputt", "BadReset::DoReset"); }
    } bad;
    RunLog log;
    FnTask a("A", [&](uint32_t) { log.Add("A"); });
    manager.AddTask(&a);
    manager.AddTask(&bad);
    // One "Exception" carries the reset's own message.
    manager.RunFrame();
    EXPECT_TRUE(log.Take().empty());
    ASSERT_EQ(Exceptions().size(), 1u);
    EXPECT_EQ(Exceptions()[0]._Message, "reset kaputt");
}

// A quit sent from inside a task ends the frame. B does not run, and the next frame runs nothing.
// Quitting is counted once and is not reported as an exception.
TEST_F(TaskManagerTest, QuitApplicationFromATaskEndsTheFrame) {
    Watchdog watchdog("quit");
    tsk::TaskManager manager(1, &_Messager);
    RunLog log;
    FnTask a("A", [&](uint32_t) {
        log.Add("A");
        SendQuit();
    });
    FnTask b("B", [&](uint32_t) { log.Add("B"); });
    manager.AddTask(&a);
    manager.AddTask(&b);
    manager.RunFrame();
    EXPECT_EQ(log.Take(), std::vector<std::string>{"A"});
    EXPECT_EQ(_Quits, 1);
    manager.RunFrame();
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(Exceptions().empty());
}

namespace {

// Counts its shares; its reset may or may not hand out shares again.
class CountingParallel : public tsk::Task {
public:
    // A parallel task whose shares are counted by _Next. pRewind decides whether each reset offers
    // three new shares.
    explicit CountingParallel(bool pRewind) : _Rewind(pRewind) { _Parallel = true; }
    // Returns true for the first three calls (_Next 0, 1, 2) and false afterwards; _Next keeps
    // counting even on the false calls.
    bool CalculateWorkingRegion(uint32_t) override { return _Next++ < 3; }
    // Rewinding sets the counter back and turns _MoreWork on again, so the next frame gets three
    // more shares. Without it, the task stays exhausted after frame 1.
    void DoReset() override {
        if (_Rewind) {
            _Next = 0;
            _MoreWork = true;
        }
    }
    void Work(uint32_t) override { ++_Works; }
    bool _Rewind;
    int _Next = 0;
    int _Works = 0;
};

// A parallel task relying on the base class: no shares at all.
class NoShares : public tsk::Task {
public:
    // No override of CalculateWorkingRegion, so the test below expects the base class to offer no
    // share and Work never to run.
    NoShares() { _Parallel = true; }
    void Work(uint32_t) override { ++_Works; }
    int _Works = 0;
};

}  // namespace

// After depends on all three parallel tasks. Each frame must still finish: every task Done and
// After run once, even when a task got no shares at all.
TEST_F(TaskManagerTest, ParallelTaskRunsItsSharesAndIsDoneWithoutThemOnceExhausted) {
    Watchdog watchdog("parallel");
    tsk::TaskManager manager(1, &_Messager);
    CountingParallel rewinding(true), once(false);
    NoShares none;
    RunLog log;
    FnTask after("After", [&](uint32_t) { log.Add("After"); });
    after._Dependencies = {&rewinding, &once, &none};
    manager.AddTask(&rewinding);
    manager.AddTask(&once);
    manager.AddTask(&none);
    manager.AddTask(&after);
    for (int frame = 1; frame <= 3; ++frame) {
        manager.RunFrame();
        // The rewinding task adds three works per frame: 3, 6, 9.
        EXPECT_EQ(rewinding._Works, 3 * frame);
        EXPECT_EQ(once._Works, 3);  // its reset never sets _MoreWork again
        EXPECT_EQ(none._Works, 0);
        for (tsk::Task* t : manager._Tasks)
            EXPECT_EQ(t->_State, tsk::Task::Done) << t->_Name;
        EXPECT_EQ(log.Take(), std::vector<std::string>{"After"});
    }
}

// The task sleeps 3 ms, so GetTime must report at least 3.0, which means the time is kept in
// milliseconds. Once the task is inactive, the next frame sets its time back to 0 even though it
// does not run.
TEST_F(TaskManagerTest, TaskTimeIsMeasuredAndResetEachFrame) {
    tsk::TaskManager manager(1, &_Messager);
    FnTask slow("Slow", [](uint32_t) { std::this_thread::sleep_for(std::chrono::milliseconds(3)); });
    manager.AddTask(&slow);
    manager.RunFrame();
    EXPECT_GE(slow.GetTime(), 3.0);
    slow._Active = false;
    manager.RunFrame();
    EXPECT_EQ(slow.GetTime(), 0.0);
}

namespace {

// A dependency check case: the edges already in place, the new edge, and the error message
// expected for it.
struct DependencyCase {
    const char* name;
    std::vector<std::pair<int, int>> existing;  // task, dependency (indices of A, B, C)
    int task, dependency;                        // the new one; 3 is a task out of the list
    std::string error;                           // empty: accepted
};

class CheckedDependency : public tasktest::TaskFixture, public ::testing::WithParamInterface<DependencyCase> {};

}  // namespace

// A, B and C are added to the manager, but Outside never is. The existing edges go through
// AddDependency, so they are checked as well. An accepted edge must end up last in the task's
// list, and a refused one must throw and leave the list at its old size.
TEST_P(CheckedDependency, RefusesWhatCouldNeverBeSatisfied) {
    const DependencyCase& c = GetParam();
    tsk::TaskManager manager(1, &_Messager);
    FnTask a("A"), b("B"), c2("C"), outside("Outside");
    tsk::Task* tasks[] = {&a, &b, &c2, &outside};
    for (int i = 0; i < 3; ++i)
        manager.AddTask(tasks[i]);
    for (auto& e : c.existing)
        manager.AddDependency(tasks[e.first], tasks[e.second]);
    tsk::Task* task = tasks[c.task];
    const size_t before = task->_Dependencies.size();
    if (c.error.empty()) {
        manager.AddDependency(task, tasks[c.dependency]);
        EXPECT_EQ(task->_Dependencies.back(), tasks[c.dependency]);
        return;
    }
    try {
        manager.AddDependency(task, tasks[c.dependency]);
        FAIL() << "accepted";
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, c.error);
        EXPECT_EQ(e._Where, "TaskManager");
    }
    EXPECT_EQ(task->_Dependencies.size(), before);
}

// Chain and Diamond add edges that form no cycle; in Diamond, C is reached along two paths (A to C
// directly, and A to B to C), which is still allowed. Self, TwoCycle and ThreeCycle each close a
// loop, for example C to A while A to B to C already exists. NotListed points to the task that was
// never added.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckedDependency,
    ::testing::Values(
        DependencyCase{"Chain", {{0, 1}}, 1, 2, ""},
        DependencyCase{"Diamond", {{0, 1}, {0, 2}}, 1, 2, ""},
        DependencyCase{"Self", {}, 0, 0, "Abhängigkeit würde einen Zyklus bilden: 'A' -> 'A'"},
        DependencyCase{"TwoCycle", {{0, 1}}, 1, 0, "Abhängigkeit würde einen Zyklus bilden: 'B' -> 'A'"},
        DependencyCase{"ThreeCycle", {{0, 1}, {1, 2}}, 2, 0, "Abhängigkeit würde einen Zyklus bilden: 'C' -> 'A'"},
        DependencyCase{"NotListed", {}, 0, 3,
                       "Abhängigkeit von einem Task, der nicht im TaskManager ist: 'A' -> 'Outside'"}),
    [](const ::testing::TestParamInfo<DependencyCase>& info) { return std::string(info.param.name); });

// Dependencies appended past the check (as start-up does) that can never be met end the
// frame with an "Exception" instead of hanging it.
TEST_F(TaskManagerTest, FrameThatCanNeverFinishIsReported) {
    // Dependencies are pushed directly onto the lists, so AddDependency's checks never see them.
    // In "cycle", A and B wait for each other; in "unlisted", A waits for a task that is not
    // listed and B waits for A. Either way only Free can run.
    Watchdog watchdog("stuck frame");
    struct Case {
        const char* name;
        bool cycle;
    };
    for (const Case& c : {Case{"cycle", true}, Case{"unlisted", false}}) {
        SCOPED_TRACE(c.name);
        {
            // The fixture lives through both passes, so the first pass's report is cleared before
            // each manager is built.
            std::lock_guard<std::mutex> lock(_Mutex);
            _Exceptions.clear();
        }
        tsk::TaskManager manager(1, &_Messager);
        RunLog log;
        FnTask a("A", [&](uint32_t) { log.Add("A"); });
        FnTask b("B", [&](uint32_t) { log.Add("B"); });
        FnTask outside("Outside");
        FnTask free("Free", [&](uint32_t) { log.Add("Free"); });
        manager.AddTask(&a);
        manager.AddTask(&b);
        manager.AddTask(&free);
        b._Dependencies.push_back(&a);
        a._Dependencies.push_back(c.cycle ? static_cast<tsk::Task*>(&b) : &outside);
        manager.RunFrame();
        EXPECT_EQ(log.Take(), std::vector<std::string>{"Free"});
        ASSERT_EQ(Exceptions().size(), 1u);
        // The report names A and comes from GetNextTask.
        EXPECT_EQ(Exceptions()[0]._Message, "Task kann nie starten, seine Abhängigkeiten werden nie erfüllt: 'A'");
        EXPECT_EQ(Exceptions()[0]._Where, "tsk::TaskManager::GetNextTask");
        // After the report the manager is quitting: another frame adds no second report.
        manager.RunFrame();
        EXPECT_EQ(Exceptions().size(), 1u);
    }
}

// Tasks created while a frame walks the list (from a reset or from a task's work) join
// that frame safely.
TEST_F(TaskManagerTest, TasksAddedDuringTheFrameRunInIt) {
    // The spawner's reset adds 40 tasks while the frame walks the list, and W's work adds one
    // more. All of them must run in the same frame, and the list ends with 2 + 40 + 1 = 43 tasks.
    Watchdog watchdog("list changes");
    tsk::TaskManager manager(1, &_Messager);
    RunLog log;
    std::vector<std::unique_ptr<FnTask>> created;
    struct Spawner : FnTask {
        Spawner(std::function<void()> pOnReset) : FnTask("Spawner"), _OnReset(pOnReset) {}
        void DoReset() override { _OnReset(); }
        std::function<void()> _OnReset;
    };
    bool spawnInReset = true;
    Spawner spawner([&] {
        // The flag limits the spawning to the first reset.
        if (!spawnInReset)
            return;
        spawnInReset = false;
        for (int i = 0; i < 40; ++i) {  // grows the list past its capacity
            // i is captured by copy, so each created task keeps its own index. Only the last one
            // logs, which keeps the log short while still proving that the end of the grown list
            // was reached.
            created.emplace_back(new FnTask("R" + std::to_string(i), [&log, i](uint32_t) {
                if (i == 39)
                    log.Add("R39");
            }));
            manager.AddTask(created.back().get());
        }
    });
    FnTask worker("W", [&](uint32_t) {
        created.emplace_back(new FnTask("FromWork", [&](uint32_t) { log.Add("FromWork"); }));
        manager.AddTask(created.back().get());
    });
    manager.AddTask(&spawner);
    manager.AddTask(&worker);
    manager.RunFrame();
    const std::vector<std::string> ran = log.Take();
    EXPECT_EQ(ran, (std::vector<std::string>{"R39", "FromWork"}));
    EXPECT_EQ(manager._Tasks.size(), 43u);
    EXPECT_TRUE(Exceptions().empty());
}
