// The window task under a real X server (Xvfb in CI): creation, formats, full screen,
// events, failures and teardown.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "app/WindowCreatorWin.h"
#include "core/NyException.h"
#include "core/Tasks.h"
#include "core/Timer.h"
#include "core/messages/CoreMessages.h"
#include "core/messages/WindowMessages.h"
#include "platform/Platform.h"

namespace {

// One recorded WindowResize: whether the window is active and its drawing-area size. operator==
// and operator<< let gtest compare and print vectors of these.
struct Resize {
    bool active;
    int width;
    int height;
    bool operator==(const Resize& p) const { return active == p.active && width == p.width && height == p.height; }
};

std::ostream& operator<<(std::ostream& out, const Resize& p) {
    return out << "{" << p.active << ", " << p.width << ", " << p.height << "}";
}

// Collects every Warning text, every WindowResize and the number of QuitApplication messages. The
// listeners are connected before the task is made, so nothing the task sends during creation is
// missed.
class WindowTask : public testing::Test {
protected:
    WindowTask() : _Messager(new msgr::Messager) {
        msgr::RegisterMessages(_Messager.get(), nullptr, nullptr);
        _Messager->GetSignal("Warning")->connect([this](msgr::MessagePtr* p) {
            _Warnings.push_back(static_cast<msgr::MsgWarning*>(p->get())->_Text);
        });
        _Messager->GetSignal("WindowResize")->connect([this](msgr::MessagePtr* p) {
            auto* m = static_cast<msgr::MsgWindowResize*>(p->get());
            _Resizes.push_back({m->_Active, m->_Width, m->_Height});
        });
        _Messager->GetSignal("QuitApplication")->connect([this](msgr::MessagePtr*) { ++_Quits; });
        _Task.reset(new WindowCreatorWin(_Messager.get()));
    }

    // The task goes first, so any display mode it switched is restored before the screen is
    // compared with the size saved in SetUp.
    ~WindowTask() override {
        _Task.reset();
        // Every test leaves the screen as it found it.
        platform::DisplayMode mode;
        if (platform::GetDesktopMode(&mode)) {
            EXPECT_EQ(mode.Width, _Screen.Width);
            EXPECT_EQ(mode.Height, _Screen.Height);
        }
    }

    // Saves the desktop mode for the destructor's check; without an X display every test stops
    // here.
    void SetUp() override { ASSERT_TRUE(platform::GetDesktopMode(&_Screen)) << "no X display"; }

    // Builds a create message with 32 colour bits and no stencil. As the tests below use it,
    // display mode 0 opens a window, 1 takes the desktop size and 2 switches to full screen.
    static msgr::MessagePtr CreateMessage(int pWidth, int pHeight, int pSamples = 0, int pDisplayMode = 0,
                                          int pDepth = 24) {
        msgr::MessagePtr msg(new msgr::MsgCreateWindow);
        auto* m = static_cast<msgr::MsgCreateWindow*>(msg.get());
        m->_Title = "BO.R.F.L.I.MU.D.";
        m->_Width = pWidth;
        m->_Height = pHeight;
        m->_PosX = 0;
        m->_PosY = 0;
        m->_DepthBits = pDepth;
        m->_ColorBits = 32;
        m->_StencilBits = 0;
        m->_Multisamples = pSamples;
        m->_VSync = true;
        m->_DisplayMode = pDisplayMode;
        return msg;
    }

    void Create(int pWidth, int pHeight, int pSamples = 0, int pDisplayMode = 0, int pDepth = 24) {
        msgr::MessagePtr msg = CreateMessage(pWidth, pHeight, pSamples, pDisplayMode, pDepth);
        (*_Messager->GetSignal("CreateWindow"))(&msg);
    }

    // The task answers GetHwnd by writing through the pointer carried in the message, so handle
    // stays 0 if nothing writes it.
    msgr::WindowHandle Hwnd() {
        msgr::WindowHandle handle = 0;
        msgr::MessagePtr msg(new msgr::MsgGetHwnd);
        static_cast<msgr::MsgGetHwnd*>(msg.get())->_Hwnd = &handle;
        (*_Messager->GetSignal("GetHwnd"))(&msg);
        return handle;
    }

