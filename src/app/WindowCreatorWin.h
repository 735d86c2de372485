#pragma once
// The window task: owns the program's one window and its OpenGL context, pumps the
// window's events once per frame and answers "CreateWindow", "SwapBuffers" and "GetHwnd".
// It sends "WindowResize" once the window is created and whenever its size or visibility
// changes (active false while it is minimised/unmapped), "QuitApplication" when the user closes it, and "Warning" when
// full screen or multisampling is not available. Fatal problems throw NyException raised
// by "WindowCreatorWin". Everything runs on the main thread, which owns the context.
//
//   WindowCreatorWin window(messager);
//   send "CreateWindow" {title, 800, 600, x, y, depth 24, colour 32, stencil 0, samples 0,
//                        vsync, instance, display mode 0}
//   manager.AddTask(&window);               // Work pumps the events
//   ...
//   window.DetachMessager();                // before the messenger goes, if the task outlives it
#include <cstdint>
#include <string>

#include "core/HandlerList.h"
#include "core/messages/WindowMessages.h"
#include "core/tasks/Task.h"

// The window task's messages, in connection order.
#define NY_WINDOW_HANDLERS(CLASS, NONE) \
    CLASS(MsgCreateWindow, DoCreateWindow) \
    NONE(SwapBuffers, DoSwapBuffers) \
    CLASS(MsgGetHwnd, DoGetHwnd)

namespace platform {
class GlWindow;
struct WindowEvent;
}  // namespace platform

class WindowCreatorWin : public tsk::Task {
public:
    explicit WindowCreatorWin(msgr::Messager* pMessager);
    // Destroys a window that exists (ignoring any failure of that) and restores the screen.
    ~WindowCreatorWin() override;

    // Pumps every pending window event; throws "Kein Fenster vorhanden" without a window
    // and "Verbindung zum X-Server verloren" once the server connection is lost.
    void Work(uint32_t pThread) override;

    NY_DECLARE_HANDLERS(NY_WINDOW_HANDLERS)

    // Registers the window class "NyEngine"; a second registration throws.
    void RegisterWindowClass();
    // Creates the window and its context. Desktop mode: full screen in the screen's own mode.
    void CreateGLWindow(const std::string& pTitle, bool pDesktopMode);
    // Looks for a multisampled format with _Multisamples samples; warns when there is none.
    bool ChooseMultisampleFormat();
    void DestroyGLWindow();
    // The window procedure: turns one window event into messages. Always returns 0.
    static long WndProc(platform::GlWindow* pWindow, const platform::WindowEvent& pEvent);

    // Cuts the task off the messenger: from now on nothing it does reaches the messenger.
    void DetachMessager();

    void* _HInstance;
    unsigned long _HWnd;          // the X window id; 0 when there is no window
    platform::GlWindow* _Window;  // the server connection, window, GLX drawable and context
    msgr::Messager* _Messager;
    int _Width;
    int _Height;
    int _PosX;
    int _PosY;
    bool _Fullscreen;
    bool _HasMultisampleFormat;
    bool _WindowCreated;
    int _MultisampleFormat;  // id of the chosen multisampled framebuffer configuration
    int _Multisamples;
    int _ColorBits;
    int _DepthBits;
    int _StencilBits;

private:
    // Each sends nothing once the task is cut off the messenger.
    void SendWarning(const std::string& pText);
    void SendResize(bool pActive, int pWidth, int pHeight);
    void SendQuit();
    // The steps of CreateGLWindow. SetUpScreen settles the window's size and switches the
    // screen mode of a full-screen window (warning and falling back to a window where it
    // cannot); OpenWindow opens the server connection and the window in its pixel format;
    // CreateContext makes the GLX drawable and the context and makes them current.
    void SetUpScreen(bool pDesktopMode);
    void OpenWindow(const std::string& pTitle);
    void CreateContext();
    // Undoes a half-made window and the screen mode, then throws pText.
    [[noreturn]] void FailCreation(const char* pText);

    bool _ClassRegistered;
    msgr::ConnectionList _Connections;
};
