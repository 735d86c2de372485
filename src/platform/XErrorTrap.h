#pragma once
// Opens server connections and catches X protocol errors of a block of Xlib calls instead of letting Xlib's default
// handler end the process. Main thread only; not part of the public interface.
//
//   XErrorTrap trap(display);
//   XCreateWindow(...);
//   if (trap.Failed()) ...      // syncs with the server, then looks
#include <X11/Xlib.h>

namespace platform {
namespace internal {

// XOpenDisplay(nullptr), tried again for up to a second while the server cannot take the
// connection: its queue is full under load, or it is resetting itself because its last
// client has just left. Without a DISPLAY there is nothing to wait for.
Display* OpenDisplay();

class XErrorTrap {
public:
    explicit XErrorTrap(Display* pDisplay);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Waits for the server to process every request so far; true if any of them failed.
    bool Failed();

private:
    Display* _Display;
    int (*_Previous)(Display*, XErrorEvent*);
};

}  // namespace internal
}  // namespace platform
