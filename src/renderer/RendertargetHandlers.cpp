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

// Used by Target for every look-up except deletion, which passes DeleteInvalidId instead.
const char* const InvalidRendertargetId = "Invalid Rendertarget-Id";
const char* const InvalidShareDepth = "ShareDepthBuffer is a invalid Rendertarget-Id";
const char* const InvalidSharedTextureA = "TargetPart ";
const char* const InvalidSharedTextureB = " Shared Texture has a invalid Texture2D-ID '";
const char* const DeleteInvalidId = "Invalid Rendertarget Id";
const char* const TargetsTooFew = "Targets has to be > 1";
const char* const NumBelowZero = "Num is < 0";
// Each Where text is the location passed with the exceptions its handler throws.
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

// Resolves a handler's id against the render-target registry through Lookup, with the generic
// invalid-id text and the handler's location.
Rendertarget* Target(int pId, const char* pWhere) {
    return Lookup(Rendertarget::Registry, pId, InvalidRendertargetId, pWhere);
}

}  // namespace

void OpenGL::DoNewRendertarget(msgr::MsgNewRendertarget& pMsg) {
    CheckGlThread(WhereNew);
    // Beyond the driver's limits the driver makes an incomplete target or aborts inside.
    const DriverLimits limits = GetDriverLimits();
    // The side limit is the smaller driver limit: with a renderbuffer limit of 16384 and a texture
    // limit of 8192, maxSide is 8192 and a width of 8193 is refused.
    const uint32_t maxSide = std::min(limits.maxRenderbufferSize, limits.maxTextureSize);
    // Sides below 1 are refused before the unsigned casts, so a cast only ever sees a positive
    // value.
    if (pMsg._Width < 1 || pMsg._Height < 1 || static_cast<uint32_t>(pMsg._Width) > maxSide ||
        static_cast<uint32_t>(pMsg._Height) > maxSide)
        throw NyException(TargetSizeText(pMsg._Width, pMsg._Height, maxSide), WhereNew);
    Rendertarget* shareFrom = nullptr;
    // -1 means no shared depth buffer; any other id is looked up with the InvalidShareDepth text.
    if (pMsg._SharedDepth != -1)
        shareFrom = Lookup(Rendertarget::Registry, pMsg._SharedDepth, InvalidShareDepth, WhereNew);
    // A null _Targets counts as an empty request list; the static empty vector gives the reference
    // something to bind to.
    static const std::vector<msgr::TargetRequest> NoRequests;
    const std::vector<msgr::TargetRequest>& requests = pMsg._Targets ? *pMsg._Targets : NoRequests;
    // Each part starts with zero kind and format and no shared texture, then takes the request at
    // the same index.
    std::vector<TargetPart> parts(requests.size(), TargetPart{0, 0, nullptr});
    for (size_t i = 0; i < requests.size(); ++i) {
        parts[i]._Kind = requests[i]._Kind;
        parts[i]._Format = static_cast<GLenum>(requests[i]._Format);
        const int textureId = requests[i]._SharedTextureId;
        // -1 lets the part have its own texture; any other id must name a registered Texture2D,
        // and the error names the part's index and the id, for part 1 and id 7 "TargetPart 1 ...
        // '7'".
        if (textureId != -1) {
            Texture2D* texture = Texture2D::Registry.Get(textureId);
            if (!texture)
                throw NyException(InvalidSharedTextureA + std::to_string(i) + InvalidSharedTextureB +
                                      std::to_string(textureId) + "'",
                                  WhereNew);
            parts[i]._SharedTexture = texture;
        }
    }
    // Built only after every request passed its checks, so a failed shared-texture look-up leaves
    // nothing to undo.
    Rendertarget* target = new Rendertarget(pMsg._Width, pMsg._Height, &parts, shareFrom, this);
    // Registers the target with rendertargetDeletion, through which DeleteAfterFrame and
    // ForgetRendertarget below also work.
    rendertargetDeletion.Own(target);
    // The id is written back only when the sender gave a place for it.
    if (pMsg._Id)
        *pMsg._Id = target->_Id;
}

void OpenGL::DoDeleteRendertarget(msgr::MsgDeleteRendertarget& pMsg) {
    // Only an id that resolves in the registry reaches DeleteAfterFrame.
    Rendertarget* target = Lookup(Rendertarget::Registry, pMsg._Rendertarget, DeleteInvalidId, WhereDelete);
    DeleteAfterFrame(target);
}

