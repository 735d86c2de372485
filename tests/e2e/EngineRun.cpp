#include "e2e/EngineRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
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

// Appended to main.lua for RunOptions::countFrames. The task waits for the input task, so
// the number it writes counts the frames whose input has been taken; the file is replaced
// whole, so that a reader never finds it half written.
const char* const FrameCounterLua = R"(
do
  local scriptInit, frames = Init, 0
  function Init()
    if scriptInit then scriptInit() end
    local counter = tsk.New("TestFrameCounter", "TestFrameCounter")
    tsk.AddDependencie(counter, tsk.GetTaskId("InputTask"))
  end
  function TestFrameCounter()
    frames = frames + 1
    local file = io.open("frame.new", "w")
    file:write(frames)
    file:close()
    os.rename("frame.new", "frame")
  end
end
)";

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
        WriteFile(dir / "lua/main.lua", pOptions.mainLua + (pOptions.countFrames ? FrameCounterLua : ""));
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
    struct rusage usage = {};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(pOptions.timeoutSeconds);
    bool captured = pOptions.readyFile.empty();
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (!captured && fs::exists(dir / pOptions.readyFile)) {
            captured = true;
            const auto readyAt = std::chrono::steady_clock::now();
            if (pOptions.onReady)
                pOptions.onReady(r);
            else
                CaptureWindow(&r);
            deadline += std::chrono::steady_clock::now() - readyAt;
            WriteFile(dir / "captured", "");
        }
        if (std::chrono::steady_clock::now() > deadline) {
            r.timedOut = true;
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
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

size_t Count(const std::string& pText, const std::string& pPart) {
    size_t n = 0;
    for (size_t at = pText.find(pPart); at != std::string::npos; at = pText.find(pPart, at + 1))
        ++n;
    return n;
}

bool Running(int pPid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pPid) + "/stat");
    const size_t name = stat.rfind(')');
    return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] != 'Z' && stat[name + 2] != 'X';
}

// ---- InputSteps ----

// Long enough for a few frames of a sanitizer build on a loaded machine.
constexpr int StepDeadlineSeconds = 120;

InputSteps::InputSteps(const RunResult& pRun) : _Run(pRun), _Window(FindEngineWindow()) {
    if (_Window.empty() || !WindowGeometry(_Window, &_X, &_Y)) {
        ADD_FAILURE() << "the engine's window was not found";
        _Failed = true;
        return;
    }
    Send("windowfocus --sync " + _Window);
}

int InputSteps::Frame() const {
    const std::string text = ReadFile(_Run.dir + "/frame");
    return text.empty() ? -1 : std::atoi(text.c_str());
}

void InputSteps::Send(const std::string& pArgs, const std::string& pEffect) {
    if (_Failed)
        return;
    const std::string log = _Run.dir + "/logs/Debug.log";
    const size_t before = pEffect.empty() ? 0 : Count(ReadFile(log), pEffect);
    const std::string step = "xdotool " + pArgs;
    // xdotool reads its text in its own locale: UTF-8, whatever the test's environment says.
    if (std::system(("LC_ALL=C.UTF-8 " + step).c_str()) != 0) {
        ADD_FAILURE() << step << " failed";
        _Failed = true;
        return;
    }
    if (!pEffect.empty()) {
        Wait(step + " (waiting for \"" + pEffect + "\" in the log)",
             [&] { return Count(ReadFile(log), pEffect) > before; });
        return;
    }
    // The frame that writes the next number may have taken its input before the step; the
    // one after it began only once that one had ended.
    const int frame = Frame();
    if (frame < 0) {
        ADD_FAILURE() << step << ": the script counts no frames (RunOptions::countFrames)";
        _Failed = true;
        return;
    }
    Wait(step + " (waiting for frame " + std::to_string(frame + 2) + ")", [&] { return Frame() >= frame + 2; });
}

void InputSteps::MoveTo(int pX, int pY) { Send("mousemove " + std::to_string(_X + pX) + " " + std::to_string(_Y + pY)); }

void InputSteps::WaitUntil(const std::string& pWhat, const std::function<bool()>& pDone) {
    if (!_Failed)
        Wait("waiting for " + pWhat, pDone);
}

void InputSteps::Wait(const std::string& pStep, const std::function<bool()>& pDone) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(StepDeadlineSeconds);
    for (;;) {
        // Read before the effect is looked for: an effect that the engine wrote just before
        // it ended still counts.
        const bool running = Running(_Run.pid);
        if (pDone())
            return;
        if (!running || std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << pStep << ": "
                          << (running ? "not taken within " + std::to_string(StepDeadlineSeconds) + " s"
                                      : std::string("the engine ended"))
                          << " (frames taken: " << Frame() << ")";
            _Failed = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace e2e
