// The renderer's render-target messages: create, delete, query, clear flags, draw buffers,
// and the main and post-processing targets of the frame. A deleted target loses its id at
// once, stops being the renderer's main or post-processing target, and is destroyed after
// the next frame's reset.
#include <algorithm>
#include <string>
#include <vector>

#include "core/messages/RendererMessages.h"
#include "renderer/DriverLimits.h"
#include "renderer/GlThread.h"
#include "renderer/HandlerSupport.h"
#include "renderer/OpenGL.h"
#include "renderer/resources/Rendertarget.h"
#include "renderer/resources/Texture2D.h"

namespace renderer {

namespace {

const char* const InvalidRendertargetId = "Invalid Rendertarget-Id";
const char* const InvalidShareDepth = "ShareDepthBuffer is a invalid Rendertarget-Id";
const char* const InvalidSharedTextureA = "TargetPart ";
const char* const InvalidSharedTextureB = " Shared Texture has a invalid Texture2D-ID '";
const char* const DeleteInvalidId = "Invalid Rendertarget Id";
const char* const TargetsTooFew = "Targets has to be > 1";
const char* const NumBelowZero = "Num is < 0";
const char* const WhereNew = "renderer::OpenGL::DoNewRendertarget";
const char* const WhereDelete = "renderer::OpenGL:DoDeleteRendertarget";
const char* const WhereSetClear = "renderer::OpenGL::DoRendertargetSetClear";
const char* const WherePreset = "renderer::OpenGL::DoRendertargetPresetTargets";
const char* const WhereColorTexture = "renderer::OpenGL::DoRendertargetGetColorTexture";
const char* const WhereDepthTexture = "renderer::OpenGL::DoRendertargetGetDepthTexture";
const char* const WhereGetError = "renderer::OpenGL::DoRendertargetGetError";
const char* const WhereSetMain = "renderer::OpenGL::DoSetMainRendertarget";
const char* const WhereSetPp1 = "renderer::OpenGL::DoSetPostProcessingRendertarget1";
const char* const WhereSetPp2 = "renderer::OpenGL::DoSetPostProcessingRendertarget2";

Rendertarget* Target(int pId, const char* pWhere) {
    return Lookup(Rendertarget::Registry, pId, InvalidRendertargetId, pWhere);
}

}  // namespace

void OpenGL::DoNewRendertarget(msgr::MessagePtr* pMsg) {
    msgr::MsgNewRendertarget* payload = Payload<msgr::MsgNewRendertarget>(pMsg);
    CheckGlThread(WhereNew);
    // Beyond the driver's limits the driver makes an incomplete target or aborts inside.
    const DriverLimits limits = GetDriverLimits();
    const uint32_t maxSide = std::min(limits.maxRenderbufferSize, limits.maxTextureSize);
    if (payload->_Width < 1 || payload->_Height < 1 || static_cast<uint32_t>(payload->_Width) > maxSide ||
        static_cast<uint32_t>(payload->_Height) > maxSide)
        throw NyException(TargetSizeText(payload->_Width, payload->_Height, maxSide), WhereNew);
    Rendertarget* shareFrom = nullptr;
    if (payload->_SharedDepth != -1)
        shareFrom = Lookup(Rendertarget::Registry, payload->_SharedDepth, InvalidShareDepth, WhereNew);
    static const std::vector<msgr::TargetRequest> NoRequests;
    const std::vector<msgr::TargetRequest>& requests = payload->_Targets ? *payload->_Targets : NoRequests;
    std::vector<TargetPart> parts(requests.size(), TargetPart{0, 0, nullptr});
    for (size_t i = 0; i < requests.size(); ++i) {
        parts[i]._Kind = requests[i]._Kind;
        parts[i]._Format = static_cast<GLenum>(requests[i]._Format);
        const int textureId = requests[i]._SharedTextureId;
        if (textureId != -1) {
            Texture2D* texture = Texture2D::Registry.Get(textureId);
            if (!texture)
                throw NyException(InvalidSharedTextureA + std::to_string(i) + InvalidSharedTextureB +
                                      std::to_string(textureId) + "'",
                                  WhereNew);
            parts[i]._SharedTexture = texture;
        }
    }
    Rendertarget* target = new Rendertarget(payload->_Width, payload->_Height, &parts, shareFrom, this);
    rendertargetDeletion.Own(target);
    if (payload->_Id)
        *payload->_Id = target->_Id;
}

void OpenGL::DoDeleteRendertarget(msgr::MessagePtr* pMsg) {
    msgr::MsgDeleteRendertarget* payload = Payload<msgr::MsgDeleteRendertarget>(pMsg);
    Rendertarget* target = Lookup(Rendertarget::Registry, payload->_Rendertarget, DeleteInvalidId, WhereDelete);
    DeleteAfterFrame(target);
}

void OpenGL::DoRendertargetSetClear(msgr::MessagePtr* pMsg) {
    msgr::MsgRendertargetSetClear* payload = Payload<msgr::MsgRendertargetSetClear>(pMsg);
    Rendertarget* target = Target(payload->_Rendertarget, WhereSetClear);
    target->_ClearColor = payload->_ClearColor;
    target->_ClearDepth = payload->_ClearDepth;
    target->_ClearStencil = payload->_ClearStencil;
}

void OpenGL::DoRendertargetPresetTargets(msgr::MessagePtr* pMsg) {
    msgr::MsgRendertargetPresetTargets* payload = Payload<msgr::MsgRendertargetPresetTargets>(pMsg);
    CheckGlThread(WherePreset);
    Rendertarget* target = Target(payload->_Rendertarget, WherePreset);
    if (payload->_Targets.size() < 2)
        throw NyException(TargetsTooFew, WherePreset);
    // SetMultipleTargets works on the bound target only; the choice of draw buffers stays
    // with the target's framebuffer object.
    target->Bind();
    try {
        target->SetMultipleTargets(static_cast<unsigned>(payload->_Targets.size()));
    } catch (...) {
        Rendertarget::Unbind();
        throw;
    }
    Rendertarget::Unbind();
}

void OpenGL::DoRendertargetGetColorTexture(msgr::MessagePtr* pMsg) {
    msgr::MsgRendertargetGetColorTexture* payload = Payload<msgr::MsgRendertargetGetColorTexture>(pMsg);
    Rendertarget* target = Target(payload->_Rendertarget, WhereColorTexture);
    if (payload->_Index < 0)
        throw NyException(NumBelowZero, WhereColorTexture);
    Texture2D* texture = target->GetColorTexture(static_cast<unsigned>(payload->_Index));
    if (payload->_Texture)
        *payload->_Texture = texture->_Id;
}

void OpenGL::DoRendertargetGetDepthTexture(msgr::MessagePtr* pMsg) {
    msgr::MsgRendertargetGetDepthTexture* payload = Payload<msgr::MsgRendertargetGetDepthTexture>(pMsg);
    Rendertarget* target = Target(payload->_Rendertarget, WhereDepthTexture);
    Texture2D* texture = target->GetDepthTexture();
    if (payload->_Texture)
        *payload->_Texture = texture->_Id;
}

void OpenGL::DoRendertargetGetError(msgr::MessagePtr* pMsg) {
    msgr::MsgRendertargetGetError* payload = Payload<msgr::MsgRendertargetGetError>(pMsg);
    Rendertarget* target = Target(payload->_Rendertarget, WhereGetError);
    const char* error = target->GetError();
    if (error && payload->_Error)
        *payload->_Error = error;
}

void OpenGL::DoSetMainRendertarget(msgr::MessagePtr* pMsg) {
    mainRendertarget = Target(Payload<msgr::MsgSetMainRendertarget>(pMsg)->_Rendertarget, WhereSetMain);
}

void OpenGL::DoSetPostProcessingRendertarget1(msgr::MessagePtr* pMsg) {
    postProcessingRendertarget1 =
        Target(Payload<msgr::MsgSetPostProcessingRendertarget1>(pMsg)->_Rendertarget, WhereSetPp1);
}

void OpenGL::DoSetPostProcessingRendertarget2(msgr::MessagePtr* pMsg) {
    postProcessingRendertarget2 =
        Target(Payload<msgr::MsgSetPostProcessingRendertarget2>(pMsg)->_Rendertarget, WhereSetPp2);
}

void OpenGL::DeleteAfterFrame(Rendertarget* pTarget) {
    pTarget->ReleaseId();
    ClearRendertargetUses(pTarget);
    rendertargetDeletion.DeleteAfterFrame(pTarget);
}

void OpenGL::ForgetRendertarget(Rendertarget* pTarget) {
    rendertargetDeletion.Forget(pTarget);
    ClearRendertargetUses(pTarget);
}

void OpenGL::ClearRendertargetUses(const Rendertarget* pTarget) {
    for (Rendertarget** use : {&mainRendertarget, &postProcessingRendertarget1, &postProcessingRendertarget2,
                               &dataHoldingRendertarget})
        if (*use == pTarget)
            *use = nullptr;
}

// Render targets first: a texture that a live render target still uses as a buffer stays
// until that target is gone.
// A target destroys the textures it made; the textures it shares belong to their makers.
void OpenGL::DeletePendingTargetsAndTextures() {
    rendertargetDeletion.DeletePending();
    textureDeletion.DeletePending([](const Texture2D* pTexture) { return Rendertarget::UsesTexture(pTexture); });
}

}  // namespace renderer
