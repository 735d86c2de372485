/*
 * Creates an X11 window with an OpenGL context through GLX, plus a process-wide set of window
 * class names guarded by a mutex. Impl holds the connection and every resource in creation order.
 * The calls must follow that order: OpenDisplay, ChooseFormat then UseFormat, CreateWindow,
 * CreateDrawable, CreateContext, MakeCurrent, then Show. Each step refuses to run while the one
 * before it is missing. Each frame, PeekEvent is called until it returns false, then SwapBuffers.
 * The Destroy steps take things down in reverse, and each returns at once when its resource is
 * already gone.
 */
#include "platform/GlWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// Plain GLX only: GLX extension functions are fetched with glXGetProcAddressARB.
#include <GL/glx.h>

#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "platform/Clock.h"
#include "platform/GlInternal.h"
#include "platform/XErrorTrap.h"

namespace platform {

namespace {

std::mutex gClassMutex;
// Names registered by RegisterWindowClass. A name can be held only once until it is unregistered.
std::set<std::string> gClasses;

// GLX_ARB_create_context / GLX_ARB_create_context_profile.
const int kContextProfileMask = 0x9126;        // GLX_CONTEXT_PROFILE_MASK_ARB
const int kContextCompatibilityBit = 0x0002;   // GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB
// Extension entry points are fetched at run time, so these types describe how each is called.
typedef GLXContext (*CreateContextAttribsProc)(Display*, GLXFBConfig, GLXContext, Bool, const int*);
typedef void (*SwapIntervalExtProc)(Display*, GLXDrawable, int);
typedef int (*SwapIntervalMesaProc)(unsigned int);
typedef int (*SwapIntervalSgiProc)(int);

// The pointer comes back even for functions the server lacks. Callers check the screen's extension
// list before using it.
void* GlxProc(const char* pName) {
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(pName)));
}

// Matches whole names in a space-separated list. In "GLX_EXT_swap_control_tear
// GLX_EXT_swap_control", the first hit for "GLX_EXT_swap_control" ends in "_" and is skipped. The
// search then goes on past it and accepts the second hit.
bool ListHas(const char* pList, const char* pName) {
    if (!pList || !pName || !*pName)
        return false;
    size_t len = std::strlen(pName);
    const char* p = pList;
    while ((p = std::strstr(p, pName)) != nullptr) {
        bool startOk = p == pList || p[-1] == ' ';
        bool endOk = p[len] == '\0' || p[len] == ' ';
        if (startOk && endOk)
            return true;
        p += len;
    }
    return false;
}

// Splits total colour bits into bits per red, green and blue channel: 32 or 24 give 8, 16 or 15
// give 5, 12 gives 4, and anything below 3 gives 1.
int ChannelBits(int pColorBits) {
    if (pColorBits >= 24)
        return 8;
    if (pColorBits >= 15)
        return 5;
    if (pColorBits >= 3)
        return pColorBits / 3;
    return 1;
}

// The window itself, in the chosen visual. It selects only structure, exposure and focus
// events: the input library selects the input events on it.
Window CreateXWindow(Display* pDisplay, Window pRoot, const XVisualInfo* pVisual, Colormap pColormap, int pX, int pY,
                     int pWidth, int pHeight) {
    XSetWindowAttributes attributes;
    std::memset(&attributes, 0, sizeof(attributes));
    attributes.colormap = pColormap;
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.event_mask = StructureNotifyMask | ExposureMask | FocusChangeMask;
    return XCreateWindow(pDisplay, pRoot, pX, pY, static_cast<unsigned>(pWidth), static_cast<unsigned>(pHeight), 0,
                         pVisual->depth, InputOutput, pVisual->visual,
                         CWColormap | CWBackPixmap | CWBorderPixel | CWEventMask, &attributes);
}

// The window's class and its title, also as UTF-8.
void NameWindow(Display* pDisplay, Window pWindow, const std::string& pClassName, const std::string& pTitle) {
    std::string className = pClassName;
    XClassHint classHint;
    classHint.res_name = &className[0];
    classHint.res_class = &className[0];
    XSetClassHint(pDisplay, pWindow, &classHint);

    XStoreName(pDisplay, pWindow, pTitle.c_str());
    Atom utf8 = XInternAtom(pDisplay, "UTF8_STRING", False);
    XChangeProperty(pDisplay, pWindow, XInternAtom(pDisplay, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pTitle.data()), static_cast<int>(pTitle.size()));
}

