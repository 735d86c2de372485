#include "renderer/OpenGL.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <unordered_set>

#include "core/Math.h"
#include "core/NyException.h"
#include "core/messages/GlobalsMessages.h"
#include "core/messages/RenderGraphMessages.h"
#include "core/messages/RendererMessages.h"
#include "core/messages/RendererObjectMessages.h"
#include "core/messages/WindowMessages.h"
#include "renderer/Camera.h"
#include "renderer/Font.h"
#include "renderer/GlThread.h"
#include "renderer/Model.h"
#include "renderer/RenderGroup.h"
#include "renderer/RenderSlice.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/RendererTexts.h"
#include "renderer/resources/Rendertarget.h"
#include "renderer/resources/Shader.h"
#include "renderer/resources/ShaderConstant.h"
#include "renderer/resources/Texture2D.h"
#include "renderer/resources/VertexBuffer.h"
#include "renderer/resources/XmlShader.h"

namespace renderer {

namespace {

// The renderer's global variables with their type codes, in creation order.
struct GlobalDef {
    const char* name;
    msgr::GlobalType type;
};
const GlobalDef RendererGlobals[] = {
    {"WindowWidth", msgr::GlobalTypeInt},
    {"WindowHeight", msgr::GlobalTypeInt},
    {"WindowWidthF", msgr::GlobalTypeFloat},
    {"WindowHeightF", msgr::GlobalTypeFloat},
    {"ViewAngle", msgr::GlobalTypeFloat},
    {"ProjectionMatrix", msgr::GlobalTypeMat4},
    {"ViewMatrix", msgr::GlobalTypeMat4},
    {"ModelMatrix", msgr::GlobalTypeMat4},
    {"ModelViewMatrix", msgr::GlobalTypeMat4},
    {"NormalMatrix", msgr::GlobalTypeMat3},
    {"FarClipping", msgr::GlobalTypeFloat},
    {"NearClipping", msgr::GlobalTypeFloat},
    {"Pos2D", msgr::GlobalTypeVec2},
    {"FontColor", msgr::GlobalTypeVec4},
    {"LightPosition", msgr::GlobalTypeVec4},
    {"InverseProjectionMatrix", msgr::GlobalTypeMat4},
    {"LightDiffuseColor", msgr::GlobalTypeVec4},
    {"TextureColor0", msgr::GlobalTypeVec4},
    {"UnprojectInfo", msgr::GlobalTypeVec3},
    {"LightRadius", msgr::GlobalTypeVec2},
    {"LightDirection", msgr::GlobalTypeVec3},
    {"LightMatrix", msgr::GlobalTypeMat4},
};

}  // namespace

NY_CONNECT_HANDLERS(OpenGL, NY_RENDERER_HANDLERS)

OpenGL::OpenGL()
    : windowWidth(nullptr), windowHeight(nullptr), viewAngle(nullptr), farClipping(nullptr),
      nearClipping(nullptr), windowWidthF(nullptr), windowHeightF(nullptr), projectionMatrix(nullptr),
      viewMatrix(nullptr), modelMatrix(nullptr), modelViewMatrix(nullptr), fontColor(nullptr),
      unprojectInfo(nullptr), fontShader(nullptr), screenfillShader(nullptr), defaultFont(nullptr),
      mainRendertarget(nullptr), postProcessingRendertarget1(nullptr), postProcessingRendertarget2(nullptr),
      dataHoldingRendertarget(nullptr), postProcessingToggle(false), postProcessingActive(false),
      screenQuad(nullptr), signals{}, initialised(false), frameEnded(true) {
    msgr::Messager* m = GlobalMessager;
    msgr::Signal* const looked[] = {
        msgr::GetSignal<msgr::MsgGetGlobalType>(m),  msgr::GetSignal<msgr::MsgGetGlobalInt>(m),
        msgr::GetSignal<msgr::MsgGetGlobalFloat>(m), msgr::GetSignal<msgr::MsgGetGlobalVec2>(m),
        msgr::GetSignal<msgr::MsgGetGlobalVec3>(m),  msgr::GetSignal<msgr::MsgGetGlobalVec4>(m),
        msgr::GetSignal<msgr::MsgGetGlobalMat3>(m),  msgr::GetSignal<msgr::MsgGetGlobalMat4>(m),
        msgr::GetSignal<msgr::MsgCreateGlobal>(m),   msgr::GetSignal<msgr::tag::SwapBuffers>(m)};
    static_assert(sizeof(looked) == sizeof(signals), "one signal per SignalIndex");
    std::copy(std::begin(looked), std::end(looked), signals);
    _Name = "OpenGL Renderer";
    _MainThreadOnly = true;
    ConnectHandlers(GlobalMessager, connections);

    for (const GlobalDef& global : RendererGlobals) {
        msgr::MsgCreateGlobal* payload = new msgr::MsgCreateGlobal;
        msgr::MessagePtr msg(payload);
        payload->_Type = global.type;
        payload->_Name = global.name;
        (*signals[CreateGlobal])(&msg);
    }
    FetchGlobal(GetGlobalInt, "WindowWidth", &windowWidth);
    FetchGlobal(GetGlobalInt, "WindowHeight", &windowHeight);
    FetchGlobal(GetGlobalFloat, "WindowWidthF", &windowWidthF);
    FetchGlobal(GetGlobalFloat, "WindowHeightF", &windowHeightF);
    FetchGlobal(GetGlobalFloat, "ViewAngle", &viewAngle);
    FetchGlobal(GetGlobalMat4, "ProjectionMatrix", &projectionMatrix);
    FetchGlobal(GetGlobalMat4, "ModelMatrix", &modelMatrix);
    FetchGlobal(GetGlobalMat4, "ModelViewMatrix", &modelViewMatrix);
    FetchGlobal(GetGlobalMat4, "ViewMatrix", &viewMatrix);
    FetchGlobal(GetGlobalFloat, "FarClipping", &farClipping);
    FetchGlobal(GetGlobalFloat, "NearClipping", &nearClipping);
    FetchGlobal(GetGlobalVec4, "FontColor", &fontColor);
    FetchGlobal(GetGlobalVec3, "UnprojectInfo", &unprojectInfo);

    *viewAngle = 45.0f;
    *nearClipping = 1.0f;
    *farClipping = 1000.0f;
    const Mat4 identity = Mat4Identity();
    std::memcpy(viewMatrix, identity.m, sizeof(identity.m));
    std::memcpy(modelMatrix, identity.m, sizeof(identity.m));
    std::memcpy(projectionMatrix, identity.m, sizeof(identity.m));
    for (int i = 0; i < 4; ++i)
        fontColor[i] = 1.0f;
}

OpenGL::~OpenGL() {
    connections.clear();
    // What goes from here on reports nothing back to the renderer.
    CutOwnerLinks();
    // Models and cameras are made by message only; what scripts left goes with the renderer.
    for (Model* model : Model::Registry.GetAll())
        delete model;
    for (Camera* camera : Camera::Registry.GetAll())
        delete camera;
    delete screenQuad;
    for (RenderSlice* slice : renderSlices)
        delete slice;
    renderSlices.clear();
    // The renderer is the one owner of both built-in XML shaders and of the default font:
    // nothing else deletes "Font Shader", "Screenfill Shader" or "Arial12".
    delete fontShader;
    fontShader = nullptr;
    delete screenfillShader;
    screenfillShader = nullptr;
    delete defaultFont;
    defaultFont = nullptr;
    DeletePending();
    stateObjectDeletion.DeleteOwned();
    vertexBufferDeletion.DeleteOwned();
    // Script-made targets before the textures: a texture a target uses is kept for the target.
    rendertargetDeletion.DeleteOwned();
    // Textures deleted by message that a target still used when the last frame ended.
    textureDeletion.DeletePending([](const Texture2D* pTexture) { return Rendertarget::UsesTexture(pTexture); });
    // A texture that a live render target shares stays with that target's user.
    textureDeletion.DeleteOwned([](const Texture2D* pTexture) { return Rendertarget::UsesTexture(pTexture); });
    xmlShaderDeletion.DeleteOwned();
    // The constants outlive every shader that binds them; the renderer is deleted after all
    // other users of the renderer.
    for (auto& entry : shaderConstants)
        delete entry.second;
}

namespace {

// Sends a typed look-up (every typed look-up payload holds the name and an out pointer);
// false when no storage address came back.
template <class M, typename T>
bool LookUp(msgr::Signal* pSignal, const char* pName, void* pStorageOut) {
    T** out = static_cast<T**>(pStorageOut);
    M* payload = new M;
    msgr::MessagePtr msg(payload);
    payload->_Name = pName;
    payload->_Value = out;
    (*pSignal)(&msg);
    return *out != nullptr;
}

}  // namespace

void OpenGL::FetchGlobal(int pSignal, const char* pName, void* pStorageOut) {
    msgr::Signal* signal = signals[pSignal];
    bool found = false;
    switch (pSignal) {
    case GetGlobalInt: found = LookUp<msgr::MsgGetGlobalInt, int>(signal, pName, pStorageOut); break;
    case GetGlobalFloat: found = LookUp<msgr::MsgGetGlobalFloat, float>(signal, pName, pStorageOut); break;
    case GetGlobalVec2: found = LookUp<msgr::MsgGetGlobalVec2, float>(signal, pName, pStorageOut); break;
    case GetGlobalVec3: found = LookUp<msgr::MsgGetGlobalVec3, float>(signal, pName, pStorageOut); break;
    case GetGlobalVec4: found = LookUp<msgr::MsgGetGlobalVec4, float>(signal, pName, pStorageOut); break;
    case GetGlobalMat3: found = LookUp<msgr::MsgGetGlobalMat3, float>(signal, pName, pStorageOut); break;
    case GetGlobalMat4: found = LookUp<msgr::MsgGetGlobalMat4, float>(signal, pName, pStorageOut); break;
    default: break;
    }
    // Without a global-variable store nothing answers: refuse rather than write through null.
    if (!found)
        throw NyException(std::string(RendererTexts::NoGlobalStorage) + pName + "'", "renderer::OpenGL::FetchGlobal");
}

void OpenGL::Work(uint32_t pThread) {
    if (pThread != 0)
        throw NyException(RendererTexts::NotInMainTask, RendererTexts::WhereWork);
    CheckGlThread(RendererTexts::WhereWork);

    // Post-processing state of the frame.
    postProcessingToggle = false;
    dataHoldingRendertarget = mainRendertarget;
    postProcessingActive = false;
    for (size_t i = renderSlices.size(); i-- > 0;) {
        RenderSlice* slice = renderSlices[i];
        if (slice && slice->Active() && slice->PostProcessing()) {
            slice->MarkLastPostProcessing();
            postProcessingActive = true;
            break;
        }
    }

    Clear(true, true, true);
    MarkAllRendertargetsForClear();

    // The queue is emptied also when an upload fails, so that the buffer is not tried again.
    try {
        for (VertexBuffer* buffer : vertexBufferUploads)
            buffer->Upload();
    } catch (...) {
        vertexBufferUploads.clear();
        throw;
    }
    vertexBufferUploads.clear();

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);

