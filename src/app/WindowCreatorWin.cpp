/*
 * A window task that opens one window with an OpenGL context when a create-window message arrives,
 * and turns its platform events into resize and quit messages. Creation runs SetUpScreen,
 * OpenWindow and CreateContext in turn. Any step that fails goes through FailCreation, which
 * discards the half-made window, restores the display mode and throws. When multisampling is
 * wanted, the window is first made with a plain format to query the driver, then destroyed and
 * made again with a multisample format. Every outgoing message is guarded by _Messager, which the
 * destructor and DetachMessager clear.
 */
#include "app/WindowCreatorWin.h"

#include "app/LoadXmlConfig.h"
#include "core/messages/CoreMessages.h"
#include "core/NyException.h"
#include "platform/DisplayMode.h"
#include "platform/GlWindow.h"
#include "platform/XErrors.h"

namespace {

const char* const kWhere = "WindowCreatorWin";
const char* const kTaskName = "WindowCreatorWin";
const char* const kClassName = "NyEngine";

const char* const kRegisterFailed = "RegisterWindowClass Failed!";
const char* const kWindowExists = "Fenster bereits vorhanden";
const char* const kFullscreenUnavailable = "Vollbildmodus nicht verf\xc3\xbc" "gbar";
const char* const kCantCreateWindow = "Konnte Fenster nicht erstellen";
const char* const kNoDrawingContext = "No Drawing Context aviable";
const char* const kNoPixelFormat = "Konnte kein Pixelformat finden";
const char* const kCantUsePixelFormat = "Konnte Pixelformat nicht verwenden!";
const char* const kCantCreateContext = "Konnte OpenGL Rendercontext nicht erzeugen";
const char* const kCantUseContext = "Konnte Rendering Context nicht benutzen";
const char* const kNoMultisampling = "Kein Multisampling verf\xc3\xbc" "gbar";
const char* const kMultisamplingUnavailable = "x Multisampling nicht verf\xc3\xbc" "gbar";
const char* const kNoWindow = "Kein Fenster vorhanden";
const char* const kNoWindowForHwnd = "Es gibt kein Fenster um das hWnd zu holen";
const char* const kNoWindowToDestroy = "Kein Fenster zum zerst\xc3\xb6ren vorhanden";
const char* const kConnectionLost = "Verbindung zum X-Server verloren";

const int kMultisampleAlphaBits = 8;

}  // namespace

NY_CONNECT_HANDLERS(WindowCreatorWin, NY_WINDOW_HANDLERS)

WindowCreatorWin::WindowCreatorWin(msgr::Messager* pMessager)
    : _HInstance(nullptr),
      _HWnd(0),
      _Window(nullptr),
      _Messager(pMessager),
      _Width(0),
      _Height(0),
      _PosX(0),
      _PosY(0),
      _Fullscreen(false),
      _HasMultisampleFormat(false),
      _WindowCreated(false),
      _MultisampleFormat(0),
      _Multisamples(0),
      _ColorBits(0),
      _DepthBits(0),
      _StencilBits(0),
      _ClassRegistered(false) {
    _Name = kTaskName;
    // The window's events can only be taken on the thread that made it.
    _MainThreadOnly = true;
    ConnectHandlers(_Messager, _Connections);
}

WindowCreatorWin::~WindowCreatorWin() {
    // Nothing from here on may reach the messenger, which may be gone already.
    _Messager = nullptr;
    // Clearing the user data first makes WndProc drop any event delivered while the window is torn
    // down.
    if (_Window)
        _Window->SetUserData(nullptr);
    if (_WindowCreated) {
        // A destructor must not throw, so a failure while destroying the window is swallowed.
        try {
            DestroyGLWindow();
        } catch (...) {
        }
    }
    delete _Window;
    _Window = nullptr;
    // Runs unconditionally, so a mode changed by a failed or partial creation is undone too.
    platform::RestoreDisplayMode();
    if (_ClassRegistered)
        platform::UnregisterWindowClass(kClassName);
    // _Connections release themselves; with the messenger gone that does nothing.
}

void WindowCreatorWin::DetachMessager() {
    // Clearing the connections stops further messages from reaching the handlers. The null
    // messenger and user data then silence outgoing sends and event dispatch.
    _Connections.clear();
    _Messager = nullptr;
    if (_Window)
        _Window->SetUserData(nullptr);
}

void WindowCreatorWin::SendWarning(const std::string& pText) {
    if (_Messager)
        msgr::SendWarning(_Messager, pText);
}

void WindowCreatorWin::SendResize(bool pActive, int pWidth, int pHeight) {
    if (!_Messager)
        return;
    boost::shared_ptr<msgr::MsgWindowResize> message(new msgr::MsgWindowResize);
    message->_Active = pActive;
    message->_Width = pWidth;
    message->_Height = pHeight;
    msgr::Send(_Messager, message);
}

