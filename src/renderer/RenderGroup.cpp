#include "renderer/RenderGroup.h"

#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/resources/ShaderConstant.h"

namespace renderer {

ObjectRegistry<RenderGroup> RenderGroup::Registry;

RenderGroup::RenderGroup(OpenGL* pOwner)
    : _HandedOut(false), _UsedCalls(0), _Owner(pOwner), _Target(nullptr), _PostProcessing(false),
      _DataHolding(false), _ClearColor(false), _ClearDepth(false), _ClearStencil(false), _Overrides(_HandedOut),
      _Init(&RenderGroup::InitDefault), _Id(-1) {
    _Id = Registry.Add(this);
    Reset();
}

RenderGroup::~RenderGroup() {
    Registry.Remove(_Id);
    for (RenderCall* call : _RenderCalls)
        delete call;
}

// A reset call is empty: it comes out as it is. A group not handed out this frame (named through
// a kept id) gives its first call without handing it out, so what is set on it is dropped.
RenderCall* RenderGroup::AddRenderCall() {
    if (_RenderCalls.size() <= _UsedCalls)
        _RenderCalls.push_back(new RenderCall);
    RenderCall* call = _RenderCalls[_UsedCalls];
    if (_HandedOut) {
        call->HandOut();
        ++_UsedCalls;
    }
    return call;
}

void RenderGroup::AddRendertargetBinding(int pTextureIndex, int pTextureUnit) {
    if (_HandedOut)
        _RendertargetBindings.push_back(RendertargetBinding{pTextureIndex, pTextureUnit});
}

void RenderGroup::SetRendertarget(Rendertarget* pTarget) {
    if (!_HandedOut)
        return;
    _Target = pTarget;
    _Init = &RenderGroup::InitRendertarget;
}

void RenderGroup::SetPostProcessing() {
    if (!_HandedOut)
        return;
    _PostProcessing = true;
    _Init = &RenderGroup::InitPostProcessing;
}

void RenderGroup::SetLastPostProcessing() {
    if (_HandedOut)
        _Init = &RenderGroup::InitLastPostProcessing;
}

void RenderGroup::Render() {
    if (_UsedCalls == 0)
        return;
    (this->*_Init)();
    if (_ClearDepth || _ClearColor || _ClearStencil)
        _Owner->Clear(_ClearDepth, _ClearColor, _ClearStencil);
    for (const ShaderConstantOverride& o : _Overrides)
        o.constant->Override(o.value);
    for (unsigned i = 0; i < _UsedCalls; ++i) {
        RenderCall& call = *_RenderCalls[i];
        call.Use();
        // The call lifted its own overrides; where the group overrides the same constant,
        // the group's value holds again for the calls after it.
        ApplyOverridesOf(call);
    }
    for (const ShaderConstantOverride& o : _Overrides)
        o.constant->_Overridden = false;
}

void RenderGroup::ApplyOverridesOf(const RenderCall& pCall) {
    if (pCall.overrides.empty())
        return;
    for (const ShaderConstantOverride& o : _Overrides)
        for (const ShaderConstantOverride& own : pCall.overrides)
            if (own.constant == o.constant) {
                o.constant->Override(o.value);
                break;
            }
}

void RenderGroup::Reset() {
    _HandedOut = false;
    _Init = &RenderGroup::InitDefault;
    _Target = nullptr;
    _PostProcessing = false;
    _RendertargetBindings.clear();
    _Overrides.clear();
    _DataHolding = false;
    _ClearColor = false;
    _ClearDepth = false;
    _ClearStencil = false;
    // The calls not handed out hold nothing (see AddRenderCall).
    for (unsigned i = 0; i < _UsedCalls; ++i)
        _RenderCalls[i]->Reset();
    _UsedCalls = 0;
}

void RenderGroup::CheckCalls() {
    for (unsigned i = 0; i < _UsedCalls; ++i)
        _RenderCalls[i]->Check();
}

}  // namespace renderer
