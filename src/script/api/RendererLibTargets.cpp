// renderer library: render targets, built in three calls (NewRendertargetBegin,
// RendertargetAddTarget, NewRendertargetEnd), and the functions on existing render targets.
#include <string>
#include <vector>

#include "script/api/LibSupport.h"
#include "script/api/RendererLib.h"
#include "script/api/RendererLibTexts.h"

namespace lua {

using namespace api;

namespace {

// A function taking one render-target id.
template <typename Payload>
int SendTarget(lua_State* pState, RendererLib::SignalIndex pSignal, const RendererLibTexts::IdTexts& pTexts) {
    CheckCount(pState, 1, pTexts.Count);
    CheckArg(pState, 1, Number, pTexts.Arg1);
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pTexts.Exception,
                  [&](Payload& m) { m._Rendertarget = ToInt(pState, 1); });
    return 0;
}

// Closes the calling state's creation list when it leaves scope. A list whose
// "NewRendertarget" failed is closed: left open, a list holding a description the renderer
// refuses could never be ended, and the state could never make a target again. (Lua errors
// are C++ exceptions here, so this runs for them too.)
class ListCloser {
public:
    explicit ListCloser(RendererLib::ListKey pKey) : _Key(pKey) {}
    ~ListCloser() {
        std::lock_guard<std::mutex> lock(RendererLib::_CreationListsMutex);
        RendererLib::_CreationLists.erase(_Key);
    }
    ListCloser(const ListCloser&) = delete;
    ListCloser& operator=(const ListCloser&) = delete;

private:
    RendererLib::ListKey _Key;
};

}  // namespace

// ---- Creation ----

int RendererLib::NewRendertargetBegin(lua_State* pState) {
    CheckCount(pState, 0, RendererLibTexts::BeginCount);
    const ListKey key = CreationListKey(pState, true);
    bool open = false;
    {
        std::lock_guard<std::mutex> lock(_CreationListsMutex);
        open = !_CreationLists.emplace(key, CreationList{}).second;
    }
    if (open)
        Fail(pState, RendererLibTexts::BeginOpen);
    return 0;
}

int RendererLib::RendertargetAddTarget(lua_State* pState) {
    CheckCountRange(pState, 2, 3, RendererLibTexts::AddTargetCount);
    CheckArg(pState, 1, String, RendererLibTexts::AddTargetStrings);
    CheckArg(pState, 2, String, RendererLibTexts::AddTargetStrings);
    const bool withTexture = lua_gettop(pState) == 3;
    if (withTexture)
        CheckArg(pState, 3, Number, RendererLibTexts::AddTargetArg3);
    const std::string kind = ToText(pState, 1);
    const std::string format = ToText(pState, 2);
    const auto kindIt = _BufferKinds.find(kind);
    const auto formatIt = _Formats.find(format);
    const TargetRequest request{kindIt == _BufferKinds.end() ? 0 : kindIt->second,
                                formatIt == _Formats.end() ? 0 : formatIt->second,
                                withTexture ? ToInt(pState, 3) : -1};
    const ListKey key = CreationListKey(pState, false);
    // 0: appended, 1: no open list, 2: unknown kind, 3: unknown format.
    int outcome = 0;
    {
        std::lock_guard<std::mutex> lock(_CreationListsMutex);
        auto list = _CreationLists.find(key);
        if (list == _CreationLists.end())
            outcome = 1;
        else if (kindIt == _BufferKinds.end())
            outcome = 2;
        else if (formatIt == _Formats.end())
            outcome = 3;
        else
            list->second._Targets.push_back(request);
    }
    if (outcome == 1)
        Fail(pState, RendererLibTexts::AddTargetNotActive);
    if (outcome == 2)
        luaL_error(pState, RendererLibTexts::AddTargetKind, lua_tostring(pState, 1));
    if (outcome == 3)
        luaL_error(pState, RendererLibTexts::AddTargetFormat, lua_tostring(pState, 2));
    return 0;
}

int RendererLib::NewRendertargetEnd(lua_State* pState) {
    // The list is copied out under the lock; the handler reads the copy during the send.
    std::vector<TargetRequest> targets;
    const ListKey key = CreationListKey(pState, false);
    bool open = false;
    {
        std::lock_guard<std::mutex> lock(_CreationListsMutex);
        auto list = _CreationLists.find(key);
        if (list != _CreationLists.end()) {
            open = true;
            targets = list->second._Targets;
        }
    }
    CheckCountRange(pState, 2, 3, RendererLibTexts::EndCount);
    if (!open)
        Fail(pState, RendererLibTexts::EndNotActive);
    if (targets.empty())
        Fail(pState, RendererLibTexts::EndEmpty);
    CheckArg(pState, 1, Number, RendererLibTexts::EndNumbers);
    CheckArg(pState, 2, Number, RendererLibTexts::EndNumbers);
    const bool withShared = lua_gettop(pState) == 3;
    if (withShared)
        CheckArg(pState, 3, Number, RendererLibTexts::EndArg3);
    int id = -1;
    // Argument errors above keep the list open; once sent, it is closed whatever the handler does.
    ListCloser closer(key);
    Send<msgr::MsgNewRendertarget>(pState, Signal(pState, SigNewRendertarget), RendererLibTexts::EndException,
                                   [&](msgr::MsgNewRendertarget& m) {
                                       m._Id = &id;
                                       m._SharedDepth = withShared ? ToInt(pState, 3) : -1;
                                       m._Width = ToInt(pState, 1);
                                       m._Height = ToInt(pState, 2);
                                       m._Targets = &targets;
                                   });
    lua_pushnumber(pState, id);
    return 1;
}

