#pragma once
// The application shell's services, each connected to the messenger by its constructor.
//
// WindowCreatorWin.h   the window task: "CreateWindow" opens the window with its OpenGL
//                      context (compatibility profile, multisampling, full screen, swap
//                      interval), "SwapBuffers" presents, "GetHwnd" hands out the X window
//                      id; its Work pumps the window's events and sends "WindowResize"
//                      and "QuitApplication"; DetachMessager cuts it off the messenger.
// LoadXmlConfig.h      renderer::LoadXmlConfig: "config.xml" into a create-window message.
// GlobalsManager.h     sys::GlobalsManager: named typed variables ("CreateGlobal",
// GlobalVar.h          "GetGlobalInt" ... "GetGlobalMat4", "GetGlobalType", "GetGlobalsNames")
//                      with storage addresses that stay valid for the manager's lifetime.
// LogOutputs.h         NyDebugStuff::LogfileOutput ("logs/Debug.log"), InternConsoleOutput
//                      ("AddConsoleLine") and ConsoleOutput (standard output): receivers of
//                      "Warning" and "DebugOutput".
// LanguageFile.h       sys::LanguageFile: texts by name from UTF-16 language files.
// Assert.h             Assert: prints and traps when a condition fails.
//
// Message boxes, the GL thread check and the other system services are in
// platform/Platform.h.
#include "app/Assert.h"
#include "app/GlobalVar.h"
#include "app/GlobalsManager.h"
#include "core/LanguageFile.h"
#include "app/LoadXmlConfig.h"
#include "app/LogOutputs.h"
#include "app/WindowCreatorWin.h"
