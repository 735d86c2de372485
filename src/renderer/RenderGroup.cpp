#include "renderer/RenderGroup.h"

#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/resources/ShaderConstant.h"

namespace renderer {

ObjectRegistry<RenderGroup> RenderGroup::Registry;

RenderGroup::RenderGroup(OpenGL* pOwner)
    : usedCalls(0), owner(pOwner), target(nullptr), postProcessing(false), dataHolding(false), clearColor(false),
      clearDepth(false), clearStencil(false), init(&RenderGroup::InitDefault), id(-1) {
    id = Registry.Add(this);
    Reset();
}

RenderGroup::~RenderGroup() {
    Registry.Remove(id);
    for (RenderCall* call : renderCalls)
        delete call;
}

RenderCall* RenderGroup::AddRenderCall() {
    if (renderCalls.size() <= usedCalls)
        renderCalls.push_back(new RenderCall);
    return renderCalls[usedCalls++];
}

void RenderGroup::AddRendertargetBinding(int pTextureIndex, int pTextureUnit) {
    rendertargetBindings.push_back(RendertargetBinding{pTextureIndex, pTextureUnit});
}

void RenderGroup::SetRendertarget(Rendertarget* pTarget) {
    target = pTarget;
    init = &RenderGroup::InitRendertarget;
}

void RenderGroup::SetPostProcessing() {
    postProcessing = true;
    init = &RenderGroup::InitPostProcessing;
}

void RenderGroup::SetLastPostProcessing() { init = &RenderGroup::InitLastPostProcessing; }

void RenderGroup::Render() {
    if (usedCalls == 0)
        return;
    (this->*init)();
    if (clearDepth || clearColor || clearStencil)
        owner->Clear(clearDepth, clearColor, clearStencil);
    for (const ShaderConstantOverride& o : overrides)
        o.constant->Override(o.value);
    for (unsigned i = 0; i < usedCalls; ++i) {
        RenderCall& call = *renderCalls[i];
        call.Use();
        // The call lifted its own overrides; where the group overrides the same constant,
        // the group's value holds again for the calls after it.
        ApplyOverridesOf(call);
    }
    for (const ShaderConstantOverride& o : overrides)
        o.constant->_Overridden = false;
}

void RenderGroup::ApplyOverridesOf(const RenderCall& pCall) {
    if (pCall.overrides.empty())
        return;
    for (const ShaderConstantOverride& o : overrides)
        for (const ShaderConstantOverride& own : pCall.overrides)
            if (own.constant == o.constant) {
                o.constant->Override(o.value);
                break;
            }
}

void RenderGroup::Reset() {
    init = &RenderGroup::InitDefault;
    target = nullptr;
    postProcessing = false;
    rendertargetBindings.clear();
    overrides.clear();
    dataHolding = false;
    clearColor = false;
    clearDepth = false;
    clearStencil = false;
    for (unsigned i = 0; i < usedCalls; ++i)
        renderCalls[i]->Reset();
    usedCalls = 0;
}

void RenderGroup::CheckCalls() {
    for (unsigned i = 0; i < usedCalls; ++i)
        renderCalls[i]->Check();
}

}  // namespace renderer
