#pragma once
// The Lua table `tsk` (script tasks). For now only its frame: Init keeps the messenger and
// the "DebugOutput" signal, AddLib registers the (empty) table.
#include <lua.hpp>

#include "core/Messager.h"

namespace lua {

class TaskLib {
public:
    static void Init(msgr::Messager* pMessager);
    static void AddLib(lua_State* pState);

    static msgr::Messager* _Messager;
    static msgr::Signal* _DebugOutput;
};

}  // namespace lua
