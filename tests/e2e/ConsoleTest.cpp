// The in-engine Lua console with real key presses through the X server: the console key
// opens it over the scene, typed lines run in the script's Lua state, an erroneous line is
// reported, Up recalls the last line, the band darkens the scene, and after the console key
// closes it the keys reach the script's key function again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/EngineRun.h"

// After every other header: Xlib's macros (None, Bool) clash with GoogleTest's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// A flat grey scene drawn into the main render target, so that the console's pass blurs it.
const char* const MainLua = R"(
local frames, flat, closed = 0
local keys = {}
function Init()
  local xml = renderer.NewXmlShader("shader/flat.xml")
  renderer.XmlShaderUpload(xml)
  flat = renderer.XmlShaderGetShader(xml)
  renderer.NewRendertargetBegin()
  renderer.RendertargetAddTarget("COLOR_BUFFER", "RGBA8")
  renderer.SetMainRendertarget(renderer.NewRendertargetEnd(640, 480))
  tsk.New("Scene", "Scene")
end
function Scene()
  frames = frames + 1
  local c = renderer.AddRenderCall(renderer.AddRenderGroup(0))
  renderer.RenderCallSetVertexBuffer(c, renderer.GetScreenQuad())
  renderer.RenderCallSetShader(c, flat)
  if frames == 5 then io.open("ready", "w"):close() end
end
function KeyPressed(key)
  sys.DebugOutput("pressed " .. key)
  if key == 48 then
    sys.DebugOutput("x=" .. tostring(x) .. " count=" .. tostring(count) .. " s=" .. tostring(s and #s))
    sys.Quit()
  end
end
function KeyReleased(key) sys.DebugOutput("released " .. key) end
)";

// Gives 'ä' a key code of its own for the whole test. Left to itself, xdotool lends the
// character a spare key code for one key event and takes it back at once; when the engine
// reads the press only after the loan has ended, Xlib looks the key up in the restored map
// and the character is lost.
class UmlautKey {
public:
    UmlautKey() : _Display(XOpenDisplay(nullptr)), _Code(0) {
        if (!_Display)
            return;
        int first = 0, last = 0, perCode = 0;
        XDisplayKeycodes(_Display, &first, &last);
        KeySym* map = XGetKeyboardMapping(_Display, static_cast<KeyCode>(first), last - first + 1, &perCode);
        if (!map)
            return;
        for (int code = last; code >= first && _Code == 0; --code) {
            bool unused = true;
            for (int i = 0; i < perCode; ++i)
                unused = unused && map[(code - first) * perCode + i] == NoSymbol;
            if (unused)
                _Code = code;
        }
        XFree(map);
        if (_Code != 0)
            Map(XK_adiaeresis);
    }
    ~UmlautKey() {
        if (_Code != 0)
            Map(NoSymbol);
        if (_Display)
            XCloseDisplay(_Display);
    }
    bool Ready() const { return _Code != 0; }

private:
    void Map(KeySym pSym) {
        KeySym syms[2] = {pSym, pSym};
        XChangeKeyboardMapping(_Display, _Code, 2, syms, 1);
        XSync(_Display, False);
    }
    Display* _Display;
    int _Code;
};

const unsigned char* Pixel(const e2e::RunResult& r, int pX, int pY) {
    return &r.window[(static_cast<size_t>(pY) * static_cast<size_t>(r.windowWidth) + static_cast<size_t>(pX)) * 3];
}

}  // namespace

