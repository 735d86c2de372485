#pragma once
// The Lua scripting core as far as it stands: Lua states with their libraries, the value
// types vec2..mat4 and Zeitpunkt with their access functions, and the libraries types,
// math3d, sys (and the frame of tsk). The script API libraries are in script/api/ScriptApi.h.
//
//   lua::SysLib::Init(messager);                 // once, with the other libraries' Init
//   lua::LuaState state(1);                      // a state with every library
//   if (luaL_dostring(state._State, code) != 0)
//       report(lua::ErrorText(state._State, -1));
//
// Errors across the border: see LuaError.h (lua::Protect). Notice text: ErrorMessage.h.
#include "script/CustomType.h"
#include "script/ErrorMessage.h"
#include "script/LuaError.h"
#include "script/LuaStackGuard.h"
#include "script/LuaState.h"
#include "script/Math3dLib.h"
#include "script/SysLib.h"
#include "script/TaskLib.h"
#include "script/TypesLib.h"
#include "script/api/ScriptApi.h"
