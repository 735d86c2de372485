#pragma once
// Runs the real nyengine executable in a temporary copy of data/ with a main.lua and
// config.xml of the test's own, and collects what a user would see.
#include <string>

namespace e2e {

struct RunResult {
    int exitCode = -1;
    bool timedOut = false;
    std::string stdoutText;
    std::string stderrText;
    std::string log;  // logs/Debug.log
    std::string dir;  // the working directory the engine ran in (removed afterwards)
};

struct RunOptions {
    std::string mainLua;            // lua/main.lua
    bool writeConfig = true;        // false: no config.xml at all
    std::string config;             // empty: data/config.xml as it is
    int timeoutSeconds = 30;
};

RunResult RunEngine(const RunOptions& pOptions);

// Reads a whole file; empty when it cannot be opened.
std::string ReadFile(const std::string& pPath);

}  // namespace e2e
