// How the real executable ends when something goes wrong: a failed frame, a lost X
// server, a frame that never ends, a start-up that fails in an unusual way. Every path
// tears down in the same order as a clean run, and every box reaches standard error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <string>
#include <thread>

#include "e2e/EngineRun.h"

using e2e::RunEngine;
using e2e::RunOptions;

namespace {

bool Contains(const std::string& pText, const std::string& pPart) { return pText.find(pPart) != std::string::npos; }

// Marks the script's progress for onReady.
const char* const kReady = "local function Ready() local f = io.open('ready', 'w') f:close() end\n";

// An X server of the test's own, which the test may end.
class OwnXServer {
public:
    OwnXServer() {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        _Pid = fork();
        if (_Pid == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number and a line end once it listens.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return;
        _Display = ":" + number;
        // And answers a first client before the engine is its client.
        const std::string probe = "xdpyinfo -display " + _Display + " > /dev/null 2>&1";
        for (int i = 0; i < 50 && std::system(probe.c_str()) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ~OwnXServer() { Stop(); }
    const std::string& Display() const { return _Display; }
    void Stop() {
        if (_Pid > 0) {
            kill(_Pid, SIGTERM);
            waitpid(_Pid, nullptr, 0);
            _Pid = -1;
        }
    }

private:
    int _Pid = -1;
    std::string _Display;
};

struct FailedFrame {
    const char* _Name;
    const char* _Script;  // the failure, set up in Init
    const char* _Box;     // the text of the "Exception caught!" box
};

class FailedFrames : public ::testing::TestWithParam<FailedFrame> {};

std::string FailedFrameName(const ::testing::TestParamInfo<FailedFrame>& pInfo) { return pInfo.param._Name; }

}  // namespace

// A failing frame ends the program as a clean run does: DeInit sees every task, the
// teardown completes (the sound device is closed, the log written), and standard error
// holds exactly the boxes, the failure first and the notice last.
TEST_P(FailedFrames, EndInOrderWithEveryBox) {
    RunOptions o;
    o.mainLua = std::string("function Init()\n  sys.SetErrorMessage('Bitte neu starten')\n") + GetParam()._Script +
                "\nend\n"
                "function DeInit()\n"
                "  sys.DebugOutput('DeInit ' .. tsk.GetTaskId('WindowCreatorWin') .. ' ' .. tsk.GetTaskId('InputTask'))\n"
                "end\n";
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 1) << r.stderrText;
    EXPECT_EQ(r.stderrText, std::string("Exception caught!: ") + GetParam()._Box + "\nHinweis: Bitte neu starten\n");
    EXPECT_TRUE(Contains(r.log, "Debug Output: DeInit ")) << r.log;
}

INSTANTIATE_TEST_SUITE_P(
    Shutdown, FailedFrames,
    ::testing::Values(FailedFrame{"RenderCallWithoutVertexBuffer", "renderer.AddRenderCall(renderer.AddRenderGroup(0))",
                                  "RenderCall without VertexBuffer!"},
                      // in the post-processing slice, drawn after the scene
                      FailedFrame{"PostProcessingCallWithoutShader",
                                  "local c = renderer.AddRenderCall(renderer.AddRenderGroup(1))\n"
                                  "renderer.RenderCallSetVertexBuffer(c, renderer.GetScreenQuad())",
                                  "RenderCall without Shader!"}),
    FailedFrameName);

// A frame that never ends: the first SIGINT or SIGTERM waits for it, the second ends the
// process at once with exit code 1.
class EndlessFrame : public ::testing::TestWithParam<int> {};

TEST_P(EndlessFrame, SecondSignalEndsTheProcessAtOnce) {
    RunOptions o;
    o.mainLua = std::string(kReady) +
                "function Init() tsk.New('Loop', 'Loop') end\n"
                "function Loop() Ready() while true do end end\n"
                "function DeInit() sys.DebugOutput('DeInit ran') end\n";
    o.readyFile = "ready";
    const int signal = GetParam();
    bool aliveAfterFirst = false;
    std::chrono::steady_clock::time_point second;
    o.onReady = [&](e2e::RunResult& pRun) {
        kill(pRun.pid, signal);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Still in its frame: the first signal is only a request.
        aliveAfterFirst = e2e::Running(pRun.pid);
        second = std::chrono::steady_clock::now();
        kill(pRun.pid, signal);
    };
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_TRUE(aliveAfterFirst);
    EXPECT_EQ(r.exitCode, 1) << r.stderrText;
    EXPECT_LT(std::chrono::steady_clock::now() - second, std::chrono::seconds(10));
    EXPECT_TRUE(Contains(r.stderrText, "Second interrupt: ending at once\n")) << r.stderrText;
    EXPECT_FALSE(Contains(r.log, "DeInit ran"));
}

// One signal during normal frames is a close request: the program ends in order with 0.
TEST_P(EndlessFrame, OneSignalEndsNormalFramesInOrder) {
    RunOptions o;
    o.mainLua = std::string(kReady) +
                "local frames = 0\n"
                "function Init() tsk.New('Count', 'Count') end\n"
                "function Count() frames = frames + 1 if frames == 3 then Ready() end end\n"
                "function DeInit() sys.DebugOutput('DeInit ran') end\n";
    o.readyFile = "ready";
    const int signal = GetParam();
    o.onReady = [&](e2e::RunResult& pRun) { kill(pRun.pid, signal); };
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.stderrText, "");
    EXPECT_TRUE(Contains(r.log, "Debug Output: DeInit ran\n")) << r.log;
}

INSTANTIATE_TEST_SUITE_P(Shutdown, EndlessFrame, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& pInfo) {
                             return std::string(pInfo.param == SIGINT ? "Interrupt" : "Terminate");
                         });

