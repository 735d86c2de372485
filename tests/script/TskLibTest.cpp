// Lua tasks and the tsk library: tasks run in the state of their thread, failing
// functions switch their task off, dependencies that could never be satisfied are
// refused, deleted tasks leave the frame at once and are destroyed safely, and the
// garbage task keeps the states' memory bounded.
#include <time.h>

#include <algorithm>

#include "EngineFixture.h"

namespace {

// Error text of a failing chunk without the chunk position in front.
std::string ErrorOf(const std::string& pResult) {
    const std::string prefix = "ERROR: [string \"test\"]:";
    if (pResult.compare(0, prefix.size(), prefix) != 0)
        return "<no error>: " + pResult;
    return pResult.substr(pResult.find(": ", prefix.size()) + 2);
}

class TskTest : public EngineTest {
protected:
    // Every state knows its index (me; the main state: 'main').
    void StartWith(int pCores, const std::string& pScript) {
        Start(pCores, "me = 'main' function Init() end function ThreadInit(i) me = i end\n" + pScript);
    }
    int Id(const std::string& pName) { return std::stoi(InState(-1, "return tsk.GetTaskId('" + pName + "')")); }
    size_t ListedTasks() {
        std::lock_guard<std::mutex> lock(_Manager->_Mutex);
        return _Manager->_Tasks.size();
    }
};

class TskCores : public TskTest, public ::testing::WithParamInterface<int> {};

std::string CoresName(const ::testing::TestParamInfo<int>& pInfo) { return "Cores" + std::to_string(pInfo.param); }

}  // namespace

TEST_P(TskCores, NewTaskRunsOncePerFrameInItsThreadsState) {
    const int cores = GetParam();
    StartWith(cores, "function WorkA(...) sys.DebugOutput('WorkA ' .. select('#', ...) .. ' ' .. me) end\n");
    const std::string id = InState(-1, "return tsk.New('A', 'WorkA')");
    EXPECT_EQ(InState(-1, "return tsk.GetTaskId('A')"), id);
    EXPECT_EQ(InState(-1, "return tsk.GetTaskId('LuaEngine')"), std::to_string(_Engine->_Id));
    EXPECT_EQ(Id("LuaGarbageTask"), _Engine->_Tasks.at(0)->_Id);
    lua::Task* task = _Engine->_Tasks.back();
    EXPECT_EQ(task->_Name, "A");
    const std::vector<tsk::Task*>& waits = _Engine->_Tasks[0]->_Dependencies;
    EXPECT_NE(std::find(waits.begin(), waits.end(), task), waits.end());

    Frames(3);
    std::vector<std::string> outputs = TakeOutputs();
    ASSERT_EQ(outputs.size(), 3u);
    for (const std::string& line : outputs) {
        if (cores == 1) {
            EXPECT_EQ(line, "WorkA 0 main");
        } else {
            ASSERT_EQ(line.substr(0, 8), "WorkA 0 ");
            const int state = std::stoi(line.substr(8));
            EXPECT_TRUE(state >= 0 && state < cores) << line;
        }
    }
}

// A failing or missing function: the report, then the operation's line; the task stays
// off until switched on again.
TEST_P(TskCores, AFailingTaskIsSwitchedOff) {
    StartWith(GetParam(), "function Raise() error({}) end\n");
    InState(-1, "p = tsk.New('Physics', 'Missing') q = tsk.New('Q', 'Raise')");
    Frames(3);
    std::vector<std::string> outputs = TakeOutputs();
    std::vector<std::string> physics, q;
    for (const std::string& line : outputs)
        (line.find("Physics") != std::string::npos ? physics : q).push_back(line);
    EXPECT_EQ(physics,
              std::vector<std::string>({"-- attempt to call a nil value :: Physics is now deactivatet -- LuaTask Error",
                                        "Error in Work Function of Physics"}));
    EXPECT_EQ(q,
              std::vector<std::string>({"-- (error object is a table value) :: Q is now deactivatet -- LuaTask Error",
                                        "Error in Work Function of Q"}));
    // Defined everywhere, then switched on again.
    for (size_t i = 0; i < _Engine->_States.size(); ++i)
        InState(static_cast<int>(i), "function Missing() sys.DebugOutput('now') end");
    InState(-1, "tsk.SetActive(p, true)");
    Frames(2);
    EXPECT_EQ(TakeOutputs(), std::vector<std::string>({"now", "now"}));
    EXPECT_TRUE(Exceptions().empty());
}

