#include "platform/Termination.h"

#include <unistd.h>

#include <csignal>

namespace platform {

namespace {

const char kEndingAtOnce[] = "Second interrupt: ending at once\n";

volatile std::sig_atomic_t gTerminate = 0;

// Only async-signal-safe calls here.
extern "C" void OnTerminate(int) {
    if (gTerminate) {
        ssize_t written = write(STDERR_FILENO, kEndingAtOnce, sizeof kEndingAtOnce - 1);
        (void)written;
        _exit(1);
    }
    gTerminate = 1;
}

}  // namespace

void InstallTerminationHandler() {
    gTerminate = 0;
    struct sigaction action = {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    // Both signals are held while the handler runs, so two at once count as two.
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool TerminationRequested() { return gTerminate != 0; }

}  // namespace platform
