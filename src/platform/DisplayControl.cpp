/*
 * Acts on a window from a second X connection, as another client would. Each call opens its own
 * connection through WithDisplay and closes it afterwards. ExtraDisplayMode instead keeps its
 * connection for its whole life, because the mode it adds must stay until the destructor removes
 * it.
 */
#include "platform/DisplayControl.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <cstring>
#include <string>

#include "platform/XErrorTrap.h"

namespace platform {

namespace {

// Runs pAction on a fresh connection with X errors trapped; false on any error.
template <typename F>
bool WithDisplay(F pAction) {
    // A fresh connection per call means no state is shared with the engine's own connection.
    Display* display = internal::OpenDisplay();
    if (!display)
        return false;
    bool ok;
    {
        // The trap covers the action and the sync. Errors caused by the action's requests are
        // reported while the trap is in place.
        internal::XErrorTrap trap(display);
        ok = pAction(display);
        // XSync makes the server process every queued request before the trap is checked. Without
        // it, an error could arrive after the trap ended.
        XSync(display, False);
        ok = ok && !trap.Failed();
    }
    // The connection is closed on success and on failure alike.
    XCloseDisplay(display);
    return ok;
}

}  // namespace

bool RequestWindowClose(unsigned long pWindowId) {
    return WithDisplay([&](Display* d) {
        XEvent event;
        std::memset(&event, 0, sizeof(event));
        event.xclient.type = ClientMessage;
        event.xclient.window = pWindowId;
        // A window manager sends exactly this ICCCM message when the user closes a window. A
        // window that lists WM_DELETE_WINDOW among its protocols sees it as a close request.
        event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // The event goes to the window itself with an empty mask, so it reaches the client that
        // created the window.
        return XSendEvent(d, pWindowId, False, NoEventMask, &event) != 0;
    });
}

bool ResizeWindow(unsigned long pWindowId, int pWidth, int pHeight) {
    // Zero or negative sizes are refused before any connection is opened.
    if (pWidth < 1 || pHeight < 1)
        return false;
    return WithDisplay([&](Display* d) {
        XResizeWindow(d, pWindowId, static_cast<unsigned>(pWidth), static_cast<unsigned>(pHeight));
        return true;
    });
}

bool UnmapWindow(unsigned long pWindowId) {
    return WithDisplay([&](Display* d) {
        XUnmapWindow(d, pWindowId);
        return true;
    });
}

bool MapWindow(unsigned long pWindowId) {
    return WithDisplay([&](Display* d) {
        XMapWindow(d, pWindowId);
        return true;
    });
}

// The out values are written only when the server has the window. On failure they keep what the
// caller put there.
bool QueryWindowSize(unsigned long pWindowId, int* pWidth, int* pHeight) {
    return WithDisplay([&](Display* d) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(d, pWindowId, &attributes))
            return false;
        *pWidth = attributes.width;
        *pHeight = attributes.height;
        return true;
    });
}

bool WindowExists(unsigned long pWindowId) {
    int w = 0, h = 0;
    // Id 0 is never a window, so it is answered without asking the server.
    return pWindowId != 0 && QueryWindowSize(pWindowId, &w, &h);
}

ExtraDisplayMode::ExtraDisplayMode(int pWidth, int pHeight) {
    // When no display opens, _Display stays null. Added() is then false and the destructor does
    // nothing.
    Display* d = internal::OpenDisplay();
    if (!d)
        return;
    _Display = d;
    Window root = DefaultRootWindow(d);
    XRRScreenResources* resources = XRRGetScreenResources(d, root);
    // A server without outputs gets no mode, but the connection stays open until the destructor
    // closes it.
    if (!resources || resources->noutput < 1) {
        if (resources)
            XRRFreeScreenResources(resources);
        return;
    }
    // For example, 800 and 600 give the name "800x600_extra", which the search below uses to find
    // an earlier copy of the mode.
    std::string name = std::to_string(pWidth) + "x" + std::to_string(pHeight) + "_extra";
    XRRModeInfo info;
    std::memset(&info, 0, sizeof(info));
    info.width = static_cast<unsigned>(pWidth);
    info.height = static_cast<unsigned>(pHeight);
    // The totals equal the visible size, with no blanking. The dot clock below then gives 60
    // frames per second: 800 × 600 × 60 = 28,800,000 pixels per second, divided by 800 × 600.
    info.hTotal = info.width;
    info.vTotal = info.height;
    info.dotClock = static_cast<unsigned long>(pWidth) * static_cast<unsigned long>(pHeight) * 60ul;
    // The name points into the local string, which lives until the end of the constructor.
    info.name = &name[0];
    info.nameLength = static_cast<unsigned>(name.size());
    internal::XErrorTrap trap(d);
    // A mode of that name may be left over from an earlier run on the same server (a mode
    // still in use cannot be destroyed): take it over instead of failing.
    RRMode mode = 0;
    // If several modes carry the name, the last one in the list is used.
    for (int i = 0; i < resources->nmode; ++i)
        if (resources->modes[i].name && name == resources->modes[i].name)
            mode = resources->modes[i].id;
    if (!mode)
        mode = XRRCreateMode(d, root, &info);
    if (mode) {
        bool listed = false;
        // The mode is added to the first output only when that output does not list it yet. Adding
        // it twice would be an X error.
        if (XRROutputInfo* output = XRRGetOutputInfo(d, resources, resources->outputs[0])) {
            for (int i = 0; i < output->nmode; ++i)
                listed = listed || output->modes[i] == mode;
            XRRFreeOutputInfo(output);
        }
        if (!listed)
            XRRAddOutputMode(d, resources->outputs[0], mode);
        // Any X error from creating or adding the mode undoes the mode. Added() then reports
        // false.
        if (trap.Failed()) {
            XRRDestroyMode(d, mode);
            mode = 0;
        }
    }
    // The output and mode are kept so the destructor can remove the same mode from the same
    // output.
    _Output = resources->outputs[0];
    _Mode = mode;
    XRRFreeScreenResources(resources);
}

ExtraDisplayMode::~ExtraDisplayMode() {
    Display* d = static_cast<Display*>(_Display);
    if (!d)
        return;
    if (_Mode) {
        // Removal is best effort. Errors are caught by the trap and its result is not used, so the
        // destructor never fails.
        internal::XErrorTrap trap(d);
        XRRDeleteOutputMode(d, _Output, _Mode);
        XRRDestroyMode(d, _Mode);
        trap.Failed();
    }
    XCloseDisplay(d);
}

}  // namespace platform
