#pragma once
// The script API libraries: the Lua tables renderer, sound, gui and shader. Start-up hands
// them to the script core with AddApiLibraries() before the Lua engine is made; the engine
// then calls every Init once (after the core libraries' Init) before any state exists, and
// lua::LuaState calls every AddLib for each state with libraries.
#include "script/api/GuiLib.h"
#include "script/api/RendererLib.h"
#include "script/api/ShaderLib.h"
#include "script/api/SoundLib.h"

namespace lua {

// Adds renderer, sound, gui and shader (in that order) to lua::ScriptLibraries(); a second
// call changes nothing.
void AddApiLibraries();

}  // namespace lua
