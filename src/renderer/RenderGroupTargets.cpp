// Where render groups draw: their init functions, the frame's default target, the
// alternation of post-processing targets, and the binding of targets and textures.
#include "core/NyException.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"
#include "renderer/resources/Rendertarget.h"
#include "renderer/resources/Texture2D.h"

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
    if (pTarget == Rendertarget::Current)
        return;
    if (pTarget) {
        PrepareClear();  // binding clears the target by its own flags
        pTarget->Bind();
    } else {
        Rendertarget::Unbind();
    }
}

void OpenGL::BindDataHoldingTextures(const RenderGroup& pGroup, Rendertarget* pSource, const char* pWhere) {
    if (pGroup.rendertargetBindings.empty())
        return;
    if (!pSource)
        throw NyException("Can not bind rendertarget textures because DataHoldingRendertarget is NULL", pWhere);
    for (const RendertargetBinding& binding : pGroup.rendertargetBindings) {
        Texture2D* texture = binding.textureIndex == -1 ? pSource->GetDepthTexture()
                                                        : pSource->GetColorTexture(static_cast<unsigned>(binding.textureIndex));
        texture->Bind(binding.textureUnit);
    }
}

void OpenGL::MarkAllRendertargetsForClear() { Rendertarget::MarkAllForClear(); }

void RenderCall::BindTextures() {
    for (size_t i = 0; i < textures.size(); ++i)
        textures[i]->Bind(textureUnits[i]);
}

}  // namespace renderer
