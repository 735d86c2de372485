#include "script/TaskLib.h"

namespace lua {

msgr::Messager* TaskLib::_Messager = nullptr;
msgr::Signal* TaskLib::_DebugOutput = nullptr;

void TaskLib::Init(msgr::Messager* pMessager) {
    _DebugOutput = pMessager->GetSignal("DebugOutput");
    _Messager = pMessager;
}

void TaskLib::AddLib(lua_State* pState) {
    static const luaL_Reg functions[] = {{nullptr, nullptr}};
    luaL_register(pState, "tsk", functions);
    lua_pop(pState, 1);
}

}  // namespace lua
