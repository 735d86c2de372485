#pragma once
// Reading the text of a Lua value without running any Lua.
//
// lua_tolstring (lua_tostring, luaL_checkstring) turns a number into a string in place: an
// allocation, which may run a step of the garbage collector and with it any __gc finalizer
// of the script. A finalizer may call library functions, which may close, delete or replace
// the very engine objects that the reading function is working with. ReadText allocates
// nothing in Lua, so a library function that reads its arguments through it runs no script
// code before it is done.
//
//   std::string name;
//   if (!lua::ReadText(L, 1, name)) return luaL_error(L, "Argument 1 has to be a string");
#include <string>

#include <lua.hpp>

namespace lua {

// The text of the string or number at pIndex into pText: a string whole (zero bytes
// included), a number as Lua writes it (LUA_NUMBER_FMT, "%.14g"). The value on the stack
// stays as it is. False, with pText untouched, for a value of any other type.
bool ReadText(lua_State* pState, int pIndex, std::string& pText);

}  // namespace lua