// The window's position; a full-screen window also keeps its size.
void PlaceWindow(Display* pDisplay, Window pWindow, int pX, int pY, int pWidth, int pHeight, bool pFullscreen) {
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = USPosition | PPosition;
    hints->x = pX;
    hints->y = pY;
    if (pFullscreen) {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = pWidth;
        hints->min_height = hints->max_height = pHeight;
    }
    XSetWMNormalHints(pDisplay, pWindow, hints);
    XFree(hints);
}

// Full screen, above other windows, without decorations.
void MakeFullscreen(Display* pDisplay, Window pWindow) {
    Atom state[] = {XInternAtom(pDisplay, "_NET_WM_STATE_FULLSCREEN", False),
                    XInternAtom(pDisplay, "_NET_WM_STATE_ABOVE", False)};
    XChangeProperty(pDisplay, pWindow, XInternAtom(pDisplay, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(state), 2);
    // Motif hints: no decorations.
    long motif[5] = {2 /* decorations field valid */, 0, 0, 0, 0};
    Atom motifAtom = XInternAtom(pDisplay, "_MOTIF_WM_HINTS", False);
    XChangeProperty(pDisplay, pWindow, motifAtom, motifAtom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(motif), 5);
}

}  // namespace

bool RegisterWindowClass(const std::string& pName) {
    std::lock_guard<std::mutex> lock(gClassMutex);
    return gClasses.insert(pName).second;
}

void UnregisterWindowClass(const std::string& pName) {
    std::lock_guard<std::mutex> lock(gClassMutex);
    gClasses.erase(pName);
}

// Null or zero in a field means that resource does not exist. Every method tests these fields to
// decide what it may do or free.
struct GlWindow::Impl {
    Display* _Display = nullptr;
    int _Screen = 0;
    GLXFBConfig _Config = nullptr;
    XVisualInfo* _Visual = nullptr;
    Colormap _Colormap = 0;
    Window _Window = 0;
    GLXWindow _Drawable = 0;
    GLXContext _Context = nullptr;
    Atom _WmProtocols = None;
    Atom _WmDeleteWindow = None;
    bool _Mapped = false;
    // Set by PostQuit. PeekEvent hands it out once, after the X queue is empty.
    bool _QuitPosted = false;
    int _Width = 0;
    int _Height = 0;
    void* _UserData = nullptr;

    // Returns null when the server has no config with that id. The list that glXChooseFBConfig
    // returns is freed here; the config handle itself stays valid.
    GLXFBConfig ConfigById(int pId) const {
        int attribs[] = {GLX_FBCONFIG_ID, pId, None};
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig(_Display, _Screen, attribs, &count);
        GLXFBConfig result = (configs && count > 0) ? configs[0] : nullptr;
        if (configs)
            XFree(configs);
        return result;
    }

    // A failed query leaves the value at 0.
    int Attrib(GLXFBConfig pConfig, int pAttrib) const {
        int value = 0;
        glXGetFBConfigAttrib(_Display, pConfig, pAttrib, &value);
        return value;
    }
};

GlWindow::GlWindow() : _Impl(new Impl) {}

GlWindow::~GlWindow() {
    Destroy();
}

// Calling it again while connected does nothing. A server without GLX is closed again at once, so
// a true result means GLX can be used.
bool GlWindow::OpenDisplay() {
    if (_Impl->_Display)
        return true;
    _Impl->_Display = internal::OpenDisplay();
    if (!_Impl->_Display)
        return false;
    _Impl->_Screen = DefaultScreen(_Impl->_Display);
    int errorBase = 0, eventBase = 0;
    if (!glXQueryExtension(_Impl->_Display, &errorBase, &eventBase)) {
        CloseDisplay();
        return false;
    }
    return true;
}

