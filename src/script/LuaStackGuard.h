#pragma once
// Scope guard on a Lua state's stack: values pushed above the height at construction are
// popped when the scope ends (a lower stack is left alone).
//
//   { lua::LuaStackGuard guard(L); lua_getglobal(L, "vec4"); ... }   // stack as before
//
// One exception: while an exception unwinds through a function that Lua is running in
// this state, the stack is left to Lua. A Lua error keeps its error value on top of the
// stack until its protected call takes it, and that call cuts the stack back itself.
#include <exception>

#include <lua.hpp>

namespace lua {

class LuaStackGuard {
public:
    explicit LuaStackGuard(lua_State* pState)
        : _State(pState), _Top(lua_gettop(pState)), _Unwinding(std::uncaught_exceptions()) {}
    ~LuaStackGuard() {
        if (std::uncaught_exceptions() > _Unwinding) {
            lua_Debug running;
            if (lua_getstack(_State, 0, &running))
                return;
        }
        if (lua_gettop(_State) > _Top)
            lua_settop(_State, _Top);
    }
    LuaStackGuard(const LuaStackGuard&) = delete;
    LuaStackGuard& operator=(const LuaStackGuard&) = delete;

    lua_State* _State;
    int _Top;
    int _Unwinding;  // exceptions in flight when the guard was made
};

}  // namespace lua
