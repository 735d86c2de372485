#include "script/api/GuiLib.h"

namespace lua {

msgr::Messager* GuiLib::_Messager = nullptr;

namespace {

const luaL_Reg Functions[] = {{nullptr, nullptr}};

}  // namespace

void GuiLib::Init(msgr::Messager* pMessager) { _Messager = pMessager; }

void GuiLib::AddLib(lua_State* pState) {
    luaL_register(pState, "gui", Functions);
    lua_pop(pState, 1);
}

}  // namespace lua