bool GlWindow::HasGlxExtension(const char* pName) const {
    if (!_Impl->_Display)
        return false;
    return ListHas(glXQueryExtensionsString(_Impl->_Display, _Impl->_Screen), pName);
}

bool GlWindow::HasMultisampling() const {
    if (!_Impl->_Display)
        return false;
    int major = 0, minor = 0;
    glXQueryVersion(_Impl->_Display, &major, &minor);
    // GLX 1.4 contains multisampling itself. Older versions need the ARB extension.
    return major > 1 || (major == 1 && minor >= 4) || HasGlxExtension("GLX_ARB_multisample");
}

// Returns an FBConfig id, with 0 meaning none. UseFormat takes that id, so the caller never holds
// a GLXFBConfig itself.
int GlWindow::ChooseFormat(const PixelFormat& pFormat) const {
    if (!_Impl->_Display)
        return 0;
    const int channel = ChannelBits(pFormat.ColorBits);
    std::vector<int> attribs = {GLX_X_RENDERABLE,  True,
                                GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
                                GLX_RENDER_TYPE,   GLX_RGBA_BIT,
                                GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR,
                                GLX_DOUBLEBUFFER,  True,
                                GLX_RED_SIZE,      channel,
                                GLX_GREEN_SIZE,    channel,
                                GLX_BLUE_SIZE,     channel,
                                GLX_ALPHA_SIZE,    pFormat.AlphaBits > 0 ? pFormat.AlphaBits : 0,
                                GLX_DEPTH_SIZE,    pFormat.DepthBits > 0 ? pFormat.DepthBits : 0,
                                GLX_STENCIL_SIZE,  pFormat.StencilBits > 0 ? pFormat.StencilBits : 0};
    // Without a sample request the sample attributes are left out, and the loop below then rejects
    // multisampled configs.
    if (pFormat.Samples > 0) {
        attribs.insert(attribs.end(), {GLX_SAMPLE_BUFFERS, 1, GLX_SAMPLES, pFormat.Samples});
    }
    attribs.push_back(None);

    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(_Impl->_Display, _Impl->_Screen, attribs.data(), &count);
    if (!configs)
        return 0;
    // The list is sorted best first. Take the first that fits the sample request exactly
    // (none without Samples) and whose visual has the screen's default depth: a deeper
    // (ARGB) visual would let a compositing manager show the desktop through the window.
    const int defaultDepth = DefaultDepth(_Impl->_Display, _Impl->_Screen);
    int best = 0, fallback = 0;
    for (int i = 0; i < count && best == 0; ++i) {
        GLXFBConfig config = configs[i];
        int sampleBuffers = _Impl->Attrib(config, GLX_SAMPLE_BUFFERS);
        int samples = _Impl->Attrib(config, GLX_SAMPLES);
        // For example, a request for 4 samples accepts a config with 8 samples, but one with no
        // sample buffer is rejected.
        bool samplesOk = pFormat.Samples > 0 ? (sampleBuffers > 0 && samples >= pFormat.Samples) : sampleBuffers == 0;
        if (!samplesOk)
            continue;
        XVisualInfo* visual = glXGetVisualFromFBConfig(_Impl->_Display, config);
        if (!visual)
            continue;
        int id = _Impl->Attrib(config, GLX_FBCONFIG_ID);
        // The first fitting config with any visual is kept as the fallback when none has the
        // default depth.
        if (fallback == 0)
            fallback = id;
        if (visual->depth == defaultDepth)
            best = id;
        XFree(visual);
    }
    XFree(configs);
    return best != 0 ? best : fallback;
}

bool GlWindow::UseFormat(int pFormatId) {
    if (!_Impl->_Display || pFormatId == 0)
        return false;
    // The id is looked up again, so the config belongs to this connection.
    GLXFBConfig config = _Impl->ConfigById(pFormatId);
    if (!config)
        return false;
    XVisualInfo* visual = glXGetVisualFromFBConfig(_Impl->_Display, config);
    if (!visual)
        return false;
    // A visual from an earlier call is freed; only the latest format is kept.
    if (_Impl->_Visual)
        XFree(_Impl->_Visual);
    _Impl->_Visual = visual;
    _Impl->_Config = config;
    return true;
}

