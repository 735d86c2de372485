#include "platform/Termination.h"

#include <csignal>

namespace platform {

namespace {
volatile std::sig_atomic_t gTerminate = 0;
extern "C" void OnTerminate(int) { gTerminate = 1; }
}  // namespace

void InstallTerminationHandler() {
    struct sigaction action = {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool TerminationRequested() { return gTerminate != 0; }

}  // namespace platform
