// Where render groups draw: their init functions, the frame's default target and the
// alternation of post-processing targets.
//
// Binding a target, the data-holding textures and a call's textures: PostProcessing.cpp.
#include "core/NyException.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"

namespace renderer {

Rendertarget* OpenGL::GetDefaultRendertarget() { return postProcessingActive ? mainRendertarget : nullptr; }

Rendertarget* OpenGL::NextPostProcessingRendertarget() {
    postProcessingToggle = !postProcessingToggle;
    dataHoldingRendertarget = postProcessingToggle ? postProcessingRendertarget1 : postProcessingRendertarget2;
    return dataHoldingRendertarget;
}

void RenderGroup::InitDefault() {
    target = owner->GetDefaultRendertarget();
    owner->BindGroupTarget(target);
    if (dataHolding)
        owner->dataHoldingRendertarget = target;
}

void RenderGroup::InitRendertarget() {
    owner->BindGroupTarget(target);
    owner->BindDataHoldingTextures(*this, owner->dataHoldingRendertarget, "renderer::RenerGroup::InitRendertarget");
    if (dataHolding)
        owner->dataHoldingRendertarget = target;
}

void RenderGroup::InitPostProcessing() {
    Rendertarget* source = owner->dataHoldingRendertarget;
    target = owner->NextPostProcessingRendertarget();
    owner->BindGroupTarget(target);
    owner->BindDataHoldingTextures(*this, source, "renderer::RenerGroup::InitPostProcessing");
}

void RenderGroup::InitLastPostProcessing() {
    target = nullptr;
    Rendertarget* source = owner->dataHoldingRendertarget;
    owner->BindGroupTarget(nullptr);
    owner->BindDataHoldingTextures(*this, source, "renderer::RenerGroup::InitLastPostProcessing");
}

}  // namespace renderer