INSTANTIATE_TEST_SUITE_P(Tsk, TskCores, ::testing::Values(1, 4), CoresName);

namespace {

struct ShareCase {
    const char* _Name;
    const char* _Answers;  // what the calculate-working-region function returns, call by call
    int _Works;            // work calls per frame
};

class Shares : public TskTest, public ::testing::WithParamInterface<ShareCase> {};

std::string ShareName(const ::testing::TestParamInfo<ShareCase>& pInfo) { return pInfo.param._Name; }

}  // namespace

// One thread: per frame the do-reset function once in state 0, then one work call per
// share granted.
TEST_P(Shares, ParallelTaskWorksOncePerShare) {
    StartWith(1, std::string("answers = ") + GetParam()._Answers +
                     "\nfunction Reset() n = 0 sys.DebugOutput('reset ' .. me) end\n"
                     "function Next() n = n + 1 return answers[n] end\n"
                     "function Share() sys.DebugOutput('work') end\n");
    InState(-1, "m = tsk.NewMulti('M', 'Share', 'Next', 'Reset')");
    Frames(1);  // created after this frame's reset
    TakeOutputs();
    Frames(2);
    std::vector<std::string> frame = {"reset main"};
    frame.insert(frame.end(), static_cast<size_t>(GetParam()._Works), "work");
    std::vector<std::string> expected = frame;
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(TakeOutputs(), expected);
    EXPECT_EQ(lua_gettop(_Engine->_States[0]->_State), 0);

    // Switched off: nothing is called and the stack of state 0 stays as it was.
    InState(-1, "tsk.SetActive(m, false)");
    Frames(2);
    EXPECT_TRUE(TakeOutputs().empty());
    EXPECT_EQ(lua_gettop(_Engine->_States[0]->_State), 0);
}

INSTANTIATE_TEST_SUITE_P(Tsk, Shares,
                         ::testing::Values(ShareCase{"ThreeTrue", "{true, true, true, false}", 3},
                                           ShareCase{"ZeroCountsAsTrue", "{0, 0}", 2},
                                           ShareCase{"NilIsFalse", "{nil, true}", 0}),
                         ShareName);

TEST_F(TskTest, FailingShareAndResetFunctionsSwitchTheTaskOff) {
    StartWith(1,
              "function Work() sys.DebugOutput('work') end\n"
              "function BadNext() error('next', 0) end\n"
              "function BadReset() error('reset', 0) end\n"
              "function Next() return false end\n");
    InState(-1, "tsk.NewMulti('N', 'Work', 'BadNext', 'Next') tsk.NewMulti('R', 'Work', 'Next', 'BadReset')");
    Frames(3);
    EXPECT_EQ(TakeOutputs(), std::vector<std::string>({"-- reset :: R is now deactivatet -- LuaTask Error",
                                                       "Error in DoReset Function of R",
                                                       "-- next :: N is now deactivatet -- LuaTask Error",
                                                       "Error in CalculateWorkingRegion Function of N"}));
}

namespace {

struct ArgumentCase {
    const char* _Name;
    const char* _Code;
    const char* _Error;
};

class TskArguments : public TskTest, public ::testing::WithParamInterface<ArgumentCase> {};

std::string ArgumentName(const ::testing::TestParamInfo<ArgumentCase>& pInfo) { return pInfo.param._Name; }

}  // namespace

// Each refused call raises its text and changes nothing.
TEST_P(TskArguments, RefusesBadArguments) {
    StartWith(1, "function W() end\n");
    InState(-1, "a = tsk.New('A', 'W') engine = tsk.GetTaskId('LuaEngine')");
    const size_t listed = ListedTasks(), scripted = _Engine->_Tasks.size();
    const std::vector<tsk::Task*> waits = _Engine->_Tasks.back()->_Dependencies;
    EXPECT_EQ(ErrorOf(InState(-1, GetParam()._Code)), GetParam()._Error);
    EXPECT_EQ(ListedTasks(), listed);
    EXPECT_EQ(_Engine->_Tasks.size(), scripted);
    EXPECT_EQ(_Engine->_Tasks.back()->_Dependencies, waits);
    EXPECT_TRUE(_Engine->_Tasks.back()->_Active);
}

