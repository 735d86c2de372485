#pragma once
// Lua libraries of the modules built on the script core (the script API: renderer, sound,
// gui, shader), handed down to it at start-up so that the core never includes them.
// The Lua engine calls every Init once, before any state exists; each state opened with
// libraries gets every AddLib after the core libraries, in the order they were added.
//
//   lua::AddScriptLibrary({RendererLib::Init, RendererLib::AddLib});  // before the engine
#include <lua.hpp>

#include <vector>

#include "core/Messager.h"

namespace lua {

struct ScriptLibrary {
    void (*Init)(msgr::Messager* pMessager);
    void (*AddLib)(lua_State* pState);
};

// Adds a library; adding the same one again changes nothing. Not thread-safe: add every
// library before the first state or engine is made.
void AddScriptLibrary(const ScriptLibrary& pLibrary);

// The libraries added so far, in order.
const std::vector<ScriptLibrary>& ScriptLibraries();

}  // namespace lua
