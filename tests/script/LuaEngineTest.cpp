// The Lua engine: states per NumberOfCores, the start-up order and its failures, errors
// after start-up, console lines and the lent states.
#include <algorithm>

#include "EngineFixture.h"
#include "core/messages/LuaMessages.h"

namespace {

bool EndsWith(const std::string& pText, const std::string& pEnd) {
    return pText.size() >= pEnd.size() && pText.compare(pText.size() - pEnd.size(), pEnd.size(), pEnd) == 0;
}

// Engine error lines look like "-- first-- in LuaEngineError": a leading "-- " and the fixed
// ending, with the Lua message between.
bool IsEngineError(const std::string& pLine) {
    return pLine.rfind("-- ", 0) == 0 && EndsWith(pLine, "-- in LuaEngineError");
}

// The top-level line tells the states apart: the main state logs "main false" and worker states,
// which have a thread table, log "main true". Init logs whether SetConsoleThread is still
// unregistered.
const char* const OrderScript =
    "sys.DebugOutput('main ' .. tostring(thread ~= nil))\n"
    "function Init() sys.DebugOutput('Init ' .. tostring(SetConsoleThread == nil)) end\n"
    "function ThreadInit(i) sys.DebugOutput('ThreadInit ' .. i) end\n"
    "function Tick(a, b) sys.DebugOutput('Tick ' .. a .. ' ' .. b) end\n"
    "function DeInit() sys.DebugOutput('DeInit') end\n";

class EngineCores : public EngineTest, public ::testing::WithParamInterface<int> {};

std::string CoresName(const ::testing::TestParamInfo<int>& pInfo) { return "Cores" + std::to_string(pInfo.param); }

}  // namespace

// main.lua in the main state, then in each worker state; Init; ThreadInit 0..N-1; the
// frames' events; DeInit at shutdown. The garbage task stands right after the engine.
TEST_P(EngineCores, RunsTheScriptInOrder) {
    const int cores = GetParam();
    Start(cores, OrderScript);
    // With one core only the main state loads the file and ThreadInit never runs. With 4 the trace
    // is main false, four main true, Init true, then ThreadInit 0 to 3.
    std::vector<std::string> expected = {"main false"};
    if (cores > 1)
        expected.insert(expected.end(), static_cast<size_t>(cores), "main true");
    expected.push_back("Init true");
    for (int i = 0; cores > 1 && i < cores; ++i)
        expected.push_back("ThreadInit " + std::to_string(i));
    EXPECT_EQ(TakeOutputs(), expected);

    // One state per core plus the main one, except that a single core shares one state.
    EXPECT_EQ(_Engine->_States.size(), cores == 1 ? 1u : static_cast<size_t>(cores) + 1);
    EXPECT_EQ(_Engine->_Mutexes.size(), _Engine->_States.size());
    for (size_t i = 0; i < _Engine->_States.size(); ++i) {
        // Worker states come first and the main state last; every state has SetConsoleThread, and
        // only workers have thread.
        const bool worker = cores > 1 && i + 1 < _Engine->_States.size();
        EXPECT_EQ(InState(static_cast<int>(i), "return type(SetConsoleThread), type(thread)"),
                  std::string("function ") + (worker ? "table" : "nil"));
    }
    // The manager holds the engine and then its garbage task, which is also the engine's own first
    // task.
    ASSERT_EQ(_Manager->_Tasks.size(), 2u);
    EXPECT_EQ(_Manager->_Tasks[0], _Engine);
    EXPECT_EQ(_Manager->_Tasks[1]->_Name, "LuaGarbageTask");
    EXPECT_EQ(_Manager->_Tasks[1], _Engine->_Tasks.at(0));

    AddEvent("Tick", {1, 2.5});
    Frames(1);
    EXPECT_EQ(TakeOutputs(), std::vector<std::string>({"Tick 1 2.5"}));
    // An event runs once, so later frames log nothing.
    Frames(2);
    EXPECT_TRUE(TakeOutputs().empty());
    Stop();
    EXPECT_EQ(TakeOutputs(), std::vector<std::string>({"DeInit"}));
    EXPECT_TRUE(Exceptions().empty());
}

