// The frame with workers: four threads share the tasks.
#include <algorithm>
#include <atomic>
#include <memory>
#include <random>

#include "TaskTestSupport.h"

using tasktest::FnTask;
using tasktest::RunLog;
using tasktest::Watchdog;
using ThreadedTest = tasktest::TaskFixture;

namespace {

void Pause(int pMicroseconds) { std::this_thread::sleep_for(std::chrono::microseconds(pMicroseconds)); }

}  // namespace

// Even-numbered tasks are main-thread-only, and thread 0 is the calling thread. Every task pauses
// for 100 µs, so the workers get a chance to take the other tasks. Over 20 frames, no main-only
// task may run elsewhere, and at least one task must run on a worker.
TEST_F(ThreadedTest, MainThreadOnlyTasksNeverReachAWorker) {
    Watchdog watchdog("main-thread-only");
    tsk::TaskManager manager(4, &_Messager);
    std::vector<std::unique_ptr<FnTask>> tasks;
    std::atomic<int> onWorkers(0), misplaced(0);
    for (int i = 0; i < 12; ++i) {
        const bool mainOnly = i % 2 == 0;
        tasks.emplace_back(new FnTask("T" + std::to_string(i), [&, mainOnly](uint32_t pThread) {
            if (mainOnly && pThread != 0)
                ++misplaced;
            if (pThread != 0)
                ++onWorkers;
            Pause(100);
        }));
        tasks.back()->_MainThreadOnly = mainOnly;
        manager.AddTask(tasks.back().get());
    }
    manager.StartThreads();
    for (int frame = 0; frame < 20; ++frame)
        manager.RunFrame();
    EXPECT_EQ(misplaced, 0);
    EXPECT_GT(onWorkers, 0);
}

namespace {

// A way for a task on a worker to end the frame, with the number of "Exception" reports expected:
// one for a throw, none for a quit.
struct WorkerEndCase {
    const char* name;
    bool quit;  // sends "QuitApplication" instead of throwing
    std::function<void()> thrower;
    size_t exceptions;
};

class WorkerEnd : public tasktest::TaskFixture, public ::testing::WithParamInterface<WorkerEndCase> {};

}  // namespace

// A task on a worker that fails or quits ends the frame: nothing after it starts, the
// frame returns once every worker has left, and shutdown joins them.
TEST_P(WorkerEnd, EndsTheFrameAndTheWorkers) {
    Watchdog watchdog("worker end");
    const WorkerEndCase& c = GetParam();
    std::unique_ptr<tsk::TaskManager> manager(new tsk::TaskManager(4, &_Messager));
    RunLog log;
    std::atomic<bool> ranOnWorker(false);
    // Hold keeps the main thread busy for 30 ms, so Bad is taken by a worker; ranOnWorker confirms
    // that.
    FnTask hold("Hold", [&](uint32_t) { Pause(30000); });  // keeps the main thread busy
    hold._MainThreadOnly = true;
    FnTask bad("Bad", [&](uint32_t pThread) {
        ranOnWorker = pThread != 0;
        log.Add("Bad");
        if (c.quit)
            SendQuit();
        else
            c.thrower();
    });
    FnTask after("After", [&](uint32_t) { log.Add("After"); });
    // After waits for Bad, so it can start only if the frame goes on after Bad ends; the log shows
    // it never does.
    after._Dependencies.push_back(&bad);
    manager->AddTask(&hold);
    manager->AddTask(&bad);
    manager->AddTask(&after);
    manager->StartThreads();
    // Stdout is captured and then thrown away, which keeps the line printed for a standard
    // exception out of the test output.
    testing::internal::CaptureStdout();
    manager->RunFrame();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ranOnWorker);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"Bad"});
    EXPECT_EQ(Exceptions().size(), c.exceptions);
    // No worker still holds a task once the frame has returned.
    for (const tsk::Thread& worker : manager->_Workers)
        EXPECT_EQ(worker._CurrentTask, nullptr);
    manager->RunFrame();
    EXPECT_TRUE(log.Take().empty());
    // The manager is destroyed while the watchdog is still active, so a worker that cannot be
    // joined ends the program instead of hanging the test.
    manager.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkerEnd,
    ::testing::Values(WorkerEndCase{"EngineException", false, [] { throw NyException("kaputt", "Bad"); }, 1},
                      WorkerEndCase{"StdException", false, [] { throw std::logic_error("boom"); }, 1},
                      WorkerEndCase{"Quit", true, nullptr, 0}),
    [](const ::testing::TestParamInfo<WorkerEndCase>& info) { return std::string(info.param.name); });

