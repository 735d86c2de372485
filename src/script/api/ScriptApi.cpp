/*
 * Hands the script core one Init and AddLib pair per API library; the order of the four calls sets
 * the order in which the libraries are registered.
 */
#include "script/api/ScriptApi.h"

#include "script/ScriptLibraries.h"
#include "script/api/GuiLib.h"
#include "script/api/RendererLib.h"
#include "script/api/ShaderLib.h"
#include "script/api/SoundLib.h"

namespace lua {

void AddApiLibraries() {
    AddScriptLibrary({RendererLib::Init, RendererLib::AddLib});
    AddScriptLibrary({SoundLib::Init, SoundLib::AddLib});
    AddScriptLibrary({GuiLib::Init, GuiLib::AddLib});
    AddScriptLibrary({ShaderLib::Init, ShaderLib::AddLib});
}

}  // namespace lua