// Errors after start-up (events, console lines, tasks, DeInit) are logged and switch the
// failing task off; nothing ends the program.
TEST_P(EngineCores, ErrorsAfterStartUpAreOnlyLogged) {
    // Init creates task Bad, whose work function fails on every call.
    Start(GetParam(),
          "function Init() tsk.New('Bad', 'BadWork') end function ThreadInit() end\n"
          "function BadWork() error('task failed', 0) end\n"
          "function First() error('first', 0) end\n"
          "function Second() error({}) end\n"
          "function Good() sys.DebugOutput('good') end\n");
    AddEvent("First");
    AddEvent("Second");
    AddEvent("Good");
    Frames(1);
    std::vector<std::string> outputs = TakeOutputs();
    std::vector<std::string> events, tasks;
    // With several cores the task's lines and the events' lines may interleave, so they are split
    // by whether they mention Bad; order is checked only within each group.
    for (const std::string& line : outputs)
        (line.find("Bad") != std::string::npos ? tasks : events).push_back(line);
    EXPECT_EQ(events, std::vector<std::string>({"-- first-- in LuaEngineError",
                                                "-- (error object is a table value)-- in LuaEngineError", "good"}));
    EXPECT_EQ(tasks, std::vector<std::string>({"-- task failed :: Bad is now deactivatet -- LuaTask Error",
                                               "Error in Work Function of Bad"}));
    EXPECT_TRUE(Console("error('console')"));
    // Even a table with __tostring is reported by type, as outputs[1] shows.
    EXPECT_TRUE(Console("error(setmetatable({}, {__tostring = function() return 'x' end}))"));
    EXPECT_FALSE(Console("sys.DebugOutput('still here')"));
    // Bad was switched off in the first frame, so these frames add no task lines; only the three
    // console results remain.
    Frames(3);
    outputs = TakeOutputs();
    ASSERT_EQ(outputs.size(), 3u);
    EXPECT_TRUE(IsEngineError(outputs[0])) << outputs[0];
    EXPECT_NE(outputs[0].find("console"), std::string::npos);
    EXPECT_EQ(outputs[1], "-- (error object is a table value)-- in LuaEngineError");
    EXPECT_EQ(outputs[2], "still here");
    EXPECT_TRUE(Exceptions().empty());
    EXPECT_FALSE(_Manager->_Quitting);
    // No DeInit: shutdown logs the call of a nil value and completes.
    Stop();
    outputs = TakeOutputs();
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_TRUE(IsEngineError(outputs[0]));
    EXPECT_NE(outputs[0].find("nil value"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Engine, EngineCores, ::testing::Values(1, 4), CoresName);

namespace {

struct StartUpCase {
    const char* _Name;
    int _Cores;
    const char* _Script;  // null: no lua/main.lua at all
    // The exact NyException message Init must raise.
    const char* _Failure;
    std::vector<std::string> _Outputs;  // "ERR" stands for an engine error line
};

class StartUpFailure : public EngineTest, public ::testing::WithParamInterface<StartUpCase> {};

std::string StartUpName(const ::testing::TestParamInfo<StartUpCase>& pInfo) { return pInfo.param._Name; }

const char* const Main = "Loading Lua Main Files failed (lua/main.lua)";
const char* const Threads = "Loading Lua Thread Files failed (lua/threads.lua)";
const char* const InitFailed = "Init Function failed";
const char* const ThreadInitFailed = "ThreadInit Function failed";

}  // namespace

TEST_P(StartUpFailure, RaisesItsText) {
    const StartUpCase& c = GetParam();
    // Build instead of Start so the test calls Init itself and catches its exception; no worker
    // threads are started.
    Build(c._Cores, c._Script ? c._Script : "");
    // Build wrote an empty main.lua, so a null script removes it afterwards.
    if (!c._Script)
        std::filesystem::remove(_Directory / "lua" / "main.lua");
    try {
        _Engine->Init();
        FAIL() << "no exception";
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, c._Failure);
        EXPECT_EQ(e._Where, "lua::LuaEngine::Init ()");
    }
    std::vector<std::string> outputs = TakeOutputs();
    // ERR entries are matched by form only, because their text carries engine detail.
    ASSERT_EQ(outputs.size(), c._Outputs.size());
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (c._Outputs[i] == "ERR")
            EXPECT_TRUE(IsEngineError(outputs[i])) << outputs[i];
        else
            EXPECT_EQ(outputs[i], c._Outputs[i]);
    }
    // SetConsoleThread comes after Init has run, failed or not.
    const bool initRan = std::string(c._Failure) == InitFailed || std::string(c._Failure) == ThreadInitFailed;
    // SetConsoleThread is registered only once Init has been called, so earlier failures leave it
    // nil.
    EXPECT_EQ(InState(-1, "return type(SetConsoleThread)"), initRan ? "function" : "nil");
}

