// The developer tools in the real executable with real clicks through the X server, in a
// 1024 x 768 window: the texture debugger lists a script's texture, opens it in a texture
// window whose channel and "Swap Y" buttons change what it shows, and "Close" removes only
// that window; the profiler overlay draws one row per task and the red frame counter.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "e2e/EngineRun.h"
#include "support/ImageFiles.h"

namespace {

const char* const Config =
    "<config><width>1024</width><height>768</height><multisamples>0</multisamples><vsync>0</vsync>"
    "<fullscreen>0</fullscreen></config>";

// The script's texture "Probe" is 2 x 2: red, green over blue, white.
const char* const DebuggerLua = R"(
local frames = 0
local function Target()
  renderer.NewRendertargetBegin()
  renderer.RendertargetAddTarget("COLOR_BUFFER", "RGBA8")
  return renderer.NewRendertargetEnd(1024, 768)
end
function KeyPressed() end
function KeyReleased() end
function DeInit() end
function Init()
  renderer.SetMainRendertarget(Target())
  renderer.SetPostProcessingRendertarget1(Target())
  renderer.SetPostProcessingRendertarget2(Target())
  probe = renderer.NewTexture2D("Probe")
  renderer.LoadPng(probe, "gfx/probe.png")
  renderer.ShowTextureDebugger()
  tsk.New("Scene", "Scene")
end
function Scene()
  frames = frames + 1
  if frames == 10 then io.open("ready", "w"):close() end
  local captured = io.open("captured")
  if captured then
    captured:close()
    sys.Quit()
  end
end
)";

bool Shell(const std::string& pCommand) { return std::system(("LC_ALL=C.UTF-8 " + pCommand).c_str()) == 0; }

typedef std::array<int, 3> Rgb;

