#pragma once
// The renderer task: receiver of every renderer message and owner of the renderer's shared
// state. Once per frame, on the main thread (which owns the OpenGL context), Work draws every
// render slice, resets them for the next frame and sends "SwapBuffers".
//
//   renderer::SetMessager(messager);          // before any renderer object exists
//   renderer::OpenGL* gl = new renderer::OpenGL;
//   gl->SetNumRenderSlices(6);
//   ... the window makes its context current, then "InitRenderer" is sent ...
//   RenderGroup* g = gl->GetRenderSlice(0)->AddRenderGroup();
//   RenderCall* c = g->AddRenderCall();  c->vertexBuffer = vb; c->shader = s;
//   gl->Work(0);
#include <map>
#include <string>
#include <vector>


#include "core/HandlerList.h"
#include "core/messages/RenderGraphMessages.h"
#include "core/messages/RendererMessages.h"
#include "core/messages/RendererObjectMessages.h"
#include "core/messages/WindowMessages.h"
#include "core/tasks/Task.h"
#include "renderer/DeferredDeletion.h"
#include "renderer/RendererHandlers.h"
#include "renderer/StateObject.h"
#include "renderer/resources/ResourceOwner.h"

namespace renderer {

class RenderSlice;
class RenderGroup;
class Rendertarget;
class Texture2D;
class ShaderConstant;
class VertexBuffer;
class XmlShader;
class Font;
class Model;
class Shader;

class OpenGL : public tsk::Task, public ResourceOwner {
public:
    OpenGL();
    ~OpenGL() override;
    OpenGL(const OpenGL&) = delete;
    OpenGL& operator=(const OpenGL&) = delete;

    // The frame; pThread is the index of the calling thread, 0 for the main thread.
    void Work(uint32_t pThread) override;
    // At the start of every frame, on the main thread: when the last frame's Work did not run
    // (a script switched the renderer task off), ends that frame as Work would have, so that
    // what the producers keep submitting does not pile up.
    void DoReset() override;

    void RecalcAspect();
    void SetNumRenderSlices(unsigned pNum);
    bool IsValidRenderSlice(int pIndex) const;
    void QueueVertexBufferUpload(VertexBuffer* pBuffer);
    void GetShaderModel(int* pModel, int* pMinor);
    bool TestMrtSupport();

    // What the producers of render slices (the GUI, the console, the overlays) draw with.
    // GetRenderSlice gives null for an index that names no slice (see IsValidRenderSlice).
    RenderSlice* GetRenderSlice(int pIndex) const;
    const std::vector<RenderSlice*>& RenderSlices() const { return renderSlices; }
    // The full-screen quad, null before "InitRenderer".
    VertexBuffer* GetScreenQuad() const { return screenQuad; }
    // The targets set by script; null where none is set.
    Rendertarget* GetMainRendertarget() const { return mainRendertarget; }
    Rendertarget* GetPostProcessingRendertarget(int pNumber) const;

    // What "InitRenderer" made: the font "Arial12" and the XML shaders of "Font Shader" and
    // "Screenfill Shader"; null before it.
    Font* GetDefaultFont() const { return defaultFont; }
    XmlShader* GetFontShader() const { return fontShader; }
    XmlShader* GetScreenfillShader() const { return screenfillShader; }
    // The state applied before clears and render-target binds.
    const StateObject& GetClearState() const { return clearState; }

    // The window size as the last "WindowResize" gave it.
    int GetWindowWidth() const { return *windowWidth; }
    int GetWindowHeight() const { return *windowHeight; }

    // The state of the frame and of its queues, for the tools that look at a frame.
    bool IsPostProcessingActive() const { return postProcessingActive; }
    const std::vector<VertexBuffer*>& QueuedUploads() const { return vertexBufferUploads; }
    // Drops every queued upload; the buffers keep their data.
    void ClearUploadQueue();
    size_t ShaderConstantCount() const { return shaderConstants.size(); }
    // True while an object deleted by message waits for the end of a frame.
    bool HasPendingDeletions() const;

    // Clearing: PrepareClear opens every write mask under the current state.
    void PrepareClear();
    void Clear(bool pDepth, bool pColor, bool pStencil);

    // Render targets of the frame.
    Rendertarget* NextPostProcessingRendertarget();
    Rendertarget* GetDefaultRendertarget();

    // Shader constants of the global variables. CreateShaderConstant returns the constant of
    // that name (the existing one when there is one), null for a type without constant.
    ShaderConstant* CreateShaderConstant(const char* pName);
    void CreateShaderConstants();
    ShaderConstant* GetShaderConstant(const std::string& pName) override;

