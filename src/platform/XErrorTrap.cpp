#include "platform/XErrorTrap.h"

#include <cerrno>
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
    for (int attempt = 0;; ++attempt) {
        errno = 0;
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        const bool transient = errno == EAGAIN || errno == EINTR || errno == ECONNRESET || errno == EPIPE;
        if (!name || !*name || attempt >= 100 || !transient)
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
