#pragma once
// One Lua 5.1 interpreter state with a program-wide object id.
//
//   lua::LuaState state(1);                    // standard and engine libraries
//   luaL_dostring(state._State, "x = vec4(1, 2, 3, 4)");
//   lua::LuaState* same = lua::LuaState::Find(state._Id);
//
// A state made with a non-zero library flag gets, in this order: Lua's standard libraries,
// types, renderer, sound, math3d, tsk, gui, sys and shader (types first: the later ones read
// the value-type metatables from its prototype globals). The state's panic function raises
// NyException, so a Lua error outside any protected call reaches the C++ caller as an
// engine exception instead of ending the process. It is the last resort: the engine runs
// all of its own calls into a state protected (LuaCall.h), so that no script reaches it.
#include <lua.hpp>

#include "core/ObjectRegistry.h"

namespace lua {

class LuaState {
public:
    // Raise NyException when no state can be created or a library fails to register; then
    // nothing is left behind (no state, no id).
    LuaState();
    explicit LuaState(int pLibraries);
    // The same with an allocator of the caller's (luaL_newstate's is the C library's).
    LuaState(int pLibraries, lua_Alloc pAllocator, void* pUserData);
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // The holder with that id, or null (-1, unknown, already deleted).
    static LuaState* Find(int pId);
    // Panic function of every state: raises NyException("Lua panic: <error>", "lua::LuaState").
    static int Panic(lua_State* pState);

    lua_State* _State;
    int _Id;

    static ObjectRegistry<LuaState> _Registry;

private:
    void Open(lua_State* pState, int pLibraries);
};

}  // namespace lua
