#include "platform/XErrors.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

const char* const kProtocolError = "X protocol error: ";
const char* const kInRequest = " in request ";
const char* const kOnResource = " on resource 0x";
const char* const kWarningPrefix = "Warning: ";
const char* const kRequestDatabase = "XRequest";

std::atomic<XErrorReporter> gReporter{nullptr};
std::atomic<bool> gConnectionLost{false};

void ReportDefault(const std::string& pText) {
    const std::string line = kWarningPrefix + pText + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// "X protocol error: BadWindow (invalid Window parameter) in request 2.0 X_ChangeWindowAttributes
// on resource 0x200002". Only local look-ups: no request reaches the server from here.
std::string Describe(Display* pDisplay, const XErrorEvent& pError) {
    char text[256] = {0};
    XGetErrorText(pDisplay, pError.error_code, text, sizeof text);
    const std::string request = std::to_string(static_cast<int>(pError.request_code));
    char name[256] = {0};
    XGetErrorDatabaseText(pDisplay, kRequestDatabase, request.c_str(), "", name, sizeof name);
    char resource[32] = {0};
    std::snprintf(resource, sizeof resource, "%lx", static_cast<unsigned long>(pError.resourceid));
    std::string line = std::string(kProtocolError) + text + kInRequest + request + "." +
                       std::to_string(static_cast<int>(pError.minor_code));
    if (name[0])
        line += std::string(" ") + name;
    return line + kOnResource + resource;
}

int OnError(Display* pDisplay, XErrorEvent* pError) {
    const std::string text = Describe(pDisplay, *pError);
    XErrorReporter reporter = gReporter.load();
    (reporter ? reporter : ReportDefault)(text);
    return 0;
}

std::atomic<bool> gInstalled{false};

// Called by Xlib after the IO error handler in place of exit(): returning lets the failed
// call return, and the dead connection answers nothing from then on. Before the engine's
// handlers are installed Xlib's own behaviour stays.
void KeepRunning(Display*, void*) {
    if (!gInstalled)
        std::exit(1);
}

int OnIOError(Display*) {
    gConnectionLost = true;
    return 0;
}

using OpenDisplayFunction = Display* (*)(const char*);
using GetGeometryFunction = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned int*, unsigned int*,
                                       unsigned int*, unsigned int*);

}  // namespace

void InstallXErrorHandlers(XErrorReporter pReporter) {
    gReporter = pReporter;
    gInstalled = true;
    XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnIOError);
    // A write to a connection whose other end has gone raises SIGPIPE, and its default ends
    // the process on the spot: whether a lost server meets a read (the handler above) or a
    // write first is a matter of timing. Ignored, the write fails and Xlib calls the handler.
    std::signal(SIGPIPE, SIG_IGN);
}

bool XConnectionLost() { return gConnectionLost; }

}  // namespace platform

// Every connection of the process, the input library's own included, is opened here: the
// exit handler belongs to the connection and Xlib reads it before it calls the IO error
// handler, so it is set as the connection opens.
extern "C" Display* XOpenDisplay(const char* pName) {
    static const platform::OpenDisplayFunction open =
        reinterpret_cast<platform::OpenDisplayFunction>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    Display* display = open ? open(pName) : nullptr;
    if (display)
        XSetIOErrorExitHandler(display, platform::KeepRunning, nullptr);
    return display;
}

// A failed XGetGeometry (the connection lost, the drawable gone) leaves its outputs as they
// were. The GL driver's software rasteriser reads a window's size this way without looking
// at the result, and would then allocate and clear a framebuffer as large as whatever stood
// on its stack (seen: 3,229,409,808 x 21,943) before the engine ends. A failed call reports
// an empty drawable instead.
extern "C" Status XGetGeometry(Display* pDisplay, Drawable pDrawable, Window* pRoot, int* pX, int* pY,
                               unsigned int* pWidth, unsigned int* pHeight, unsigned int* pBorder,
                               unsigned int* pDepth) {
    static const platform::GetGeometryFunction get =
        reinterpret_cast<platform::GetGeometryFunction>(dlsym(RTLD_NEXT, "XGetGeometry"));
    const Status status = get ? get(pDisplay, pDrawable, pRoot, pX, pY, pWidth, pHeight, pBorder, pDepth) : 0;
    if (!status) {
        if (pRoot)
            *pRoot = 0;
        for (int* value : {pX, pY})
            if (value)
                *value = 0;
        for (unsigned int* value : {pWidth, pHeight, pBorder, pDepth})
            if (value)
                *value = 0;
    }
    return status;
}