// Cases cover the main file, Init, the worker file and ThreadInit. ThreadInitFailsInState2 shows
// ThreadInit runs per index in order and stops at the first failure.
INSTANTIATE_TEST_SUITE_P(
    Engine, StartUpFailure,
    ::testing::Values(
        StartUpCase{"SyntaxError", 1, "function Init( end", Main, {"ERR"}},
        StartUpCase{"RunError", 4, "error('boom')", Main, {"ERR"}},
        StartUpCase{"NoMainFile", 1, nullptr, Main, {"ERR"}}, StartUpCase{"NoInit", 1, "x = 1", InitFailed, {"ERR"}},
        StartUpCase{"InitFails", 4, "function Init() error('i') end", InitFailed, {"ERR"}},
        StartUpCase{"WorkerFileFails", 4, "if thread then error('worker') end function Init() end", Threads, {"ERR"}},
        StartUpCase{
            "NoThreadInit", 4, "function Init() sys.DebugOutput('Init') end", ThreadInitFailed, {"Init", "ERR"}},
        StartUpCase{"ThreadInitFailsInState2",
                    4,
                    "function Init() end\n"
                    "function ThreadInit(i) sys.DebugOutput('TI ' .. i) if i == 2 then error('two') end end",
                    ThreadInitFailed,
                    {"TI 0", "TI 1", "TI 2", "ERR"}}),
    StartUpName);

TEST_F(EngineTest, NeedsNumberOfCores) {
    // The handler leaves the value unset, so the constructor throws; the engine lives on the stack
    // and is never given to a manager.
    _AnswerCores = false;
    try {
        lua::LuaEngine engine(&_Messager);
        FAIL() << "no exception";
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, "Couldn't read global var 'NumberOfCores'");
    }
}

