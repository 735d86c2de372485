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
    pCall.Send([&](Payload& pMsg) { pMsg._Rendertarget = pCall.Int(1); });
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

int RendererLib::NewRendertargetBegin(const Call& pCall) {
    pCall.Count(0, Texts::BeginCount);
    const ListKey key = CreationListKey(pCall.State(), true);
    bool open = false;
    {
        std::lock_guard<std::mutex> lock(_CreationListsMutex);
        open = !_CreationLists.emplace(key, CreationList{}).second;
    }
    pCall.Require(!open, Texts::BeginOpen);
    return 0;
}

int RendererLib::RendertargetAddTarget(const Call& pCall) {
    pCall.CountBetween(2, 3, nullptr);
    pCall.Args(1, 2, String, Texts::AddTargetStrings);
    const bool withTexture = pCall.Top() == 3;
    if (withTexture)
        pCall.Arg(3, Number);
    const auto kindIt = _BufferKinds.find(pCall.Text(1));
    const auto formatIt = _Formats.find(pCall.Text(2));
    const TargetRequest request{kindIt == _BufferKinds.end() ? 0 : kindIt->second,
                                formatIt == _Formats.end() ? 0 : formatIt->second,
                                withTexture ? pCall.Int(3) : -1};
    const ListKey key = CreationListKey(pCall.State(), false);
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
    pCall.Require(outcome != 1, Texts::AddTargetNotActive);
    if (outcome == 2)
        luaL_error(pCall.State(), Texts::AddTargetKind, lua_tostring(pCall.State(), 1));
    if (outcome == 3)
        luaL_error(pCall.State(), Texts::AddTargetFormat, lua_tostring(pCall.State(), 2));
    return 0;
}

int RendererLib::NewRendertargetEnd(const Call& pCall) {
    // The list is copied out under the lock; the handler reads the copy during the send.
    std::vector<TargetRequest> targets;
    const ListKey key = CreationListKey(pCall.State(), false);
    bool open = false;
    {
        std::lock_guard<std::mutex> lock(_CreationListsMutex);
        auto list = _CreationLists.find(key);
        if (list != _CreationLists.end()) {
            open = true;
            targets = list->second._Targets;
        }
    }
    pCall.CountBetween(2, 3, Texts::EndCount);
    pCall.Require(open, Texts::EndNotActive);
    pCall.Require(!targets.empty(), Texts::EndEmpty);
    pCall.Args(1, 2, Number, Texts::EndNumbers);
    const bool withShared = pCall.Top() == 3;
    if (withShared)
        pCall.Arg(3, Number);
    int id = -1;
    // Argument errors above keep the list open; once sent, it is closed whatever the handler does.
    ListCloser closer(key);
    pCall.Send([&](msgr::MsgNewRendertarget& pMsg) {
        pMsg._Id = &id;
        pMsg._SharedDepth = withShared ? pCall.Int(3) : -1;
        pMsg._Width = pCall.Int(1);
        pMsg._Height = pCall.Int(2);
        pMsg._Targets = &targets;
    });
    return pCall.Push(id);
}

// ---- Existing render targets ----

int RendererLib::DeleteRendertarget(const Call& pCall) {
    return SendTarget<msgr::MsgDeleteRendertarget>(pCall, Texts::TargetArg1);
}

int RendererLib::SetMainRendertarget(const Call& pCall) {
    return SendTarget<msgr::MsgSetMainRendertarget>(pCall, Texts::SetTargetArg1);
}

int RendererLib::SetPostProcessingRendertarget1(const Call& pCall) {
    return SendTarget<msgr::MsgSetPostProcessingRendertarget1>(pCall, Texts::SetTargetArg1);
}

int RendererLib::SetPostProcessingRendertarget2(const Call& pCall) {
    return SendTarget<msgr::MsgSetPostProcessingRendertarget2>(pCall, Texts::SetTargetArg1);
}

int RendererLib::RendertargetGetError(const Call& pCall) {
    pCall.Count(1);
    pCall.ArgNamed(1, Number, Texts::TargetArg1);
    std::string error;
    pCall.Send([&](msgr::MsgRendertargetGetError& pMsg) {
        pMsg._Rendertarget = pCall.Int(1);
        pMsg._Error = &error;
    });
    return pCall.PushTextOrNil(error);
}

int RendererLib::RendertargetGetDepthTexture(const Call& pCall) {
    pCall.Count(1);
    pCall.ArgNamed(1, Number, Texts::TargetArg1);
    int texture = -1;
    pCall.Send([&](msgr::MsgRendertargetGetDepthTexture& pMsg) {
        pMsg._Rendertarget = pCall.Int(1);
        pMsg._Texture = &texture;
    });
    return pCall.Push(texture);
}

int RendererLib::RendertargetGetColorTexture(const Call& pCall) {
    pCall.Count(2);
    pCall.Args(1, 2, Number, Texts::GetColorTextureArgs);
    int texture = -1;
    pCall.Send([&](msgr::MsgRendertargetGetColorTexture& pMsg) {
        pMsg._Rendertarget = pCall.Int(1);
        pMsg._Index = pCall.Int(2);
        pMsg._Texture = &texture;
    });
    return pCall.Push(texture);
}

int RendererLib::RendertargetPresetTargets(const Call& pCall) {
    pCall.CountBetween(3, -1, Texts::PresetTargetsCount);
    const int count = pCall.Top();
    pCall.Args(1, count, Number);
    pCall.Send([&](msgr::MsgRendertargetPresetTargets& pMsg) {
        pMsg._Rendertarget = pCall.Int(1);
        for (int i = 2; i <= count; ++i)
            pMsg._Targets.push_back(pCall.Int(i));
    });
    return 0;
}

int RendererLib::RendertargetSetClear(const Call& pCall) {
    pCall.CountBetween(2, 4, Texts::TargetSetClearCount);
    const int count = pCall.Top();
    pCall.Arg(1, Number);
    pCall.Args(2, count, Boolean);
    pCall.Send([&](msgr::MsgRendertargetSetClear& pMsg) {
        pMsg._Rendertarget = pCall.Int(1);
        pMsg._ClearColor = pCall.Bool(2);
        pMsg._ClearDepth = count >= 3 ? pCall.Bool(3) : true;
        pMsg._ClearStencil = count >= 4 ? pCall.Bool(4) : true;
    });
    return 0;
}

}  // namespace lua
