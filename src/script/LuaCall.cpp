#include "script/LuaCall.h"

#include <cxxabi.h>

#include "script/ScriptTexts.h"

namespace lua {

namespace {

// The body that RunBody may take next on this thread: set from the start of lua_cpcall
// until RunBody takes it. RunBody and CallBody stand on the call stack while script code
// runs, where debug.getinfo hands them to the script: called by it, they check their
// arguments like any library function, and RunBody runs only the body it was started for.
thread_local detail::ProtectedBody* Pending = nullptr;

int RunBody(lua_State* pState) {
    detail::ProtectedBody* body = Pending;
    if (!body || lua_type(pState, 1) != LUA_TLIGHTUSERDATA || lua_touserdata(pState, 1) != body)
        return luaL_error(pState, "%s", ScriptTexts::EngineInternal);
    Pending = nullptr;
    lua_settop(pState, 0);
    try {
        body->_Run(body->_Body);
        return 0;
    } catch (void*) {
        throw;  // Lua's own error (thrown as a pointer): on to lua_cpcall
    } catch (abi::__forced_unwind&) {
        throw;  // thread cancellation must go on
    } catch (...) {
        body->_Failure = std::current_exception();
    }
    // Lua's side ends as after an error; RunProtected raises the exception again. Nil as
    // the error value: a push that allocates could run a finalizer here.
    lua_settop(pState, 0);
    lua_pushnil(pState);
    return lua_error(pState);
}

// Argument 1: the name; the rest: the call's arguments.
int CallBody(lua_State* pState) {
    const int args = lua_gettop(pState) - 1;
    luaL_checkstring(pState, 1);  // a number becomes its text in place
    lua_pushvalue(pState, 1);
    lua_gettable(pState, LUA_GLOBALSINDEX);
    lua_replace(pState, 1);
    lua_call(pState, args, LUA_MULTRET);
    return lua_gettop(pState);
}

void PushName(lua_State* pState, const std::string& pName) { lua_pushlstring(pState, pName.data(), pName.size()); }

}  // namespace

int detail::RunProtected(lua_State* pState, ProtectedBody& pBody) {
    // Restored afterwards: a debug hook may run script code, and with it another protected
    // call, before RunBody has taken the body.
    detail::ProtectedBody* const outer = Pending;
    Pending = &pBody;
    const int status = lua_cpcall(pState, RunBody, &pBody);
    Pending = outer;
    if (pBody._Failure) {
        if (status != 0)
            lua_pop(pState, 1);
        std::rethrow_exception(pBody._Failure);
    }
    return status;
}

void GetGlobal(lua_State* pState, const std::string& pName) {
    PushName(pState, pName);
    lua_gettable(pState, LUA_GLOBALSINDEX);
}

void CallGlobal(lua_State* pState, const std::string& pName, int pArgs, int pResults) {
    lua_pushcfunction(pState, CallBody);
    lua_insert(pState, -(pArgs + 1));
    PushName(pState, pName);
    lua_insert(pState, -(pArgs + 1));
    lua_call(pState, pArgs + 1, pResults);
}

}  // namespace lua