TEST_F(EngineTest, SetConsoleThreadChoosesTheConsoleState) {
    Start(4, "function Init() end function ThreadInit() end");
    struct Refused {
        const char* _Line;
        const char* _Text;
    };
    // With 4 cores only -1 to 3 are accepted; the argument count and type are checked too, and
    // each refusal logs one line.
    const Refused refused[] = {
        {"SetConsoleThread(4)", "Wrong ThreadNumber Argument#1 to SetConsoleThread"},
        {"SetConsoleThread(-2)", "Wrong ThreadNumber Argument#1 to SetConsoleThread"},
        {"SetConsoleThread('x')", "Argument #1 to SetConsoleThread has to be a Number"},
        {"SetConsoleThread()", "Wrong number of Arguments calling SetConsoleThread. Expecting 1"},
        {"SetConsoleThread(1, 2)", "Wrong number of Arguments calling SetConsoleThread. Expecting 1"}};
    for (const Refused& r : refused) {
        EXPECT_TRUE(Console(r._Line)) << r._Line;
        std::vector<std::string> outputs = TakeOutputs();
        ASSERT_EQ(outputs.size(), 1u);
        EXPECT_NE(outputs[0].find(r._Text), std::string::npos) << outputs[0];
    }
    EXPECT_EQ(lua::LuaEngine::_ConsoleThread, -1);

    // The line that switches runs in the main state; the next ones in state 3.
    EXPECT_FALSE(Console("where = 'first' SetConsoleThread(3)"));
    EXPECT_FALSE(Console("where = 'three'"));
    EXPECT_EQ(InState(-1, "return where"), "first");
    EXPECT_EQ(InState(3, "return where"), "three");
    // State 0 was never the console state, so it has no where.
    EXPECT_EQ(InState(0, "return where"), "nil");
    // Here the rest of the line still runs in state 3, which is why state 3 ends up with back.
    EXPECT_FALSE(Console("SetConsoleThread(-1) where = 'back'"));
    EXPECT_FALSE(Console("where = 'main'"));
    EXPECT_EQ(InState(3, "return where"), "back");
    EXPECT_EQ(InState(-1, "return where"), "main");
}

// The engine calls script functions through small functions of its own, which a script
// can take from the call stack (debug.getinfo); called by the script with anything, they
// raise a Lua error.
TEST_F(EngineTest, TheEnginesCallersCheckTheirArguments) {
    // Init takes the engine's caller and runner from stack levels 2 and 3. The __index handler
    // keeps the function that looked up a missing name.
    Start(1,
          "function Init() caller, runner = debug.getinfo(2, 'f').func, debug.getinfo(3, 'f').func end\n"
          "function Hello(x) sys.DebugOutput('hello ' .. tostring(x)) end\n"
          "setmetatable(_G, {__index = function(_, name)\n"
          "  if rawget(_G, 'getter') == nil then rawset(_G, 'getter', debug.getinfo(2, 'f').func) end\n"
          "end})\n");
    // Looking up the missing event function goes through __index and stores getter.
    AddEvent("Missing");
    Frames(1);
    TakeOutputs();
    ASSERT_EQ(InState(-1, "return type(caller), type(getter), type(runner)"), "function function function");
    // Each of the three functions is called with a userdata, a file handle, a table, a boolean and
    // with nothing; all 15 calls fail.
    EXPECT_EQ(InState(-1, "local results = {}\n"
                          "for _, f in ipairs({caller, getter, runner}) do\n"
                          "  for _, argument in ipairs({newproxy(), io.stdout, {}, true}) do\n"
                          "    results[#results + 1] = tostring((pcall(f, argument)))\n"
                          "  end\n"
                          "  results[#results + 1] = tostring((pcall(f)))\n"
                          "end\n"
                          "return table.concat(results, ' ')"),
              "false false false false false false false false false false false false false false false");
    // Given a global function name and an argument, caller runs that function.
    EXPECT_EQ(InState(-1, "caller('Hello', 5) return 1"), "1");
    EXPECT_EQ(Outputs(), std::vector<std::string>({"hello 5"}));
}

TEST_F(EngineTest, WithOneCoreBothConsoleIndicesNameTheOneState) {
    Start(1, "function Init() end");
    // With one core 0 and -1 both name the single state, and 1 is out of range.
    EXPECT_FALSE(Console("SetConsoleThread(0) a = 1"));
    EXPECT_FALSE(Console("SetConsoleThread(-1) b = 2"));
    EXPECT_TRUE(Console("SetConsoleThread(1)"));
    EXPECT_EQ(InState(0, "return a, b"), "1 2");
}

