#pragma once
// The Lua table `sys`: GetGlobal (a copy of a global variable), Quit, SetErrorMessage (the
// notice text), DebugOutput and Warning (text for the log outputs). Every request goes
// out as a message; a handler's NyException becomes the Lua error
// "Exception: '<message>' in '<where>' calling <function>".
//
//   lua::SysLib::Init(messager);        // once, before any state exists
//   lua::SysLib::AddLib(L);             // per state, after the types library
//   -- Lua: local w = sys.GetGlobal("WindowWidth"); sys.Warning("no sound")
#include <lua.hpp>

#include "core/Messager.h"

namespace lua {

class SysLib {
public:
    // Keeps the messenger and looks up the eleven signals; an unregistered name raises the
    // messenger's NyException.
    static void Init(msgr::Messager* pMessager);
    // Registers `sys`; raises NyException "Couldn't find custom type '<name>'" (where
    // "lua::SysLib::AddLib") when a prototype global vec2..mat4 is missing or not the
    // type's own. Leaves the stack as it found it.
    static void AddLib(lua_State* pState);

    static int GetGlobal(lua_State* pState);
    static int Quit(lua_State* pState);
    static int SetErrorMessage(lua_State* pState);
    static int DebugOutput(lua_State* pState);
    static int Warning(lua_State* pState);

    static msgr::Messager* _Messager;
    static msgr::Signal* _GetGlobalType;
    static msgr::Signal* _GetGlobalInt;
    static msgr::Signal* _GetGlobalFloat;
    static msgr::Signal* _GetGlobalVec2;
    static msgr::Signal* _GetGlobalVec3;
    static msgr::Signal* _GetGlobalVec4;
    static msgr::Signal* _GetGlobalMat3;
    static msgr::Signal* _GetGlobalMat4;
    static msgr::Signal* _QuitApplication;
    static msgr::Signal* _DebugOutput;
    static msgr::Signal* _Warning;
};

}  // namespace lua
