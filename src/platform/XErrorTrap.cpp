#include "platform/XErrorTrap.h"

#include <cstdlib>

#include "platform/Clock.h"

namespace platform {
namespace internal {

namespace {
int gErrorCount = 0;

int CountError(Display*, XErrorEvent*) {
    ++gErrorCount;
    return 0;
}
}  // namespace

Display* OpenDisplay() {
    // Without a display name there is nothing to wait for.
    const char* name = std::getenv("DISPLAY");
    // errno does not tell a busy server from a missing one: a refused connection under load
    // was seen with the ENOENT of an earlier look-up left in it. So every failure is tried
    // again within the second.
    for (int attempt = 0;; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        if (!name || !*name || attempt >= 100)
            return nullptr;
        SleepMilliseconds(10);
    }
}

XErrorTrap::XErrorTrap(Display* pDisplay) : _Display(pDisplay) {
    XSync(_Display, False);
    gErrorCount = 0;
    _Previous = XSetErrorHandler(CountError);
}

XErrorTrap::~XErrorTrap() {
    XSync(_Display, False);
    XSetErrorHandler(_Previous);
}

bool XErrorTrap::Failed() {
    XSync(_Display, False);
    return gErrorCount != 0;
}

}  // namespace internal
}  // namespace platform