INSTANTIATE_TEST_SUITE_P(
    Tsk, TskArguments,
    ::testing::Values(
        ArgumentCase{"NewCount", "tsk.New('x')", "2 Arguments to NewTask are excpected"},
        ArgumentCase{"NewTable", "tsk.New('x', {})", "Arguments to NewTask have to be Strings"},
        ArgumentCase{"NewMultiCount", "tsk.NewMulti('a', 'b', 'c')", "4 Arguments to NewMulti are excpected"},
        ArgumentCase{"NewMultiTable", "tsk.NewMulti('a', 'b', 'c', true)", "Arguments to NewMulti have to be Strings"},
        ArgumentCase{"DependencyCount", "tsk.AddDependencie(a)", "Two Argument to AddDependencie are expected"},
        ArgumentCase{"DependencyNumbers", "tsk.AddDependencie('x', a)",
                     "Both Arguments of AddDependencie have to be a number"},
        ArgumentCase{"DependencyFirst", "tsk.AddDependencie(-1, a)",
                     "Argument #1 of AddDependencie is a invalid Task Id"},
        ArgumentCase{"DependencySecond", "tsk.AddDependencie(a, 123456)",
                     "Argument #2 of AddDependencie is a invalid Task Id"},
        ArgumentCase{"DependencyOnItself", "tsk.AddDependencie(a, a)",
                     "Exception: 'Abhängigkeit würde einen Zyklus bilden: 'A' -> 'A'' in 'TaskManager' calling "
                     "AddDependencie"},
        ArgumentCase{"GarbageWaitsForA", "tsk.AddDependencie(a, tsk.GetTaskId('LuaGarbageTask'))",
                     "Exception: 'Abhängigkeit würde einen Zyklus bilden: 'A' -> 'LuaGarbageTask'' in 'TaskManager' "
                     "calling AddDependencie"},
        ArgumentCase{"GetTaskCount", "tsk.GetTaskId()", "1 Argument to GetTask is expected"},
        ArgumentCase{"GetTaskTable", "tsk.GetTaskId({})", "Argument of GetTask has to be a String"},
        ArgumentCase{"GetTaskUnknown", "tsk.GetTaskId('Nobody')", "Argument of GetTask is a invalid TaskName2"},
        ArgumentCase{"SetActiveCount", "tsk.SetActive(a)", "2 Argument to SetActive are expected"},
        ArgumentCase{"SetActiveNumber", "tsk.SetActive('x', false)", "Argument #1 of SetActive have to be a number"},
        ArgumentCase{"SetActiveBoolean", "tsk.SetActive(a, 1)", "Argument #2 of SetActive has to be a boolean"},
        ArgumentCase{"SetActiveNil", "tsk.SetActive(a, nil)", "Argument #2 of SetActive has to be a boolean"},
        ArgumentCase{"SetActiveInvalid", "tsk.SetActive(-1, false)", "Argument #1 of SetActive is a invalid Task Id"},
        ArgumentCase{"DeleteCount", "tsk.Delete()", "Wrong Number of Arguments to tsk.Delete, 1 expected"},
        ArgumentCase{"DeleteNumber", "tsk.Delete({})", "Argument #1 to tsk.Delete has to be a Number"},
        ArgumentCase{"DeleteInvalid", "tsk.Delete(-1)", "Argument #1 to tsk.Delete has to be a valid TaskId"}),
    ArgumentName);

