#pragma once
// The Lua scripting core: the Lua engine task with its states, the script event queue,
// Lua tasks with the garbage task, Lua states with their libraries, the value types
// vec2..mat4 and Zeitpunkt with their access functions, and the libraries types, math3d,
// sys, tsk and thread. The libraries of modules built on it (the script API in
// script/api/ScriptApi.h) are handed down through ScriptLibraries.h.
//
//   lua::LuaEngine* engine = new lua::LuaEngine(messager);  // see LuaEngine.h
//   lua::LuaState state(1);                      // a state with every library
//   if (luaL_dostring(state._State, code) != 0)
//       report(lua::ErrorText(state._State, -1));
//
// Errors across the border: see LuaError.h (lua::Protect). Notice text: ErrorMessage.h.
#include "script/CustomType.h"
#include "script/ErrorMessage.h"
#include "script/EventHandler.h"
#include "script/GarbageTask.h"
#include "script/LuaCall.h"
#include "script/LuaEngine.h"
#include "script/LuaError.h"
#include "script/LuaStackGuard.h"
#include "script/LuaState.h"
#include "script/LuaTask.h"
#include "script/Math3dLib.h"
#include "script/SysLib.h"
#include "script/TaskLib.h"
#include "script/ThreadLib.h"
#include "script/TypesLib.h"
#include "script/ScriptLibraries.h"
