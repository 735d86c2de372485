#pragma once
// The renderer task: receiver of every renderer message and owner of the renderer's shared
// state. Once per frame, on the main thread (which owns the OpenGL context), Work draws every
// render slice, resets them for the next frame and sends "SwapBuffers".
//
//   renderer::SetMessager(messager);          // before any renderer object exists
//   renderer::OpenGL* gl = new renderer::OpenGL;
//   gl->SetNumRenderSlices(6);
//   ... the window makes its context current, then "InitRenderer" is sent ...
//   RenderGroup* g = gl->renderSlices[0]->AddRenderGroup();
//   RenderCall* c = g->AddRenderCall();  c->vertexBuffer = vb; c->shader = s;
//   gl->Work(0);
#include <map>
#include <string>
#include <vector>

#include <boost/signals2/connection.hpp>

#include "core/Messager.h"
#include "core/tasks/Task.h"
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

    void RecalcAspect();
    void SetNumRenderSlices(unsigned pNum);
    bool IsValidRenderSlice(int pIndex) const;
    void QueueVertexBufferUpload(VertexBuffer* pBuffer);
    void GetShaderModel(int* pModel, int* pMinor);
    bool TestMrtSupport();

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
    // Objects deleted by a message: their ids are released at once, the objects themselves
    // after the next frame's reset, when no render call can reach them any more.
    void DeleteAfterFrame(StateObject* pObject);
    void DeleteAfterFrame(VertexBuffer* pBuffer);
    // A deleted render target also stops being the main or a post-processing target.
    void DeleteAfterFrame(Texture2D* pTexture);
    void DeleteAfterFrame(Rendertarget* pTarget);
    // A model goes at once; its vertex buffer, which render calls may hold, after the frame.
    void DeleteAfterFrame(Model* pModel);
    // A deleted XML shader gives its own id and its program's id and name back at once.
    void DeleteAfterFrame(XmlShader* pShader);

    // Message handlers --------------------------------------------------------------
    void DoInitRenderer(msgr::MessagePtr* pMsg);
    void DoWindowResize(msgr::MessagePtr* pMsg);

    void DoGetShaderConstant(msgr::MessagePtr* pMsg);
    void DoGetScreenQuad(msgr::MessagePtr* pMsg);
    void DoNewVertexBuffer(msgr::MessagePtr* pMsg);
    void DoDeleteVertexBuffer(msgr::MessagePtr* pMsg);
    void DoVertexBufferAddDataPtr(msgr::MessagePtr* pMsg);
    void DoGetShaderModel(msgr::MessagePtr* pMsg);
    void DoTestMrtSupport(msgr::MessagePtr* pMsg);

    void DoRenderSliceSetNum(msgr::MessagePtr* pMsg);
    void DoRenderSliceSetActive(msgr::MessagePtr* pMsg);
    void DoAddRenderGroup(msgr::MessagePtr* pMsg);
    void DoRenderGroupSetClear(msgr::MessagePtr* pMsg);
    void DoAddRenderCall(msgr::MessagePtr* pMsg);
    void DoRenderCallSetVertexBuffer(msgr::MessagePtr* pMsg);
    void DoRenderCallSetShader(msgr::MessagePtr* pMsg);
    void DoRenderCallSetStateObject(msgr::MessagePtr* pMsg);
    void DoRenderCallSetRange(msgr::MessagePtr* pMsg);
    void DoRenderCallOverrideInt(msgr::MessagePtr* pMsg);
    void DoRenderCallOverrideFloat(msgr::MessagePtr* pMsg);
    void DoRenderCallOverrideVec2(msgr::MessagePtr* pMsg);
    void DoRenderCallOverrideVec3(msgr::MessagePtr* pMsg);
    void DoRenderCallOverrideVec4(msgr::MessagePtr* pMsg);
    void DoRenderCallOverrideMat3(msgr::MessagePtr* pMsg);
    void DoRenderCallOverrideMat4(msgr::MessagePtr* pMsg);
    void DoRenderGroupOverrideInt(msgr::MessagePtr* pMsg);
    void DoRenderGroupOverrideFloat(msgr::MessagePtr* pMsg);
    void DoRenderGroupOverrideVec2(msgr::MessagePtr* pMsg);
    void DoRenderGroupOverrideVec3(msgr::MessagePtr* pMsg);
    void DoRenderGroupOverrideVec4(msgr::MessagePtr* pMsg);
    void DoRenderGroupOverrideMat3(msgr::MessagePtr* pMsg);
    void DoRenderGroupOverrideMat4(msgr::MessagePtr* pMsg);

    // Textures (TextureHandlers.cpp) and render targets (RendertargetHandlers.cpp).
    void DoNewTexture2D(msgr::MessagePtr* pMsg);
    void DoDeleteTexture2D(msgr::MessagePtr* pMsg);
    void DoTexture2DCreateEmpty(msgr::MessagePtr* pMsg);
    void DoTexture2DLoadTga(msgr::MessagePtr* pMsg);
    void DoTexture2DLoadPng(msgr::MessagePtr* pMsg);
    void DoTexture2DLoadJpeg(msgr::MessagePtr* pMsg);
    void DoNewRendertarget(msgr::MessagePtr* pMsg);
    void DoDeleteRendertarget(msgr::MessagePtr* pMsg);
    void DoRendertargetGetError(msgr::MessagePtr* pMsg);
    void DoRendertargetPresetTargets(msgr::MessagePtr* pMsg);
    void DoRendertargetGetDepthTexture(msgr::MessagePtr* pMsg);
    void DoRendertargetGetColorTexture(msgr::MessagePtr* pMsg);
    void DoRendertargetSetClear(msgr::MessagePtr* pMsg);
    void DoSetMainRendertarget(msgr::MessagePtr* pMsg);
    void DoSetPostProcessingRendertarget1(msgr::MessagePtr* pMsg);
    void DoSetPostProcessingRendertarget2(msgr::MessagePtr* pMsg);
    // Render-graph messages that name targets and textures (PostProcessingHandlers.cpp).
    void DoRenderSliceSetPostProcessing(msgr::MessagePtr* pMsg);
    void DoRenderGroupSetRendertarget(msgr::MessagePtr* pMsg);
    void DoRenderGroupSetDataHolding(msgr::MessagePtr* pMsg);
    void DoRenderGroupSetPostProcessingRendertarget(msgr::MessagePtr* pMsg);
    void DoRenderGroupAddRendertargetBinding(msgr::MessagePtr* pMsg);
    void DoRenderCallAddTexture(msgr::MessagePtr* pMsg);

    void DoNewStateObject(msgr::MessagePtr* pMsg);
    void DoDeleteStateObject(msgr::MessagePtr* pMsg);
    void DoStateObjectSetDepthTest(msgr::MessagePtr* pMsg);
    void DoStateObjectSetDepthWrite(msgr::MessagePtr* pMsg);
    void DoStateObjectSetDepthFunc(msgr::MessagePtr* pMsg);
    void DoStateObjectSetColorWrite(msgr::MessagePtr* pMsg);
    void DoStateObjectSetBlending(msgr::MessagePtr* pMsg);
    void DoStateObjectSetBlendFunc(msgr::MessagePtr* pMsg);
    void DoStateObjectSetStencilTest(msgr::MessagePtr* pMsg);
    void DoStateObjectSetStencilFunc(msgr::MessagePtr* pMsg);
    void DoStateObjectSetStencilOp(msgr::MessagePtr* pMsg);
    void DoStateObjectSetStencilMask(msgr::MessagePtr* pMsg);
    void DoStateObjectSetCullFace(msgr::MessagePtr* pMsg);

    // Models (ModelHandlers.cpp).
    void DoNewModel(msgr::MessagePtr* pMsg);
    void DoDeleteModel(msgr::MessagePtr* pMsg);
    void DoModelLoadFile(msgr::MessagePtr* pMsg);
    void DoModelSetShader(msgr::MessagePtr* pMsg);
    void DoModelAddTexture(msgr::MessagePtr* pMsg);
    void DoModelResetTextures(msgr::MessagePtr* pMsg);
    void DoModelDraw(msgr::MessagePtr* pMsg);
    void DoModelDrawManual(msgr::MessagePtr* pMsg);

    // Cameras (ObjectHandlers.cpp, CameraHandlers.cpp).
    void DoNewCamera(msgr::MessagePtr* pMsg);
    void DoDeleteCamera(msgr::MessagePtr* pMsg);
    void DoCameraSetFrom(msgr::MessagePtr* pMsg);
    void DoCameraSetTo(msgr::MessagePtr* pMsg);
    void DoCameraSetRotation(msgr::MessagePtr* pMsg);
    void DoCameraGetFrom(msgr::MessagePtr* pMsg);
    void DoCameraGetTo(msgr::MessagePtr* pMsg);
    void DoCameraGetRotation(msgr::MessagePtr* pMsg);
    void DoCameraRecalc(msgr::MessagePtr* pMsg);
    void DoCameraGetCameraMatrix(msgr::MessagePtr* pMsg);

    // XML shaders (XmlShaderHandlers.cpp).
    void DoNewXmlShader(msgr::MessagePtr* pMsg);
    void DoDeleteXmlShader(msgr::MessagePtr* pMsg);
    void DoXmlShaderUpload(msgr::MessagePtr* pMsg);
    void DoXmlShaderGetShader(msgr::MessagePtr* pMsg);
    void DoXmlShaderSetName(msgr::MessagePtr* pMsg);
    void DoXmlShaderAddSource(msgr::MessagePtr* pMsg);
    void DoXmlShaderAddAttribute(msgr::MessagePtr* pMsg);
    void DoXmlShaderAddUniform(msgr::MessagePtr* pMsg);
    void DoXmlShaderStringToAttributeBinding(msgr::MessagePtr* pMsg);

    // The handler table: message name and member handler, connected by the constructor.
    struct HandlerEntry {
        const char* name;
        void (OpenGL::*handler)(msgr::MessagePtr*);
    };
    static const HandlerEntry Handlers[];
    static const int HandlerCount;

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
    // Objects made by "NewStateObject", "NewVertexBuffer", "NewTexture2D" and "NewXmlShader"
    // and not yet deleted by message: only these are deleted by message, and the renderer
    // deletes what is left of them when it goes (a texture only when no live render target
    // uses it). Models and cameras are all made by message; the renderer deletes those left in
    // their registries.
    std::vector<StateObject*> messageStateObjects;
    std::vector<VertexBuffer*> messageVertexBuffers;
    std::vector<Texture2D*> messageTextures;
    std::vector<XmlShader*> messageXmlShaders;
    // Cut when the renderer goes, so that no message reaches a deleted renderer.
    std::vector<boost::signals2::scoped_connection> connections;
    std::vector<StateObject*> deletedStateObjects;
    std::vector<VertexBuffer*> deletedVertexBuffers;
    std::vector<Texture2D*> deletedTextures;
    std::vector<Rendertarget*> deletedRendertargets;
    std::vector<XmlShader*> deletedXmlShaders;

    // The live renderer task, null when there is none.
    static OpenGL* Instance;

private:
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

    void Connect(const char* pName, void (OpenGL::*pHandler)(msgr::MessagePtr*));
    void FetchGlobal(int pSignal, const char* pName, void* pStorageOut);
    void BindGroupTarget(Rendertarget* pTarget);
    void BindDataHoldingTextures(const RenderGroup& pGroup, Rendertarget* pSource, const char* pWhere);
    void MarkAllRendertargetsForClear();
    void DeletePending();
    void DeletePendingTargetsAndTextures();

    friend class RenderGroup;
};

}  // namespace renderer
