#pragma once
// The platform layer: the only code of the engine that talks to X11, GLX, XRandR and the
// system clock. Everything else includes this header (or one of the headers below) and
// never an X11 or GLX header.
//
// Clock.h          monotonic high-resolution counter, sleeping
// MessageBox.h     message boxes: one non-blocking "<caption>: <text>" line on standard error
// Utf8.h           UTF-8 encoding of wide text
// GlWindow.h       window class names, the X11 window with its GLX context (compatibility
//                  profile, multisampled formats, swap interval), the event pump
// GlThread.h       which thread owns the OpenGL context (IsGlThread)
// DisplayMode.h    the desktop's mode, full-screen mode switching and its restore (XRandR)
// Pointer.h        the mouse pointer's position inside a window, from the X server
// XErrors.h       X protocol errors reported, never fatal; a lost server connection noted
// Termination.h    SIGINT/SIGTERM: a close request, a second one ends the process at once
// DisplayControl.h what a window manager or administrator does from outside: close
//                  requests, resizing, unmapping, extra screen modes (tools and tests)
// SharedLibrary.h  a shared library opened at run time, and its functions
#include "platform/Clock.h"
#include "platform/DisplayControl.h"
#include "platform/DisplayMode.h"
#include "platform/GlThread.h"
#include "platform/GlWindow.h"
#include "platform/MessageBox.h"
#include "platform/Pointer.h"
#include "platform/SharedLibrary.h"
#include "platform/Termination.h"
#include "platform/Utf8.h"
#include "platform/XErrors.h"
