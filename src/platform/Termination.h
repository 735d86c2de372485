#pragma once
// SIGINT and SIGTERM ask the engine to close, as a close request of the window does.
namespace platform {

void InstallTerminationHandler();
// True once SIGINT or SIGTERM arrived.
bool TerminationRequested();

}  // namespace platform
