#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "TaskTestSupport.h"

using tasktest::FnTask;
using tasktest::Watchdog;
using ProfilerTest = tasktest::TaskFixture;

namespace {

void Pause(int pMicroseconds) { std::this_thread::sleep_for(std::chrono::microseconds(pMicroseconds)); }

// The names of the rows, read as the overlay reads them: every row below _Times' length.
std::vector<std::string> Rows(tsk::Profiler& pProfiler) {
    std::vector<std::string> names;
    for (size_t i = 0; i < pProfiler._Times.size(); ++i) {
        std::string name;
        double time = -1;
        pProfiler.GetTaskTime(static_cast<int>(i), &name, &time);
        names.push_back(name);
    }
    return names;
}

// What makes a copy of the table other than one whole run over a dependency list the profiler
// had at one moment, or "" for a whole one. The lists below are the fixed dependencies, then
// the last task the churn added, after the one it added before when the copy falls between
// adding the one and detaching the other. The sum and the frames per second are those of the
// rows and the frame time beside them. A copy before the first run is empty, every figure 0.
std::string NotOneRun(const tsk::Profiler::Results& pResults, const std::vector<std::string>& pFixed) {
    const std::vector<std::string>& names = pResults.names;
    if (names.empty() && pResults.total == 0.0 && pResults.frameTime == 0.0 && pResults.fps == 0.0f)
        return "";
    std::string rows;
    for (const std::string& name : names)
        rows += " " + name;
    if (names.size() != pResults.times.size())
        return "names and times of different lengths:" + rows;
    if (names.size() < pFixed.size() || names.size() > pFixed.size() + 2 ||
        !std::equal(pFixed.begin(), pFixed.end(), names.begin()))
        return "no list the profiler had:" + rows;
    std::vector<int> added;
    for (size_t i = pFixed.size(); i < names.size(); ++i) {
        if (names[i].size() < 2 || names[i][0] != 'D')
            return "no list the profiler had:" + rows;
        added.push_back(std::stoi(names[i].substr(1)));
    }
    if (added.size() == 2 && added[1] != added[0] + 1)
        return "no list the profiler had:" + rows;
    double sum = 0.0;
    for (double time : pResults.times)
        sum += time;
    if (pResults.total != sum)
        return "a total of " + std::to_string(pResults.total) + " beside rows that add up to " + std::to_string(sum);
    if (pResults.fps != static_cast<float>(1000.0 / pResults.frameTime))
        return std::to_string(pResults.fps) + " fps beside a frame time of " + std::to_string(pResults.frameTime) + " ms";
    return "";
}

// Reads the table as the overlay does, from another thread, and keeps the first fault found
// in a copy.
class TableReader {
public:
    explicit TableReader(const std::vector<std::string>& pFixed) : _Fixed(pFixed) {}

    void Read(tsk::Profiler& pProfiler) {
        const tsk::Profiler::Results results = pProfiler.GetResults();
        const std::string fault = NotOneRun(results, _Fixed);
        if (!results.names.empty())
            ++_RunsRead;
        if (!fault.empty()) {
            std::lock_guard<std::mutex> lock(_Mutex);
            if (_FirstFault.empty())
                _FirstFault = fault;
        }
        std::string name;
        double time = 0;
        for (int k = 0; pProfiler.GetTaskTime(k, &name, &time); ++k)
            ++_RowsRead;
    }
    std::string FirstFault() {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _FirstFault;
    }

    std::atomic<int> _RunsRead{0};  // copies taken after a run
    std::atomic<int> _RowsRead{0};  // rows read one by one
private:
    const std::vector<std::string> _Fixed;
    std::mutex _Mutex;
    std::string _FirstFault;
};

}  // namespace

TEST_F(ProfilerTest, CollectsTheTimesOfItsDependenciesAfterThem) {
    tsk::TaskManager manager(1, &_Messager);
    std::vector<std::unique_ptr<FnTask>> tasks;
    tsk::Profiler profiler;
    EXPECT_EQ(profiler._Name, "Profiler");
    EXPECT_TRUE(profiler._Times.empty());
    EXPECT_EQ(profiler._Fps, 0.0f);
    manager.AddTask(&profiler);  // first in the list, still last to run
    for (int i = 0; i < 9; ++i) {
        tasks.emplace_back(new FnTask("T" + std::to_string(i), [i](uint32_t) {
            std::this_thread::sleep_for(std::chrono::microseconds(200 * (i + 1)));
        }));
        manager.AddTask(tasks.back().get());
        profiler._Dependencies.push_back(tasks.back().get());
    }
    tasks[4]->_Active = false;
    for (int frame = 0; frame < 2; ++frame) {
        manager.RunFrame();
        ASSERT_EQ(profiler._Times.size(), 9u);
        double sum = 0;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(profiler._Times[static_cast<size_t>(i)], tasks[static_cast<size_t>(i)]->GetTime());
            sum += profiler._Times[static_cast<size_t>(i)];
        }
        EXPECT_EQ(profiler._Times[4], 0.0);  // inactive: reset to 0 by the frame
        EXPECT_GE(profiler._Times[8], 1.8);
        EXPECT_DOUBLE_EQ(profiler._Total, sum);
        EXPECT_GE(profiler._FrameTime, profiler._Total);
        EXPECT_FLOAT_EQ(profiler._Fps, static_cast<float>(1000.0 / profiler._FrameTime));
    }
    std::string name;
    double time = -1;
    profiler.GetTaskTime(0, &name, &time);
    EXPECT_EQ(name, "T0");
    EXPECT_EQ(time, profiler._Times[0]);
}

