// The demo of data/lua (what scripts/run.sh shows a newcomer), run by the real executable
// with its own main.lua and a few lines added to it that tell the test when to look and
// when to end: the panel answers a real click (and the click is heard), slider drag, typing, the FPS key and the
// README's console line, the log stays clean, and the GUI window shows over the
// post-processed scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "e2e/EngineRun.h"

namespace fs = std::filesystem;

namespace {

// Appended to the demo's main.lua: runs the demo's Init (then hides the GUI when asked: its
// top-level elements first, as the GUI hides only when none is active), then a task of the
// test's own that logs the speed and the input's caption whenever they change, creates
// "ready" after some frames and quits once the test created "captured".
std::string Probe(bool pWithGui) {
    return std::string(R"(
local demoInit, probeFrames, probeSpeed, probeCaption = Init, 0
function Init()
  demoInit()
)") + (pWithGui ? ""
                      : "  gui.ElementSetActive(Panel.window, false)\n"
                        "  gui.ElementSetActive(Panel.caption, false)\n"
                        "  gui.SetActive(false)\n") +
           R"(  tsk.New("Probe", "Probe")
end
function Probe()
  probeFrames = probeFrames + 1
  if Panel.speed ~= probeSpeed then
    probeSpeed = Panel.speed
    sys.DebugOutput("probe: speed " .. probeSpeed)
  end
  local caption = tostring(gui.TextInputGetCaption(Panel.input))
  if caption ~= probeCaption then
    probeCaption = caption
    sys.DebugOutput("probe: caption " .. caption)
  end
  if probeFrames == 20 then io.open("ready", "w"):close() end
  local captured = io.open("captured")
  if captured then
    captured:close()
    sys.Quit()
  end
end
)";
}

e2e::RunOptions DemoRun(bool pWithGui) {
    e2e::RunOptions o;
    o.mainLua = e2e::ReadFile(std::string(NY_SOURCE_DIR) + "/data/lua/main.lua") + Probe(pWithGui);
    o.readyFile = "ready";
    return o;
}

// Lines of the log that a clean run never writes: warnings, errors, exceptions, Lua errors
// (which are logged as debug output with the script's place in front) and events the
// script has no function for.
std::string BadLines(const std::string& pLog) {
    std::string bad;
    std::istringstream lines(pLog);
    for (std::string line; std::getline(lines, line);)
        for (const char* mark : {"Warning", "rror", "xception", ".lua:", "gibt es nicht in Lua"}) {
            const size_t at = line.find(mark);
            // "main.lua: Init" is the demo's own text; "main.lua:12:" is a Lua error.
            if (at != std::string::npos && (mark[0] != '.' || std::isdigit(static_cast<unsigned char>(line[at + 5])))) {
                bad += line + "\n";
                break;
            }
        }
    return bad;
}

// Mean absolute difference per channel over a rectangle of two RGB captures of one size.
double Difference(const e2e::RunResult& pA, const e2e::RunResult& pB, int pX0, int pY0, int pX1, int pY1) {
    double sum = 0;
    long count = 0;
    for (int y = pY0; y < pY1; ++y)
        for (int x = pX0; x < pX1; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(pA.windowWidth) + static_cast<size_t>(x)) * 3 + c;
                sum += std::abs(int(pA.window[at]) - int(pB.window[at]));
                ++count;
            }
    return count ? sum / static_cast<double>(count) : 0.0;
}

// The loudest sample of a float32 WAV recording by OpenAL Soft's wave backend; -1 when the
// file holds no float data chunk.
float Loudest(const std::string& pPath) {
    const std::string f = e2e::ReadFile(pPath);
    for (size_t at = 12; at + 8 <= f.size();) {
        uint32_t size = 0;
        std::memcpy(&size, f.data() + at + 4, 4);
        if (f.compare(at, 4, "data") == 0) {
            // The sizes are written when the device closes; until then, the file's end.
            const size_t end = std::min(f.size(), at + 8 + static_cast<size_t>(size));
            float loudest = 0;
            for (size_t i = at + 8; i + 4 <= end; i += 4) {
                float sample = 0;
                std::memcpy(&sample, f.data() + i, 4);
                loudest = std::max(loudest, std::fabs(sample));
            }
            return loudest;
        }
        at += 8 + size + (size & 1);
    }
    return -1;
}

}  // namespace

