#pragma once
// Payloads of the window messages: "CreateWindow", "GetHwnd" and "WindowResize".
// "SwapBuffers" is sent with a null argument and has no payload class.
#include <string>

#include "core/Message.h"

namespace msgr {

// The native window handle as the platform layer hands it out (an X11 window id).
typedef unsigned long WindowHandle;
// The program instance handed to window creation; opaque, null where the platform needs none.
typedef void* InstanceHandle;

// "CreateWindow": opens the main window with its OpenGL context.
class MsgCreateWindow : public Message {
public:
    std::string _Title;
    int _Width = 0;
    int _Height = 0;
    int _PosX = 0;
    int _PosY = 0;
    int _DepthBits = 0;
    int _ColorBits = 0;
    int _StencilBits = 0;
    int _Multisamples = 0;
    bool _VSync = false;
    InstanceHandle _Instance = nullptr;
    // 0 windowed, 1 full screen in the desktop's mode, 2 full screen at width x height;
    // any other value creates no window.
    int _DisplayMode = 0;
};
NY_MESSAGE(MsgCreateWindow, "CreateWindow");

// "GetHwnd": out, the handle of the main window.
class MsgGetHwnd : public Message {
public:
    WindowHandle* _Hwnd = nullptr;
};
NY_MESSAGE(MsgGetHwnd, "GetHwnd");

// "WindowResize": the client area changed; active is false while the window is minimised.
class MsgWindowResize : public Message {
public:
    bool _Active = false;
    int _Width = 0;
    int _Height = 0;
};
NY_MESSAGE(MsgWindowResize, "WindowResize");

// Sent with a null argument.
NY_EMPTY_MESSAGE(SwapBuffers);

}  // namespace msgr
