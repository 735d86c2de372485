// The GUI's elements in the real executable with real clicks, drags and keys through the X
// server: a button press calls its Lua function, typing edits a text input and reports
// each change, Return ends its focus, dragging a slider's thumb sets its value, and
// dragging a window's caption bar moves it and stops at the program window's edges.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "e2e/EngineRun.h"

namespace {

// Window 0 at (100, 100), 300 x 250, caption bar 18 pixels (style 0 of the shipped style
// file): its children's origin is (100, 118). The slider without caption is 16 pixels
// wide; its thumb (12 x 8) starts at (2, 3) and travels 100 pixels.
const char* const MainLua = R"(
local frames, lastX, lastY = 0
local function Target()
  renderer.NewRendertargetBegin()
  renderer.RendertargetAddTarget("COLOR_BUFFER", "RGBA8")
  return renderer.NewRendertargetEnd(640, 480)
end
function Pressed(a, b) sys.DebugOutput("pressed " .. a .. " " .. b) end
function Changed() sys.DebugOutput("changed " .. tostring(gui.TextInputGetCaption(input))) end
function Lost() sys.DebugOutput("lost focus") end
function KeyPressed() end
function KeyReleased() end
function DeInit() end
function Slid() sys.DebugOutput("slider " .. gui.SliderVerticalGetValue(slider)) end
function Init()
  renderer.SetMainRendertarget(Target())
  renderer.SetPostProcessingRendertarget1(Target())
  renderer.SetPostProcessingRendertarget2(Target())
  win = gui.CreateWindow(-1, 100, 100, 300, 250, false, 0, "Fenster")
  button = gui.CreateButton(win, 10, 10, 80, 20, 0, 1, "Ok")
  gui.CreateText(win, 10, 40, gui.GetFont("Arial12"), "Text")
  input = gui.CreateTextInput(win, 10, 70, 100, 20, 0, 1, 10, "")
  slider = gui.CreateSliderVertical(win, 150, 10, 100, 0, 10, 0, 0, 1, "")
  gui.ButtonSetOnPress(button, "Pressed", 7, 0.5)
  gui.TextInputSetOnChange(input, "Changed")
  gui.TextInputSetOnLooseFocus(input, "Lost")
  gui.SliderVerticalSetOnChange(slider, "Slid")
  gui.SetActive(true)
  tsk.New("Scene", "Scene")
end
function Scene()
  frames = frames + 1
  local x, y = gui.ElementGetX(win), gui.ElementGetY(win)
  if x ~= lastX or y ~= lastY then sys.DebugOutput("window at " .. x .. "," .. y) lastX, lastY = x, y end
  if frames == 10 then io.open("ready", "w"):close() end
  local captured = io.open("captured")
  if captured then
    captured:close()
    sys.DebugOutput("final caption " .. tostring(gui.TextInputGetCaption(input)))
    sys.Quit()
  end
end
)";

}  // namespace

TEST(GuiElements, ClicksKeysAndDragsReachTheElements) {
    e2e::RunOptions o;
    o.mainLua = MainLua;
    o.readyFile = "ready";
    o.countFrames = true;
    o.onReady = [](e2e::RunResult& pRun) {
        e2e::InputSteps input(pRun);
        // The button, then the text input: "abc", BackSpace, Return, then "x" after the focus.
        input.MoveTo(150, 138);
        input.Send("click 1", "Debug Output: pressed 7 0.5\n");
        input.MoveTo(150, 198);
        input.Send("click 1");
        // One character a step: the script's function runs after the frame's input and reads
        // the caption as it is then.
        std::string typed;
        for (char c : std::string("abc")) {
            typed += c;
            input.Send(std::string("type ") + c, "Debug Output: changed " + typed + "\n");
        }
        input.Send("key BackSpace", "Debug Output: changed ab\n");
        input.Send("key Return", "Debug Output: lost focus\n");
        input.Send("type x");
        // The slider's thumb: 40 pixels down.
        input.MoveTo(258, 135);
        input.Send("mousedown 1");
        input.MoveTo(258, 155);
        input.MoveTo(258, 175);
        input.Send("mouseup 1");
        // The caption bar: far right (clamped at 640 - 300), then beyond the top-left corner.
        input.MoveTo(200, 105);
        input.Send("mousedown 1");
        input.MoveTo(350, 105);
        input.MoveTo(500, 105);
        input.MoveTo(20, 5);
        input.Send("mouseup 1");
    };
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(0, r.exitCode) << r.stderrText;
    const std::string& log = r.log;
    EXPECT_EQ(1u, e2e::Count(log, "Debug Output: pressed 7 0.5\n")) << log;
    EXPECT_NE(std::string::npos, log.find("Debug Output: changed a\nDebug Output: changed ab\nDebug Output: changed abc\n"))
        << log;
    EXPECT_NE(std::string::npos, log.find("Debug Output: changed abc\nDebug Output: changed ab\nDebug Output: lost focus\n"))
        << log;
    EXPECT_EQ(4u, e2e::Count(log, "Debug Output: changed ")) << log;  // the "x" after Return edits nothing
    EXPECT_NE(std::string::npos, log.find("Debug Output: slider 6\n")) << log;
    EXPECT_NE(std::string::npos, log.find("Debug Output: window at 340,100\n")) << log;
    EXPECT_NE(std::string::npos, log.find("Debug Output: window at 0,0\n")) << log;
    EXPECT_NE(std::string::npos, log.find("Debug Output: final caption ab\n")) << log;
}

