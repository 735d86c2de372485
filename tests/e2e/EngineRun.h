#pragma once
// Runs the real nyengine executable in a temporary copy of data/ with a main.lua and
// config.xml of the test's own, and collects what a user would see.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    bool timedOut = false;
    std::string stdoutText;
    std::string stderrText;
    std::string log;  // logs/Debug.log
    std::string dir;  // the working directory the engine ran in (removed afterwards)
    int pid = 0;      // the engine's process id while it runs (for signals from onReady)
    // Processor time the engine used (user and system, all its threads): unlike the wall
    // clock, it hardly depends on what else the machine is doing.
    double cpuSeconds = 0;
    // The window's pixels, RGB, rows from the top, when a capture was asked for.
    std::vector<unsigned char> window;
    int windowWidth = 0, windowHeight = 0;
};

struct RunOptions {
    std::string mainLua;            // lua/main.lua
    bool writeMainLua = true;       // false: no lua/main.lua (unless data/ brings one)
    // Empty: the working directory is a copy of the whole data/. Otherwise it holds only these
    // files of data/ (paths relative to data/; gfx/arial.ttf may come from fonts-liberation),
    // besides lua/main.lua, config.xml and the extra files below.
    std::vector<std::string> dataFiles;
    bool writeConfig = true;        // false: no config.xml at all
    std::string config;             // empty: data/config.xml as it is
    std::string display;            // empty: the DISPLAY of the test
    // Only a guard against a run that never ends: generous, since a busy machine or a
    // sanitizer build slows every run. A test of speed compares cpuSeconds instead.
    int timeoutSeconds = 120;
    // Extra files (path relative to the working directory, bytes).
    std::vector<std::pair<std::string, std::string>> files;
    // Environment variables set for the engine (after ALSOFT_DRIVERS=null, which they may
    // replace; an empty value removes the variable).
    std::vector<std::pair<std::string, std::string>> environment;
    // When set: once the script creates this file, onReady runs (by default it captures
    // the window), then the file "captured" is created for the script to notice. The time
    // onReady takes does not count against timeoutSeconds.
    std::string readyFile;
    // A run that is repeated (see RunEngine) calls onReady again: it starts from nothing.
    std::function<void(RunResult&)> onReady;
    // Adds a task of the test's own to the script (after the script's Init) that writes the
    // number of frames whose input has been taken to the file "frame": InputSteps needs it.
    bool countFrames = false;
};

// An XML shader that fills what it draws with a flat grey (0.8); tests put it in
// "shader/flat.xml" for a scene whose pixels they know.
inline const char* const FlatGreyShader = R"(<shader>
  <name>Flat</name>
  <vertexshader><source>#version 120
attribute vec3 position;
void main() { gl_Position = vec4(position, 1.0); }
</source></vertexshader>
  <fragmentshader><source>#version 120
void main() { gl_FragColor = vec4(0.8, 0.8, 0.8, 1.0); }
</source></fragmentshader>
  <attributes><attribute name="position" binding="position"/></attributes>
</shader>
)";

// The X window id of the engine's window ("" when there is none).
std::string FindEngineWindow();
// The window's top-left corner on the screen and, where asked for, its size, as xdotool
// reports them; false when it cannot.
bool WindowGeometry(const std::string& pWindow, int* pX, int* pY, int* pWidth = nullptr, int* pHeight = nullptr);
// Captures the engine's window into pResult->window.
void CaptureWindow(RunResult* pResult);

// Every run is also checked for what must never show: Xlib's "X Error" texts on standard
// error and X protocol errors reported in the log.
RunResult RunEngine(const RunOptions& pOptions);

// Reads a whole file; empty when it cannot be opened.
std::string ReadFile(const std::string& pPath);

// How often pPart occurs in pText (overlapping occurrences included).
size_t Count(const std::string& pText, const std::string& pPart);

// True while the process runs (one that ended but was not yet waited for does not).
bool Running(int pPid);

// Real input for the engine's window, sent with xdotool from onReady of a run with
// countFrames set, one step at a time. The engine takes input once per frame, and within one
// frame the input library reports the keyboard before the mouse and the mouse's buttons
// before its moves (a drag's last move and its release in one frame release first; a click
// and the keys typed after it reach the keys first). So each step waits until the engine
// has taken it before the next one goes out: until the step's effect shows in the log, or,
// for a step without one, until a frame that began after the step has taken its input.
// The waits have a deadline generous for a sanitizer build on a loaded machine (seconds a
// frame), but a step that is taken ends its wait at once. A step that fails (xdotool
// failed, the deadline passed, the engine ended) fails the test with the step named, and
// every step after it does nothing.
class InputSteps {
public:
    // Focuses the engine's window (xdotool windowfocus --sync) as a first step.
    explicit InputSteps(const RunResult& pRun);

    // Runs "xdotool <pArgs>" and waits until the log holds pEffect once more than before the
    // step or, when pEffect is empty, until a frame that began after it has taken its input.
    void Send(const std::string& pArgs, const std::string& pEffect = "");
    // The pointer to (pX, pY) of the window: a step without an effect.
    void MoveTo(int pX, int pY);
    // Waits until pDone() holds, asking it again and again: for what shows only in pixels.
    void WaitUntil(const std::string& pWhat, const std::function<bool()>& pDone);

private:
    int Frame() const;  // frames whose input the engine has taken so far; -1 before the first
    void Wait(const std::string& pStep, const std::function<bool()>& pDone);

    const RunResult& _Run;
    std::string _Window;
    int _X = 0, _Y = 0;
    bool _Failed = false;
};

}  // namespace e2e
