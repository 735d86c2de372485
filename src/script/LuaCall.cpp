#include "script/LuaCall.h"

namespace lua {

namespace {

// Argument 1: the name; the rest: the call's arguments.
int CallBody(lua_State* pState) {
    const int args = lua_gettop(pState) - 1;
    lua_getfield(pState, LUA_GLOBALSINDEX, lua_tostring(pState, 1));
    lua_replace(pState, 1);
    lua_call(pState, args, LUA_MULTRET);
    return lua_gettop(pState);
}

int GetBody(lua_State* pState) {
    lua_getfield(pState, LUA_GLOBALSINDEX, lua_tostring(pState, 1));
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
