#include "script/LuaCall.h"

namespace lua {

namespace {

// Replaces the name at index 1 with the global it names (its whole text is the key).
// Both functions stand on the call stack while script code runs, where debug.getinfo
// hands them to the script: they check their argument like any library function.
void LookUpName(lua_State* pState) {
    luaL_checkstring(pState, 1);  // a number becomes its text in place
    lua_pushvalue(pState, 1);
    lua_gettable(pState, LUA_GLOBALSINDEX);
    lua_replace(pState, 1);
}

// Argument 1: the name; the rest: the call's arguments.
int CallBody(lua_State* pState) {
    const int args = lua_gettop(pState) - 1;
    LookUpName(pState);
    lua_call(pState, args, LUA_MULTRET);
    return lua_gettop(pState);
}

int GetBody(lua_State* pState) {
    lua_settop(pState, 1);
    LookUpName(pState);
    return 1;
}

void PushName(lua_State* pState, const std::string& pName) { lua_pushlstring(pState, pName.data(), pName.size()); }

}  // namespace

int GetGlobal(lua_State* pState, const std::string& pName) {
    lua_pushcfunction(pState, GetBody);
    PushName(pState, pName);
    return lua_pcall(pState, 1, 1, 0);
}

int CallGlobal(lua_State* pState, const std::string& pName, int pArgs, int pResults) {
    lua_pushcfunction(pState, CallBody);
    lua_insert(pState, -(pArgs + 1));
    PushName(pState, pName);
    lua_insert(pState, -(pArgs + 1));
    return lua_pcall(pState, pArgs + 1, pResults, 0);
}

}  // namespace lua
