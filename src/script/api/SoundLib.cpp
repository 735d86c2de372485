#include "script/api/SoundLib.h"

namespace lua {

msgr::Messager* SoundLib::_Messager = nullptr;

namespace {

const luaL_Reg Functions[] = {{nullptr, nullptr}};

}  // namespace

void SoundLib::Init(msgr::Messager* pMessager) { _Messager = pMessager; }

void SoundLib::AddLib(lua_State* pState) {
    luaL_register(pState, "sound", Functions);
    lua_pop(pState, 1);
}

}  // namespace lua
