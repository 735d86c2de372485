#pragma once
// Protected access to a state's global functions. The look-up of the global runs inside
// the protected call as well, so a globals table with an erroring __index (a "strict"
// script) gives a Lua error status instead of an error outside any protected call.
//
//   lua_pushnumber(L, 3);                                   // the arguments
//   int status = lua::CallGlobal(L, "ThreadInit", 1, 0);    // like lua_pcall
//   if (status != 0) report(lua::ErrorText(L, -1));
//
// A name is one key of the globals table, taken whole: a name with a zero byte inside
// ("Hello\0World") is its own key, not "Hello", and so normally names no global at all.
#include <string>

#include <lua.hpp>

namespace lua {

// Pushes the global pName (nil when there is none). Returns the status of the look-up;
// on failure the error value is pushed instead.
int GetGlobal(lua_State* pState, const std::string& pName);

// Calls the global pName with the pArgs values on top of the stack, without a message
// handler, and adjusts the results to pResults. Returns lua_pcall's status; on failure
// the error value is left on the stack in place of the arguments.
int CallGlobal(lua_State* pState, const std::string& pName, int pArgs, int pResults);

}  // namespace lua