    // A shader left current by the last frame would upload only its flagged constants;
    // leaving it makes every constant read its global afresh this frame.
    if (Shader::Current)
        Shader::Unuse();

    for (RenderSlice* slice : renderSlices)
        if (slice)
            slice->Render();
    ResetSlices();

    if (VertexBuffer::Current)
        VertexBuffer::DisableAttributeArrays(VertexBuffer::Current);
    // The frame ends on the window's framebuffer: a target bound by the last group would
    // receive the next frame's first clear and hide the frame from the swap.
    if (Rendertarget::Current)
        Rendertarget::Unbind();
    DeletePending();

    (*signals[SwapBuffers])(nullptr);
}

// A frame without the renderer's Work (the task switched off) drew nothing, yet the GUI, the
// console, the overlays and the scripts filled the slices and queued buffers as in any frame.
// What that frame submitted is dropped undrawn, as an inactive slice's groups are; the queued
// buffers stay queued, each once, and are uploaded by the next Work; objects deleted meanwhile
// go now, since no render call holds anything after the reset.
void OpenGL::DoReset() {
    if (!frameEnded) {
        CheckGlThread(RendererTexts::WhereReset);
        ResetSlices();
        DropRepeatedUploads();
        DeletePending();
    }
    frameEnded = false;
}

