#pragma once
// The script API libraries: the Lua tables renderer, sound, gui and shader. The Lua engine
// calls every Init once (renderer, sound, gui, then the core libraries, then shader) before
// any state exists; lua::LuaState calls every AddLib for each state with libraries.
#include "script/api/GuiLib.h"
#include "script/api/RendererLib.h"
#include "script/api/ShaderLib.h"
#include "script/api/SoundLib.h"
