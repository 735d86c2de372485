#pragma once
// SIGINT and SIGTERM ask the engine to close, as a close request of the window does: the
// program ends in order after the current frame. A second one ends the process at once
// with exit code 1, as terminal programs do, for a frame that never ends (an endless loop
// in a script).
namespace platform {

void InstallTerminationHandler();
// True once SIGINT or SIGTERM arrived.
bool TerminationRequested();

}  // namespace platform
