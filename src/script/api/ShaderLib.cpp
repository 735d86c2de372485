#include "script/api/ShaderLib.h"

namespace lua {

msgr::Messager* ShaderLib::_Messager = nullptr;

namespace {

const luaL_Reg Functions[] = {{nullptr, nullptr}};

}  // namespace

void ShaderLib::Init(msgr::Messager* pMessager) { _Messager = pMessager; }

void ShaderLib::AddLib(lua_State* pState) {
    luaL_register(pState, "shader", Functions);
    lua_pop(pState, 1);
}

}  // namespace lua