struct Screen {
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
    Rgb At(int pX, int pY) const {
        if (pX < 0 || pY < 0 || pX >= width || pY >= height || pixels.size() < size_t(width * height * 3))
            return Rgb{-1, -1, -1};
        const size_t i = (size_t(pY) * size_t(width) + size_t(pX)) * 3;
        return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

std::string Dump(const Screen& pScreen, int pX, int pY0, int pY1) {
    std::ostringstream out;
    for (int y = pY0; y < pY1; ++y) {
        const Rgb p = pScreen.At(pX, y);
        out << y << ":" << p[0] << "," << p[1] << "," << p[2] << " ";
    }
    return out.str();
}

}  // namespace

TEST(DevTools, TextureDebuggerOpensShowsAndClosesATextureWindow) {
    const std::string dir = "/tmp/nyengine-devtools-png-" + std::to_string(getpid());
    Shell("mkdir -p " + dir);
    test::WritePng(dir + "/probe.png", 2, 2, 2, 8, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    const std::vector<uint8_t> png = test::ReadBytes(dir + "/probe.png");
    Shell("rm -rf " + dir);

    e2e::RunOptions o;
    o.mainLua = DebuggerLua;
    o.config = Config;
    o.files = {{"gfx/probe.png", std::string(png.begin(), png.end())}};
    o.readyFile = "ready";
    // Under AddressSanitizer on a loaded machine the leak checker's own tracer crashes at this
    // run's exit, several times in a row: this run leaves leak checks to the other runs that
    // open the texture debugger; every other check of the sanitizer stays on.
    o.environment = {{"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}};
    // The viewer (105, 23), 512 x 512: four quadrants of 256 pixels.
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255}, black{0, 0, 0};
    const Rgb cyan{0, 255, 255};
    const int left = 105 + 128, right = 105 + 384, top = 23 + 128, bottom = 23 + 384;
    std::vector<Screen> shots;
    std::string diagnostics;
    o.countFrames = true;
    o.onReady = [&](e2e::RunResult& r) {
        shots.clear();  // a repeated run starts over
        e2e::InputSteps input(r);
        auto click = [&](int pX, int pY) {
            input.MoveTo(pX, pY);
            input.Send("click 1");
        };
        // What a step leads to is on the screen once a frame after it has been drawn: the
        // picture is taken again until it shows, after the pointer has left the buttons.
        auto shootWhen = [&](const std::string& pWhat, const std::function<bool(const Screen&)>& pShows) {
            input.MoveTo(900, 700);
            input.WaitUntil(pWhat, [&] {
                e2e::CaptureWindow(&r);
                return pShows(Screen{r.window, r.windowWidth, r.windowHeight});
            });
            shots.push_back(Screen{r.window, r.windowWidth, r.windowHeight});
        };
        // The list's rows: item frames inside the list (at 105, 23, 300 high with a 3-pixel
        // border), the last one is the script's texture, made after every texture of the
        // engine.
        auto lastRow = [](const Screen& pList) {
            const Rgb frame = pList.At(560, 24);
            int last = -1;
            for (int y = 26; y < 23 + 300 - 3; ++y)
                if (pList.At(560, y) != frame && pList.At(560, y - 1) == frame)
                    last = y;
            return last;
        };
        // The list window (100, 300) up to the top edge, so that a texture window fits below.
        input.MoveTo(200, 305);
        input.Send("mousedown 1");
        input.MoveTo(200, 200);
        input.MoveTo(200, 5);
        input.Send("mouseup 1");
        shootWhen("the list at the top edge", [&](const Screen& pS) { return lastRow(pS) > 0; });  // 0
        diagnostics = Dump(shots.back(), 560, 20, 140);
        ASSERT_GT(lastRow(shots.back()), 0) << diagnostics;
        click(300, lastRow(shots.back()) + 6);
        click(150, 18 + 365 + 7);  // "Debug Texture"
        shootWhen("the texture window at (100, 0)", [&](const Screen& pS) { return pS.At(left, top) == red; });  // 1
        click(100 + 307 + 50, 548);  // "Swap Y"
        shootWhen("the rows swapped", [&](const Screen& pS) { return pS.At(left, top) == blue; });  // 2
        click(115, 548);  // "R"
        shootWhen("red hidden", [&](const Screen& pS) { return pS.At(left, bottom) == black; });  // 3
        click(190, 548);  // "[A]"
        shootWhen("alpha alone", [&](const Screen& pS) { return pS.At(left, bottom) == white; });  // 4
        click(100 + 412 + 50, 548);  // "Close"
        shootWhen("the list again", [&](const Screen& pS) { return pS.At(left, top) == shots[0].At(left, top); });  // 5
    };
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(0, r.exitCode) << r.stderrText << r.log;
    EXPECT_EQ(std::string::npos, r.log.find("Exception")) << r.log;
    ASSERT_EQ(6u, shots.size()) << diagnostics;
    if (const char* keep = std::getenv("NY_KEEP_SHOTS")) {
        for (size_t i = 0; i < shots.size(); ++i) {
            std::ofstream out(std::string(keep) + "/shot" + std::to_string(i) + ".ppm", std::ios::binary);
            out << "P6 " << shots[i].width << " " << shots[i].height << " 255\n";
            out.write(reinterpret_cast<const char*>(shots[i].pixels.data()), std::streamsize(shots[i].pixels.size()));
        }
    }

    EXPECT_EQ(red, shots[1].At(left, top)) << diagnostics;
    EXPECT_EQ(green, shots[1].At(right, top));
    EXPECT_EQ(blue, shots[1].At(left, bottom));
    EXPECT_EQ(white, shots[1].At(right, bottom));
    // "Swap Y"
    EXPECT_EQ(blue, shots[2].At(left, top));
    EXPECT_EQ(white, shots[2].At(right, top));
    EXPECT_EQ(red, shots[2].At(left, bottom));
    EXPECT_EQ(green, shots[2].At(right, bottom));
    // Red hidden: red is black, white is cyan.
    EXPECT_EQ(black, shots[3].At(left, bottom));
    EXPECT_EQ(cyan, shots[3].At(right, top));
    // Alpha alone, drawn as grey: the texture is opaque.
    EXPECT_EQ(white, shots[4].At(left, bottom));
    EXPECT_EQ(white, shots[4].At(right, top));
    // The captions: "R" became "[R]" (shot 3), "[A]" became "A" (shot 4); the "G" button
    // stays as it was until the alpha view.
    auto differ = [&](const Screen& pA, const Screen& pB, int pX) {
        int n = 0;
        for (int y = 540; y < 555; ++y)
            for (int x = pX; x < pX + 20; ++x)
                n += pA.At(x, y) != pB.At(x, y);
        return n;
    };
    EXPECT_GT(differ(shots[1], shots[3], 105), 0);
    EXPECT_EQ(0, differ(shots[1], shots[3], 130));
    EXPECT_GT(differ(shots[3], shots[4], 180), 0);
    EXPECT_GT(differ(shots[3], shots[4], 130), 0);
    // Closed: the list window shows again where the viewer was, and stays.
    for (const auto& p : {std::make_pair(left, top), std::make_pair(right, top)})
        EXPECT_EQ(shots[0].At(p.first, p.second), shots[5].At(p.first, p.second)) << p.first << "," << p.second;
}

namespace {

// No render target at all: the scene, a flat grey, goes straight into the window, and the
// texture debugger's list window (100, 300, 500 x 400) must be drawn over it.
const char* const NoTargetsLua = R"(
local frames, flat = 0
function KeyPressed() end
function KeyReleased() end
function DeInit() end
function Init()
  local xml = renderer.NewXmlShader("shader/flat.xml")
  renderer.XmlShaderUpload(xml)
  flat = renderer.XmlShaderGetShader(xml)
  renderer.ShowTextureDebugger()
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
    sys.DebugOutput("frames " .. frames)
    sys.Quit()
  end
  if frames > 100000 then sys.Quit() end
end
)";

}  // namespace

TEST(DevTools, TextureDebuggerShowsOverASceneWithoutRenderTargets) {
    e2e::RunOptions o;
    o.mainLua = NoTargetsLua;
    o.config = Config;
    o.files = {{"shader/flat.xml", e2e::FlatGreyShader}};
    o.readyFile = "ready";
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(0, r.exitCode) << r.stderrText << r.log;
    EXPECT_EQ(std::string::npos, r.stderrText.find("Exception caught!")) << r.stderrText;
    EXPECT_EQ(std::string::npos, r.log.find("Exception")) << r.log;
    EXPECT_NE(std::string::npos, r.log.find("Debug Output: frames ")) << r.log;
    Screen s{r.window, r.windowWidth, r.windowHeight};
    ASSERT_EQ(1024, s.width);
    ASSERT_EQ(768, s.height);
    const Rgb grey{204, 204, 204};
    // Outside the list window the scene as it was drawn.
    for (const auto& p : {std::make_pair(50, 50), std::make_pair(900, 100), std::make_pair(50, 750),
                          std::make_pair(700, 500)})
        EXPECT_EQ(grey, s.At(p.first, p.second)) << p.first << "," << p.second;
    // Inside it, its frame and list cover the scene almost everywhere.
    int covered = 0, samples = 0;
    for (int y = 310; y < 690; y += 10)
        for (int x = 110; x < 590; x += 10, ++samples)
            covered += s.At(x, y) != grey;
    EXPECT_GT(covered, samples * 9 / 10) << covered << " of " << samples;
}

namespace {

const char* const OverlayLua = R"(
local frames = 0
function KeyPressed() end
function KeyReleased() end
function DeInit() end
function Init()
  renderer.DrawFps(true)
  renderer.DrawProfiler(true)
  tsk.New("Scene", "Scene")
end
function Scene()
  frames = frames + 1
  if frames == 20 then io.open("ready", "w"):close() end
  local captured = io.open("captured")
  if captured then
    captured:close()
    sys.Quit()
  end
  if frames > 100000 then sys.Quit() end
end
)";

// What the overlay shows in a 1024 x 768 window: the red counter's pixels at
// (width - 80, 5), red pixels anywhere else, and the table's rows of text left of x = 400.
// Lit lines less than 5 pixels apart belong to one row: the rows are about 9 pixels apart,
// and a stray pixel or two of a neighbouring glyph in the font texture may show just below
// a letter.
struct Overlay {
    int counter = 0, strayRed = 0, rows = 0, first = -1, last = -1;
};

Overlay ReadOverlay(const Screen& pScreen) {
    Overlay o;
    for (int y = 0; y < pScreen.height; ++y) {
        bool lit = false;
        for (int x = 0; x < pScreen.width; ++x) {
            const Rgb p = pScreen.At(x, y);
            if (p == Rgb{0, 0, 0})
                continue;
            const bool red = p[0] > 0 && p[1] == 0 && p[2] == 0;
            if (x >= 1024 - 80 && y >= 5 && y < 30) {
                (red ? o.counter : o.strayRed) += 1;
                continue;
            }
            if (red)
                ++o.strayRed;
            if (x < 400)
                lit = true;
        }
        if (!lit)
            continue;
        if (o.last < 0 || y - o.last >= 5)
            ++o.rows;
        if (o.first < 0)
            o.first = y;
        o.last = y;
    }
    return o;
}

}  // namespace

// The table has one row per task that the profiler measures (the engine's nine built-in
// tasks), then "Total", "Paralell Computed" and "Frametime"; the counter is red at
// (width - 80, 5) and nothing else is red.
TEST(DevTools, ProfilerOverlayShowsOneRowPerTaskAndTheRedCounter) {
    e2e::RunOptions o;
    o.mainLua = OverlayLua;
    o.config = Config;
    o.readyFile = "ready";
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(0, r.exitCode) << r.stderrText << r.log;
    Screen s{r.window, r.windowWidth, r.windowHeight};
    ASSERT_EQ(1024, s.width);
    ASSERT_EQ(768, s.height);

    const Overlay overlay = ReadOverlay(s);
    EXPECT_GT(overlay.counter, 20);
    EXPECT_EQ(0, overlay.strayRed);
    EXPECT_EQ(9 + 3, overlay.rows);
    // Centred vertically.
    EXPECT_NEAR(768 - 1 - overlay.last, overlay.first, 30) << overlay.first << " " << overlay.last;
}

namespace {

// A script task that the profiler is made to wait for (the last of its dependencies, as the
// built-in ones are set once Init has run), deleted a few frames later while the overlay
// shows the table; the engine keeps running long enough for the deleted task to be
// destroyed, and the rows must never reach it.
const char* const DeletedTaskLua = R"(
local frames, doomed = 0
function KeyPressed() end
function KeyReleased() end
function DeInit() end
function Doomed() end
function Init()
  renderer.DrawFps(true)
  renderer.DrawProfiler(true)
  doomed = tsk.New("Doomed", "Doomed")
  tsk.New("Scene", "Scene")
end
function Scene()
  frames = frames + 1
  if frames == 2 then tsk.AddDependencie(tsk.GetTaskId("Profiler"), doomed) end
  if frames == 6 then tsk.Delete(doomed) end
  if frames == 20 then io.open("ready", "w"):close() end
  local captured = io.open("captured")
  if captured then
    captured:close()
    sys.DebugOutput("frames " .. frames)
    sys.Quit()
  end
  if frames > 100000 then sys.Quit() end
end
)";

}  // namespace

TEST(DevTools, ProfilerOverlayDropsTheRowOfADeletedTask) {
    e2e::RunOptions o;
    o.mainLua = DeletedTaskLua;
    o.config = Config;
    o.readyFile = "ready";
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.log;
    EXPECT_EQ(0, r.exitCode) << r.stderrText << r.log;
    EXPECT_EQ(std::string::npos, r.stderrText.find("AddressSanitizer")) << r.stderrText;
    EXPECT_EQ(std::string::npos, r.log.find("Exception")) << r.log;
    EXPECT_NE(std::string::npos, r.log.find("Debug Output: frames ")) << r.log;
    Screen s{r.window, r.windowWidth, r.windowHeight};
    ASSERT_EQ(1024, s.width);
    ASSERT_EQ(768, s.height);
    // The nine built-in tasks again and the three closing rows: "Doomed" is gone.
    const Overlay overlay = ReadOverlay(s);
    EXPECT_EQ(9 + 3, overlay.rows);
    EXPECT_GT(overlay.counter, 20);
}