    // Runs the task's frame work until pDone holds (at most a second).
    bool PumpUntil(const std::function<bool()>& pDone) {
        // 200 rounds with a 5 ms sleep make the one-second limit; pDone is checked after each
        // Work, so a result from the first round counts at once.
        for (int i = 0; i < 200; ++i) {
            _Task->Work(0);
            if (pDone())
                return true;
            platform::SleepMilliseconds(5);
        }
        return false;
    }

    // Only the latest resize has to equal pWanted, not any earlier one.
    bool PumpUntilResize(const Resize& pWanted) {
        return PumpUntil([&] { return !_Resizes.empty() && _Resizes.back() == pWanted; });
    }

    std::unique_ptr<msgr::Messager> _Messager;
    std::unique_ptr<WindowCreatorWin> _Task;
    std::vector<std::string> _Warnings;
    std::vector<Resize> _Resizes;
    int _Quits = 0;
    platform::DisplayMode _Screen;
};

// Every failure of the task names WindowCreatorWin as its place, so that is checked along with the
// text.
template <typename F>
void ExpectThrow(F pCall, const std::string& pMessage) {
    try {
        pCall();
        ADD_FAILURE() << "no exception, expected " << pMessage;
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, pMessage);
        EXPECT_EQ(e._Where, "WindowCreatorWin");
    }
}

// glGetString returns null without a current context; an empty string then makes every find fail.
std::string GlVersion() {
    const GLubyte* version = glGetString(GL_VERSION);
    return version ? reinterpret_cast<const char*>(version) : "";
}

// -1 stays if the query writes nothing.
GLint GlInt(GLenum pName) {
    GLint value = -1;
    glGetIntegerv(pName, &value);
    return value;
}

}  // namespace

