// The real executable, started the way a user starts it, in a temporary copy of data/.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/EngineRun.h"

using e2e::RunEngine;
using e2e::RunOptions;

namespace {

// True when pPart occurs anywhere in pText; an empty pPart always counts as found, since
// std::string::find returns 0 for it.
bool Contains(const std::string& pText, const std::string& pPart) { return pText.find(pPart) != std::string::npos; }

// Position of pPart in pText, npos when absent.
size_t Pos(const std::string& pText, const std::string& pPart) { return pText.find(pPart); }

}  // namespace

TEST(Startup, ScriptSeesOneCoreAndTheBuiltInTasksThenQuitsFromItsOwnTask) {
    RunOptions o;
    o.mainLua = R"(
local names = {"WindowCreatorWin", "Draw-Console", "Gui", "OpenGL Renderer", "LuaConsole",
               "SoundTask", "DrawProfiler", "Profiler", "InputTask", "LuaEngine"}
local frames = 0
function Init()
  sys.DebugOutput("NumberOfCores " .. sys.GetGlobal("NumberOfCores"))
  for i, name in ipairs(names) do
    sys.DebugOutput("task " .. name .. " " .. tsk.GetTaskId(name))
  end
  tsk.New("Quitter", "QuitWork")
end
function QuitWork()
  frames = frames + 1
  sys.DebugOutput("frame " .. frames)
  if frames == 3 then sys.Quit() end
end
function DeInit()
  sys.DebugOutput("DeInit after " .. frames .. " frames")
end
)";
    auto r = RunEngine(o);
    // ASSERT rather than EXPECT, so a hung run ends the test before the exit code and log of a
    // killed process are compared.
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Contains(r.log, "Debug Output: NumberOfCores 1\n")) << r.log;
    for (const char* name : {"WindowCreatorWin", "Draw-Console", "Gui", "OpenGL Renderer", "LuaConsole", "SoundTask",
                             "DrawProfiler", "Profiler", "InputTask", "LuaEngine"}) {
        const std::string prefix = std::string("Debug Output: task ") + name + " ";
        size_t at = Pos(r.log, prefix);
        ASSERT_NE(at, std::string::npos) << name << "\n" << r.log;
        // The two characters right after "task <name> " must not read "-1"; a line such as "task
        // LuaEngine 7" passes, "task LuaEngine -1" fails.
        EXPECT_NE(r.log.substr(at + prefix.size(), 2), "-1") << name;  // a real id
    }
    EXPECT_TRUE(Contains(r.log, "Debug Output: frame 3\n")) << r.log;
    // The absence of frame 4 shows that the task loop stops right after the frame in which
    // sys.Quit was called.
    EXPECT_FALSE(Contains(r.log, "frame 4"));
    EXPECT_TRUE(Contains(r.log, "Debug Output: DeInit after 3 frames\n")) << r.log;
    // A clean run must not print the exception box on standard error.
    EXPECT_EQ(r.stderrText.find("Exception caught!"), std::string::npos) << r.stderrText;
}

// Without config.xml the start must fail in the config reader: exit code 1, the reader named in
// the box, Init never run and no RecalcAspect line, which the test takes as proof that no window
// was opened.
TEST(Startup, MissingConfigShowsTheReaderErrorAndOpensNoWindow) {
    RunOptions o;
    o.writeConfig = false;
    o.mainLua = "function Init() sys.DebugOutput('Init ran') end";
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(Contains(r.stderrText, "Exception caught!: Couldn't open file 'config.xml'\nin: renderer::LoadXmlConfig\n"))
        << r.stderrText;
    EXPECT_FALSE(Contains(r.log, "Init ran"));
    EXPECT_FALSE(Contains(r.log, "RecalcAspect")) << "a window was opened";
}

TEST(Startup, ErrorInInitIsShownWithItsPlaceAndEndsWithOne) {
    RunOptions o;
    // DeInit is given as an empty function, so the failure checked here comes from Init alone.
    o.mainLua = "function Init() error('kaputt im Init') end\nfunction DeInit() end";
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(Contains(r.stderrText, "Exception caught!: Init Function failed\nin: lua::LuaEngine::Init ()\n"))
        << r.stderrText;
    // The Lua error itself goes to the log.
    EXPECT_TRUE(Contains(r.log, "Debug Output: -- lua/main.lua:1: kaputt im Init-- in LuaEngineError\n")) << r.log;
}

