#pragma once
// The Lua table `gui`. Each function checks its arguments, sends one message and
// pushes what the handler wrote back; a handler's NyException becomes a Lua error.
// For now only the frame: Init keeps the messenger, AddLib registers the table.
#include <lua.hpp>

#include "core/Messager.h"

namespace lua {

class GuiLib {
public:
    // Once per program, before any Lua state exists.
    static void Init(msgr::Messager* pMessager);
    // Once per Lua state with libraries, after the types library.
    static void AddLib(lua_State* pState);

    static msgr::Messager* _Messager;
};

}  // namespace lua
