#pragma once
// What happens when the X server reports an error. Xlib's own handlers print and end the
// process; the engine's never end it:
// - a protocol error (BadWindow, BadAccess, ... of any connection of the process, the input
//   library's included) is handed to the reporter as one line of text;
// - a lost connection is noted (XConnectionLost), and the Xlib call that met it returns,
//   so that the program can end in order; whether a read or a write met it (SIGPIPE is
//   ignored from then on). A failed XGetGeometry reports an empty drawable, so that the GL
//   driver does not size the window's framebuffer from stale values meanwhile.
//
//   platform::InstallXErrorHandlers(&Report);   // before the first connection is opened
//   ...
//   if (platform::XConnectionLost()) throw ...;  // once per frame
#include <string>

namespace platform {

// Called on the thread whose request failed, from inside Xlib: it must not call Xlib.
using XErrorReporter = void (*)(const std::string& pText);

// Installs the process-wide handlers. A null reporter writes "Warning: <text>" to standard
// error. May be called again to change the reporter.
void InstallXErrorHandlers(XErrorReporter pReporter);
// True once any connection of the process to the X server was lost.
bool XConnectionLost();

}  // namespace platform