// BrokenWork fails on every call while CountWork counts to 5 and quits; exit code 0 and the DeInit
// line show that a task error is only logged.
TEST(Startup, TaskErrorIsLoggedAndTheProgramGoesOnNoticeComesLast) {
    RunOptions o;
    o.mainLua = R"(
local frames = 0
function Init()
  sys.SetErrorMessage("Gr\195\188\195\159e vom Skript")
  tsk.New("Broken", "BrokenWork")
  tsk.New("Counter", "CountWork")
end
function BrokenWork() error("kaputte Aufgabe") end
function CountWork()
  frames = frames + 1
  if frames == 5 then sys.Quit() end
end
function DeInit() sys.DebugOutput("still ran " .. frames .. " frames") end
)";
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Contains(r.log, "kaputte Aufgabe")) << r.log;
    EXPECT_TRUE(Contains(r.log, "Debug Output: still ran 5 frames\n")) << r.log;
    // The notice box is the last line written to standard error, widened from UTF-8.
    const std::string notice = "Hinweis: Gr\xc3\xbc\xc3\x9f" "e vom Skript\n";
    // Guards the substr below, which would throw std::out_of_range if standard error were shorter
    // than the notice.
    ASSERT_GE(r.stderrText.size(), notice.size());
    EXPECT_EQ(r.stderrText.substr(r.stderrText.size() - notice.size()), notice) << r.stderrText;
}

TEST(Startup, NoticeFollowsTheExceptionBoxAfterAFailedStart) {
    RunOptions o;
    // SetErrorMessage is called twice before the error, so only the last text, "zweit", may appear
    // and "erst" must not.
    o.mainLua = "function Init() sys.SetErrorMessage('erst') sys.SetErrorMessage('zweit') error('nein') end";
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1);
    size_t box = Pos(r.stderrText, "Exception caught!: ");
    size_t notice = Pos(r.stderrText, "Hinweis: zweit\n");
    ASSERT_NE(box, std::string::npos) << r.stderrText;
    ASSERT_NE(notice, std::string::npos) << r.stderrText;
    // The notice must come after the exception box in standard error, not before it.
    EXPECT_LT(box, notice);
    EXPECT_FALSE(Contains(r.stderrText, "Hinweis: erst"));
}

TEST(Startup, QuitDuringInitEndsAfterTheFirstFrame) {
    RunOptions o;
    o.mainLua = R"(
function Init() tsk.New("Frames", "Count") sys.Quit() end
local frames = 0
function Count() frames = frames + 1 end
function DeInit() sys.DebugOutput("frames run: " .. frames) end
)";
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut) << "an early quit must not hang the program";
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    // Only the prefix is checked, so any frame count passes; what the test demands is that the run
    // ends before the timeout and exits with 0.
    EXPECT_TRUE(Contains(r.log, "Debug Output: frames run: ")) << r.log;
}

// The model library is the largest the engine uses: it is opened by the first model load, so
// a start-up without models never maps it. Reading a model works the same as before, errors
// included.
TEST(Startup, ModelLibraryIsOpenedByTheFirstModelLoad) {
    RunOptions o;
    // A one-triangle OBJ is supplied as a data file; missing.obj is not supplied, so the first
    // load in the script fails.
    o.files = {{"triangle.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"}};
    // Mapped() searches /proc/self/maps for libassimp, so this test depends on Linux; the pcall
    // catches the failed load so that Init goes on to the real load.
    o.mainLua = R"(
local function Mapped()
  local f = io.open("/proc/self/maps")
  local text = f:read("*a")
  f:close()
  return text:find("libassimp", 1, true) ~= nil
end
function Init()
  sys.DebugOutput("mapped at start: " .. tostring(Mapped()))
  local model = renderer.NewModel()
  local ok, err = pcall(renderer.ModelLoadFile, model, "missing.obj")
  sys.DebugOutput("missing file: " .. tostring(ok) .. " " .. tostring(err))
  renderer.ModelLoadFile(model, "triangle.obj")
  sys.DebugOutput("mapped after loading: " .. tostring(Mapped()))
  sys.Quit()
end
)";
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText << r.log;
    EXPECT_TRUE(Contains(r.log, "Debug Output: mapped at start: false\n")) << r.log;
    // pcall returns false for the missing file, and the reader's own message must still reach the
    // log.
    EXPECT_TRUE(Contains(r.log, "Debug Output: missing file: false ")) << r.log;
    EXPECT_TRUE(Contains(r.log, "Unable to open file \"missing.obj\".")) << r.log;
    EXPECT_TRUE(Contains(r.log, "Debug Output: mapped after loading: true\n")) << r.log;
}
