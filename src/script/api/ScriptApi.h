#pragma once
// The script API libraries: the Lua tables renderer, sound, gui and shader. Start-up hands
// them to the script core with AddApiLibraries() before the Lua engine is made; the engine
// then calls every Init once (after the core libraries' Init) before any state exists, and
// lua::LuaState calls every AddLib for each state with libraries. Each library's class is in
// its own header (GuiLib.h, RendererLib.h, ShaderLib.h, SoundLib.h), which includes the
// message families it sends; this one includes none, so start-up does not see them.

namespace lua {

// Adds renderer, sound, gui and shader (in that order) to lua::ScriptLibraries(); a second
// call changes nothing.
void AddApiLibraries();

}  // namespace lua