TEST_F(ProfilerTest, FrameTimeIsTheTimeBetweenTwoRuns) {
    tsk::Profiler profiler;
    const uint64_t ticks = static_cast<uint64_t>(16.5e-3 * static_cast<double>(sys::MainTimer->_Frequency));
    profiler._Last.SetTicks(sys::MainTimer->GetTicks() - ticks);
    profiler.Work(0);
    EXPECT_GE(profiler._FrameTime, 16.5 - 1e-6);
    EXPECT_LT(profiler._FrameTime, 16.5 + 50.0);
    EXPECT_FLOAT_EQ(profiler._Fps, static_cast<float>(1000.0 / profiler._FrameTime));
    EXPECT_EQ(profiler._Last, profiler._Now);
}

// The table has one row per dependency of the last run: a dependency taken out (as
// tsk.Delete takes a script task out) takes its row with it at the next run, a new one adds
// a row, and until then the rows are the last run's copies, which reach no task: the task
// may be destroyed by then.
TEST_F(ProfilerTest, TheTableFollowsItsDependenciesAndReachesNoTask) {
    tsk::TaskManager manager(1, &_Messager);
    tsk::Profiler profiler;
    manager.AddTask(&profiler);
    std::vector<std::unique_ptr<FnTask>> tasks;
    for (const char* name : {"A", "B", "Doomed", "D"}) {
        tasks.emplace_back(new FnTask(name));
        manager.AddTask(tasks.back().get());
    }
    for (size_t i = 0; i < 3; ++i)
        manager.AddDependency(&profiler, tasks[i].get());
    manager.RunFrame();
    EXPECT_EQ(Rows(profiler), (std::vector<std::string>{"A", "B", "Doomed"}));

    manager.DetachTask(tasks[2].get());
    tasks[2].reset();
    EXPECT_EQ(Rows(profiler), (std::vector<std::string>{"A", "B", "Doomed"}));
    manager.RunFrame();
    EXPECT_EQ(Rows(profiler), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(profiler._Times.size(), 2u);

    manager.DetachTask(tasks[0].get());
    manager.AddDependency(&profiler, tasks[3].get());
    manager.RunFrame();
    EXPECT_EQ(Rows(profiler), (std::vector<std::string>{"B", "D"}));
    const tsk::Profiler::Results results = profiler.GetResults();
    EXPECT_EQ(results.names, (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(results.times, profiler._Times);
    EXPECT_EQ(results.total, profiler._Total);
    EXPECT_EQ(results.frameTime, profiler._FrameTime);

    // An index that names no row leaves the outputs as they were.
    for (int index : {-1, 2, 1000}) {
        std::string name = "untouched";
        double time = -1;
        EXPECT_FALSE(profiler.GetTaskTime(index, &name, &time)) << index;
        EXPECT_EQ(name, "untouched");
        EXPECT_EQ(time, -1);
    }
}

// Four threads: one task keeps adding dependencies to the profiler and taking them out
// again, as script tasks may with tsk.AddDependencie and tsk.Delete, while the profiler
// runs; another reads the table meanwhile, as the overlay does when a script has switched
// it off and the profiler no longer waits for it. Every copy the reader takes is one whole
// run over a list the profiler had, never a table half written (and ThreadSanitizer finds no
// race).
TEST_F(ProfilerTest, ReadersGetWholeRunsWhileDependenciesChange) {
    Watchdog watchdog("profiler under change");
    tsk::TaskManager manager(4, &_Messager);
    tsk::Profiler profiler;
    profiler.SetTaskManager(&manager);
    std::vector<std::unique_ptr<FnTask>> added;  // kept until the end: detached tasks may still run
    // The profiler's fixed dependencies: two that take a while, and more rows for a reader to
    // fall between.
    const std::vector<std::string> fixedNames = {"A", "B", "C0", "C1", "C2", "C3", "C4", "C5"};
    std::vector<std::unique_ptr<FnTask>> fixed;
    for (const std::string& name : fixedNames)
        fixed.emplace_back(new FnTask(name, [name](uint32_t) {
            if (name.size() == 1)
                Pause(100);
        }));
    TableReader tableReader(fixedNames);
    FnTask churn("Churn", [&](uint32_t) {
        for (int i = 0; i < 20; ++i) {
            added.emplace_back(new FnTask("D" + std::to_string(added.size())));
            manager.AddTask(added.back().get());
            manager.AddDependency(&profiler, added.back().get());
            if (added.size() > 1)
                manager.DetachTask(added[added.size() - 2].get());
            Pause(50);
        }
    });
    // Reads as fast as it can until the profiler is done in the frame, so that its copies fall
    // while the profiler runs.
    FnTask reader("Reader", [&](uint32_t) {
        for (int i = 0; i < 20000 && profiler._State != 2; ++i)
            tableReader.Read(profiler);
    });
    for (const std::unique_ptr<FnTask>& task : fixed)
        manager.AddTask(task.get());
    for (tsk::Task* task : {static_cast<tsk::Task*>(&churn), static_cast<tsk::Task*>(&reader),
                            static_cast<tsk::Task*>(&profiler)})
        manager.AddTask(task);
    for (const std::unique_ptr<FnTask>& task : fixed)
        manager.AddDependency(&profiler, task.get());
    manager.StartThreads();
    for (int frame = 0; frame < 100; ++frame)
        manager.RunFrame();
    EXPECT_EQ(tableReader.FirstFault(), "");
    EXPECT_GT(tableReader._RunsRead, 0);
    EXPECT_GT(tableReader._RowsRead, 0);
    // Once the changes stop: the fixed dependencies and the last task added.
    churn._Active = false;
    manager.RunFrame();
    manager.StopThreads();
    std::vector<std::string> last = fixedNames;
    last.push_back(added.back()->_Name);
    EXPECT_EQ(Rows(profiler), last);
    EXPECT_EQ(NotOneRun(profiler.GetResults(), fixedNames), "");
}