TEST(Console, TypedLinesRunAndTheBandDarkensTheScene) {
    // Without a UTF-8 locale in the environment, as in CI: 'ä' must still arrive whole.
    unsetenv("LANG");
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    e2e::RunOptions o;
    o.mainLua = MainLua;
    o.files = {{"shader/flat.xml", e2e::FlatGreyShader}};
    o.readyFile = "ready";
    o.countFrames = true;
    o.onReady = [](e2e::RunResult& r) {
        UmlautKey umlaut;
        ASSERT_TRUE(umlaut.Ready());
        e2e::InputSteps input(r);
        input.Send("key a", "Debug Output: pressed 30\n");  // to the script
        input.Send("key grave", "Debug Output: pressed 41\n");  // opens the console
        input.Send("type 'x = 6*7'");
        input.Send("key Return");
        input.Send("type 'count = (count or 0) + 1'");
        input.Send("key Return Up Return");  // the recalled line runs again
        input.Send("type \"s = '\"");
        input.Send("type \"\xc3\xa4\"");
        input.Send("type \"'\"");
        input.Send("key Return");
        input.Send("type \"error('boom')\"");
        input.Send("key Return", "boom-- in LuaEngineError\n");
        input.WaitUntil("the scene below the console's band", [&] {
            e2e::CaptureWindow(&r);
            return r.windowWidth == 640 && r.window.size() == 480u * 640u * 3u && Pixel(r, 320, 460)[0] == 204;
        });
        input.Send("key grave", "Debug Output: released 41\n");  // closes it
        input.Send("key b", "Debug Output: pressed 48\n");  // to the script again, which quits
    };
    auto r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText << r.log;
    EXPECT_EQ(0, r.exitCode) << r.stderrText << r.log;

    // The lines ran in the script's state: Up and Return ran the counter a second time, and
    // the 'ä' typed arrived as its two UTF-8 bytes.
    EXPECT_NE(std::string::npos, r.log.find("Debug Output: x=42 count=2 s=2\n")) << r.log << r.stderrText;
    EXPECT_NE(std::string::npos, r.log.find("boom-- in LuaEngineError\n")) << r.log;
    // Keys: 'a' to the script, the console key's press (it opened) and release (it closed)
    // too, nothing typed in the console, then 'b'.
    const size_t a = r.log.find("Debug Output: pressed 30\n");
    const size_t grave = r.log.find("Debug Output: pressed 41\n");
    const size_t b = r.log.find("Debug Output: pressed 48\n");
    ASSERT_NE(std::string::npos, a) << r.log;
    ASSERT_NE(std::string::npos, grave) << r.log;
    ASSERT_NE(std::string::npos, b) << r.log;
    EXPECT_LT(a, grave);
    EXPECT_LT(grave, b);
    EXPECT_NE(std::string::npos, r.log.find("Debug Output: released 41\n")) << r.log;
    EXPECT_EQ(std::string::npos, r.log.find("Debug Output: pressed 45\n")) << r.log;  // the x typed
    EXPECT_EQ(std::string::npos, r.log.find("Debug Output: pressed 28\n")) << r.log;  // Return

    // The band across the top is the scene darkened; below it the scene is untouched.
    ASSERT_EQ(640, r.windowWidth);
    ASSERT_EQ(480u * 640u * 3u, r.window.size());
    const unsigned char* scene = Pixel(r, 320, 460);
    EXPECT_EQ(204, scene[0]);
    for (auto [x, y] : {std::pair{320, 2}, std::pair{636, 100}, std::pair{2, 2}}) {
        const unsigned char* band = Pixel(r, x, y);
        EXPECT_LT(band[0] + 60, scene[0]) << x << "," << y;
        EXPECT_LT(band[2] + 60, scene[2]) << x << "," << y;
    }
}

// Every log text reaches the console too, which cuts it into lines: a debug text of a million
// and a half lines and a task error as long take seconds, and the log keeps every line.
TEST(Console, MegabytesOfLogTextPassInSeconds) {
    e2e::RunOptions o;
    o.mainLua = R"(
local frames = 0
function Init()
  sys.DebugOutput(string.rep("x\n", 1500000))
  tsk.New("Broken", "Broken")
  tsk.New("Count", "Count")
end
function Broken() error(string.rep("y\n", 1500000), 0) end
function Count()
  frames = frames + 1
  if frames == 3 then sys.Quit() end
end
function DeInit() end
)";
    // A few seconds of processor time under the sanitizers; text work in time growing with
    // the square of its length would take minutes. Counted in processor time, so that a busy
    // machine does not fail the run.
    const e2e::RunResult r = e2e::RunEngine(o);
    ASSERT_FALSE(r.timedOut);
    EXPECT_LT(r.cpuSeconds, 60.0);
    EXPECT_EQ(0, r.exitCode) << r.stderrText;
    std::string lines, errorLines;
    for (int i = 0; i < 1500000; ++i) {
        lines += "x\n";
        errorLines += "y\n";
    }
    const size_t debug = r.log.find("Debug Output: " + lines);
    const size_t error = r.log.find("Debug Output: -- " + errorLines +
                                    " :: Broken is now deactivatet -- LuaTask Error\n"
                                    "Debug Output: Error in Work Function of Broken\n");
    EXPECT_NE(std::string::npos, debug);
    EXPECT_NE(std::string::npos, error);
    EXPECT_LT(debug, error);
}