// ---- Existing render targets ----

int RendererLib::DeleteRendertarget(lua_State* pState) {
    return SendTarget<msgr::MsgDeleteRendertarget>(pState, SigDeleteRendertarget, RendererLibTexts::DeleteRendertarget);
}

int RendererLib::SetMainRendertarget(lua_State* pState) {
    return SendTarget<msgr::MsgSetMainRendertarget>(pState, SigSetMainRendertarget, RendererLibTexts::SetMainRendertarget);
}

int RendererLib::SetPostProcessingRendertarget1(lua_State* pState) {
    return SendTarget<msgr::MsgSetPostProcessingRendertarget1>(pState, SigSetPostProcessingRendertarget1,
                                                               RendererLibTexts::SetPostProcessingRendertarget1);
}

int RendererLib::SetPostProcessingRendertarget2(lua_State* pState) {
    return SendTarget<msgr::MsgSetPostProcessingRendertarget2>(pState, SigSetPostProcessingRendertarget2,
                                                               RendererLibTexts::SetPostProcessingRendertarget2);
}

int RendererLib::RendertargetGetError(lua_State* pState) {
    const RendererLibTexts::IdTexts& t = RendererLibTexts::RendertargetGetError;
    CheckCount(pState, 1, t.Count);
    CheckArg(pState, 1, Number, t.Arg1);
    std::string error;
    Send<msgr::MsgRendertargetGetError>(pState, Signal(pState, SigRendertargetGetError), t.Exception,
                                        [&](msgr::MsgRendertargetGetError& m) {
                                            m._Rendertarget = ToInt(pState, 1);
                                            m._Error = &error;
                                        });
    if (error.empty())
        lua_pushnil(pState);
    else
        lua_pushlstring(pState, error.data(), error.size());
    return 1;
}

int RendererLib::RendertargetGetDepthTexture(lua_State* pState) {
    const RendererLibTexts::IdTexts& t = RendererLibTexts::RendertargetGetDepthTexture;
    CheckCount(pState, 1, t.Count);
    CheckArg(pState, 1, Number, t.Arg1);
    int texture = -1;
    Send<msgr::MsgRendertargetGetDepthTexture>(pState, Signal(pState, SigRendertargetGetDepthTexture), t.Exception,
                                               [&](msgr::MsgRendertargetGetDepthTexture& m) {
                                                   m._Rendertarget = ToInt(pState, 1);
                                                   m._Texture = &texture;
                                               });
    lua_pushnumber(pState, texture);
    return 1;
}

int RendererLib::RendertargetGetColorTexture(lua_State* pState) {
    CheckCount(pState, 2, RendererLibTexts::GetColorTextureCount);
    CheckArg(pState, 1, Number, RendererLibTexts::GetColorTextureArgs);
    CheckArg(pState, 2, Number, RendererLibTexts::GetColorTextureArgs);
    int texture = -1;
    Send<msgr::MsgRendertargetGetColorTexture>(pState, Signal(pState, SigRendertargetGetColorTexture),
                                               RendererLibTexts::GetColorTextureException,
                                               [&](msgr::MsgRendertargetGetColorTexture& m) {
                                                   m._Rendertarget = ToInt(pState, 1);
                                                   m._Index = ToInt(pState, 2);
                                                   m._Texture = &texture;
                                               });
    lua_pushnumber(pState, texture);
    return 1;
}

int RendererLib::RendertargetPresetTargets(lua_State* pState) {
    CheckCountRange(pState, 3, -1, RendererLibTexts::PresetTargetsCount);
    const int count = lua_gettop(pState);
    CheckArgsNumbered(pState, 1, count, Number, RendererLibTexts::PresetTargetsNumbers);
    Send<msgr::MsgRendertargetPresetTargets>(pState, Signal(pState, SigRendertargetPresetTargets),
                                             RendererLibTexts::PresetTargetsException,
                                             [&](msgr::MsgRendertargetPresetTargets& m) {
                                                 m._Rendertarget = ToInt(pState, 1);
                                                 for (int i = 2; i <= count; ++i)
                                                     m._Targets.push_back(ToInt(pState, i));
                                             });
    return 0;
}

int RendererLib::RendertargetSetClear(lua_State* pState) {
    CheckCountRange(pState, 2, 4, RendererLibTexts::TargetSetClearCount);
    const int count = lua_gettop(pState);
    CheckArg(pState, 1, Number, RendererLibTexts::TargetSetClearArg1);
    CheckArgsNumbered(pState, 2, count, Boolean, RendererLibTexts::TargetSetClearBooleans);
    Send<msgr::MsgRendertargetSetClear>(pState, Signal(pState, SigRendertargetSetClear),
                                        RendererLibTexts::TargetSetClearException, [&](msgr::MsgRendertargetSetClear& m) {
                                            m._Rendertarget = ToInt(pState, 1);
                                            m._ClearColor = ToBool(pState, 2);
                                            m._ClearDepth = count >= 3 ? ToBool(pState, 3) : true;
                                            m._ClearStencil = count >= 4 ? ToBool(pState, 4) : true;
                                        });
    return 0;
}

}  // namespace lua