// A frame cut short by a failure returns only when the workers have finished the tasks in
// hand, so the caller may delete what they use.
TEST_F(ThreadedTest, FrameEndsOnlyWhenEveryWorkerHasLeft) {
    // Hold keeps the main thread busy for 5 ms, so Slow (50 ms) and Bad go to workers. Bad throws
    // long before Slow ends, yet RunFrame must wait until Slow has finished.
    Watchdog watchdog("frame end after failure");
    tsk::TaskManager manager(4, &_Messager);
    std::atomic<bool> slowDone(false);
    FnTask hold("Hold", [](uint32_t) { Pause(5000); });
    hold._MainThreadOnly = true;
    FnTask slow("Slow", [&](uint32_t) {
        Pause(50000);
        slowDone = true;
    });
    FnTask bad("Bad", [](uint32_t) { throw NyException("kaputt", "Bad"); });
    manager.AddTask(&hold);
    manager.AddTask(&slow);
    manager.AddTask(&bad);
    manager.StartThreads();
    manager.RunFrame();
    EXPECT_TRUE(slowDone);
    EXPECT_EQ(Exceptions().size(), 1u);
}

// Tasks created by tasks on any thread while the frame runs.
TEST_F(ThreadedTest, TasksCreatedFromWorkersJoinTheFrame) {
    // Each of the four spawners creates one new task "C" per frame and adds it from whichever
    // thread runs it. The created list is guarded because several threads append to it at once.
    // FindTask runs at the same time as other threads are adding tasks.
    Watchdog watchdog("tasks from workers");
    tsk::TaskManager manager(4, &_Messager);
    std::mutex createdMutex;
    std::vector<std::unique_ptr<FnTask>> created;
    std::atomic<int> createdRuns(0);
    std::vector<std::unique_ptr<FnTask>> spawners;
    for (int i = 0; i < 4; ++i) {
        spawners.emplace_back(new FnTask("S" + std::to_string(i), [&](uint32_t) {
            FnTask* task = new FnTask("C", [&](uint32_t) { ++createdRuns; });
            {
                std::lock_guard<std::mutex> lock(createdMutex);
                created.emplace_back(task);
            }
            manager.AddTask(task);
            manager.FindTask("C");
        }));
        manager.AddTask(spawners.back().get());
    }
    manager.StartThreads();
    int expected = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        manager.RunFrame();
        // Frame f runs all 4f tasks created so far. Frame 1 gives 4, frame 2 gives 4 + 8 = 12,
        // frame 3 gives 12 + 12 = 24.
        expected += 4 * frame;  // every task created so far, the new ones included
        EXPECT_EQ(createdRuns, expected);
    }
}

namespace {

// A task of a random graph: records when its work ran, on which threads, and how often
// each of its shares was worked on.
class StressTask : public tsk::Task {
public:
    // pShares of -1 makes a plain task; 0 or more makes a parallel task with that many shares,
    // where 0 means no share ever runs. _Current holds one slot per thread, indexed by the thread
    // number passed to the task.
    StressTask(int pIndex, int pShares, bool pMainOnly, std::atomic<int64_t>* pClock)
        : _Shares(pShares), _Clock(pClock), _ShareRuns(static_cast<size_t>(std::max(pShares, 0))),
          _Current(static_cast<size_t>(tsk::TaskManager::_ThreadCount)) {
        _Name = "S" + std::to_string(pIndex);
        _Parallel = pShares >= 0;
        _MainThreadOnly = pMainOnly;
    }
    // Clears the frame's record, and for a parallel task turns _MoreWork on again so its shares
    // are handed out anew in every frame.
    void DoReset() override {
        std::lock_guard<std::mutex> lock(_RecordMutex);
        _First = INT64_MAX;
        _Last = -1;
        _Runs = 0;
        _Misplaced = false;
        _NextShare = 0;
        std::fill(_ShareRuns.begin(), _ShareRuns.end(), 0);
        if (_Parallel)
            _MoreWork = true;
    }
    // Hands out shares 0 to _Shares - 1 in order and records which one the calling thread took, so
    // Work can count it. Once they run out it answers false.
    bool CalculateWorkingRegion(uint32_t pThread) override {
        if (_NextShare >= _Shares)
            return false;
        _Current[pThread] = _NextShare++;
        return true;
    }
    // Two ticks of the shared clock around a short spin give this run's start and end on one order
    // across all threads. The task keeps its earliest start and latest end, so a dependency check
    // can compare whole tasks.
    void Work(uint32_t pThread) override {
        const int64_t start = _Clock->fetch_add(1);
        volatile int spin = 0;
        for (int i = 0; i < 200; ++i)
            spin = spin + i;
        const int64_t end = _Clock->fetch_add(1);
        std::lock_guard<std::mutex> lock(_RecordMutex);
        _First = std::min(_First, start);
        _Last = std::max(_Last, end);
        ++_Runs;
        if (_MainThreadOnly && pThread != 0)
            _Misplaced = true;
        if (_Parallel)
            ++_ShareRuns[static_cast<size_t>(_Current[pThread])];
    }