// Numbers that are no int name no task: they are held at the ends of int's range instead
// of wrapping round to task 0 (NaN, infinities, 1e308, 2^53) or to task a (2^32 + a).
TEST_F(TskTest, NumbersBeyondIntNameNoTask) {
    StartWith(1, "function W() end\n");
    InState(-1, "a = tsk.New('A', 'W') b = tsk.New('B', 'W')");
    auto allActive = [this] {
        std::lock_guard<std::mutex> lock(_Manager->_Mutex);
        for (tsk::Task* t : _Manager->_Tasks)
            if (!t->_Active)
                return false;
        return true;
    };
    ASSERT_TRUE(allActive());
    const size_t listed = ListedTasks(), scripted = _Engine->_Tasks.size();
    const std::vector<tsk::Task*> waits = _Engine->_Tasks.back()->_Dependencies;
    for (const char* id : {"0/0", "1/0", "-1/0", "1e308", "-1e308", "2^53", "2^32", "2^32 + a", "-2^32 + a",
                           "2^31", "-2^31 - 1", "2^64 + b"}) {
        SCOPED_TRACE(id);
        const std::string x = std::string("(") + id + ")";
        EXPECT_EQ(ErrorOf(InState(-1, "tsk.SetActive(" + x + ", false)")), "Argument #1 of SetActive is a invalid Task Id");
        EXPECT_EQ(ErrorOf(InState(-1, "tsk.Delete(" + x + ")")), "Argument #1 to tsk.Delete has to be a valid TaskId");
        EXPECT_EQ(ErrorOf(InState(-1, "tsk.AddDependencie(" + x + ", a)")),
                  "Argument #1 of AddDependencie is a invalid Task Id");
        EXPECT_EQ(ErrorOf(InState(-1, "tsk.AddDependencie(b, " + x + ")")),
                  "Argument #2 of AddDependencie is a invalid Task Id");
    }
    EXPECT_TRUE(allActive());
    EXPECT_EQ(ListedTasks(), listed);
    EXPECT_EQ(_Engine->_Tasks.size(), scripted);
    EXPECT_EQ(_Engine->_Tasks.back()->_Dependencies, waits);
    // The ids themselves still work.
    EXPECT_EQ(InState(-1, "tsk.SetActive(a, false) tsk.SetActive(a, true) tsk.AddDependencie(b, a)"), "");
}

TEST_F(TskTest, NumbersPassAsNamesAndNumericStringsAsIds) {
    StartWith(1, "_G['2'] = function() sys.DebugOutput('two') end\n");
    const std::string id = InState(-1, "return tsk.New(1, 2)");
    EXPECT_EQ(InState(-1, "return tsk.GetTaskId(1)"), id);
    EXPECT_EQ(InState(-1, "tsk.SetActive('" + id + "', false) tsk.SetActive(" + id + ", true)"), "");
    Frames(1);
    EXPECT_EQ(TakeOutputs(), std::vector<std::string>({"two"}));
}

// A dependency that could never be satisfied is refused: a cycle, one on or for a task
// that the task manager does not run (the waiting tasks).
TEST_F(TskTest, RefusesDependenciesThatCanNeverBeSatisfied) {
    StartWith(4, "function W() end\n");
    InState(-1, "a = tsk.New('A', 'W') b = tsk.New('B', 'W') c = tsk.New('C', 'W')");
    EXPECT_EQ(InState(-1, "tsk.AddDependencie(a, b) tsk.AddDependencie(b, c)"), "");
    EXPECT_EQ(
        ErrorOf(InState(-1, "tsk.AddDependencie(c, a)")),
        "Exception: 'Abhängigkeit würde einen Zyklus bilden: 'C' -> 'A'' in 'TaskManager' calling AddDependencie");
    const std::string waiting = std::to_string(_Manager->_WaitingTask->_Id);
    const std::string mainWaiting = std::to_string(_Manager->_MainWaitingTask->_Id);
    EXPECT_EQ(ErrorOf(InState(-1, "tsk.AddDependencie(a, " + waiting + ")")),
              "Exception: 'Abhängigkeit von einem Task, der nicht im TaskManager ist: 'A' -> 'Waiting-Task'' in "
              "'TaskManager' calling AddDependencie");
    EXPECT_EQ(ErrorOf(InState(-1, "tsk.AddDependencie(" + mainWaiting + ", a)")),
              "Argument #1 of AddDependencie is a Task that the TaskManager does not run");
    EXPECT_TRUE(_Manager->_MainWaitingTask->_Dependencies.empty());
    // The frames still end.
    Frames(3);
    EXPECT_TRUE(Exceptions().empty());
}

// With four threads, a task runs only after the task it waits for is done.
TEST_F(TskTest, DependenciesOrderTheTasks) {
    StartWith(4,
              "function First() sys.DebugOutput('first') end\n"
              "function Second() sys.DebugOutput('second') end\n");
    InState(-1, "local second = tsk.New('Second', 'Second') tsk.AddDependencie(second, tsk.New('First', 'First'))");
    Frames(20);
    std::vector<std::string> outputs = TakeOutputs();
    ASSERT_EQ(outputs.size(), 40u);
    for (size_t i = 0; i < outputs.size(); i += 2) {
        EXPECT_EQ(outputs[i], "first");
        EXPECT_EQ(outputs[i + 1], "second");
    }
}

