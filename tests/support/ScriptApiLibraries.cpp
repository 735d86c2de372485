// Every test program offers the script API libraries (renderer, sound, gui, shader) to the
// Lua states it makes, as the engine's start-up does before it makes the Lua engine.
#include "script/api/ScriptApi.h"

namespace {

const bool gApiLibrariesAdded = (lua::AddApiLibraries(), true);

}  // namespace
