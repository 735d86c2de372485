/*
 * Asks the X server for the pointer's position inside one window over a connection of the object's
 * own, closed along with it; a trap turns request errors into false.
 */
#include "platform/Pointer.h"

#include <X11/Xlib.h>

#include "platform/XErrorTrap.h"

namespace platform {

PointerQuery::PointerQuery(unsigned long pWindow) : _Display(internal::OpenDisplay()), _Window(pWindow) {}

PointerQuery::~PointerQuery() {
    if (_Display)
        XCloseDisplay(static_cast<Display*>(_Display));
}

bool PointerQuery::Position(int* pX, int* pY) {
    Display* display = static_cast<Display*>(_Display);
    if (!display || _Window == 0)
        return false;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    internal::XErrorTrap trap(display);
    const Bool sameScreen = XQueryPointer(display, static_cast<Window>(_Window), &root, &child, &rootX, &rootY, &x, &y, &mask);
    // XQueryPointer returns False when the pointer is on another screen, where x and y are not
    // window coordinates.
    if (trap.Failed() || !sameScreen)
        return false;
    *pX = x;
    *pY = y;
    return true;
}

}  // namespace platform
