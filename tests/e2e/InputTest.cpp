// Real key presses, sent to the engine's window by the X server, reach the script's
// event functions.
#include <gtest/gtest.h>


#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/EngineRun.h"

TEST(Input, KeyPressesReachTheScriptInOrder) {
    e2e::RunOptions o;
    o.mainLua = R"(
local frames, keys = 0, {}
function Init() tsk.New("Frames", "Frames") end
function Frames()
  frames = frames + 1
  if frames == 5 then io.open("ready", "w"):close() end
end
function KeyPressed(key)
  keys[#keys + 1] = key
  sys.DebugOutput("pressed " .. key)
  if #keys == 2 then sys.Quit() end
end
function KeyReleased(key) sys.DebugOutput("released " .. key) end
)";
    o.readyFile = "ready";
    o.countFrames = true;
    o.onReady = [](e2e::RunResult& pRun) {
        e2e::InputSteps input(pRun);
        input.Send("key a", "Debug Output: pressed 30\n");
        input.Send("key grave", "Debug Output: pressed 41\n");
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
end
function MouseButtonPressed(button, x, y)
  sys.DebugOutput("button " .. button .. " at " .. x .. "," .. y)
  sys.Quit()
end
)";
    o.readyFile = "ready";
    o.countFrames = true;
    o.onReady = [](e2e::RunResult& pRun) {
        e2e::InputSteps input(pRun);
        input.MoveTo(123, 45);
        input.Send("click 1", "Debug Output: button ");
    };
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(0, r.exitCode) << r.stderrText;
    EXPECT_NE(std::string::npos, r.log.find("Debug Output: button 0 at 123,45\n")) << r.log;
}

// Dragging with a button held takes the pointer out of the window, and the window still
// hears of it; the positions that reach the script stay within the mouse area, the window
// size at start-up, both ends included (0..320, 0..240 here).
TEST(Input, DraggingOutOfTheWindowKeepsPositionsWithinTheMouseArea) {
    const int width = 320, height = 240;
    e2e::RunOptions o;
    o.config = "<config><width>320</width><height>240</height><multisamples>0</multisamples><vsync>0</vsync>"
               "<fullscreen>0</fullscreen><posx>200</posx><posy>150</posy></config>";
    o.mainLua = R"(
local frames, releases = 0, 0
function Init() tsk.New("Frames", "Frames") end
function Frames()
  frames = frames + 1
  if frames == 5 then io.open("ready", "w"):close() end
end
function MouseMoved(x, y) sys.DebugOutput("moved " .. x .. "," .. y) end
function MouseButtonReleased(button, x, y)
  sys.DebugOutput("released " .. button .. " at " .. x .. "," .. y)
  releases = releases + 1
  if releases == 2 then sys.Quit() end
end
)";
    o.readyFile = "ready";
    o.countFrames = true;
    o.onReady = [&](e2e::RunResult& pRun) {
        int winX = -1, winY = -1;
        ASSERT_TRUE(e2e::WindowGeometry(e2e::FindEngineWindow(), &winX, &winY));
        // Both drags must end outside the window for the test to mean anything.
        ASSERT_GT(winX, 0);
        ASSERT_GT(winY, 0);
        ASSERT_GT(1023 - winX, width);
        ASSERT_GT(767 - winY, height);
        // Press inside, drag to the screen's bottom-right corner and let go there; then the
        // same towards the top-left corner.
        e2e::InputSteps input(pRun);
        input.MoveTo(100, 80);
        input.Send("mousedown 1");
        input.Send("mousemove 1023 767");
        input.Send("mouseup 1", "Debug Output: released ");
        input.MoveTo(100, 80);
        input.Send("mousedown 1");
        input.Send("mousemove 0 0");
        input.Send("mouseup 1", "Debug Output: released ");
    };
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(0, r.exitCode) << r.stderrText;

    // Every position reported, moves and releases alike, lies inside the area.
    int moves = 0;
    std::vector<std::pair<int, int>> released;
    std::istringstream lines(r.log);
    for (std::string line; std::getline(lines, line);) {
        int x = 0, y = 0, button = 0;
        const bool moved = std::sscanf(line.c_str(), "Debug Output: moved %d,%d", &x, &y) == 2;
        const bool release = std::sscanf(line.c_str(), "Debug Output: released %d at %d,%d", &button, &x, &y) == 3;
        if (!moved && !release)
            continue;
        moves += moved;
        if (release)
            released.emplace_back(x, y);
        EXPECT_TRUE(x >= 0 && x <= width && y >= 0 && y <= height) << line;
    }
    EXPECT_GT(moves, 0) << r.log;
    // Let go beyond a corner, the position is that corner of the area.
    const std::vector<std::pair<int, int>> corners = {{width, height}, {0, 0}};
    EXPECT_EQ(corners, released) << r.log;
}
