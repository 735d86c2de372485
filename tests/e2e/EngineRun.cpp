#include "e2e/EngineRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace e2e {

std::string ReadFile(const std::string& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

static void WriteFile(const fs::path& pPath, const std::string& pText) {
    fs::create_directories(pPath.parent_path());
    std::ofstream(pPath, std::ios::binary) << pText;
}

std::string FindEngineWindow() {
    char pattern[] = "/tmp/nyengine-window-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0)
        return "";
    close(fd);
    const std::string find = std::string("xdotool search --name 'BO.R.F.L.I.MU.D.' > '") + pattern + "' 2>/dev/null";
    std::string id;
    if (std::system(find.c_str()) == 0) {
        std::istringstream list(ReadFile(pattern));
        for (std::string line; list >> line;)
            id = line;  // the newest window
    }
    std::remove(pattern);
    return id;
}

bool WindowGeometry(const std::string& pWindow, int* pX, int* pY, int* pWidth, int* pHeight) {
    char pattern[] = "/tmp/nyengine-geometry-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0)
        return false;
    close(fd);
    const std::string query = "xdotool getwindowgeometry --shell " + pWindow + " > '" + pattern + "'";
    const bool known = !pWindow.empty() && std::system(query.c_str()) == 0;
    std::istringstream geometry(known ? ReadFile(pattern) : std::string());
    std::remove(pattern);
    const std::pair<std::string, int*> fields[] = {{"X=", pX}, {"Y=", pY}, {"WIDTH=", pWidth}, {"HEIGHT=", pHeight}};
    for (std::string line; std::getline(geometry, line);)
        for (const auto& [key, value] : fields)
            if (value && line.rfind(key, 0) == 0)
                *value = std::stoi(line.substr(key.size()));
    return known;
}

// Captures the engine's window with the X tools as a user's screenshot would.
void CaptureWindow(RunResult* pResult) {
    const std::string raw = (fs::path(pResult->dir) / "window.rgb").string();
    // The screen, cut to the window: a GL window reads back through the root window.
    int x = 0, y = 0;
    if (!WindowGeometry(FindEngineWindow(), &x, &y, &pResult->windowWidth, &pResult->windowHeight))
        return;
    const std::string grab = "import -window root -crop " + std::to_string(pResult->windowWidth) + "x" +
                             std::to_string(pResult->windowHeight) + "+" + std::to_string(x) + "+" +
                             std::to_string(y) + " -depth 8 rgb:'" + raw + "'";
    if (std::system(grab.c_str()) != 0)
        return;
    const std::string bytes = ReadFile(raw);
    pResult->window.assign(bytes.begin(), bytes.end());
}

namespace {

RunResult RunOnce(const RunOptions& pOptions) {
    RunResult r;
    char pattern[] = "/tmp/nyengine-e2e-XXXXXX";
    r.dir = mkdtemp(pattern);
    const fs::path dir(r.dir);
    const fs::path data = fs::path(NY_SOURCE_DIR) / "data";
    const fs::path liberation = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
    if (pOptions.dataFiles.empty()) {
        fs::copy(data, dir, fs::copy_options::recursive | fs::copy_options::skip_existing);
        fs::remove_all(dir / "logs");
        if (!fs::exists(dir / "gfx/arial.ttf") && fs::exists(liberation)) {
            fs::create_directories(dir / "gfx");
            fs::copy_file(liberation, dir / "gfx/arial.ttf");
        }
    } else {
        for (const std::string& file : pOptions.dataFiles) {
            const fs::path from = file == "gfx/arial.ttf" && !fs::exists(data / file) ? liberation : data / file;
            if (!fs::exists(from))
                continue;  // a file the test writes itself (lua/main.lua)
            fs::create_directories((dir / file).parent_path());
            fs::copy_file(from, dir / file);
        }
    }
    if (!pOptions.writeConfig)
        fs::remove(dir / "config.xml");
    else if (!pOptions.config.empty())
        WriteFile(dir / "config.xml", pOptions.config);
    if (pOptions.writeMainLua)
        WriteFile(dir / "lua/main.lua", pOptions.mainLua);
    for (const auto& f : pOptions.files)
        WriteFile(dir / f.first, f.second);

    const std::string outPath = (dir / "stdout.txt").string(), errPath = (dir / "stderr.txt").string();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(r.dir.c_str()) != 0)
            _exit(126);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        setenv("ALSOFT_DRIVERS", "null", 1);
        if (!pOptions.display.empty())
            setenv("DISPLAY", pOptions.display.c_str(), 1);
        for (const auto& e : pOptions.environment) {
            if (e.second.empty())
                unsetenv(e.first.c_str());
            else
                setenv(e.first.c_str(), e.second.c_str(), 1);
        }
        const std::string exe = std::string(NY_BINARY_DIR) + "/nyengine";
        execl(exe.c_str(), "nyengine", static_cast<char*>(nullptr));
        _exit(127);
    }
    r.pid = pid;
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(pOptions.timeoutSeconds);
    bool captured = pOptions.readyFile.empty();
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (!captured && fs::exists(dir / pOptions.readyFile)) {
            captured = true;
            if (pOptions.onReady)
                pOptions.onReady(r);
            else
                CaptureWindow(&r);
            WriteFile(dir / "captured", "");
        }
        if (std::chrono::steady_clock::now() > deadline) {
            r.timedOut = true;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status) && !r.timedOut)
        std::fprintf(stderr, "the engine was ended by signal %d\n", WTERMSIG(status));
    r.stdoutText = ReadFile(outPath);
    r.stderrText = ReadFile(errPath);
    r.log = ReadFile((dir / "logs/Debug.log").string());
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return r;
}

// LeakSanitizer stops every thread with a tracer of its own at exit; now and then that tracer
// crashes (seen in a fresh chroot while Mesa's threads wound down). That is no leak report
// and says nothing about the engine, so such a run is repeated.
bool LeakCheckerCrashed(const RunResult& pResult) {
    return pResult.stderrText.find("LeakSanitizer has encountered a fatal error") != std::string::npos &&
           pResult.stderrText.find("Tracer caught signal") != std::string::npos;
}

}  // namespace

RunResult RunEngine(const RunOptions& pOptions) {
    // The tracer crashes now and then on a loaded machine, more than once in a row at times:
    // up to three runs, so that a crash of the leak checker alone fails no test.
    RunResult r = RunOnce(pOptions);
    for (int again = 0; again < 2 && LeakCheckerCrashed(r); ++again) {
        std::fprintf(stderr, "LeakSanitizer's tracer crashed at the engine's exit; running it once more\n");
        r = RunOnce(pOptions);
    }
    EXPECT_EQ(r.stderrText.find("X Error"), std::string::npos) << r.stderrText;
    EXPECT_EQ(r.log.find("X protocol error"), std::string::npos) << r.log;
    return r;
}

}  // namespace e2e
