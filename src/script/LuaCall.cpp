#include "script/LuaCall.h"

namespace lua {

namespace {

// Argument 1: the name; the rest: the call's arguments. Both functions stand on the call
// stack while script code runs, where debug.getinfo hands them to the script: they check
// their argument like any library function.
int CallBody(lua_State* pState) {
    const char* name = luaL_checkstring(pState, 1);
    const int args = lua_gettop(pState) - 1;
    lua_getfield(pState, LUA_GLOBALSINDEX, name);
    lua_replace(pState, 1);
    lua_call(pState, args, LUA_MULTRET);
    return lua_gettop(pState);
}

int GetBody(lua_State* pState) {
    lua_getfield(pState, LUA_GLOBALSINDEX, luaL_checkstring(pState, 1));
    return 1;
}

}  // namespace

int GetGlobal(lua_State* pState, const char* pName) {
    lua_pushcfunction(pState, GetBody);
    lua_pushstring(pState, pName);
    return lua_pcall(pState, 1, 1, 0);
}

int CallGlobal(lua_State* pState, const char* pName, int pArgs, int pResults) {
    lua_pushcfunction(pState, CallBody);
    lua_insert(pState, -(pArgs + 1));
    lua_pushstring(pState, pName);
    lua_insert(pState, -(pArgs + 1));
    return lua_pcall(pState, pArgs + 1, pResults, 0);
}

}  // namespace lua
