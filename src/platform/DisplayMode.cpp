/*
 * Switches the screen size through XRandR and puts the first size back later. Globals tie the two
 * together: gDisplay stays open while a change is in force, and the g-Original values record the
 * screen as it was before the first successful change. A later change overwrites only the size,
 * never that record. RestoreDisplayMode then returns to the recorded size and rotation and closes
 * the connection.
 */
#include "platform/DisplayMode.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include "platform/XErrorTrap.h"

namespace platform {

namespace {

// Kept open while a changed mode is in force, so that the restore uses the same server.
Display* gDisplay = nullptr;
// True from the first successful size change until RestoreDisplayMode puts the old size back.
bool gChanged = false;
int gOriginalWidth = 0;
int gOriginalHeight = 0;
Rotation gOriginalRotation = RR_Rotate_0;

// Falls back to the screen depth when no pixmap format matches it. For example, depth 24 with a
// format of 24 depth and 32 bits per pixel gives 32.
int BitsPerPixelOf(Display* pDisplay) {
    int depth = DefaultDepth(pDisplay, DefaultScreen(pDisplay));
    int count = 0;
    int bpp = depth;
    XPixmapFormatValues* formats = XListPixmapFormats(pDisplay, &count);
    for (int i = 0; formats && i < count; ++i)
        if (formats[i].depth == depth)
            bpp = formats[i].bits_per_pixel;
    if (formats)
        XFree(formats);
    return bpp;
}

bool HasRandR(Display* pDisplay) {
    int eventBase = 0, errorBase = 0;
    return XRRQueryExtension(pDisplay, &eventBase, &errorBase) != 0;
}

// Sets the screen to the size of that width and height; false when the server has none.
bool SetScreenSize(Display* pDisplay, int pWidth, int pHeight, Rotation* pRotationInOut, bool pKeepRotation) {
    Window root = DefaultRootWindow(pDisplay);
    XRRScreenConfiguration* config = XRRGetScreenInfo(pDisplay, root);
    if (!config)
        return false;
    int count = 0;
    XRRScreenSize* sizes = XRRConfigSizes(config, &count);
    Rotation rotation = RR_Rotate_0;
    XRRConfigCurrentConfiguration(config, &rotation);
    if (pKeepRotation)
        rotation = *pRotationInOut;
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (sizes[i].width == pWidth && sizes[i].height == pHeight)
            index = i;
    bool ok = false;
    // Sizes the server does not list are not tried, so an unknown size gives false without any
    // request.
    if (index >= 0) {
        internal::XErrorTrap trap(pDisplay);
        Status status = XRRSetScreenConfig(pDisplay, config, root, index, rotation, CurrentTime);
        ok = status == RRSetConfigSuccess && !trap.Failed();
    }
    XRRFreeScreenConfigInfo(config);
    if (ok && !pKeepRotation)
        *pRotationInOut = rotation;
    return ok;
}

void CurrentScreenSize(Display* pDisplay, int* pWidth, int* pHeight, Rotation* pRotation) {
    // The root window's geometry is asked from the server, so it is right even after a
    // change that this connection has not yet heard of.
    Window root = DefaultRootWindow(pDisplay);
    Window rootOut;
    int x, y;
    unsigned w = 0, h = 0, border, depth;
    XGetGeometry(pDisplay, root, &rootOut, &x, &y, &w, &h, &border, &depth);
    *pWidth = static_cast<int>(w);
    *pHeight = static_cast<int>(h);
    if (pRotation) {
        *pRotation = RR_Rotate_0;
        if (XRRScreenConfiguration* config = XRRGetScreenInfo(pDisplay, root)) {
            XRRConfigCurrentConfiguration(config, pRotation);
            XRRFreeScreenConfigInfo(config);
        }
    }
}

}  // namespace

// While a change is in force, the open connection is reused. Otherwise a temporary connection is
// opened and closed again.
bool GetDesktopMode(DisplayMode* pMode) {
    Display* display = gDisplay ? gDisplay : internal::OpenDisplay();
    if (!display)
        return false;
    CurrentScreenSize(display, &pMode->Width, &pMode->Height, nullptr);
    pMode->BitsPerPixel = BitsPerPixelOf(display);
    if (display != gDisplay)
        XCloseDisplay(display);
    return true;
}

bool ChangeDisplayMode(const DisplayMode& pMode) {
    // A zero or negative width or height is refused before any connection is opened.
    if (pMode.Width < 1 || pMode.Height < 1)
        return false;
    bool opened = false;
    if (!gDisplay) {
        gDisplay = internal::OpenDisplay();
        if (!gDisplay)
            return false;
        opened = true;
    }
    // Closes the connection only if this call opened it and no earlier change needs it for the
    // restore.
    auto fail = [&]() {
        if (opened && !gChanged) {
            XCloseDisplay(gDisplay);
            gDisplay = nullptr;
        }
        return false;
    };
    if (!HasRandR(gDisplay))
        return fail();
    // X cannot change the depth of a running screen.
    if (pMode.BitsPerPixel != 0 && pMode.BitsPerPixel != BitsPerPixelOf(gDisplay))
        return fail();
    int width = 0, height = 0;
    Rotation rotation = RR_Rotate_0;
    CurrentScreenSize(gDisplay, &width, &height, &rotation);
    // The screen already shows the size, so true is returned without a change. The original record
    // stays untouched.
    if (width == pMode.Width && height == pMode.Height) {
        if (opened && !gChanged) {
            XCloseDisplay(gDisplay);
            gDisplay = nullptr;
        }
        return true;
    }
    Rotation used = rotation;
    if (!SetScreenSize(gDisplay, pMode.Width, pMode.Height, &used, false))
        return fail();
    // Only the first successful change records the original. For example, 1920×1080 → 800×600 →
    // 640×480 restores to 1920×1080.
    if (!gChanged) {
        gChanged = true;
        gOriginalWidth = width;
        gOriginalHeight = height;
        gOriginalRotation = rotation;
    }
    return true;
}

void RestoreDisplayMode() {
    // Nothing to put back: the call does nothing and closes nothing.
    if (!gChanged || !gDisplay)
        return;
    Rotation rotation = gOriginalRotation;
    // The original rotation is kept, not the current one. The result is not checked, and the state
    // is cleared anyway.
    SetScreenSize(gDisplay, gOriginalWidth, gOriginalHeight, &rotation, true);
    XSync(gDisplay, False);
    gChanged = false;
    XCloseDisplay(gDisplay);
    gDisplay = nullptr;
}

}  // namespace platform
