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
    int timeoutSeconds = 30;
    // Extra files (path relative to the working directory, bytes).
    std::vector<std::pair<std::string, std::string>> files;
    // Environment variables set for the engine (after ALSOFT_DRIVERS=null, which they may
    // replace; an empty value removes the variable).
    std::vector<std::pair<std::string, std::string>> environment;
    // When set: once the script creates this file, onReady runs (by default it captures
    // the window), then the file "captured" is created for the script to notice.
    std::string readyFile;
    // A run that is repeated (see RunEngine) calls onReady again: it starts from nothing.
    std::function<void(RunResult&)> onReady;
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

}  // namespace e2e