TEST_F(TskTest, DeleteRemovesExactlyOneScriptTask) {
    StartWith(1,
              "function One() sys.DebugOutput('one') end\n"
              "function Two() sys.DebugOutput('two') end\n");
    InState(-1, "one = tsk.New('One', 'One') two = tsk.New('Two', 'Two')");
    const size_t listed = ListedTasks();
    InState(-1, "tsk.Delete(tsk.GetTaskId('LuaEngine')) tsk.Delete(tsk.GetTaskId('LuaGarbageTask'))");
    EXPECT_EQ(ListedTasks(), listed);
    EXPECT_EQ(_Engine->_Tasks.size(), 3u);

    lua::Task* two = _Engine->_Tasks.back();
    EXPECT_EQ(InState(-1, "tsk.Delete(two)"), "");
    EXPECT_EQ(ListedTasks(), listed - 1);
    EXPECT_EQ(_Engine->_Tasks.size(), 2u);
    const std::vector<tsk::Task*>& waits = _Engine->_Tasks[0]->_Dependencies;
    EXPECT_EQ(std::find(waits.begin(), waits.end(), two), waits.end());
    // The id is given back at once.
    EXPECT_EQ(ErrorOf(InState(-1, "tsk.SetActive(two, true)")), "Argument #1 of SetActive is a invalid Task Id");
    EXPECT_EQ(ErrorOf(InState(-1, "tsk.GetTaskId('Two')")), "Argument of GetTask is a invalid TaskName2");
    EXPECT_EQ(lua::Task::DeletedTaskCount(), 1u);
    Frames(3);
    EXPECT_EQ(TakeOutputs(), std::vector<std::string>({"one", "one", "one"}));
    EXPECT_EQ(lua::Task::DeletedTaskCount(), 0u);
}

// Tasks that delete themselves, or each other, from their own functions while four
// threads run the frame: they leave the frame at once and are destroyed safely later
// (this test is meant for the sanitizer builds as well).
TEST_F(TskTest, TasksDeleteThemselvesWhileTheFrameRuns) {
    StartWith(4,
              "function Init()\n"
              "  for i = 1, 6 do tsk.New('Self' .. i, 'SelfWork' .. i) end\n"
              "  tsk.NewMulti('Multi', 'MultiWork', 'MultiNext', 'MultiReset')\n"
              "  tsk.NewMulti('ResetDelete', 'MultiWork', 'MultiNext', 'DeleteInReset')\n"
              "  local victim = tsk.New('Victim', 'Count')\n"
              "  tsk.AddDependencie(tsk.New('Waiter', 'Count'), victim)\n"
              "  tsk.New('Killer', 'Kill')\n"
              "  tsk.New('Spawner', 'Spawn')\n"
              "end\n"
              "local function delete(name) pcall(function() tsk.Delete(tsk.GetTaskId(name)) end) end\n"
              "for i = 1, 6 do\n"
              "  _G['SelfWork' .. i] = function() delete('Self' .. math.random(6)) delete('Self' .. i) end\n"
              "end\n"
              "function MultiReset() end\n"
              "function MultiNext() return true end\n"
              "function MultiWork() delete('Multi') end\n"
              "function DeleteInReset() delete('ResetDelete') end\n"
              "function Count() end\n"
              "function Kill() delete('Victim') end\n"
              "function Spawn() tsk.Delete(tsk.New('Spawned', 'Gone')) end\n"
              "function Gone() end\n");
    Frames(30);
    InState(-1, "tsk.SetActive(tsk.GetTaskId('Spawner'), false)");
    Frames(2);
    std::vector<std::string> names;
    for (lua::Task* task : _Engine->_Tasks)
        names.push_back(task->_Name);
    EXPECT_EQ(names, std::vector<std::string>({"LuaGarbageTask", "Waiter", "Killer", "Spawner"}));
    EXPECT_EQ(ListedTasks(), 1u + names.size());
    EXPECT_EQ(lua::Task::DeletedTaskCount(), 0u);
    EXPECT_TRUE(Outputs().empty());
    EXPECT_TRUE(Exceptions().empty());
}

