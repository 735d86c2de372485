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

const char* const InvalidRendertargetId = "Invalid Rendertarget-Id";

RenderGroup* FindGroup(int pId, const char* pWhere) {
    return Lookup(RenderGroup::Registry, pId, RendererTexts::InvalidRenderGroupId, pWhere);
}

}  // namespace

void OpenGL::DoRenderSliceSetPostProcessing(msgr::MessagePtr* pMsg) {
    msgr::MsgRenderSliceSetPostProcessing* payload = Payload<msgr::MsgRenderSliceSetPostProcessing>(pMsg);
    if (!IsValidRenderSlice(payload->_RenderSlice))
        throw NyException(RendererTexts::InvalidRenderSliceId, "renderer::OpenGL::DoRenderSliceSetPostProcessing");
    renderSlices[static_cast<size_t>(payload->_RenderSlice)]->SetPostProcessing(payload->_PostProcessing);
}

void OpenGL::DoRenderGroupSetRendertarget(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoRenderGroupSetRendertarget";
    msgr::MsgRenderGroupSetRendertarget* payload = Payload<msgr::MsgRenderGroupSetRendertarget>(pMsg);
    RenderGroup* group = FindGroup(payload->_RenderGroup, where);
    Rendertarget* target = Lookup(Rendertarget::Registry, payload->_Rendertarget, InvalidRendertargetId, where);
    group->SetRendertarget(target);
}

void OpenGL::DoRenderGroupSetDataHolding(msgr::MessagePtr* pMsg) {
    msgr::MsgRenderGroupSetDataHolding* payload = Payload<msgr::MsgRenderGroupSetDataHolding>(pMsg);
    FindGroup(payload->_RenderGroup, "renderer::OpenGL::DoRenderGroupSetDataHolding")->SetDataHolding(payload->_DataHolding);
}

void OpenGL::DoRenderGroupSetPostProcessingRendertarget(msgr::MessagePtr* pMsg) {
    msgr::MsgRenderGroupSetPostProcessingRendertarget* payload =
        Payload<msgr::MsgRenderGroupSetPostProcessingRendertarget>(pMsg);
    FindGroup(payload->_RenderGroup, "renderer::OpenGL::DoRenderGroupSetPostProcessingRendertarget")->SetPostProcessing();
}

void OpenGL::DoRenderGroupAddRendertargetBinding(msgr::MessagePtr* pMsg) {
    msgr::MsgRenderGroupAddRendertargetBinding* payload = Payload<msgr::MsgRenderGroupAddRendertargetBinding>(pMsg);
    const char* where = "renderer::OpenGL::DoRenderGroupAddRendertargetBinding";
    RenderGroup* group = FindGroup(payload->_RenderGroup, where);
    CheckTextureUnit(payload->_TextureUnit, where);
    group->AddRendertargetBinding(payload->_TextureIndex, payload->_TextureUnit);
}

void OpenGL::DoRenderCallAddTexture(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoRenderCallAddTexture";
    msgr::MsgRenderCallAddTexture* payload = Payload<msgr::MsgRenderCallAddTexture>(pMsg);
    RenderCall* call = Lookup(RenderCall::Registry, payload->_RenderCall, RendererTexts::InvalidRenderCallId, where);
    Texture2D* texture = Lookup(Texture2D::Registry, payload->_Texture, RendererTexts::InvalidTexture2DId, where);
    CheckTextureUnit(payload->_TextureUnit, where);
    call->AddTexture(texture, payload->_TextureUnit);
}

}  // namespace renderer
