#include "script/api/RendererLib.h"

#include <boost/make_shared.hpp>

#include "core/Messages.h"
#include "script/LuaError.h"

namespace lua {

msgr::Messager* RendererLib::_Messager = nullptr;
msgr::Signal* RendererLib::_SetDrawFps = nullptr;
msgr::Signal* RendererLib::_SetDrawProfiler = nullptr;
msgr::Signal* RendererLib::_ShowTextureDebugger = nullptr;

namespace {

namespace Texts {
const char* const DrawFpsCount = "Wrong number of arguments calling DrawFps";
const char* const DrawFpsBoolean = "Argument 1 has to be a boolean calling DrawFps";
const char* const DrawFpsException = "Exception: '%s' in '%s' calling DrawFps";
const char* const DrawProfilerCount = "Wrong number of arguments calling DrawProfiler";
const char* const DrawProfilerBoolean = "Argument 1 has to be a boolean calling DrawProfiler";
const char* const DrawProfilerException = "Exception: '%s' in '%s' calling DrawProfiler";
const char* const ShowTextureDebuggerCount = "Wrong number of arguments calling ShowTextureDebugger. Expecting 0";
const char* const ShowTextureDebuggerException = "Exception: '%s' in '%s' calling ShowTextureDebugger";
const char* const NotInitialised = "the renderer library has not been initialised";
}  // namespace Texts

const luaL_Reg Functions[] = {{"DrawFps", RendererLib::DrawFps},
                              {"DrawProfiler", RendererLib::DrawProfiler},
                              {"ShowTextureDebugger", RendererLib::ShowTextureDebugger},
                              {nullptr, nullptr}};

int Fail(lua_State* pState, const char* pText) { return luaL_error(pState, "%s", pText); }

void CheckInit(lua_State* pState) {
    if (!RendererLib::_Messager)
        Fail(pState, Texts::NotInitialised);
}

// One boolean argument sent as the _Show field of a Payload.
template <typename Payload>
int SendSwitch(lua_State* pState, msgr::Signal*& pSignal, const char* pCount, const char* pBoolean,
               const char* pException) {
    if (lua_gettop(pState) != 1)
        return Fail(pState, pCount);
    if (lua_type(pState, 1) != LUA_TBOOLEAN)
        return Fail(pState, pBoolean);
    CheckInit(pState);
    bool show = lua_toboolean(pState, 1) != 0;
    return Protect(pState, pException, [&] {
        auto payload = boost::make_shared<Payload>();
        payload->_Show = show;
        msgr::MessagePtr message(payload);
        (*pSignal)(&message);
        return 0;
    });
}

}  // namespace

void RendererLib::Init(msgr::Messager* pMessager) {
    _SetDrawFps = pMessager->GetSignal("SetDrawFps");
    _SetDrawProfiler = pMessager->GetSignal("SetDrawProfiler");
    _ShowTextureDebugger = pMessager->GetSignal("ShowTextureDebugger");
    _Messager = pMessager;
}

void RendererLib::AddLib(lua_State* pState) {
    luaL_register(pState, "renderer", Functions);
    lua_pop(pState, 1);
}

int RendererLib::DrawFps(lua_State* pState) {
    return SendSwitch<msgr::MsgSetDrawFps>(pState, _SetDrawFps, Texts::DrawFpsCount, Texts::DrawFpsBoolean,
                                           Texts::DrawFpsException);
}

int RendererLib::DrawProfiler(lua_State* pState) {
    return SendSwitch<msgr::MsgSetDrawProfiler>(pState, _SetDrawProfiler, Texts::DrawProfilerCount,
                                                Texts::DrawProfilerBoolean, Texts::DrawProfilerException);
}

int RendererLib::ShowTextureDebugger(lua_State* pState) {
    if (lua_gettop(pState) != 0)
        return Fail(pState, Texts::ShowTextureDebuggerCount);
    CheckInit(pState);
    return Protect(pState, Texts::ShowTextureDebuggerException, [&] {
        (*_ShowTextureDebugger)(nullptr);
        return 0;
    });
}

}  // namespace lua