void WindowCreatorWin::SendQuit() {
    if (_Messager)
        msgr::SendNull<msgr::tag::QuitApplication>(_Messager);
}

// The values are stored before creation because CreateGLWindow may run twice. SetUpScreen may also
// overwrite width, height and colour bits from the desktop mode.
void WindowCreatorWin::DoCreateWindow(msgr::MsgCreateWindow& pMsg) {
    _ColorBits = pMsg._ColorBits;
    _StencilBits = pMsg._StencilBits;
    _DepthBits = pMsg._DepthBits;
    _Multisamples = pMsg._Multisamples;
    _Width = pMsg._Width;
    _Height = pMsg._Height;
    _PosX = pMsg._PosX;
    _PosY = pMsg._PosY;
    _HInstance = pMsg._Instance;

    // The class is registered before the mode is checked, so even an unknown display mode
    // registers it.
    RegisterWindowClass();

    // Mode 0 is a window, 1 is full screen in the desktop's own mode, and 2 is full screen with
    // the screen switched to width x height. Any other mode returns before the swap interval is
    // set, leaving no window.
    switch (pMsg._DisplayMode) {
    case 0:
        _Fullscreen = false;
        CreateGLWindow(pMsg._Title, false);
        break;
    case 1:
        _Fullscreen = true;
        CreateGLWindow(pMsg._Title, true);
        break;
    case 2:
        _Fullscreen = true;
        CreateGLWindow(pMsg._Title, false);
        break;
    default:
        return;  // no window
    }

    // Vertical sync is optional: a screen without a swap-control extension keeps the
    // driver's interval.
    _Window->SetSwapInterval(pMsg._VSync ? 1 : 0);
}

void WindowCreatorWin::RegisterWindowClass() {
    if (!platform::RegisterWindowClass(kClassName))
        throw NyException(kRegisterFailed, kWhere);
    _ClassRegistered = true;
}

void WindowCreatorWin::FailCreation(const char* pText) {
    if (_Window) {
        _Window->SetUserData(nullptr);
        _Window->Destroy();
        delete _Window;
        _Window = nullptr;
    }
    _HWnd = 0;
    // A changed screen mode never outlives a failed creation.
    platform::RestoreDisplayMode();
    throw NyException(pText, kWhere);
}

void WindowCreatorWin::CreateGLWindow(const std::string& pTitle, bool pDesktopMode) {
    if (_WindowCreated)
        throw NyException(kWindowExists, kWhere);
    SetUpScreen(pDesktopMode);
    OpenWindow(pTitle);
    CreateContext();
    _WindowCreated = true;

    // Runs at most once. The first pass finds a format, sets _HasMultisampleFormat and rebuilds,
    // and the second pass skips this test. With multisamples 4 and no suitable format, a warning
    // goes out and the plain window is kept.
    if (!_HasMultisampleFormat && _Multisamples > 0 && ChooseMultisampleFormat()) {
        // The rebuild restores the display mode, and SetUpScreen switches it again. If a failed
        // mode change cleared _Fullscreen, it stays cleared for the second pass.
        DestroyGLWindow();
        CreateGLWindow(pTitle, pDesktopMode);
        return;
    }

    _Window->Show();
    // The renderer learns the drawing area's size at once, in both modes: X reports the
    // mapping only with the next events, after the scripts' Init has run.
    SendResize(true, _Width, _Height);
}

void WindowCreatorWin::SetUpScreen(bool pDesktopMode) {
    platform::DisplayMode mode;
    if (_Fullscreen) {
        if (pDesktopMode) {
            // Full screen in the screen's own mode: the window takes the screen's real size.
            if (platform::GetDesktopMode(&mode)) {
                _Width = mode.Width;
                _Height = mode.Height;
                _ColorBits = mode.BitsPerPixel;
            }
        } else {
            mode.Width = _Width;
            mode.Height = _Height;
            mode.BitsPerPixel = _ColorBits;
        }
    }

    // No window system can show such a size; refuse it before anything changes.
    if (_Width < 1 || _Height < 1 || _Width > renderer::kMaxWindowSize || _Height > renderer::kMaxWindowSize)
        throw NyException(kCantCreateWindow, kWhere);

    // In desktop mode this asks for the mode already in use. A failed change falls back to a
    // window of the same size, with a warning instead of an error.
    if (_Fullscreen && !platform::ChangeDisplayMode(mode)) {
        SendWarning(kFullscreenUnavailable);
        _Fullscreen = false;
    }
}