bool GlWindow::CreateWindow(const std::string& pClassName, const std::string& pTitle, int pX, int pY, int pWidth,
                            int pHeight, bool pFullscreen) {
    Impl& d = *_Impl;
    // Requires an open display and a chosen format. It also refuses while a window already exists.
    if (!d._Display || !d._Visual || d._Window)
        return false;
    // X sizes are 16-bit; anything outside is refused here rather than by the server.
    if (pWidth < 1 || pHeight < 1 || pWidth > 32767 || pHeight > 32767)
        return false;
    Window root = RootWindow(d._Display, d._Screen);

    internal::XErrorTrap trap(d._Display);
    d._Colormap = XCreateColormap(d._Display, root, d._Visual->visual, AllocNone);
    d._Window = CreateXWindow(d._Display, root, d._Visual, d._Colormap, pX, pY, pWidth, pHeight);
    // On failure the window and colormap are freed and their fields are zeroed. The object can
    // then try CreateWindow again.
    if (trap.Failed() || !d._Window) {
        if (d._Window)
            XDestroyWindow(d._Display, d._Window);
        d._Window = 0;
        XFreeColormap(d._Display, d._Colormap);
        d._Colormap = 0;
        return false;
    }
    d._Width = pWidth;
    d._Height = pHeight;
    d._Mapped = false;
    // Reset for the new window, so state from an earlier window does not show up in PeekEvent.
    d._QuitPosted = false;

    // Class, title, position and the close protocol for the window manager.
    NameWindow(d._Display, d._Window, pClassName, pTitle);
    PlaceWindow(d._Display, d._Window, pX, pY, pWidth, pHeight, pFullscreen);
    d._WmProtocols = XInternAtom(d._Display, "WM_PROTOCOLS", False);
    d._WmDeleteWindow = XInternAtom(d._Display, "WM_DELETE_WINDOW", False);
    // With WM_DELETE_WINDOW listed, the window manager sends a ClientMessage for a close instead
    // of ending the connection. PeekEvent reports that message as Close.
    XSetWMProtocols(d._Display, d._Window, &d._WmDeleteWindow, 1);
    if (pFullscreen)
        MakeFullscreen(d._Display, d._Window);
    // Errors from naming, hints or full-screen properties also undo the whole window.
    if (trap.Failed()) {
        DestroyWindow();
        return false;
    }
    return true;
}

bool GlWindow::CreateDrawable() {
    Impl& d = *_Impl;
    // Calling it again after success returns true without creating a second drawable.
    if (!d._Window || !d._Config || d._Drawable)
        return d._Drawable != 0;
    internal::XErrorTrap trap(d._Display);
    d._Drawable = glXCreateWindow(d._Display, d._Config, d._Window, nullptr);
    if (trap.Failed() || !d._Drawable) {
        if (d._Drawable)
            glXDestroyWindow(d._Display, d._Drawable);
        d._Drawable = 0;
        return false;
    }
    return true;
}

bool GlWindow::CreateContext() {
    Impl& d = *_Impl;
    // Needs the drawable because the context is created for its config. An existing context counts
    // as success.
    if (!d._Drawable || d._Context)
        return d._Context != nullptr;
    internal::XErrorTrap trap(d._Display);
    // The engine draws with the fixed-function and ARB interfaces: always the
    // compatibility profile, never a core one.
    if (HasGlxExtension("GLX_ARB_create_context") && HasGlxExtension("GLX_ARB_create_context_profile")) {
        auto create = reinterpret_cast<CreateContextAttribsProc>(GlxProc("glXCreateContextAttribsARB"));
        if (create) {
            const int attribs[] = {kContextProfileMask, kContextCompatibilityBit, None};
            d._Context = create(d._Display, d._Config, nullptr, True, attribs);
            // A context that came back together with an X error is destroyed, and the older call
            // below is tried instead.
            if (trap.Failed() && d._Context) {
                glXDestroyContext(d._Display, d._Context);
                d._Context = nullptr;
            }
        }
    }
    if (!d._Context) {
        // The last resort is a plain GLX 1.3 context, which gives no profile choice.
        d._Context = glXCreateNewContext(d._Display, d._Config, GLX_RGBA_TYPE, nullptr, True);
        if (trap.Failed() && d._Context) {
            glXDestroyContext(d._Display, d._Context);
            d._Context = nullptr;
        }
    }
    return d._Context != nullptr;
}