void OpenGL::ResetSlices() {
    for (RenderSlice* slice : renderSlices)
        if (slice)
            slice->Reset();
    frameEnded = true;
}

// Keeps the first entry of each buffer, in queue order: an upload sends the buffer's data as it
// is at that moment, so one upload per buffer brings each up to date.
void OpenGL::DropRepeatedUploads() {
    std::unordered_set<const VertexBuffer*> seen;
    std::vector<VertexBuffer*> kept;
    for (VertexBuffer* buffer : vertexBufferUploads)
        if (seen.insert(buffer).second)
            kept.push_back(buffer);
    vertexBufferUploads.swap(kept);
}

void OpenGL::RecalcAspect() {
    const int width = *windowWidth;
    const int height = *windowHeight;
    SendDebugOutput(std::string(RendererTexts::RecalcAspect) + std::to_string(width) + " " + std::to_string(height));
    glViewport(0, 0, width, height);
    *windowWidthF = static_cast<float>(width);
    *windowHeightF = static_cast<float>(height);
    // A zero-sized window has no aspect ratio: the projection stays as it was.
    if (width <= 0 || height <= 0)
        return;
    const Mat4 projection = PerspectiveMatrix(*viewAngle, static_cast<float>(height) / static_cast<float>(width),
                                              *nearClipping, *farClipping);
    std::memcpy(projectionMatrix, projection.m, sizeof(projection.m));
    unprojectInfo[0] = 1.0f / projection.m[0];
    unprojectInfo[1] = 1.0f / projection.m[5];
    unprojectInfo[2] = -1.0f;
}