void WindowCreatorWin::OpenWindow(const std::string& pTitle) {
    _Window = new platform::GlWindow;
    if (!_Window->OpenDisplay())
        FailCreation(kCantCreateWindow);

    // X fixes a window's pixel format when the window is made, so the format comes first.
    int format = _MultisampleFormat;
    if (!_HasMultisampleFormat) {
        platform::PixelFormat request;
        request.ColorBits = _ColorBits;
        request.DepthBits = _DepthBits;
        request.StencilBits = _StencilBits;
        format = _Window->ChooseFormat(request);
    }
    if (format == 0)
        FailCreation(kNoPixelFormat);
    if (!_Window->UseFormat(format))
        FailCreation(kCantUsePixelFormat);

    // A full-screen window covers the screen from its top-left corner.
    const int x = _Fullscreen ? 0 : _PosX;
    const int y = _Fullscreen ? 0 : _PosY;
    if (!_Window->CreateWindow(kClassName, pTitle, x, y, _Width, _Height, _Fullscreen))
        FailCreation(kCantCreateWindow);
    _HWnd = _Window->WindowId();
    // Set last, so WndProc finds this object only once the window fully exists.
    _Window->SetUserData(this);
}

void WindowCreatorWin::CreateContext() {
    // _WindowCreated is still false here. A failure therefore leaves nothing for DestroyGLWindow
    // or the destructor to destroy again.
    if (!_Window->CreateDrawable())
        FailCreation(kNoDrawingContext);
    if (!_Window->CreateContext())
        FailCreation(kCantCreateContext);
    if (!_Window->MakeCurrent())
        FailCreation(kCantUseContext);
}

bool WindowCreatorWin::ChooseMultisampleFormat() {
    if (!_Window->HasMultisampling()) {
        SendWarning(kNoMultisampling);
        return false;
    }
    platform::PixelFormat request;
    request.ColorBits = _ColorBits;
    // The multisample request adds 8 alpha bits and the sample count to the colour, depth and
    // stencil bits used for the first format.
    request.AlphaBits = kMultisampleAlphaBits;
    request.DepthBits = _DepthBits;
    request.StencilBits = _StencilBits;
    request.Samples = _Multisamples;
    const int format = _Window->ChooseFormat(request);
    if (format != 0) {
        _HasMultisampleFormat = true;
        _MultisampleFormat = format;
        return true;
    }
    // The warning is the sample count followed by kMultisamplingUnavailable.
    SendWarning(std::to_string(_Multisamples) + kMultisamplingUnavailable);
    return false;
}

void WindowCreatorWin::DestroyGLWindow() {
    // A second call without a new creation throws here, because _WindowCreated is cleared at the
    // end.
    if (!_WindowCreated)
        throw NyException(kNoWindowToDestroy, kWhere);
    // The display mode is restored before the window goes, for windowed and full-screen windows
    // alike.
    platform::RestoreDisplayMode();
    if (_Window) {
        _Window->SetUserData(nullptr);
        _Window->Destroy();
        delete _Window;
        _Window = nullptr;
    }
    _HWnd = 0;
    _WindowCreated = false;
}

void WindowCreatorWin::DoSwapBuffers() {
    if (!_WindowCreated)
        throw NyException(kNoWindow, kWhere);
    _Window->SwapBuffers();
}

void WindowCreatorWin::DoGetHwnd(msgr::MsgGetHwnd& pMsg) {
    if (!_WindowCreated)
        throw NyException(kNoWindowForHwnd, kWhere);
    *pMsg._Hwnd = _HWnd;
}

void WindowCreatorWin::Work(uint32_t) {
    if (!_WindowCreated)
        throw NyException(kNoWindow, kWhere);
    // A lost server ends the program in order, after this frame.
    if (platform::XConnectionLost())
        throw NyException(kConnectionLost, kWhere);
    platform::WindowEvent event;
    // Drains every pending event. A quit event stops the loop at once and leaves any later events
    // for the next frame.
    while (_Window && _Window->PeekEvent(&event)) {
        if (event.Type == platform::WindowEventType::Quit) {
            SendQuit();
            return;
        }
        WndProc(_Window, event);
    }
}

long WindowCreatorWin::WndProc(platform::GlWindow* pWindow, const platform::WindowEvent& pEvent) {
    // The object comes from the window's user data rather than a member. An event arriving before
    // OpenWindow finishes, or after detachment, is therefore ignored.
    auto* self = static_cast<WindowCreatorWin*>(pWindow->UserData());
    if (!self)
        return 0;  // not attached yet (or any more): the event goes nowhere
    switch (pEvent.Type) {
    case platform::WindowEventType::Size:
        self->SendResize(pEvent.Active, pEvent.Width, pEvent.Height);
        return 0;
    case platform::WindowEventType::Close:
        // The window stays until the task is deleted; closing only asks the program to stop.
        self->SendQuit();
        pWindow->PostQuit();
        return 0;
    case platform::WindowEventType::Destroy:
    default:
        // Every event, handled or not, returns 0.
        return 0;
    }
}