namespace {

// Positions and sizes at the ends of the int range: sliders of endless length, a window at
// the far corner, one moved beyond the right edge, one as large as the int range reaches
// from near the bottom-right corner, and one in plain sight, over a flat grey scene.
const char* const HostileLua = R"(
local frames, flat = 0
local function Target()
  renderer.NewRendertargetBegin()
  renderer.RendertargetAddTarget("COLOR_BUFFER", "RGBA8")
  return renderer.NewRendertargetEnd(640, 480)
end
function KeyPressed() end
function KeyReleased() end
function DeInit() end
function Init()
  local xml = renderer.NewXmlShader("shader/flat.xml")
  renderer.XmlShaderUpload(xml)
  flat = renderer.XmlShaderGetShader(xml)
  renderer.SetMainRendertarget(Target())
  renderer.SetPostProcessingRendertarget1(Target())
  renderer.SetPostProcessingRendertarget2(Target())
  for i, length in ipairs({2147483647, 2^31, 1e308, math.huge}) do
    gui.CreateSliderVertical(-1, 590 + 10 * i, 0, length, 0, 10, 0, 0, 1, "")
  end
  local far = gui.CreateWindow(-1, 2147483647, 2147483647, 100, 50, false, 0, "Fern")
  gui.CreateButton(far, 5, 5, 50, 20, 0, 1, "Ok")
  moved = gui.CreateWindow(-1, 10, 10, 100, 50, false, 0, "Weg")
  gui.CreateButton(moved, 5, 5, 50, 20, 0, 1, "Ok")
  gui.ElementSetPosition(moved, 2147483600, 10)
  gui.CreateWindow(-1, 620, 460, 2147483647, 2147483647, false, 0, "Gross")
  gui.CreateWindow(-1, 100, 200, 200, 100, false, 0, "Sichtbar")
  gui.SetActive(true)
  tsk.New("Scene", "Scene")
end
function Scene()
  frames = frames + 1
  local c = renderer.AddRenderCall(renderer.AddRenderGroup(0))
  renderer.RenderCallSetVertexBuffer(c, renderer.GetScreenQuad())
  renderer.RenderCallSetShader(c, flat)
  if frames == 10 then io.open("ready", "w"):close() end
  local captured = io.open("captured")
  if captured then
    captured:close()
    sys.DebugOutput("moved to " .. gui.ElementGetX(moved) .. "," .. gui.ElementGetY(moved))
    sys.Quit()
  end
end
)";

}  // namespace