TEST_F(EngineTest, ConsoleLinesLeaveTheStackAsTheyFoundIt) {
    Start(1, "function Init() end");
    lua_State* main = _Engine->MainState();
    // A console line with results, one that does not parse and one that raises must all leave this
    // top unchanged; only the two failures log.
    const int top = lua_gettop(main);
    EXPECT_FALSE(Console("return 1, 2, 3"));
    EXPECT_TRUE(Console("this is no Lua"));
    EXPECT_TRUE(Console("error('x')"));
    EXPECT_EQ(lua_gettop(main), top);
    std::vector<std::string> outputs = TakeOutputs();
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_TRUE(IsEngineError(outputs[0]) && IsEngineError(outputs[1]));
}

// Throw-away states for the XML shader reader: only the ids it was given are accepted.
TEST_F(EngineTest, LendsStatesAndAcceptsOnlyTheirIds) {
    Start(4, "function Init() end function ThreadInit() end");
    auto newState = [&](int pLibraries) {
        int id = -1;
        Send<msgr::MsgNewLuaState>("NewLuaState", [&](msgr::MsgNewLuaState& p) {
            p._Libraries = pLibraries;
            p._Id = &id;
        });
        return id;
    };
    auto doString = [&](int pId, const std::string& pCode) {
        Send<msgr::MsgLuaStateDoString>("LuaStateDoString", [&](msgr::MsgLuaStateDoString& p) {
            p._Id = pId;
            p._Code = pCode;
        });
    };
    auto deleteState = [&](int pId) {
        Send<msgr::MsgDeleteLuaState>("DeleteLuaState", [&](msgr::MsgDeleteLuaState& p) { p._Id = pId; });
    };
    auto refusedWith = [&](auto pCall) {
        try {
            pCall();
            return std::string("accepted");
        } catch (const NyException& e) {
            return e._Message + " @ " + e._Where;
        }
    };

    // The state made with 513 has print, vec4 and renderer but no thread. The one made with 0
    // lacks print, so its line fails.
    const int full = newState(513);
    const int bare = newState(0);
    ASSERT_GE(full, 0);
    ASSERT_GE(bare, 0);
    doString(full, "sys.DebugOutput(type(print) .. type(vec4) .. type(renderer) .. type(thread))");
    doString(bare, "print('x')");
    std::vector<std::string> outputs = TakeOutputs();
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0], "functionuserdatatablenil");
    EXPECT_TRUE(IsEngineError(outputs[1]));

    const std::string doStringWhere = " @ lua::LuaEngine::DoLuaStateDoString";
    const std::string deleteWhere = " @ lua::LuaEngine::DoDeleteLuaState";
    std::vector<int> engineIds;
    // The engine's own ids, like -1, are refused by both messages, and its states stay untouched.
    for (lua::LuaState* state : _Engine->_States)
        engineIds.push_back(state->_Id);
    for (int id : {-1, engineIds.front(), engineIds.back()}) {
        EXPECT_EQ(refusedWith([&] { doString(id, "x = 1"); }), "No Valid LuaStateId" + doStringWhere);
        EXPECT_EQ(refusedWith([&] { deleteState(id); }), "No Valid LuaStateId" + deleteWhere);
    }
    // Four workers plus the main state, none of them removed by the refusals.
    EXPECT_EQ(_Engine->_States.size(), 5u);
    EXPECT_EQ(InState(-1, "return 1 + 1"), "2");

    EXPECT_EQ(refusedWith([&] { deleteState(bare); }), "accepted");
    // A deleted id is refused from then on.
    EXPECT_EQ(refusedWith([&] { deleteState(bare); }), "No Valid LuaStateId" + deleteWhere);
    EXPECT_EQ(refusedWith([&] { doString(bare, ""); }), "No Valid LuaStateId" + doStringWhere);
    // A new engine-unrelated holder reusing the released id is not the engine's to run.
    lua::LuaState other(0);
    EXPECT_EQ(other._Id, bare);
    EXPECT_EQ(refusedWith([&] { doString(bare, ""); }), "No Valid LuaStateId" + doStringWhere);
    // The state still lent at shutdown goes with the engine.
    Stop();
    EXPECT_EQ(lua::LuaState::Find(full), nullptr);
}