TEST_F(WindowTask, OpensA800x600WindowWithCurrentCompatibilityContext) {
    EXPECT_EQ(_Task->_Name, "WindowCreatorWin");
    // After creation the context is current on this thread. "Compatibility Profile" in the version
    // and GL_SAMPLE_BUFFERS 0 show a compatibility context without multisampling.
    Create(800, 600);
    const msgr::WindowHandle id = Hwnd();
    ASSERT_NE(id, 0u);
    int width = 0, height = 0;
    ASSERT_TRUE(platform::QueryWindowSize(id, &width, &height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_TRUE(platform::IsGlThread());
    EXPECT_NE(GlVersion().find("Compatibility Profile"), std::string::npos) << GlVersion();
    EXPECT_GE(GlInt(GL_DEPTH_BITS), 24);
    EXPECT_EQ(GlInt(GL_SAMPLE_BUFFERS), 0);
    EXPECT_TRUE(_Warnings.empty());
    // Being shown reaches the resize handler with the drawing-area size.
    EXPECT_TRUE(PumpUntilResize({true, 800, 600}));
    (*_Messager->GetSignal("SwapBuffers"))(nullptr);

    // Deleting the task removes both the X window and the GL context.
    _Task.reset();
    EXPECT_FALSE(platform::WindowExists(id));
    EXPECT_FALSE(platform::HasGlContext());
}

// Asking for 4 samples sets _HasMultisampleFormat and gives one sample buffer with at least 4
// samples, still in the compatibility profile.
TEST_F(WindowTask, FourSamplesGiveSampleBuffers) {
    Create(200, 150, 4);
    EXPECT_TRUE(_Warnings.empty());
    EXPECT_TRUE(_Task->_HasMultisampleFormat);
    EXPECT_EQ(GlInt(GL_SAMPLE_BUFFERS), 1);
    EXPECT_GE(GlInt(GL_SAMPLES), 4);
    EXPECT_NE(GlVersion().find("Compatibility Profile"), std::string::npos);
    int width = 0, height = 0;
    ASSERT_TRUE(platform::QueryWindowSize(Hwnd(), &width, &height));
    EXPECT_EQ(width, 200);
}

// 16 samples aren't available: exactly one warning, and a window without sample buffers opens
// anyway.
TEST_F(WindowTask, UnsupportedSampleCountWarnsAndKeepsAPlainWindow) {
    Create(200, 150, 16);
    EXPECT_EQ(_Warnings, std::vector<std::string>{"16x Multisampling nicht verf\u00fcgbar"});
    EXPECT_FALSE(_Task->_HasMultisampleFormat);
    EXPECT_NE(Hwnd(), 0u);
    EXPECT_EQ(GlInt(GL_SAMPLE_BUFFERS), 0);
}

// Resize, unmap and map events each become a WindowResize during later Work calls: unmapping sends
// active false with the last size, and mapping sends true again.
TEST_F(WindowTask, ResizeUnmapMapAndCloseBecomeMessages) {
    Create(320, 240);
    const msgr::WindowHandle id = Hwnd();
    ASSERT_TRUE(PumpUntilResize({true, 320, 240}));

    ASSERT_TRUE(platform::ResizeWindow(id, 640, 480));
    EXPECT_TRUE(PumpUntilResize({true, 640, 480}));
    ASSERT_TRUE(platform::UnmapWindow(id));
    EXPECT_TRUE(PumpUntilResize({false, 640, 480}));
    ASSERT_TRUE(platform::MapWindow(id));
    EXPECT_TRUE(PumpUntilResize({true, 640, 480}));
    EXPECT_EQ(_Quits, 0);

    // Closing asks the program to stop; the window itself stays until the task goes.
    ASSERT_TRUE(platform::RequestWindowClose(id));
    EXPECT_TRUE(PumpUntil([&] { return _Quits >= 1; }));
    EXPECT_TRUE(platform::WindowExists(id));
    EXPECT_EQ(Hwnd(), id);
    _Task->Work(0);  // the posted quit
    EXPECT_EQ(_Quits, 2);
    // Nothing more is queued, so the count stays at 2.
    _Task->Work(0);
    EXPECT_EQ(_Quits, 2);
}

// Without a window, Work, SwapBuffers, GetHwnd and DestroyGLWindow each throw their own message.
TEST_F(WindowTask, NothingToWorkOnWithoutAWindow) {
    ExpectThrow([&] { _Task->Work(0); }, "Kein Fenster vorhanden");
    ExpectThrow([&] { (*_Messager->GetSignal("SwapBuffers"))(nullptr); }, "Kein Fenster vorhanden");
    ExpectThrow([&] { Hwnd(); }, "Es gibt kein Fenster um das hWnd zu holen");
    ExpectThrow([&] { _Task->DestroyGLWindow(); }, "Kein Fenster zum zerst\u00f6ren vorhanden");

    // An unknown display mode registers the class and opens nothing.
    Create(320, 240, 0, 3);
    ExpectThrow([&] { Hwnd(); }, "Es gibt kein Fenster um das hWnd zu holen");
    // The class exists now: a second creation fails.
    ExpectThrow([&] { Create(320, 240); }, "RegisterWindowClass Failed!");
}

TEST_F(WindowTask, CreationFailuresLeaveNothingBehind) {
    Create(320, 240);
    // A second creation on a task that has a window throws and leaves the first window, which
    // deleting the task then removes.
    ExpectThrow([&] { _Task->CreateGLWindow("again", false); }, "Fenster bereits vorhanden");
    const msgr::WindowHandle first = Hwnd();
    _Task.reset();
    EXPECT_FALSE(platform::WindowExists(first));

    // A new task registers the class again.
    _Task.reset(new WindowCreatorWin(_Messager.get()));
    // No pixel format offers 64 depth bits: the task throws, keeps _HWnd at 0 and holds no
    // context, so Work then throws as if no window had been created.
    ExpectThrow([&] { Create(320, 240, 0, 0, 64); }, "Konnte kein Pixelformat finden");
    EXPECT_EQ(_Task->_HWnd, 0u);
    EXPECT_FALSE(platform::HasGlContext());
    ExpectThrow([&] { _Task->Work(0); }, "Kein Fenster vorhanden");

    _Task.reset(new WindowCreatorWin(_Messager.get()));
    // A width of 0 and a height of 100000 both make window creation fail; each attempt starts from
    // a new task.
    ExpectThrow([&] { Create(0, 240); }, "Konnte Fenster nicht erstellen");
    _Task.reset(new WindowCreatorWin(_Messager.get()));
    ExpectThrow([&] { Create(320, 100000); }, "Konnte Fenster nicht erstellen");
}

TEST_F(WindowTask, DesktopModeTakesTheScreensRealSize) {
    // Mode 1 ignores the requested 640x480 and takes the width, height and colour depth of the
    // current desktop; the first resize already carries that size.
    msgr::MessagePtr msg = CreateMessage(640, 480, 0, 1);
    (*_Messager->GetSignal("CreateWindow"))(&msg);
    EXPECT_TRUE(_Warnings.empty()) << _Warnings.front();
    EXPECT_EQ(_Task->_Width, _Screen.Width);
    EXPECT_EQ(_Task->_Height, _Screen.Height);
    EXPECT_EQ(_Task->_ColorBits, _Screen.BitsPerPixel);
    // The message keeps the configured size.
    EXPECT_EQ(static_cast<msgr::MsgCreateWindow*>(msg.get())->_Width, 640);
    ASSERT_FALSE(_Resizes.empty());
    EXPECT_EQ(_Resizes.front(), (Resize{true, _Screen.Width, _Screen.Height}));
    int width = 0, height = 0;
    ASSERT_TRUE(platform::QueryWindowSize(Hwnd(), &width, &height));
    EXPECT_EQ(width, _Screen.Width);
    EXPECT_EQ(height, _Screen.Height);
}

TEST_F(WindowTask, FullscreenSizeWithoutSuchModeWarnsAndOpensAWindow) {
    // No full-screen mode is one pixel smaller than the screen each way, so the task warns, leaves
    // _Fullscreen false and opens a window of the requested size.
    Create(_Screen.Width - 1, _Screen.Height - 1, 0, 2);
    EXPECT_EQ(_Warnings, std::vector<std::string>{"Vollbildmodus nicht verf\u00fcgbar"});
    EXPECT_FALSE(_Task->_Fullscreen);
    // The window that opens instead tells its size as any window does.
    EXPECT_EQ(_Resizes, std::vector<Resize>({Resize{true, _Screen.Width - 1, _Screen.Height - 1}}));
    int width = 0, height = 0;
    ASSERT_TRUE(platform::QueryWindowSize(Hwnd(), &width, &height));
    EXPECT_EQ(width, _Screen.Width - 1);
}

// A window tells its size when it is created, in windowed mode too: the renderer knows it
// before the first events are pumped (the scripts' Init runs before that).
TEST_F(WindowTask, WindowedCreationSendsItsSizeAtOnce) {
    // Exactly one resize, sent during creation with no Work call in between.
    Create(320, 200);
    EXPECT_EQ(_Resizes, std::vector<Resize>({Resize{true, 320, 200}}));
    // With multisampling the window is made twice; the size is sent for the one that stays.
    _Task.reset(new WindowCreatorWin(_Messager.get()));
    _Resizes.clear();
    Create(160, 100, 4);
    ASSERT_FALSE(_Resizes.empty());
    EXPECT_EQ(_Resizes.back(), (Resize{true, 160, 100}));
}

TEST_F(WindowTask, FullscreenSwitchesTheScreenAndRestoresIt) {
    // ExtraDisplayMode makes an 800x600 mode available for this test, and creating in mode 2
    // switches the desktop to it.
    platform::ExtraDisplayMode extra(800, 600);
    ASSERT_TRUE(extra.Added());
    Create(800, 600, 0, 2);
    EXPECT_TRUE(_Warnings.empty());
    EXPECT_TRUE(_Task->_Fullscreen);
    platform::DisplayMode now;
    ASSERT_TRUE(platform::GetDesktopMode(&now));
    EXPECT_EQ(now.Width, 800);
    EXPECT_EQ(now.Height, 600);
    EXPECT_EQ(_Resizes.front(), (Resize{true, 800, 600}));

    // Deleting the task puts the screen back (checked again by the fixture).
    _Task.reset();
    ASSERT_TRUE(platform::GetDesktopMode(&now));
    EXPECT_EQ(now.Width, _Screen.Width);

    // A creation that fails after the switch restores the screen as well.
    _Task.reset(new WindowCreatorWin(_Messager.get()));
    // The failing pixel format comes after the mode switch, and the desktop must still come back
    // to its saved size.
    ExpectThrow([&] { Create(800, 600, 0, 2, 64); }, "Konnte kein Pixelformat finden");
    ASSERT_TRUE(platform::GetDesktopMode(&now));
    EXPECT_EQ(now.Width, _Screen.Width);
    EXPECT_EQ(now.Height, _Screen.Height);
}

// Multisampling makes the window twice; in full screen the desktop must still be 800x600
// afterwards and the context must have sample buffers.
TEST_F(WindowTask, MultisampledFullscreenRecreationKeepsTheMode) {
    platform::ExtraDisplayMode extra(800, 600);
    ASSERT_TRUE(extra.Added());
    Create(800, 600, 4, 2);
    EXPECT_TRUE(_Warnings.empty());
    EXPECT_EQ(GlInt(GL_SAMPLE_BUFFERS), 1);
    platform::DisplayMode now;
    ASSERT_TRUE(platform::GetDesktopMode(&now));
    EXPECT_EQ(now.Width, 800);
}

// The messenger is destroyed while resize and close events are still queued, so deleting the task
// afterwards must not send them anywhere.
TEST_F(WindowTask, DeletingTheTaskAfterTheMessengerReachesNothing) {
    Create(320, 240);
    const msgr::WindowHandle id = Hwnd();
    // Events are waiting when the messenger goes.
    ASSERT_TRUE(platform::ResizeWindow(id, 100, 100));
    ASSERT_TRUE(platform::RequestWindowClose(id));
    _Messager.reset();
    _Task.reset();  // under AddressSanitizer any touch of the messenger would show here
    EXPECT_FALSE(platform::WindowExists(id));
}

// After DetachMessager, Work still drains the queued events but sends nothing: no quit and no
// resize are recorded, even with the messenger deleted.
TEST_F(WindowTask, DetachedTaskPumpsWithoutSending) {
    Create(320, 240);
    const msgr::WindowHandle id = Hwnd();
    _Resizes.clear();
    _Task->DetachMessager();
    ASSERT_TRUE(platform::ResizeWindow(id, 100, 100));
    ASSERT_TRUE(platform::RequestWindowClose(id));
    _Messager.reset();
    for (int i = 0; i < 20; ++i) {
        _Task->Work(0);
        platform::SleepMilliseconds(5);
    }
    EXPECT_EQ(_Quits, 0);
    EXPECT_TRUE(_Resizes.empty());
}

namespace {
// Written by OnQuit, which RegisterMessages receives, and read by the frame loop, so it is atomic.
std::atomic<bool> gQuitSeen{false};
void OnQuit(msgr::MessagePtr*) {
    gQuitSeen = true;
}
}  // namespace

// In the frame loop, with a worker thread beside the main thread: the window's events are
// pumped on the thread that owns the context, and closing the window ends the loop.
TEST(WindowTaskInFrames, PumpsOnTheGlThreadAndClosingQuits) {
    gQuitSeen = false;
    sys::Timer timer;
    // Points sys::MainTimer at the local timer for this test and restores the previous one on
    // every way out, an ASSERT return included.
    struct TimerScope {
        sys::Timer* _Previous;
        explicit TimerScope(sys::Timer* pTimer) : _Previous(sys::MainTimer) { sys::MainTimer = pTimer; }
        ~TimerScope() { sys::MainTimer = _Previous; }
    } timerScope(&timer);
    msgr::Messager messager;
    msgr::RegisterMessages(&messager, OnQuit, nullptr);
    std::atomic<int> resizes{0}, resizesOffGlThread{0};
    messager.GetSignal("WindowResize")->connect([&](msgr::MessagePtr*) {
        ++resizes;
        if (!platform::IsGlThread())
            ++resizesOffGlThread;
    });
    WindowCreatorWin window(&messager);
    {
        // A manager with two threads; the window is created on the test thread before
        // StartThreads.
        tsk::TaskManager manager(2, &messager);
        manager.AddTask(&window);
        msgr::MessagePtr msg(new msgr::MsgCreateWindow);
        auto* m = static_cast<msgr::MsgCreateWindow*>(msg.get());
        m->_Width = 320;
        m->_Height = 240;
        m->_DepthBits = 24;
        m->_ColorBits = 32;
        (*messager.GetSignal("CreateWindow"))(&msg);
        manager.StartThreads();
        // The close request is queued before the first frame; up to 400 frames with 5 ms pauses
        // run until the quit arrives.
        ASSERT_TRUE(platform::RequestWindowClose(window._HWnd));
        for (int frame = 0; frame < 400 && !gQuitSeen; ++frame) {
            manager.RunFrame();
            platform::SleepMilliseconds(5);
        }
        manager.StopThreads();
    }
    EXPECT_TRUE(gQuitSeen);
    // At least one resize arrived, and none of them on a thread that doesn't hold the GL context.
    EXPECT_GE(resizes.load(), 1);
    EXPECT_EQ(resizesOffGlThread.load(), 0);
}
