// A script's error wherever the engine calls into Lua, also where the engine only reads a
// value (a conversion may run a step of the collector and with it a __gc finalizer): the
// error is logged as script errors are and the program goes on to a clean end.
#include <gtest/gtest.h>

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
        // The error is a number: its text is read without running the collector; the garbage
        // task then runs the finalizer.
        ErrorCase{"FinalizerWhileANumberErrorIsRead", R"(
function Init() tsk.New("Quitter", "Quit") tsk.New("Thrower", "Throw") end
function Throw() Arm() error(42, 0) end
)",
                  "-- finalizer failed-- in LuaGarbageTask", true}),
    CaseName);