bool GlWindow::MakeCurrent() {
    Impl& d = *_Impl;
    if (!d._Context)
        return false;
    // The drawable is used both to draw into and to read from.
    if (!glXMakeContextCurrent(d._Display, d._Drawable, d._Drawable, d._Context))
        return false;
    // The thread is recorded before GLEW loads, because GLEW needs the context to be current.
    internal::SetGlThread();
    // Without extension entry points, the context is released again and MakeCurrent reports
    // failure.
    if (!internal::InitGlew()) {
        ReleaseCurrent();
        return false;
    }
    return true;
}

void GlWindow::Show() {
    Impl& d = *_Impl;
    if (!d._Window)
        return;
    XMapRaised(d._Display, d._Window);
    XSync(d._Display, False);
    // A window manager may take a moment to put the window up; drawing into a window that
    // is not viewable yet loses the first frames.
    bool viewable = false;
    // Checks the window up to 400 times with 5 ms pauses, so it waits at most about 2 seconds. A
    // window that is still not viewable then is shown without focus.
    for (int i = 0; i < 400 && !viewable; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(d._Display, d._Window, &attributes))
            break;
        viewable = attributes.map_state == IsViewable;
        if (!viewable)
            SleepMilliseconds(5);
    }
    // A window that is shown is the active one: it takes the keyboard focus.
    if (viewable) {
        internal::XErrorTrap trap(d._Display);
        XSetInputFocus(d._Display, d._Window, RevertToParent, CurrentTime);
        // The result is not used: a refused focus leaves the window shown, just unfocused.
        trap.Failed();
    }
}

bool GlWindow::SwapBuffers() {
    Impl& d = *_Impl;
    if (!d._Drawable)
        return false;
    // Swaps without checking which thread or context is current.
    glXSwapBuffers(d._Display, d._Drawable);
    return true;
}

bool GlWindow::SetSwapInterval(int pInterval) {
    Impl& d = *_Impl;
    if (!d._Context)
        return false;
    // Only what the screen's extension string lists is really there; the client string
    // may claim more, and calling such a function crashes.
    if (HasGlxExtension("GLX_EXT_swap_control")) {
        if (auto f = reinterpret_cast<SwapIntervalExtProc>(GlxProc("glXSwapIntervalEXT"))) {
            internal::XErrorTrap trap(d._Display);
            // The EXT function works on the drawable. Its errors arrive as X errors, so the trap
            // decides the result.
            f(d._Display, d._Drawable, pInterval);
            return !trap.Failed();
        }
    }
    if (HasGlxExtension("GLX_MESA_swap_control")) {
        // The MESA function takes an unsigned value, so negative intervals become 0.
        if (auto f = reinterpret_cast<SwapIntervalMesaProc>(GlxProc("glXSwapIntervalMESA")))
            return f(static_cast<unsigned>(pInterval < 0 ? 0 : pInterval)) == 0;
    }
    // The SGI function only takes positive intervals, so 0 or negative skips it.
    if (HasGlxExtension("GLX_SGI_swap_control") && pInterval > 0) {
        if (auto f = reinterpret_cast<SwapIntervalSgiProc>(GlxProc("glXSwapIntervalSGI")))
            return f(pInterval) == 0;
    }
    return false;
}

