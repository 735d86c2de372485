#pragma once
// Developer tools: the in-engine Lua console and its display, the profiler overlay and the
// texture debugger.
#include "devtools/Console.h"
#include "devtools/ConsoleManager.h"
#include "devtools/DrawProfiler.h"
#include "devtools/TextureDebugger.h"
