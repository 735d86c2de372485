#include "platform/XErrorTrap.h"

namespace platform {
namespace internal {

namespace {
int gErrorCount = 0;

int CountError(Display*, XErrorEvent*) {
    ++gErrorCount;
    return 0;
}
}  // namespace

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