void OpenGL::SetNumRenderSlices(unsigned pNum) {
    const size_t old = renderSlices.size();
    for (size_t i = pNum; i < old; ++i)
        delete renderSlices[i];
    renderSlices.resize(pNum, nullptr);
    for (size_t i = old; i < pNum; ++i)
        renderSlices[i] = new RenderSlice(this);
}

bool OpenGL::IsValidRenderSlice(int pIndex) const {
    return pIndex >= 0 && static_cast<size_t>(pIndex) < renderSlices.size();
}

void OpenGL::QueueVertexBufferUpload(VertexBuffer* pBuffer) {
    pBuffer->SetUploadQueue(this);
    vertexBufferUploads.push_back(pBuffer);
}

void OpenGL::ClearUploadQueue() { vertexBufferUploads.clear(); }

RenderSlice* OpenGL::GetRenderSlice(int pIndex) const {
    return IsValidRenderSlice(pIndex) ? renderSlices[static_cast<size_t>(pIndex)] : nullptr;
}

Rendertarget* OpenGL::GetPostProcessingRendertarget(int pNumber) const {
    return pNumber == 1 ? postProcessingRendertarget1 : pNumber == 2 ? postProcessingRendertarget2 : nullptr;
}

bool OpenGL::HasPendingDeletions() const {
    return !stateObjectDeletion.Pending().empty() || !vertexBufferDeletion.Pending().empty() ||
           !textureDeletion.Pending().empty() || !rendertargetDeletion.Pending().empty() ||
           !xmlShaderDeletion.Pending().empty();
}

void OpenGL::ForgetVertexBuffer(VertexBuffer* pBuffer) {
    vertexBufferUploads.erase(std::remove(vertexBufferUploads.begin(), vertexBufferUploads.end(), pBuffer),
                              vertexBufferUploads.end());
}

void OpenGL::ForgetTexture(Texture2D* pTexture) {
    for (Model* model : Model::Registry.GetAll())
        model->textures.erase(std::remove_if(model->textures.begin(), model->textures.end(),
                                             [pTexture](const std::pair<Texture2D*, int>& pBinding) {
                                                 return pBinding.first == pTexture;
                                             }),
                              model->textures.end());
    textureDeletion.Forget(pTexture);
}

void OpenGL::ForgetShader(Shader* pShader) {
    for (Model* model : Model::Registry.GetAll())
        if (model->shader == pShader)
            model->shader = nullptr;
}

void OpenGL::DeleteAfterFrame(StateObject* pObject) {
    pObject->ReleaseId();
    stateObjectDeletion.DeleteAfterFrame(pObject);
}

// A queued buffer stays queued: a call of this frame may draw it. It is destroyed after the
// frame's uploads and draws.
void OpenGL::DeleteAfterFrame(VertexBuffer* pBuffer) {
    pBuffer->ReleaseId();
    vertexBufferDeletion.DeleteAfterFrame(pBuffer);
}

// Runs after the frame's reset (and when the renderer goes): no render call holds any of
// these any more, since the reset empties every group and call the pools handed out in this
// frame, and the others never hold anything (what is set on them is dropped at once). The lists
// are taken over first, since destructors report back to the renderer.
void OpenGL::DeletePending() {
    DeletePendingTargetsAndTextures();
    stateObjectDeletion.DeletePending();
    vertexBufferDeletion.DeletePending();
    xmlShaderDeletion.DeletePending();
}

void OpenGL::GetShaderModel(int* pModel, int* pMinor) {
    int model = 0;
    if (GLEW_ARB_shading_language_100 && GLEW_ARB_vertex_shader && GLEW_ARB_fragment_shader) {
        model = 1;
        if (GLEW_NV_fragment_program2)
            model = 2;
        if (GLEW_NV_vertex_program3)
            model = 3;
        if (GLEW_NV_geometry_shader4)
            model = 4;
    }
    *pModel = model;
    *pMinor = 0;
}

bool OpenGL::TestMrtSupport() { return GLEW_EXT_framebuffer_object && GLEW_ARB_draw_buffers; }

void OpenGL::PrepareClear() {
    if (StateObject::Current)
        clearState.CopyFrom(*StateObject::Current);
    clearState.depthWrite = true;
    clearState.colorWrite = true;
    clearState.stencilWriteMask = 0xFFFFFFFFu;
    clearState.Apply();
}

void OpenGL::Clear(bool pDepth, bool pColor, bool pStencil) {
    PrepareClear();
    GLbitfield mask = 0;
    if (pDepth)
        mask |= GL_DEPTH_BUFFER_BIT;
    if (pColor)
        mask |= GL_COLOR_BUFFER_BIT;
    if (pStencil)
        mask |= GL_STENCIL_BUFFER_BIT;
    if (mask)
        glClear(mask);
}

}  // namespace renderer
