// Real key presses, sent to the engine's window by the X server, reach the script's
// event functions.
#include <gtest/gtest.h>


#include <cstdlib>
#include <string>

#include "e2e/EngineRun.h"

TEST(Input, KeyPressesReachTheScriptInOrder) {
    e2e::RunOptions o;
    o.mainLua = R"(
local frames, keys = 0, {}
function Init() tsk.New("Frames", "Frames") end
function Frames()
  frames = frames + 1
  if frames == 5 then io.open("ready", "w"):close() end
  if frames > 5000 then sys.Quit() end
end
function KeyPressed(key)
  keys[#keys + 1] = key
  sys.DebugOutput("pressed " .. key)
  if #keys == 2 then sys.Quit() end
end
function KeyReleased(key) sys.DebugOutput("released " .. key) end
)";
    o.readyFile = "ready";
    o.onReady = [](e2e::RunResult&) {
        const std::string win = e2e::FindEngineWindow();
        ASSERT_FALSE(win.empty());
        const std::string keys = "xdotool windowfocus --sync " + win + " && xdotool key a && xdotool key grave";
        ASSERT_EQ(std::system(keys.c_str()), 0);
    };
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    // OIS key codes: a is 30, the key left of 1 is 41.
    const size_t a = r.log.find("Debug Output: pressed 30\n");
    const size_t grave = r.log.find("Debug Output: pressed 41\n");
    ASSERT_NE(a, std::string::npos) << r.log;
    ASSERT_NE(grave, std::string::npos) << r.log;
    EXPECT_LT(a, grave);
    EXPECT_NE(r.log.find("Debug Output: released 30\n"), std::string::npos) << r.log;
}

// The mouse position that reaches the script is where the pointer really is in the window,
// not the input library's sum of movements (which starts wherever it put the pointer).
TEST(Input, MouseButtonCarriesThePointersPositionInTheWindow) {
    e2e::RunOptions o;
    o.mainLua = R"(
local frames = 0
function Init() tsk.New("Frames", "Frames") end
function Frames()
  frames = frames + 1
  if frames == 5 then io.open("ready", "w"):close() end
  if frames > 20000 then sys.Quit() end
end
function MouseButtonPressed(button, x, y)
  sys.DebugOutput("button " .. button .. " at " .. x .. "," .. y)
  sys.Quit()
end
)";
    o.readyFile = "ready";
    o.onReady = [](e2e::RunResult&) {
        const std::string win = e2e::FindEngineWindow();
        ASSERT_FALSE(win.empty());
        int x = 0, y = 0;
        ASSERT_TRUE(e2e::WindowGeometry(win, &x, &y));
        const std::string moves = "xdotool windowfocus --sync " + win + " && xdotool mousemove " +
                                  std::to_string(x + 123) + " " + std::to_string(y + 45) +
                                  " && sleep 0.2 && xdotool click 1";
        ASSERT_EQ(0, std::system(moves.c_str()));
    };
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(0, r.exitCode) << r.stderrText;
    EXPECT_NE(std::string::npos, r.log.find("Debug Output: button 0 at 123,45\n")) << r.log;
}