    const int _Shares;  // -1: not parallel
    std::atomic<int64_t>* _Clock;
    std::mutex _RecordMutex;
    int64_t _First = INT64_MAX, _Last = -1;
    int _Runs = 0;
    bool _Misplaced = false;
    int _NextShare = 0;  // under the task's _Mutex
    std::vector<int> _ShareRuns;
    std::vector<int> _Current;  // per thread: the share it works on
};

// One line describing a task and its recorded clock range, for failure messages.
std::string Describe(const StressTask& pTask) {
    return pTask._Name + " (shares " + std::to_string(pTask._Shares) + ", main only " +
           std::to_string(pTask._MainThreadOnly) + ", runs " + std::to_string(pTask._Runs) + ", clock " +
           std::to_string(pTask._First) + ".." + std::to_string(pTask._Last) + ")";
}

// Empty when the finished frame kept every rule.
std::string CheckFrame(const std::vector<std::unique_ptr<StressTask>>& pTasks) {
    // The rules checked: an inactive task never ran, and an active one is Done, kept off the
    // workers if it is main-only, and ran once. For a parallel task, "ran once" means once per
    // share, and a task with no shares passes trivially.
    for (const auto& task : pTasks) {
        const std::string name = task->_Name;
        if (!task->_Active) {
            if (task->_Runs != 0)
                return name + " is inactive but ran";
            continue;
        }
        if (task->_State != tsk::Task::Done)
            return name + " is not done";
        if (task->_Misplaced)
            return name + " ran on a worker";
        if (task->_Parallel) {
            for (size_t s = 0; s < task->_ShareRuns.size(); ++s)
                if (task->_ShareRuns[s] != 1)
                    return name + " share " + std::to_string(s) + " ran " + std::to_string(task->_ShareRuns[s]);
        } else if (task->_Runs != 1) {
            return name + " ran " + std::to_string(task->_Runs) + " times";
        }
        for (tsk::Task* dep : task->_Dependencies) {
            const StressTask* d = static_cast<const StressTask*>(dep);
            // Dependencies that were inactive or never ran are skipped. Otherwise the dependency's
            // last end tick must come before the task's first start tick. For example, a
            // dependency covering 10..15 allows a start at 16 but not at 14.
            if (d->_Active && d->_Runs > 0 && task->_Runs > 0 && !(d->_Last < task->_First))
                return name + " started before its dependency ended: " + Describe(*task) + " after " + Describe(*d);
        }
    }
    return "";
}

}  // namespace

TEST_F(ThreadedTest, RandomGraphsKeepTheDependencyOrder) {
    Watchdog watchdog("random graphs", 120);
    // A fixed seed makes every graph and every on/off choice repeat from run to run; the trace
    // shows it on failure.
    const unsigned seed = 20240611u;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto chance = [&rng](double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p; };
    std::atomic<int64_t> clock(0);

    tsk::TaskManager manager(4, &_Messager);
    manager.StartThreads();
    for (int graph = 0; graph < 400; ++graph) {
        // Graphs of 4 to 23 tasks.
        const int count = 4 + static_cast<int>(rng() % 20);
        std::vector<std::unique_ptr<StressTask>> tasks;
        for (int i = 0; i < count; ++i) {
            // About 30% of the tasks are parallel with 0 to 11 shares, and about 15% are
            // main-thread-only.
            const int shares = chance(0.3) ? static_cast<int>(rng() % 12) : -1;
            tasks.emplace_back(new StressTask(i, shares, chance(0.15), &clock));
            manager.AddTask(tasks.back().get());
        }
        // Edges only from a later to an earlier place of a random ranking: no cycle, but
        // dependencies point both ways in the list.
        std::vector<int> rank(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            rank[static_cast<size_t>(i)] = i;
        std::shuffle(rank.begin(), rank.end(), rng);
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < count; ++j)
                if (rank[static_cast<size_t>(j)] < rank[static_cast<size_t>(i)] && chance(0.2))
                    manager.AddDependency(tasks[static_cast<size_t>(i)].get(), tasks[static_cast<size_t>(j)].get());

        // Four frames per graph, each with about 85% of the tasks switched on at random. The check
        // runs on the state the frame left behind.
        for (int frame = 0; frame < 4; ++frame) {
            for (auto& task : tasks)
                task->_Active = chance(0.85);
            manager.RunFrame();
            const std::string error = CheckFrame(tasks);
            ASSERT_EQ(error, "") << "graph " << graph << " frame " << frame;
        }
        // The manager is shared by all 400 graphs, so each graph's tasks leave its list before
        // they are destroyed and the next graph starts empty.
        for (auto& task : tasks)
            manager.DetachTask(task.get());
    }
    EXPECT_TRUE(Exceptions().empty());
}
