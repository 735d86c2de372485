// renderer library: render targets, built in three calls (NewRendertargetBegin,
// RendertargetAddTarget, NewRendertargetEnd), and the functions on existing render targets.
#include <string>
#include <vector>

#include "script/api/LibSupport.h"
#include "script/api/RendererLib.h"
#include "script/api/RendererLibTexts.h"

namespace lua {

using namespace api;
namespace Texts = RendererLibTexts;
typedef RendererLib::Call Call;

namespace {

// A function taking one render-target id; pArg1 is its argument text, whose %s receives
// the function's name.
template <typename Payload>
int SendTarget(const Call& pCall, const char* pArg1) {
    pCall.Count(1);
    pCall.ArgNamed(1, Number, pArg1);
    pCall.SendArgs(&Payload::_Rendertarget);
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
    const Call call(pState, FnNewRendertargetBegin);
    call.Count(0, Texts::BeginCount);
    const ListKey key = CreationListKey(call.State(), true);
    bool open = false;
    {
        std::lock_guard<std::mutex> lock(_CreationListsMutex);
        open = !_CreationLists.emplace(key, CreationList{}).second;
    }
    call.Require(!open, Texts::BeginOpen);
    return 0;
}

int RendererLib::RendertargetAddTarget(lua_State* pState) {
    const Call call(pState, FnRendertargetAddTarget);
    call.CountBetween(2, 3, nullptr);
    call.Args(1, 2, String, Texts::AddTargetStrings);
    const bool withTexture = call.Top() == 3;
    if (withTexture)
        call.Arg(3, Number);
    const auto kindIt = _BufferKinds.find(call.Text(1));
    const auto formatIt = _Formats.find(call.Text(2));
    const TargetRequest request{kindIt == _BufferKinds.end() ? 0 : kindIt->second,
                                formatIt == _Formats.end() ? 0 : formatIt->second,
                                withTexture ? call.Int(3) : -1};
    const ListKey key = CreationListKey(call.State(), false);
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
    call.Require(outcome != 1, Texts::AddTargetNotActive);
    if (outcome == 2)
        luaL_error(call.State(), Texts::AddTargetKind, call.Shown(1).c_str());
    if (outcome == 3)
        luaL_error(call.State(), Texts::AddTargetFormat, call.Shown(2).c_str());
    return 0;
}

int RendererLib::NewRendertargetEnd(lua_State* pState) {
    const Call call(pState, FnNewRendertargetEnd);
    // The list is copied out under the lock; the handler reads the copy during the send.
    std::vector<TargetRequest> targets;
    const ListKey key = CreationListKey(call.State(), false);
    bool open = false;
    {
        std::lock_guard<std::mutex> lock(_CreationListsMutex);
        auto list = _CreationLists.find(key);
        if (list != _CreationLists.end()) {
            open = true;
            targets = list->second._Targets;
        }
    }
    call.CountBetween(2, 3, Texts::EndCount);
    call.Require(open, Texts::EndNotActive);
    call.Require(!targets.empty(), Texts::EndEmpty);
    call.Args(1, 2, Number, Texts::EndNumbers);
    const bool withShared = call.Top() == 3;
    if (withShared)
        call.Arg(3, Number);
    int id = -1;
    // Argument errors above keep the list open; once sent, it is closed whatever the handler does.
    ListCloser closer(key);
    call.Send([&](msgr::MsgNewRendertarget& pMsg) {
        pMsg._Id = &id;
        pMsg._SharedDepth = withShared ? call.Int(3) : -1;
        pMsg._Width = call.Int(1);
        pMsg._Height = call.Int(2);
        pMsg._Targets = &targets;
    });
    return call.Push(id);
}

// ---- Existing render targets ----

int RendererLib::DeleteRendertarget(lua_State* pState) {
    const Call call(pState, FnDeleteRendertarget);
    return SendTarget<msgr::MsgDeleteRendertarget>(call, Texts::TargetArg1);
}

int RendererLib::SetMainRendertarget(lua_State* pState) {
    const Call call(pState, FnSetMainRendertarget);
    return SendTarget<msgr::MsgSetMainRendertarget>(call, Texts::SetTargetArg1);
}

int RendererLib::SetPostProcessingRendertarget1(lua_State* pState) {
    const Call call(pState, FnSetPostProcessingRendertarget1);
    return SendTarget<msgr::MsgSetPostProcessingRendertarget1>(call, Texts::SetTargetArg1);
}

int RendererLib::SetPostProcessingRendertarget2(lua_State* pState) {
    const Call call(pState, FnSetPostProcessingRendertarget2);
    return SendTarget<msgr::MsgSetPostProcessingRendertarget2>(call, Texts::SetTargetArg1);
}

int RendererLib::RendertargetGetError(lua_State* pState) {
    const Call call(pState, FnRendertargetGetError);
    call.Count(1);
    call.ArgNamed(1, Number, Texts::TargetArg1);
    typedef msgr::MsgRendertargetGetError M;
    return call.PushTextOrNil(call.SendArgsFor(std::string(), &M::_Error, &M::_Rendertarget));
}

int RendererLib::RendertargetGetDepthTexture(lua_State* pState) {
    const Call call(pState, FnRendertargetGetDepthTexture);
    call.Count(1);
    call.ArgNamed(1, Number, Texts::TargetArg1);
    typedef msgr::MsgRendertargetGetDepthTexture M;
    return call.Push(call.SendArgsFor(-1, &M::_Texture, &M::_Rendertarget));
}

int RendererLib::RendertargetGetColorTexture(lua_State* pState) {
    const Call call(pState, FnRendertargetGetColorTexture);
    call.Count(2);
    call.Args(1, 2, Number, Texts::GetColorTextureArgs);
    typedef msgr::MsgRendertargetGetColorTexture M;
    return call.Push(call.SendArgsFor(-1, &M::_Texture, &M::_Rendertarget, &M::_Index));
}

int RendererLib::RendertargetPresetTargets(lua_State* pState) {
    const Call call(pState, FnRendertargetPresetTargets);
    call.CountBetween(3, -1, Texts::PresetTargetsCount);
    const int count = call.Top();
    call.Args(1, count, Number);
    call.Send([&](msgr::MsgRendertargetPresetTargets& pMsg) {
        pMsg._Rendertarget = call.Int(1);
        for (int i = 2; i <= count; ++i)
            pMsg._Targets.push_back(call.Int(i));
    });
    return 0;
}

int RendererLib::RendertargetSetClear(lua_State* pState) {
    const Call call(pState, FnRendertargetSetClear);
    call.CountBetween(2, 4, Texts::TargetSetClearCount);
    const int count = call.Top();
    call.Arg(1, Number);
    call.Args(2, count, Boolean);
    call.Send([&](msgr::MsgRendertargetSetClear& pMsg) {
        pMsg._Rendertarget = call.Int(1);
        pMsg._ClearColor = call.Bool(2);
        pMsg._ClearDepth = count >= 3 ? call.Bool(3) : true;
        pMsg._ClearStencil = count >= 4 ? call.Bool(4) : true;
    });
    return 0;
}

}  // namespace lua