void OpenGL::DoRendertargetSetClear(msgr::MsgRendertargetSetClear& pMsg) {
    Rendertarget* target = Target(pMsg._Rendertarget, WhereSetClear);
    target->_ClearColor = pMsg._ClearColor;
    target->_ClearDepth = pMsg._ClearDepth;
    target->_ClearStencil = pMsg._ClearStencil;
}

void OpenGL::DoRendertargetPresetTargets(msgr::MsgRendertargetPresetTargets& pMsg) {
    CheckGlThread(WherePreset);
    Rendertarget* target = Target(pMsg._Rendertarget, WherePreset);
    // Fewer than two draw buffers are refused before anything is bound.
    if (pMsg._Targets.size() < 2)
        throw NyException(TargetsTooFew, WherePreset);
    // SetMultipleTargets works on the bound target only; the choice of draw buffers stays
    // with the target's framebuffer object.
    target->Bind();
    // If SetMultipleTargets throws, the target is unbound before the exception leaves, as on the
    // normal path, so no later GL call meets it still bound.
    try {
        target->SetMultipleTargets(static_cast<unsigned>(pMsg._Targets.size()));
    } catch (...) {
        Rendertarget::Unbind();
        throw;
    }
    Rendertarget::Unbind();
}

void OpenGL::DoRendertargetGetColorTexture(msgr::MsgRendertargetGetColorTexture& pMsg) {
    Rendertarget* target = Target(pMsg._Rendertarget, WhereColorTexture);
    // A negative index is refused before the cast to unsigned, where -1 would become a very large
    // index.
    if (pMsg._Index < 0)
        throw NyException(NumBelowZero, WhereColorTexture);
    Texture2D* texture = target->GetColorTexture(static_cast<unsigned>(pMsg._Index));
    // The texture's id is written only when the sender gave a place for it.
    if (pMsg._Texture)
        *pMsg._Texture = texture->_Id;
}

void OpenGL::DoRendertargetGetDepthTexture(msgr::MsgRendertargetGetDepthTexture& pMsg) {
    Rendertarget* target = Target(pMsg._Rendertarget, WhereDepthTexture);
    Texture2D* texture = target->GetDepthTexture();
    if (pMsg._Texture)
        *pMsg._Texture = texture->_Id;
}

void OpenGL::DoRendertargetGetError(msgr::MsgRendertargetGetError& pMsg) {
    Rendertarget* target = Target(pMsg._Rendertarget, WhereGetError);
    const char* error = target->GetError();
    // With no error text, the sender's *pMsg._Error stays as it was.
    if (error && pMsg._Error)
        *pMsg._Error = error;
}

void OpenGL::DoSetMainRendertarget(msgr::MsgSetMainRendertarget& pMsg) {
    // These slots hold pointers, not ids; ClearRendertargetUses nulls them when their target is
    // deleted or forgotten.
    mainRendertarget = Target(pMsg._Rendertarget, WhereSetMain);
}

void OpenGL::DoSetPostProcessingRendertarget1(msgr::MsgSetPostProcessingRendertarget1& pMsg) {
    postProcessingRendertarget1 =
        Target(pMsg._Rendertarget, WhereSetPp1);
}

void OpenGL::DoSetPostProcessingRendertarget2(msgr::MsgSetPostProcessingRendertarget2& pMsg) {
    postProcessingRendertarget2 =
        Target(pMsg._Rendertarget, WhereSetPp2);
}

// The id is given back first, so no later message finds the target, then the renderer's pointers
// to it are cleared, then it waits for the frame's deletion.
void OpenGL::DeleteAfterFrame(Rendertarget* pTarget) {
    pTarget->ReleaseId();
    ClearRendertargetUses(pTarget);
    rendertargetDeletion.DeleteAfterFrame(pTarget);
}

// Unlike DeleteAfterFrame, this leaves the target's id alone: it only tells rendertargetDeletion
// to forget the target and clears the renderer's pointers to it.
void OpenGL::ForgetRendertarget(Rendertarget* pTarget) {
    rendertargetDeletion.Forget(pTarget);
    ClearRendertargetUses(pTarget);
}

void OpenGL::ClearRendertargetUses(const Rendertarget* pTarget) {
    // All four slots are checked, dataHoldingRendertarget too, though no handler here sets it.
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
    // The predicate runs after the pending targets are destroyed, so a texture used only by one of
    // them no longer counts as in use.
    textureDeletion.DeletePending([](const Texture2D* pTexture) { return Rendertarget::UsesTexture(pTexture); });
}

}  // namespace renderer
