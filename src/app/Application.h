#pragma once
// The program's spine: creates the timer, the messenger with every message name and the
// task manager, runs the start-up sequence, runs frames until "QuitApplication" or
// "Exception", reports what went wrong, and tears everything down in reverse order.
//
//   int main() { return app::Run(); }   // exit code 0 after a clean run, 1 after any exception
#include <atomic>
#include <mutex>
#include <vector>

#include "core/Messager.h"
#include "core/NyException.h"

// Cleared by "QuitApplication" and "Exception"; the frame loop runs while it is set.
extern std::atomic<bool> ApplicationRunning;
// Every exception that a task let escape during a frame, in arrival order.
extern std::vector<NyException> CaughtExceptions;
extern std::mutex CaughtExceptionsMutex;

// Start-up's own handlers, connected first to "QuitApplication" and "Exception".
void DoQuitApplication(msgr::MessagePtr* pMessage);
void DoException(msgr::MessagePtr* pMessage);

namespace app {

int Run();

}  // namespace app