// A script's __gc finalizer that raises an error: the error is logged, the program goes
// on, and so does the frame's collection: the finalizers after it run in the same frame.
TEST_F(TskTest, FinalizerErrorsAreLoggedAndCollectingGoesOn) {
    StartWith(1, "count = 0\n"
                 "local function fin() count = count + 1 if count % 2 == 1 then error('finalizer ' .. count) end end\n"
                 "for i = 1, 4 do getmetatable(newproxy(true)).__gc = fin end\n");
    Frames(1);
    EXPECT_EQ(InState(-1, "return count"), "4");
    EXPECT_EQ(Outputs(), std::vector<std::string>({"-- lua/main.lua:3: finalizer 1-- in LuaGarbageTask",
                                                   "-- lua/main.lua:3: finalizer 3-- in LuaGarbageTask"}));
    EXPECT_TRUE(Exceptions().empty());
    EXPECT_EQ(InState(-1, "local t = {} for i = 1, 100 do t[i] = tostring(i) end return #t"), "100");
}

// A finalizer that fails and leaves a new such object each time it runs: a frame's
// collection goes on after an error only to the end of the cycle it began, so every frame
// ends, running the one finalizer due in it.
TEST_F(TskTest, AFinalizerThatKeepsMakingFailingObjectsDoesNotHoldTheFrame) {
    StartWith(1, "local function fin() getmetatable(newproxy(true)).__gc = fin error('again', 0) end\n"
                 "getmetatable(newproxy(true)).__gc = fin\n");
    Frames(3);
    EXPECT_EQ(Outputs(), std::vector<std::string>(3, "-- again-- in LuaGarbageTask"));
    EXPECT_TRUE(Exceptions().empty());
}

// Every script state's collector is stopped; the garbage task collects once per frame,
// so memory stays bounded while a script keeps making garbage, and grows without it.
TEST_F(TskTest, GarbageTaskKeepsMemoryBounded) {
    StartWith(4,
              "function Churn() for i = 1, 1000 do local t = {i, tostring(i) .. me} end end\n"
              "function Init() for i = 1, 4 do tsk.New('Churn' .. i, 'Churn') end end\n");
    auto kilobytes = [&] {
        int total = 0;
        for (size_t i = 0; i < _Engine->_States.size(); ++i) {
            std::lock_guard<std::mutex> lock(*_Engine->_Mutexes[i]);
            total += lua_gc(_Engine->_States[i]->_State, LUA_GCCOUNT, 0);
        }
        return total;
    };
    Frames(10);
    const int settled = kilobytes();
    Frames(60);
    EXPECT_LT(kilobytes(), settled + 512);
    InState(-1, "tsk.SetActive(tsk.GetTaskId('LuaGarbageTask'), false)");
    Frames(60);
    EXPECT_GT(kilobytes(), settled + 10000);
}

// A frame costs time in step with its tasks, not with their square: five frames with four
// times the script tasks (each a dependency of the garbage task, every fourth one switched
// off) take about four times the CPU time, where picking by rescanning the list took about
// sixteen times. The frames run on the test's own thread, whose CPU time is compared at the
// two sizes, the best of a few runs each, so that a busy machine slows both alike.
TEST_F(TskTest, FrameCostGrowsInStepWithTheTasks) {
    StartWith(1, "function Nothing() end\n"
                 "function AddTasks(n) for i = 1, n do\n"
                 "  local id = tsk.New('T', 'Nothing') if i % 4 == 0 then tsk.SetActive(id, false) end\n"
                 "end end\n");
    auto fiveFrames = [&] {
        timespec start{}, end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        Frames(5);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        return double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
    };
    InState(-1, "AddTasks(2000)");
    Frames(1);
    double small = fiveFrames();
    for (int run = 1; run < 3; ++run)
        small = std::min(small, fiveFrames());
    InState(-1, "AddTasks(6000)");
    Frames(1);
    double large = fiveFrames();
    for (int run = 1; run < 3 && large >= 10 * small; ++run)
        large = std::min(large, fiveFrames());
    EXPECT_LT(large, 10 * small) << "2000 tasks: " << small << " s, 8000 tasks: " << large << " s";
    EXPECT_EQ(ListedTasks(), 2u + 8000u);
    EXPECT_TRUE(Outputs().empty());
    EXPECT_TRUE(Exceptions().empty());
}