// Takes one X event per call and returns true for every event, even ones of no interest, which
// come back typed Other with the current size. Callers loop until false. A posted quit is handed
// out only once the queue is empty.
bool GlWindow::PeekEvent(WindowEvent* pEvent) {
    Impl& d = *_Impl;
    *pEvent = WindowEvent();
    if (d._Display && d._Window && XPending(d._Display) > 0) {
        XEvent event;
        XNextEvent(d._Display, &event);
        pEvent->Type = WindowEventType::Other;
        pEvent->Width = d._Width;
        pEvent->Height = d._Height;
        pEvent->Active = d._Mapped;
        switch (event.type) {
        case ConfigureNotify:
            // Moves without a size change stay Other, so only real resizes report Size.
            if (event.xconfigure.window == d._Window &&
                (event.xconfigure.width != d._Width || event.xconfigure.height != d._Height)) {
                d._Width = event.xconfigure.width;
                d._Height = event.xconfigure.height;
                pEvent->Type = WindowEventType::Size;
                pEvent->Width = d._Width;
                pEvent->Height = d._Height;
            }
            break;
        case MapNotify:
            if (event.xmap.window == d._Window) {
                d._Mapped = true;
                // Mapping and unmapping are reported as Size events whose Active flag tells
                // whether the window is mapped.
                pEvent->Type = WindowEventType::Size;
                pEvent->Active = true;
            }
            break;
        case UnmapNotify:
            if (event.xunmap.window == d._Window) {
                d._Mapped = false;
                pEvent->Type = WindowEventType::Size;
                pEvent->Active = false;
            }
            break;
        case ClientMessage:
            // Only the window manager's close request counts; other client messages stay Other.
            if (event.xclient.window == d._Window && event.xclient.message_type == d._WmProtocols &&
                event.xclient.format == 32 && static_cast<Atom>(event.xclient.data.l[0]) == d._WmDeleteWindow)
                pEvent->Type = WindowEventType::Close;
            break;
        case DestroyNotify:
            if (event.xdestroywindow.window == d._Window)
                pEvent->Type = WindowEventType::Destroy;
            break;
        default:
            break;
        }
        return true;
    }
    if (d._QuitPosted) {
        d._QuitPosted = false;
        pEvent->Type = WindowEventType::Quit;
        return true;
    }
    return false;
}

void GlWindow::PostQuit() {
    _Impl->_QuitPosted = true;
}

void GlWindow::SetUserData(void* pData) {
    _Impl->_UserData = pData;
}

void* GlWindow::UserData() const {
    return _Impl->_UserData;
}

unsigned long GlWindow::WindowId() const {
    return _Impl->_Window;
}

// Releases only when this context is current on the calling thread. A context current elsewhere is
// left alone.
void GlWindow::ReleaseCurrent() {
    Impl& d = *_Impl;
    if (d._Display && d._Context && glXGetCurrentContext() == d._Context)
        glXMakeContextCurrent(d._Display, None, None, nullptr);
}

void GlWindow::DestroyContext() {
    Impl& d = *_Impl;
    if (!d._Context)
        return;
    // The context is released first, so it is never destroyed while current on this thread.
    ReleaseCurrent();
    glXDestroyContext(d._Display, d._Context);
    d._Context = nullptr;
    // Afterwards IsGlThread and HasGlContext report false on every thread.
    internal::ClearGlThread();
}

void GlWindow::DestroyDrawable() {
    Impl& d = *_Impl;
    if (!d._Drawable)
        return;
    glXDestroyWindow(d._Display, d._Drawable);
    d._Drawable = 0;
}

void GlWindow::DestroyWindow() {
    Impl& d = *_Impl;
    if (d._Window) {
        XDestroyWindow(d._Display, d._Window);
        d._Window = 0;
    }
    if (d._Colormap) {
        XFreeColormap(d._Display, d._Colormap);
        d._Colormap = 0;
    }
    d._Mapped = false;
    d._QuitPosted = false;
    // The sync makes the server destroy the window before the call returns.
    if (d._Display)
        XSync(d._Display, False);
}

void GlWindow::CloseDisplay() {
    Impl& d = *_Impl;
    if (!d._Display)
        return;
    // The context and drawable go before the window they use, and the visual before the
    // connection.
    DestroyContext();
    DestroyDrawable();
    DestroyWindow();
    if (d._Visual) {
        XFree(d._Visual);
        d._Visual = nullptr;
    }
    d._Config = nullptr;
    XCloseDisplay(d._Display);
    d._Display = nullptr;
}

// The destructor calls this. Each step returns at once when its resource is already gone, so
// calling it after CloseDisplay or twice does nothing more.
void GlWindow::Destroy() {
    DestroyContext();
    DestroyDrawable();
    DestroyWindow();
    CloseDisplay();
}

}  // namespace platform