TEST(Demo, PanelAnswersClicksDragsAndKeysOverThePostProcessedSceneWithACleanLog) {
    for (const char* asset : {"gfx/demo-torus.obj", "gfx/demo-tiles.tga", "sfx/click.ogg"})
        ASSERT_TRUE(fs::exists(fs::path(NY_SOURCE_DIR) / "data" / asset))
            << asset << " is made at set-up: run scripts/fetch-assets.sh";

    // The scene alone: the GUI switched off right after the demo's Init.
    e2e::RunOptions plain = DemoRun(false);
    const e2e::RunResult scene = e2e::RunEngine(plain);
    ASSERT_FALSE(scene.timedOut) << scene.log;
    EXPECT_EQ(scene.exitCode, 0) << scene.stderrText;
    ASSERT_EQ(scene.window.size(), 640u * 480u * 3u);

    // The demo as it is, used through the X server as a user would; what it plays is
    // recorded.
    char folder[] = "/tmp/nyengine-demo-rec-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string wav = std::string(folder) + "/out.wav", conf = std::string(folder) + "/alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << wav << "\n";
    e2e::RunOptions o = DemoRun(true);
    o.environment = {{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", conf}};
    o.countFrames = true;
    o.onReady = [](e2e::RunResult& pResult) {
        e2e::InputSteps input(pResult);
        // lua/panel.lua: the window at (12, 12) with an 18-pixel caption bar; the button at
        // (40, 32), 140 x 22; the slider at (10, 8), 120 long, its thumb 12 x 8 from (2, 3)
        // at 60 of 0..360 (the top is the maximum); the input at (40, 84), 140 x 20.
        input.MoveTo(12 + 40 + 70, 30 + 32 + 11);
        input.Send("click 1", "Debug Output: click 1\n");
        const int thumbY = 30 + 8 + 3 + 100 + 4;
        input.MoveTo(30, thumbY);
        input.Send("mousedown 1");
        input.MoveTo(30, thumbY - 20);
        input.MoveTo(30, thumbY - 40);
        input.Send("mouseup 1");
        input.MoveTo(12 + 40 + 130, 30 + 84 + 10);
        input.Send("click 1");
        input.Send("type --delay 60 '!?'", "Debug Output: probe: caption Hello, nyengine!?\n");
        input.Send("key Return");
        // F1 twice: the FPS overlay off and on again.
        input.Send("key F1");
        input.Send("key F1");
        // The README's console line.
        input.Send("key grave");
        input.Send("type 'SetSpeed(300)'");
        input.Send("key Return", "Debug Output: probe: speed 300\n");
        input.Send("key grave");
        e2e::CaptureWindow(&pResult);
    };
    const e2e::RunResult demo = e2e::RunEngine(o);
    const float loudest = Loudest(wav);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_FALSE(demo.timedOut) << demo.log;
    // Only the button plays anything: the click was heard.
    EXPECT_GT(loudest, 0.05f);
    EXPECT_EQ(demo.exitCode, 0) << demo.stderrText;
    EXPECT_EQ(BadLines(demo.stderrText), "") << demo.stderrText;  // boxes: "<caption>: <text>"
    EXPECT_EQ(BadLines(demo.log), "") << demo.log;
    EXPECT_EQ(BadLines(scene.log), "") << scene.log;
    EXPECT_NE(demo.log.find("Debug Output: click 1\n"), std::string::npos) << demo.log;
    EXPECT_EQ(demo.log.find("Debug Output: click 2\n"), std::string::npos) << demo.log;
    // 40 pixels up a 120-pixel slider of 0..360: 60 becomes 180 (give or take a pixel); the
    // console line then sets 300.
    const std::string speed = "Debug Output: probe: speed ";
    const size_t last = demo.log.rfind(speed);
    ASSERT_NE(last, std::string::npos) << demo.log;
    EXPECT_EQ(demo.log.substr(last, demo.log.find('\n', last) - last), speed + "300") << demo.log;
    const size_t dragged = demo.log.rfind(speed, last - 1);
    ASSERT_NE(dragged, std::string::npos) << demo.log;
    EXPECT_NEAR(std::stod(demo.log.substr(dragged + speed.size())), 180.0, 6.0) << demo.log.substr(dragged, 40);
    const std::string caption = "Debug Output: probe: caption ";
    const size_t lastCaption = demo.log.rfind(caption);
    ASSERT_NE(lastCaption, std::string::npos) << demo.log;
    EXPECT_EQ(demo.log.substr(lastCaption, demo.log.find('\n', lastCaption) - lastCaption), caption + "Hello, nyengine!?")
        << demo.log;
    EXPECT_NE(demo.log.find("Debug Output: main.lua: DeInit after "), std::string::npos) << demo.log;

    ASSERT_EQ(demo.window.size(), 640u * 480u * 3u);
    // Where the GUI window is (12..212 x 12..182) the picture differs a lot from the scene
    // alone; a corner of the background far from the model and the panel hardly differs.
    EXPECT_GT(Difference(scene, demo, 12, 12, 212, 182), 20.0);
    EXPECT_LT(Difference(scene, demo, 560, 400, 640, 480), 3.0);
    // The post-processing pass darkens the corners: unprocessed, the background gradient
    // (shader/demo.xml tinted by lua/scene.lua) is (89, 0, 70) in the bottom-right corner.
    const unsigned char* corner = &demo.window[(479u * 640u + 639u) * 3u];
    EXPECT_LT(int(corner[0]), 55);
    EXPECT_GT(int(corner[0]), int(corner[1]));
}
