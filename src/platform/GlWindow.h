#pragma once
// An X11 window with an OpenGL (GLX, compatibility profile) context: the platform's
// counterpart of a window class, a window, its device context and a rendering context.
// Each step is separate, so that the caller decides the order and cleans up after a
// failing step. Use it on one thread, the one that will draw (see GlThread.h).
//
//   platform::GlWindow w;
//   w.OpenDisplay();
//   int format = w.ChooseFormat(platform::PixelFormat{});     // 0: none
//   w.UseFormat(format);
//   w.CreateWindow("NyEngine", "Title", 0, 0, 800, 600, false);
//   w.CreateDrawable(); w.CreateContext(); w.MakeCurrent();   // GLEW is ready now
//   w.Show();
//   platform::WindowEvent e;
//   while (w.PeekEvent(&e)) ...                                // never waits
//   w.SwapBuffers();
//
// The window selects only structure, exposure and focus events: keyboard and mouse
// events belong to the input library, which selects them on the same window itself.
#include <memory>
#include <string>

namespace platform {

// Registered window class names (the X11 WM_CLASS of the windows made with them). A name
// can be registered once until it is unregistered again. Thread-safe.
bool RegisterWindowClass(const std::string& pName);
void UnregisterWindowClass(const std::string& pName);

// What the window's framebuffer must offer.
struct PixelFormat {
    int ColorBits = 32;    // colour bits per pixel, alpha not included (24 and 32: 8 bits per channel)
    int AlphaBits = 0;
    int DepthBits = 24;
    int StencilBits = 0;
    int Samples = 0;       // > 0: a multisampled framebuffer with at least this many samples
};

enum class WindowEventType {
    Size,     // size or visibility changed: Active false while the window is unmapped (minimised)
    Close,    // the user or the window manager asks to close the window (WM_DELETE_WINDOW)
    Destroy,  // the window was destroyed
    Quit,     // the quit request posted with PostQuit
    Other,    // exposure, focus and everything else
};

struct WindowEvent {
    WindowEventType Type = WindowEventType::Other;
    bool Active = true;
    int Width = 0;   // drawing area in pixels
    int Height = 0;
};

class GlWindow {
public:
    GlWindow();
    ~GlWindow();  // Destroy()
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Connection to the X server named by DISPLAY. False when none can be opened.
    bool OpenDisplay();
    // True when glXQueryExtensionsString of the screen lists the name (needs the display).
    bool HasGlxExtension(const char* pName) const;
    // True for GLX 1.4 and later and for servers that list GLX_ARB_multisample.
    bool HasMultisampling() const;
    // The id of the best framebuffer configuration for the format; 0 when there is none.
    // Without Samples a configuration without sample buffers is preferred.
    int ChooseFormat(const PixelFormat& pFormat) const;
    // Selects the configuration with that id for the window. False when it does not exist
    // or has no X visual.
    bool UseFormat(int pFormatId);
    // Creates the window with the class name (WM_CLASS), the UTF-8 title, its top-left
    // corner and its drawing-area size. A full-screen window has no decorations and asks
    // the window manager to keep it over everything else.
    bool CreateWindow(const std::string& pClassName, const std::string& pTitle, int pX, int pY, int pWidth,
                      int pHeight, bool pFullscreen);
    // The GLX drawable of the window.
    bool CreateDrawable();
    // An OpenGL context of the compatibility profile for the chosen configuration.
    bool CreateContext();
    // Makes the context current on the calling thread, loads GLEW and records the thread
    // as the GL thread. False when any of it fails.
    bool MakeCurrent();
    // Maps the window, waits (at most two seconds) until the server shows it and gives it
    // the keyboard focus.
    void Show();
    bool SwapBuffers();
    // Sets the swap interval through GLX_EXT_swap_control, GLX_MESA_swap_control or
    // GLX_SGI_swap_control, whichever the screen really offers. False when none is there
    // (the interval then stays as the driver has it).
    bool SetSwapInterval(int pInterval);

    // Takes the next event without waiting. False when there is none.
    bool PeekEvent(WindowEvent* pEvent);
    // Queues a Quit event, delivered once every pending X event has been taken.
    void PostQuit();

    // A pointer for the owner to find itself from an event (the window's user data).
    void SetUserData(void* pData);
    void* UserData() const;

    // The X window id; 0 when there is no window.
    unsigned long WindowId() const;

    // Each releases one step; safe to call when the step was never done.
    void ReleaseCurrent();
    void DestroyContext();
    void DestroyDrawable();
    void DestroyWindow();
    void CloseDisplay();
    // Everything above, in this order.
    void Destroy();

private:
    struct Impl;
    std::unique_ptr<Impl> _Impl;
};

}  // namespace platform
