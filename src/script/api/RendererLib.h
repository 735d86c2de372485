#pragma once
// The Lua table `renderer`. Each function checks its arguments, sends one message and
// pushes what the handler wrote back; a handler's NyException becomes the Lua error
// "Exception: '<message>' in '<where>' calling <function>".
//
//   renderer.DrawFps(true)              -- "SetDrawFps" with show = true
//   renderer.ShowTextureDebugger()      -- "ShowTextureDebugger" without payload
#include <lua.hpp>

#include "core/Messager.h"

namespace lua {

class RendererLib {
public:
    // Once per program, before any Lua state exists: keeps the messenger and looks up the
    // signals (an unregistered name raises the messenger's NyException).
    static void Init(msgr::Messager* pMessager);
    // Once per Lua state with libraries, after the types library.
    static void AddLib(lua_State* pState);

    static int DrawFps(lua_State* pState);
    static int DrawProfiler(lua_State* pState);
    static int ShowTextureDebugger(lua_State* pState);

    static msgr::Messager* _Messager;
    static msgr::Signal* _SetDrawFps;
    static msgr::Signal* _SetDrawProfiler;
    static msgr::Signal* _ShowTextureDebugger;
};

}  // namespace lua