// "config.xml" that is a directory: the failure is a box on standard error naming the
// file, whatever the reader throws, and nothing reaches standard output as a report.
TEST(Shutdown, ConfigThatIsADirectoryGivesABoxNamingIt) {
    RunOptions o;
    o.writeConfig = false;
    o.files = {{"config.xml/inside", "x"}};
    o.mainLua = "function Init() sys.DebugOutput('Init ran') end";
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.stderrText.rfind("Exception caught!: ", 0), 0u) << r.stderrText;
    EXPECT_TRUE(Contains(r.stderrText, "config.xml")) << r.stderrText;
    EXPECT_FALSE(Contains(r.stdoutText, "Unkown exception caught")) << r.stdoutText;
    EXPECT_FALSE(Contains(r.log, "Init ran"));
}

// The window's size is known to the scripts' Init in windowed mode too, so render
// targets sized there get the window's size.
TEST(Shutdown, WindowSizeIsKnownInInit) {
    RunOptions o;
    o.config = "<config><width>320</width><height>200</height><multisamples>0</multisamples><vsync>0</vsync>"
               "<fullscreen>0</fullscreen></config>";
    o.mainLua = "function Init()\n"
                "  sys.DebugOutput('size ' .. sys.GetGlobal('WindowWidth') .. 'x' .. sys.GetGlobal('WindowHeight'))\n"
                "  sys.Quit()\n"
                "end\n";
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Contains(r.log, "Debug Output: size 320x200\n")) << r.log;
}

// DeInit runs with the engine whole: it can still load an XML shader (which borrows a
// Lua state from the engine).
TEST(Shutdown, DeInitCanStillLoadAnXmlShader) {
    RunOptions o;
    o.mainLua = "function Init() sys.Quit() end\n"
                "function DeInit()\n"
                "  local ok, err = pcall(renderer.NewXmlShader, 'shader/demo.xml')\n"
                "  sys.DebugOutput('DeInit shader ' .. tostring(ok) .. ' ' .. tostring(err))\n"
                "end\n";
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Contains(r.log, "Debug Output: DeInit shader true ")) << r.log;
    EXPECT_FALSE(Contains(r.log, "DoNewLuaState has not been called")) << r.log;
}

// The X server goes away while the engine runs: no Xlib exit, but an orderly end after
// the frame with a box that says so.
TEST(Shutdown, LostXServerEndsInOrder) {
    OwnXServer server;
    ASSERT_FALSE(server.Display().empty());
    RunOptions o;
    o.display = server.Display();
    o.mainLua = std::string(kReady) +
                "local frames = 0\n"
                "function Init() sys.SetErrorMessage('Hinweis zuletzt') tsk.New('Count', 'Count') end\n"
                "function Count() frames = frames + 1 if frames == 3 then Ready() end end\n"
                "function DeInit() sys.DebugOutput('DeInit ran') end\n";
    o.readyFile = "ready";
    o.onReady = [&](e2e::RunResult&) { server.Stop(); };
    auto r = RunEngine(o);
    ASSERT_FALSE(r.timedOut) << r.stderrText;
    EXPECT_EQ(r.exitCode, 1) << r.stderrText;
    EXPECT_EQ(r.stderrText, "Exception caught!: Verbindung zum X-Server verloren\nHinweis: Hinweis zuletzt\n");
    EXPECT_TRUE(Contains(r.log, "Debug Output: DeInit ran\n")) << r.log;
}