    // Takes a vertex buffer out of the upload queue (its destructor calls this).
    void ForgetVertexBuffer(VertexBuffer* pBuffer) override;
    // Drops every long-lived reference to a texture or shader that is being destroyed (the
    // bindings and shaders of models, the renderer's lists); their destructors call these.
    void ForgetTexture(Texture2D* pTexture) override;
    void ForgetShader(Shader* pShader) override;
    void ForgetRendertarget(Rendertarget* pTarget) override;
    // Objects deleted by a message: their ids are released at once, the objects themselves
    // after the next frame's reset, when no render call can reach them any more.
    void DeleteAfterFrame(StateObject* pObject);
    void DeleteAfterFrame(VertexBuffer* pBuffer);
    // A deleted render target also stops being the main or a post-processing target.
    void DeleteAfterFrame(Texture2D* pTexture) override;
    void DeleteAfterFrame(Rendertarget* pTarget);
    // Clears the main, post-processing and data-holding target where they name the target.
    void ClearRendertargetUses(const Rendertarget* pTarget);
    // A model goes at once; its vertex buffer, which render calls may hold, after the frame.
    void DeleteAfterFrame(Model* pModel);
    // A deleted XML shader gives its own id and its program's id and name back at once.
    void DeleteAfterFrame(XmlShader* pShader);

private:
    // Message handlers, each taking its row's payload class: the list in RendererHandlers.h.
    NY_DECLARE_HANDLERS(NY_RENDERER_HANDLERS)

    // Shader constants by global-variable name; owned, deleted with the renderer.
    std::map<std::string, ShaderConstant*> shaderConstants;
    int* windowWidth;
    int* windowHeight;
    float* viewAngle;
    float* farClipping;
    float* nearClipping;
    float* windowWidthF;
    float* windowHeightF;
    float* projectionMatrix;
    float* viewMatrix;
    float* modelMatrix;
    float* modelViewMatrix;
    float* fontColor;
    float* unprojectInfo;
    std::vector<RenderSlice*> renderSlices;
    std::vector<VertexBuffer*> vertexBufferUploads;
    XmlShader* fontShader;
    XmlShader* screenfillShader;
    Font* defaultFont;
    Rendertarget* mainRendertarget;
    Rendertarget* postProcessingRendertarget1;
    Rendertarget* postProcessingRendertarget2;
    Rendertarget* dataHoldingRendertarget;
    bool postProcessingToggle;
    bool postProcessingActive;
    VertexBuffer* screenQuad;
    StateObject clearState;
    // "GetGlobalType", "GetGlobalInt", "GetGlobalFloat", "GetGlobalVec2", "GetGlobalVec3",
    // "GetGlobalVec4", "GetGlobalMat3", "GetGlobalMat4", "CreateGlobal", "SwapBuffers".
    msgr::Signal* signals[10];

    bool initialised;
    // Whether the slices were reset since the last frame began: by Work, or before the first
    // frame, whose Work draws what the scripts' Init submitted.
    bool frameEnded;
    // Objects deleted after the frame. Owned: made by "NewStateObject", "NewVertexBuffer",
    // "NewTexture2D", "NewXmlShader" and "NewRendertarget" and not yet deleted by message; only
    // these (render targets: any target) are deleted by message, and the renderer deletes what
    // is left of them when it goes (a texture only when no live render target uses it). Models
    // and cameras are all made by message; the renderer deletes those left in their registries.
    DeferredDeletion<StateObject> stateObjectDeletion;
    DeferredDeletion<VertexBuffer> vertexBufferDeletion;
    DeferredDeletion<Texture2D> textureDeletion;
    DeferredDeletion<Rendertarget> rendertargetDeletion;
    DeferredDeletion<XmlShader> xmlShaderDeletion;
    // Cut when the renderer goes, so that no message reaches a deleted renderer.
    std::vector<msgr::ScopedConnection> connections;

    // Positions in signals.
    enum SignalIndex {
        GetGlobalType = 0,
        GetGlobalInt,  // the typed look-ups follow in type-code order: Int .. Mat4
        GetGlobalFloat,
        GetGlobalVec2,
        GetGlobalVec3,
        GetGlobalVec4,
        GetGlobalMat3,
        GetGlobalMat4,
        CreateGlobal,
        SwapBuffers
    };

    void FetchGlobal(int pSignal, const char* pName, void* pStorageOut);
    void BindGroupTarget(Rendertarget* pTarget);
    void BindDataHoldingTextures(const RenderGroup& pGroup, Rendertarget* pSource, const char* pWhere);
    void MarkAllRendertargetsForClear();
    void ResetSlices();
    void DropRepeatedUploads();
    void DeletePending();
    void DeletePendingTargetsAndTextures();

    // Render groups are drawn by the renderer and bind their targets through it (the data-holding
    // target and the binding steps above).
    friend class RenderGroup;
};

}  // namespace renderer
