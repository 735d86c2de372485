// Where render targets and textures meet the frame: binding a group's target, binding the
// data-holding target's textures for a pass, marking the targets for clearing and binding a
// call's textures. The init functions that call these are in RenderGroupTargets.cpp.
#include "core/NyException.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/Rendertarget.h"
#include "renderer/resources/Texture2D.h"

namespace renderer {

namespace {

const char* const DataHoldingNull = "Can not bind rendertarget textures because DataHoldingRendertarget is NULL";
const char* const ReadsOwnTargetA = "A render group reads the textures of render target ";
const char* const ReadsOwnTargetB = " while drawing into it; the result is undefined";

}  // namespace

void OpenGL::BindGroupTarget(Rendertarget* pTarget) {
    if (pTarget == Rendertarget::Current)
        return;
    if (pTarget) {
        PrepareClear();  // binding clears the target: every write mask open
        pTarget->Bind();
    } else {
        Rendertarget::Unbind();
    }
}

void OpenGL::BindDataHoldingTextures(const RenderGroup& pGroup, Rendertarget* pSource, const char* pWhere) {
    if (pGroup.RendertargetBindings().empty())
        return;
    if (!pSource)
        throw NyException(DataHoldingNull, pWhere);
    if (pSource == Rendertarget::Current && !pSource->_ReadWriteWarned) {
        // Both alternating targets are one target, or an explicit target is the data-holding
        // one: said once per target, the frame goes on.
        pSource->_ReadWriteWarned = true;
        SendWarning(ReadsOwnTargetA + std::to_string(pSource->_Id) + ReadsOwnTargetB);
    }
    for (const RendertargetBinding& binding : pGroup.RendertargetBindings()) {
        Texture2D* texture =
            binding.textureIndex == -1 ? pSource->GetDepthTexture() : pSource->GetColorTexture(static_cast<unsigned>(binding.textureIndex));
        texture->Bind(binding.textureUnit);
    }
}

void OpenGL::MarkAllRendertargetsForClear() { Rendertarget::MarkAllForClear(); }

void RenderCall::BindTextures() {
    for (size_t i = 0; i < textures.size(); ++i)
        textures[i]->Bind(textureUnits[i]);
}

}  // namespace renderer
