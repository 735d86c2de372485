/*
 * Creates Lua states and closes them again. Each constructor hands a new lua_State to Open, which
 * installs the throwing panic function and registers the holder in the static registry for Find. A
 * non-zero library flag then adds the standard libraries, types, math3d, tsk, sys and every
 * handed-down library that has an AddLib. If any step throws, Open removes the id and closes the
 * state before rethrowing.
 */
#include "script/LuaState.h"

#include <string>

#include "core/NyException.h"
#include "script/LuaError.h"
#include "script/Math3dLib.h"
#include "script/ScriptLibraries.h"
#include "script/SysLib.h"
#include "script/TaskLib.h"
#include "script/TypesLib.h"

namespace lua {

ObjectRegistry<LuaState> LuaState::_Registry;

LuaState::LuaState() : LuaState(0) {}

LuaState::LuaState(int pLibraries) : _State(nullptr), _Id(-1) { Open(luaL_newstate(), pLibraries); }

LuaState::LuaState(int pLibraries, lua_Alloc pAllocator, void* pUserData) : _State(nullptr), _Id(-1) {
    Open(lua_newstate(pAllocator, pUserData), pLibraries);
}

void LuaState::Open(lua_State* pState, int pLibraries) {
    if (!pState)
        throw NyException("Couldn't create a Lua state", "lua::LuaState::LuaState");
    // Installed before any library runs, so that a Lua error outside a protected call while
    // registering already becomes NyException.
    lua_atpanic(pState, Panic);
    _State = pState;
    try {
        _Id = _Registry.Add(this);
        if (pLibraries == 0)
            return;
        luaL_openlibs(_State);
        TypesLib::AddLib(_State);
        Math3dLib::AddLib(_State);
        TaskLib::AddLib(_State);
        SysLib::AddLib(_State);
        for (const ScriptLibrary& library : ScriptLibraries())
            if (library.AddLib)
                library.AddLib(_State);
    } catch (...) {
        // Not a swallow: the state and id are released and the failure goes on to the creator.
        if (_Id >= 0)
            _Registry.Remove(_Id);
        lua_close(_State);
        throw;
    }
}

// Closes the state before the id goes back to the registry.
LuaState::~LuaState() {
    lua_close(_State);
    _Registry.Remove(_Id);
}

LuaState* LuaState::Find(int pId) { return _Registry.Get(pId); }

int LuaState::Panic(lua_State* pState) {
    throw NyException("Lua panic: " + ErrorText(pState, -1), "lua::LuaState");
}

}  // namespace lua
