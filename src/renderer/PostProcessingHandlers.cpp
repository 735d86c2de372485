// Render-graph messages that name render targets and textures: the post-processing role of
// slices and groups, a group's target and data-holding flag, its texture bindings of the
// data-holding target, and a call's textures.
#include "core/messages/RenderGraphMessages.h"
#include "renderer/DriverLimits.h"
#include "renderer/HandlerSupport.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"
#include "renderer/RenderSlice.h"
#include "renderer/resources/RendererTexts.h"
#include "renderer/resources/Rendertarget.h"
#include "renderer/resources/Texture2D.h"

namespace renderer {

namespace {

// Error text when DoRenderGroupSetRendertarget cannot find the target id.
const char* const InvalidRendertargetId = "Invalid Rendertarget-Id";

// Group lookup with the invalid-group-id text; callers pass only their own name.
RenderGroup* FindGroup(int pId, const char* pWhere) {
    return Lookup(RenderGroup::Registry, pId, RendererTexts::InvalidRenderGroupId, pWhere);
}

}  // namespace

// renderSlices is indexed only after IsValidRenderSlice accepts the id; otherwise this throws.
void OpenGL::DoRenderSliceSetPostProcessing(msgr::MsgRenderSliceSetPostProcessing& pMsg) {
    if (!IsValidRenderSlice(pMsg._RenderSlice))
        throw NyException(RendererTexts::InvalidRenderSliceId, "renderer::OpenGL::DoRenderSliceSetPostProcessing");
    renderSlices[static_cast<size_t>(pMsg._RenderSlice)]->SetPostProcessing(pMsg._PostProcessing);
}

// Both lookups run first, so a bad target id leaves the group unchanged; SetRendertarget also
// selects InitRendertarget when the group is handed out.
void OpenGL::DoRenderGroupSetRendertarget(msgr::MsgRenderGroupSetRendertarget& pMsg) {
    const char* where = "renderer::OpenGL::DoRenderGroupSetRendertarget";
    RenderGroup* group = FindGroup(pMsg._RenderGroup, where);
    Rendertarget* target = Lookup(Rendertarget::Registry, pMsg._Rendertarget, InvalidRendertargetId, where);
    group->SetRendertarget(target);
}

// Stored only while the group is handed out; otherwise the flag ends false.
void OpenGL::DoRenderGroupSetDataHolding(msgr::MsgRenderGroupSetDataHolding& pMsg) {
    FindGroup(pMsg._RenderGroup, "renderer::OpenGL::DoRenderGroupSetDataHolding")->SetDataHolding(pMsg._DataHolding);
}

// Only the group id is read; the target comes from the alternating pair when InitPostProcessing
// runs.
void OpenGL::DoRenderGroupSetPostProcessingRendertarget(msgr::MsgRenderGroupSetPostProcessingRendertarget& pMsg) {
    FindGroup(pMsg._RenderGroup, "renderer::OpenGL::DoRenderGroupSetPostProcessingRendertarget")->SetPostProcessing();
}

// A bad unit throws before anything is added. The texture index is kept as given: at bind time -1
// picks the source's depth texture, others a color texture.
void OpenGL::DoRenderGroupAddRendertargetBinding(msgr::MsgRenderGroupAddRendertargetBinding& pMsg) {
    const char* where = "renderer::OpenGL::DoRenderGroupAddRendertargetBinding";
    RenderGroup* group = FindGroup(pMsg._RenderGroup, where);
    CheckTextureUnit(pMsg._TextureUnit, where);
    group->AddRendertargetBinding(pMsg._TextureIndex, pMsg._TextureUnit);
}

// All three checks precede AddTexture, so a failure adds neither texture nor unit.
void OpenGL::DoRenderCallAddTexture(msgr::MsgRenderCallAddTexture& pMsg) {
    const char* where = "renderer::OpenGL::DoRenderCallAddTexture";
    RenderCall* call = Lookup(RenderCall::Registry, pMsg._RenderCall, RendererTexts::InvalidRenderCallId, where);
    Texture2D* texture = Lookup(Texture2D::Registry, pMsg._Texture, RendererTexts::InvalidTexture2DId, where);
    CheckTextureUnit(pMsg._TextureUnit, where);
    call->AddTexture(texture, pMsg._TextureUnit);
}

}  // namespace renderer
