// A script's error wherever the engine calls into Lua, also where the engine only pushes a
// value or sets a global (a push may run a step of the collector and with it a __gc
// finalizer; a global may have a __newindex): the error is logged as script errors are and
// the program goes on to a clean end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/EngineRun.h"

namespace {

// Quitter ends the run in its third frame; Arm() returns a new object whose finalizer fails,
// with the collector set to run a whole cycle, finalizers included, at its next chance: the
// script drops the object without allocating anything more, so that chance is the engine's.
const char* const Prelude = R"(
local frames = 0
function Quit() frames = frames + 1 if frames == 3 then sys.Quit() end end
function DeInit() sys.DebugOutput("DeInit ran") end
local function fail() error("finalizer failed", 0) end
function Arm()
  collectgarbage("collect") collectgarbage("stop")
  local p = newproxy(true) getmetatable(p).__gc = fail
  collectgarbage("setstepmul", 0) collectgarbage("restart")
  return p
end
function Idle() end
)";

struct ErrorCase {
    const char* _Name;
    const char* _Script;
    const char* _Logged;  // a line of the log
    bool _DeInitRuns;
};

class ScriptErrors : public ::testing::TestWithParam<ErrorCase> {};

std::string CaseName(const ::testing::TestParamInfo<ErrorCase>& pInfo) { return pInfo.param._Name; }

}  // namespace

TEST_P(ScriptErrors, AreLoggedAndTheProgramEndsCleanly) {
    const ErrorCase& c = GetParam();
    e2e::RunOptions o;
    o.mainLua = std::string(Prelude) + c._Script;
    const e2e::RunResult r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(0, r.exitCode) << r.stderrText;
    EXPECT_EQ(std::string::npos, r.stderrText.find("Lua panic")) << r.stderrText;
    EXPECT_NE(std::string::npos, r.log.find(std::string("Debug Output: ") + c._Logged + "\n")) << r.log;
    EXPECT_EQ(c._DeInitRuns, r.log.find("Debug Output: DeInit ran\n") != std::string::npos) << r.log;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, ScriptErrors,
    ::testing::Values(
        // SetConsoleThread is set after Init, where the globals table refuses it.
        ErrorCase{"GlobalRefusedAtStartUp", R"(
function Init() tsk.New("Quitter", "Quit") end
setmetatable(_G, {__newindex = function(t, k, v)
  if k == "SetConsoleThread" then error("refused " .. k, 0) end
  rawset(t, k, v) end})
)",
                  "-- refused SetConsoleThread-- in LuaEngineError", true},
        // The engine's next call in the frame, that of Victim, runs the finalizer first.
        ErrorCase{"FinalizerInATaskCall", R"(
function Init() tsk.New("Quitter", "Quit") tsk.New("Thrower", "Throw") tsk.New("Victim", "Idle") end
local thrown = false
function Throw() if not thrown then thrown = true error(Arm()) end end
)",
                  "-- finalizer failed :: Victim is now deactivatet -- LuaTask Error", true},
        // The error is a number: its text is read without running the collector; the garbage
        // task then runs the finalizer.
        ErrorCase{"FinalizerWhileANumberErrorIsRead", R"(
function Init() tsk.New("Quitter", "Quit") tsk.New("Thrower", "Throw") end
function Throw() Arm() error(42, 0) end
)",
                  "-- finalizer failed-- in LuaGarbageTask", true},
        // The last call of the last frame arms it; nothing collects before DeInit is called.
        ErrorCase{"FinalizerAtShutdown", R"(
function Init() tsk.New("Thrower", "Throw") end
function Throw()
  tsk.SetActive(tsk.GetTaskId("LuaGarbageTask"), false)
  sys.Quit()
  error(Arm())
end
)",
                  "-- finalizer failed-- in LuaEngineError", false}),
    CaseName);

// Two objects a frame whose finalizers fail, each holding 100 kB: every frame's collection
// goes on after each error, so the heap stays flat instead of growing by what waits.
TEST(ScriptErrorsMemory, FailingFinalizersDoNotLetTheHeapGrow) {
    e2e::RunOptions o;
    o.mainLua = R"(
local frames, early = 0, 0
local function fail() error("finalizer failed", 0) end
function Init() tsk.New("Churn", "Churn") end
function Churn()
  frames = frames + 1
  for i = 1, 2 do
    local meta = getmetatable(newproxy(true))
    meta.__gc = fail
    meta.load = string.rep("x", 100000) .. frames .. "/" .. i
  end
  if frames == 100 then early = collectgarbage("count") end
  if frames == 600 then
    sys.DebugOutput(string.format("heap %d %d", early, collectgarbage("count")))
    sys.Quit()
  end
end
function DeInit() end
)";
    const e2e::RunResult r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(0, r.exitCode) << r.stderrText;
    const std::string marker = "Debug Output: heap ";
    const size_t at = r.log.find(marker);
    ASSERT_NE(std::string::npos, at) << r.log.substr(0, 2000);
    int early = 0, late = 0;
    ASSERT_EQ(2, std::sscanf(r.log.c_str() + at + marker.size(), "%d %d", &early, &late));
    // In kilobytes; 500 frames of growth would be 50,000.
    EXPECT_LT(late, early + 1024) << early << " kB at frame 100, " << late << " kB at frame 600";
}
