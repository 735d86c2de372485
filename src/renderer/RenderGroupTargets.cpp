// Where render groups draw: their init functions, the frame's default target and the
// alternation of post-processing targets.
//
// Render targets and textures are not part of the renderer yet: until they are, the window's
// framebuffer is always the bound framebuffer, every target pointer is null, and the three
// functions at the end of this file are where binding a render target, binding the
// data-holding textures and marking the targets for clearing plug in.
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

// Render-target and texture binding ------------------------------------------------------

void OpenGL::BindGroupTarget(Rendertarget* pTarget) {
    // With render targets: when pTarget is Rendertarget::Current nothing; otherwise a non-null
    // target gets PrepareClear and Bind, a null one Unbind.
    if (!pTarget)
        return;  // the window's framebuffer is bound
}

void OpenGL::BindDataHoldingTextures(const RenderGroup& pGroup, Rendertarget* pSource, const char* pWhere) {
    if (pGroup.rendertargetBindings.empty())
        return;
    if (!pSource)
        throw NyException("Can not bind rendertarget textures because DataHoldingRendertarget is NULL", pWhere);
    // With render targets: bind the source's depth texture (index -1) or colour texture of
    // each binding to the binding's unit.
}

void OpenGL::MarkAllRendertargetsForClear() {
    // With render targets: Rendertarget::MarkAllForClear.
}

void RenderCall::BindTextures() {
    // With textures: Texture2D::Bind of each texture with its unit, in order.
}

}  // namespace renderer
