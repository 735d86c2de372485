// A script whose __gc finalizers close the language file while the garbage collector runs
// steps all through a loop of gui calls: whenever a collection step comes, the file goes, at
// any point of any call. The engine never reads a closed file; the script reloads it and goes
// on, and the run ends cleanly.
#include <gtest/gtest.h>

#include <string>

#include "e2e/EngineRun.h"

namespace {

// Two thousand unreachable proxies, each with a finalizer that closes the file; the collector
// runs a step every kilobyte or so, so that the finalizers come in batches all through the
// loop. The concatenation is other work of the script, which allocates as well.
const char* const FinalizerLua = R"(
local closed, closes = false, 0
local function fin() if pcall(gui.CloseLanguageFile) then closed = true closes = closes + 1 end end
function Init()
  local f = io.open("lang.txt", "wb") f:write("\255\254K\0=\0x\0") f:close()
  gui.LoadLanguageFile("lang.txt")
  for i = 1, 2000 do getmetatable(newproxy(true)).__gc = fin end
  collectgarbage("restart") collectgarbage("setpause", 0)
  local note
  for i = 1, 20000 do
    if closed then gui.LoadLanguageFile("lang.txt") closed = false end
    pcall(gui.SetErrorMessageL, 1000000 + i)
    note = "note " .. i
  end
  collectgarbage("stop")
  if closed then gui.LoadLanguageFile("lang.txt") end
  gui.SetErrorMessageL("K")
  sys.DebugOutput("closed " .. closes .. " times, last " .. note)
  sys.Quit()
end
function DeInit() end
)";

}  // namespace

TEST(Finalizers, ClosingTheLanguageFileDuringGuiCallsIsSafe) {
    e2e::RunOptions o;
    o.mainLua = FinalizerLua;
    const e2e::RunResult r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(0, r.exitCode) << r.stderrText;
    EXPECT_EQ(std::string::npos, r.stderrText.find("AddressSanitizer")) << r.stderrText;
    EXPECT_EQ(std::string::npos, r.stderrText.find("runtime error")) << r.stderrText;
    // The finalizers did run, and the loop reached its end.
    const std::string marker = "Debug Output: closed ";
    const size_t at = r.log.find(marker);
    ASSERT_NE(std::string::npos, at) << r.log;
    EXPECT_GT(std::stoi(r.log.substr(at + marker.size())), 0) << r.log.substr(at, 60);
    EXPECT_NE(std::string::npos, r.log.find(" times, last note 20000\n")) << r.log.substr(at, 60);
    // The notice set last is the text of the file's key.
    EXPECT_NE(std::string::npos, r.stderrText.find("Hinweis: x")) << r.stderrText;
}