TEST(GuiElements, PositionsAndSizesAtTheEndsOfTheIntRangeDrawWithoutOverflow) {
    e2e::RunOptions o;
    o.mainLua = HostileLua;
    o.config = "<config><width>640</width><height>480</height><multisamples>0</multisamples><vsync>0</vsync>"
               "<fullscreen>0</fullscreen></config>";
    o.files = {{"shader/flat.xml", e2e::FlatGreyShader}};
    o.readyFile = "ready";
    o.countFrames = true;
    o.onReady = [](e2e::RunResult& r) {
        // The pointer over the sliders and the large window's corner, then away.
        e2e::InputSteps input(r);
        for (const auto& p : {std::make_pair(605, 5), std::make_pair(635, 300), std::make_pair(630, 470),
                              std::make_pair(300, 400)})
            input.MoveTo(p.first, p.second);
        e2e::CaptureWindow(&r);
    };
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(0, r.exitCode) << r.stderrText;
    EXPECT_EQ(std::string::npos, r.stderrText.find("runtime error")) << r.stderrText;
    EXPECT_NE(std::string::npos, r.log.find("Debug Output: moved to 2147483600,10\n")) << r.log;
    ASSERT_EQ(640, r.windowWidth);
    ASSERT_EQ(480, r.windowHeight);
    auto at = [&](int pX, int pY) {
        const unsigned char* p = &r.window[(static_cast<size_t>(pY) * 640 + static_cast<size_t>(pX)) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> grey{204, 204, 204};
    // Nothing of the windows beyond the edges reaches the picture: the rows where the moved
    // window lies, and the columns below the far one, show the scene.
    int stray = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 580; ++x)
            stray += at(x, y) != grey;
    EXPECT_EQ(0, stray);
    // The window in plain sight is drawn, and the large one covers the corner.
    EXPECT_NE(grey, at(200, 250));
    EXPECT_NE(grey, at(630, 470));
    EXPECT_EQ(grey, at(50, 300));
}

namespace {

// A button bound with a few hundred numbers; each press logs how many arrived, whether
// each was in its place and their sum.
const char* const ManyNumbersLua = R"(
local frames, presses = 0, 0
local function Target()
  renderer.NewRendertargetBegin()
  renderer.RendertargetAddTarget("COLOR_BUFFER", "RGBA8")
  return renderer.NewRendertargetEnd(640, 480)
end
local count = 400
local function Number(i) return i * 1.5 - 100 end
function Pressed(...)
  presses = presses + 1
  local args, inPlace, sum = {...}, 0, 0
  for i = 1, select("#", ...) do
    if args[i] == Number(i) then inPlace = inPlace + 1 end
    sum = sum + args[i]
  end
  sys.DebugOutput("pressed " .. presses .. ": " .. select("#", ...) .. " numbers, " .. inPlace .. " in place, sum " .. sum)
end
function KeyPressed() end
function KeyReleased() end
function DeInit() end
function Init()
  renderer.SetMainRendertarget(Target())
  renderer.SetPostProcessingRendertarget1(Target())
  renderer.SetPostProcessingRendertarget2(Target())
  local win = gui.CreateWindow(-1, 100, 100, 300, 250, false, 0, "Fenster")
  local button = gui.CreateButton(win, 10, 10, 80, 20, 0, 1, "Ok")
  local numbers = {}
  for i = 1, count do numbers[i] = Number(i) end
  gui.ButtonSetOnPress(button, "Pressed", unpack(numbers))
  gui.SetActive(true)
  tsk.New("Scene", "Scene")
end
function Scene()
  frames = frames + 1
  if frames == 10 then io.open("ready", "w"):close() end
  local captured = io.open("captured")
  if captured then captured:close() sys.Quit() end
end
)";

}  // namespace

// Two real clicks on a button that was bound with 400 numbers: each call of its function
// gets all of them, in order.
TEST(GuiElements, AButtonHandsOnHundredsOfNumbers) {
    e2e::RunOptions o;
    o.mainLua = ManyNumbersLua;
    o.readyFile = "ready";
    o.countFrames = true;
    o.onReady = [](e2e::RunResult& pRun) {
        e2e::InputSteps input(pRun);
        input.MoveTo(150, 138);
        input.Send("click 1", "Debug Output: pressed 1: ");
        input.Send("click 1", "Debug Output: pressed 2: ");
    };
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(0, r.exitCode) << r.stderrText;
    // sum of 1.5 i - 100 for i = 1 .. 400: 1.5 * 80200 - 40000
    EXPECT_NE(std::string::npos, r.log.find("Debug Output: pressed 1: 400 numbers, 400 in place, sum 80300\n"
                                            "Debug Output: pressed 2: 400 numbers, 400 in place, sum 80300\n"))
        << r.log << r.stderrText;
}
