#pragma once
// The program's spine: creates the timer, the messenger with every message name and the
// task manager, runs the start-up sequence, runs frames until "QuitApplication" or
// "Exception", tears everything down in reverse order of creation and then reports what
// went wrong. Every exit path runs the same teardown, in the same order, and every
// failure, of whatever exception type, ends in a box on standard error.
//
//   int main() { return app::Run(); }   // exit code 0 after a clean run, 1 after any exception
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "core/Messager.h"
#include "core/NyException.h"

// Cleared by "QuitApplication" and "Exception"; the frame loop runs while it is set.
extern std::atomic<bool> ApplicationRunning;
// Every exception that a task let escape during a frame, in arrival order.
extern std::vector<NyException> CaughtExceptions;
extern std::mutex CaughtExceptionsMutex;

// Start-up's own handlers, connected first to "QuitApplication" and "Exception".
void DoQuitApplication(msgr::MessagePtr* pMsg);
void DoException(msgr::MessagePtr* pMsg);

namespace app {

int Run();

// The text of the box for the exception being handled; call only inside a catch block.
// An NyException shows its message and raising method; any other type shows
// "Unkown exception caught", its type and what() where it has one, and pStep, the step of
// the program that was under way.
std::string FailureText(const char* pStep);

}  // namespace app
