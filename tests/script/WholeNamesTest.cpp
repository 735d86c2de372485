// Names of Lua functions are taken whole: a script task or an event whose function name
// holds a zero byte ("Hello\0World") calls no function at all, not the global named by the
// text before the zero byte, and reports the name as missing, as for any unknown name.
#include "EngineFixture.h"

namespace {

// Every state has Hello, which logs its call, and the helpers of parallel tasks.
const char* const Script =
    "function Init() end\n"
    "function Hello() sys.DebugOutput('Hello called') end\n"
    "function Once() done = not done return done end\n"
    "function Reset() end\n";

struct TaskCase {
    const char* _Name;
    const char* _Code;                    // makes one task named T
    std::vector<std::string> _Outputs;    // what two frames log
};

class ZeroByteTasks : public EngineTest, public ::testing::WithParamInterface<TaskCase> {};

std::string TaskCaseName(const ::testing::TestParamInfo<TaskCase>& pInfo) { return pInfo.param._Name; }

const std::string Report = "-- attempt to call a nil value :: T is now deactivatet -- LuaTask Error";

}  // namespace

TEST_P(ZeroByteTasks, CallNoFunctionAndReportTheMissingOne) {
    Start(1, Script);
    InState(-1, GetParam()._Code);
    Frames(2);
    EXPECT_EQ(TakeOutputs(), GetParam()._Outputs);
    EXPECT_TRUE(Exceptions().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, ZeroByteTasks,
    ::testing::Values(
        TaskCase{"New", "tsk.New('T', 'Hello\\0World')", {Report, "Error in Work Function of T"}},
        TaskCase{"NewFromANumberedName", "tsk.New('T', 'Hello\\0' .. 1)", {Report, "Error in Work Function of T"}},
        TaskCase{"NewMultiWork", "tsk.NewMulti('T', 'Hello\\0World', 'Once', 'Reset')", {Report, "Error in Work Function of T"}},
        TaskCase{"NewMultiShare",
                 "tsk.NewMulti('T', 'Hello', 'Hello\\0World', 'Reset')",
                 {Report, "Error in CalculateWorkingRegion Function of T"}},
        TaskCase{"NewMultiReset",
                 "tsk.NewMulti('T', 'Hello', 'Once', 'Hello\\0World')",
                 {Report, "Error in DoReset Function of T"}}),
    TaskCaseName);

// An event (a GUI binder's or any other "LuaAddEvent") calls the global of its whole name;
// the line for a missing one shows the zero byte as \0.
TEST_F(EngineTest, EventsCallTheGlobalOfTheirWholeName) {
    Start(1, Script);
    AddEvent(std::string("Hello\0World", 11), {1});
    AddEvent("Hello");
    Frames(1);
    EXPECT_EQ(TakeOutputs(), std::vector<std::string>({"Die Funktion Hello\\0World gibt es nicht in Lua (Falsches Event)",
                                                       "Hello called"}));
    // The whole name finds a global that has it, for events and tasks alike.
    InState(-1, "_G['Hello\\0World'] = function() sys.DebugOutput('whole') end tsk.New('T', 'Hello\\0World')");
    AddEvent(std::string("Hello\0World", 11));
    Frames(1);
    EXPECT_EQ(TakeOutputs(), std::vector<std::string>({"whole", "whole"}));
}
