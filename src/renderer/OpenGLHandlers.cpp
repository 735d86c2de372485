// The renderer's handler table and the handlers of its object and query messages.
#include <algorithm>

#include "core/Messages.h"
#include "renderer/GlThread.h"
#include "renderer/HandlerSupport.h"
#include "renderer/OpenGL.h"
#include "renderer/resources/RendererTexts.h"
#include "renderer/resources/ShaderConstant.h"
#include "renderer/resources/VertexBuffer.h"

namespace renderer {

// Every renderer message but "WindowResize" and "InitRenderer", with its handler.
// Handlers of further families are added here.
const OpenGL::HandlerEntry OpenGL::Handlers[] = {
    // Render slices, groups, calls and overrides
    {"RenderSliceSetNum", &OpenGL::DoRenderSliceSetNum},
    {"RenderSliceSetActive", &OpenGL::DoRenderSliceSetActive},
    {"AddRenderGroup", &OpenGL::DoAddRenderGroup},
    {"RenderGroupOverrideInt", &OpenGL::DoRenderGroupOverrideInt},
    {"RenderGroupOverrideFloat", &OpenGL::DoRenderGroupOverrideFloat},
    {"RenderGroupOverrideVec2", &OpenGL::DoRenderGroupOverrideVec2},
    {"RenderGroupOverrideVec3", &OpenGL::DoRenderGroupOverrideVec3},
    {"RenderGroupOverrideVec4", &OpenGL::DoRenderGroupOverrideVec4},
    {"RenderGroupOverrideMat3", &OpenGL::DoRenderGroupOverrideMat3},
    {"RenderGroupOverrideMat4", &OpenGL::DoRenderGroupOverrideMat4},
    {"RenderGroupSetClear", &OpenGL::DoRenderGroupSetClear},
    {"AddRenderCall", &OpenGL::DoAddRenderCall},
    {"RenderCallSetVertexBuffer", &OpenGL::DoRenderCallSetVertexBuffer},
    {"RenderCallSetShader", &OpenGL::DoRenderCallSetShader},
    {"RenderCallSetStateObject", &OpenGL::DoRenderCallSetStateObject},
    {"RenderCallSetRange", &OpenGL::DoRenderCallSetRange},
    {"RenderCallOverrideInt", &OpenGL::DoRenderCallOverrideInt},
    {"RenderCallOverrideFloat", &OpenGL::DoRenderCallOverrideFloat},
    {"RenderCallOverrideVec2", &OpenGL::DoRenderCallOverrideVec2},
    {"RenderCallOverrideVec3", &OpenGL::DoRenderCallOverrideVec3},
    {"RenderCallOverrideVec4", &OpenGL::DoRenderCallOverrideVec4},
    {"RenderCallOverrideMat3", &OpenGL::DoRenderCallOverrideMat3},
    {"RenderCallOverrideMat4", &OpenGL::DoRenderCallOverrideMat4},
    // Other objects and queries
    {"GetShaderConstant", &OpenGL::DoGetShaderConstant},
    {"GetScreenQuad", &OpenGL::DoGetScreenQuad},
    {"NewVertexBuffer", &OpenGL::DoNewVertexBuffer},
    {"DeleteVertexBuffer", &OpenGL::DoDeleteVertexBuffer},
    {"VertexBufferAddDataPtr", &OpenGL::DoVertexBufferAddDataPtr},
    {"GetShaderModel", &OpenGL::DoGetShaderModel},
    {"TestMrtSupport", &OpenGL::DoTestMrtSupport},
    // Render-graph messages that name targets and textures
    {"RenderSliceSetPostProcessing", &OpenGL::DoRenderSliceSetPostProcessing},
    {"RenderGroupSetRendertarget", &OpenGL::DoRenderGroupSetRendertarget},
    {"RenderGroupSetDataHolding", &OpenGL::DoRenderGroupSetDataHolding},
    {"RenderGroupSetPostProcessingRendertarget", &OpenGL::DoRenderGroupSetPostProcessingRendertarget},
    {"RenderGroupAddRendertargetBinding", &OpenGL::DoRenderGroupAddRendertargetBinding},
    {"RenderCallAddTexture", &OpenGL::DoRenderCallAddTexture},
    // Textures
    {"NewTexture2D", &OpenGL::DoNewTexture2D},
    {"DeleteTexture2D", &OpenGL::DoDeleteTexture2D},
    {"Texture2DCreateEmpty", &OpenGL::DoTexture2DCreateEmpty},
    {"LoadTga", &OpenGL::DoTexture2DLoadTga},
    {"LoadPng", &OpenGL::DoTexture2DLoadPng},
    {"LoadJpeg", &OpenGL::DoTexture2DLoadJpeg},
    // Render targets
    {"NewRendertarget", &OpenGL::DoNewRendertarget},
    {"DeleteRendertarget", &OpenGL::DoDeleteRendertarget},
    {"RendertargetGetError", &OpenGL::DoRendertargetGetError},
    {"RendertargetPresetTargets", &OpenGL::DoRendertargetPresetTargets},
    {"RendertargetGetDepthTexture", &OpenGL::DoRendertargetGetDepthTexture},
    {"RendertargetGetColorTexture", &OpenGL::DoRendertargetGetColorTexture},
    {"RendertargetSetClear", &OpenGL::DoRendertargetSetClear},
    {"SetMainRendertarget", &OpenGL::DoSetMainRendertarget},
    {"SetPostProcessingRendertarget1", &OpenGL::DoSetPostProcessingRendertarget1},
    {"SetPostProcessingRendertarget2", &OpenGL::DoSetPostProcessingRendertarget2},
    // State objects
    {"NewStateObject", &OpenGL::DoNewStateObject},
    {"DeleteStateObject", &OpenGL::DoDeleteStateObject},
    {"StateObjectSetDepthTest", &OpenGL::DoStateObjectSetDepthTest},
    {"StateObjectSetDepthWrite", &OpenGL::DoStateObjectSetDepthWrite},
    {"StateObjectSetDepthFunc", &OpenGL::DoStateObjectSetDepthFunc},
    {"StateObjectSetColorWrite", &OpenGL::DoStateObjectSetColorWrite},
    {"StateObjectSetBlending", &OpenGL::DoStateObjectSetBlending},
    {"StateObjectSetBlendFunc", &OpenGL::DoStateObjectSetBlendFunc},
    {"StateObjectSetStencilTest", &OpenGL::DoStateObjectSetStencilTest},
    {"StateObjectSetStencilFunc", &OpenGL::DoStateObjectSetStencilFunc},
    {"StateObjectSetStencilOp", &OpenGL::DoStateObjectSetStencilOp},
    {"StateObjectSetStencilMask", &OpenGL::DoStateObjectSetStencilMask},
    {"StateObjectSetCullFace", &OpenGL::DoStateObjectSetCullFace},
    // Models
    {"NewModel", &OpenGL::DoNewModel},
    {"DeleteModel", &OpenGL::DoDeleteModel},
    {"ModelDraw", &OpenGL::DoModelDraw},
    {"ModelDrawManual", &OpenGL::DoModelDrawManual},
    {"ModelAddTexture", &OpenGL::DoModelAddTexture},
    {"ModelResetTextures", &OpenGL::DoModelResetTextures},
    {"ModelSetShader", &OpenGL::DoModelSetShader},
    {"ModelLoadFile", &OpenGL::DoModelLoadFile},
    // Cameras
    {"NewCamera", &OpenGL::DoNewCamera},
    {"DeleteCamera", &OpenGL::DoDeleteCamera},
    {"CameraSetFrom", &OpenGL::DoCameraSetFrom},
    {"CameraSetTo", &OpenGL::DoCameraSetTo},
    {"CameraSetRotation", &OpenGL::DoCameraSetRotation},
    {"CameraGetFrom", &OpenGL::DoCameraGetFrom},
    {"CameraGetTo", &OpenGL::DoCameraGetTo},
    {"CameraGetRotation", &OpenGL::DoCameraGetRotation},
    {"CameraGetCameraMatrix", &OpenGL::DoCameraGetCameraMatrix},
    {"CameraRecalc", &OpenGL::DoCameraRecalc},
    // XML shaders
    {"NewXmlShader", &OpenGL::DoNewXmlShader},
    {"DeleteXmlShader", &OpenGL::DoDeleteXmlShader},
    {"XmlShaderUpload", &OpenGL::DoXmlShaderUpload},
    {"XmlShaderGetShader", &OpenGL::DoXmlShaderGetShader},
    {"XmlShaderSetName", &OpenGL::DoXmlShaderSetName},
    {"XmlShaderAddSource", &OpenGL::DoXmlShaderAddSource},
    {"XmlShaderAddUniform", &OpenGL::DoXmlShaderAddUniform},
    {"XmlShaderAddAttribute", &OpenGL::DoXmlShaderAddAttribute},
    {"XmlShaderStringToAttributeBinding", &OpenGL::DoXmlShaderStringToAttributeBinding},
};
const int OpenGL::HandlerCount = sizeof(Handlers) / sizeof(Handlers[0]);

void OpenGL::DoGetShaderConstant(msgr::MessagePtr* pMsg) {
    msgr::MsgGetShaderConstant* payload = Payload<msgr::MsgGetShaderConstant>(pMsg);
    auto it = shaderConstants.find(payload->_Name);
    if (it == shaderConstants.end())
        throw NyException(text::NoShaderConstantNamed + payload->_Name + "'", "renderer::OpenGL::DoGetShaderConstant");
    *payload->_Id = it->second->_Id;
}

void OpenGL::DoGetScreenQuad(msgr::MessagePtr* pMsg) {
    msgr::MsgGetScreenQuad* payload = Payload<msgr::MsgGetScreenQuad>(pMsg);
    if (!screenQuad)
        throw NyException(text::NoScreenQuadYet, "renderer::OpenGL::DoGetScreenQuad");
    *payload->_VertexBuffer = screenQuad->_Id;
}

void OpenGL::DoNewVertexBuffer(msgr::MessagePtr* pMsg) {
    msgr::MsgNewVertexBuffer* payload = Payload<msgr::MsgNewVertexBuffer>(pMsg);
    VertexBuffer::AttributeList attributes;
    for (const auto& entry : payload->_Attributes)
        attributes.emplace_back(static_cast<VertexBuffer::AttributeType>(entry.first), entry.second);
    VertexBuffer* buffer =
        new VertexBuffer(attributes, payload->_PrimitiveMode, payload->_IndexType, payload->_Dynamic);
    messageVertexBuffers.push_back(buffer);
    *payload->_Id = buffer->_Id;
}

void OpenGL::DoVertexBufferAddDataPtr(msgr::MessagePtr* pMsg) {
    msgr::MsgVertexBufferAddDataPtr* payload = Payload<msgr::MsgVertexBufferAddDataPtr>(pMsg);
    VertexBuffer* buffer = Lookup(VertexBuffer::Registry, payload->_VertexBuffer, text::InvalidVertexBufferIdBang,
                                  "renderer::OpenGL::DoVertexBufferAddDataPtr");
    if (payload->_Count > 0)
        buffer->AddData(payload->_Data, static_cast<unsigned>(payload->_Count));
}

void OpenGL::DoDeleteVertexBuffer(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoDeleteVertexBuffer";
    msgr::MsgDeleteVertexBuffer* payload = Payload<msgr::MsgDeleteVertexBuffer>(pMsg);
    VertexBuffer* buffer = Lookup(VertexBuffer::Registry, payload->_VertexBuffer, text::InvalidVertexBufferIdBang, where);
    // Only buffers made by message: the screen quad and the buffers of models, the GUI and
    // the overlays belong to their owners.
    if (std::find(messageVertexBuffers.begin(), messageVertexBuffers.end(), buffer) == messageVertexBuffers.end())
        throw NyException(text::InvalidVertexBufferIdBang, where);
    CheckGlThread(where);
    DeleteAfterFrame(buffer);
}

void OpenGL::DoGetShaderModel(msgr::MessagePtr* pMsg) {
    msgr::MsgGetShaderModel* payload = Payload<msgr::MsgGetShaderModel>(pMsg);
    CheckGlThread("renderer::OpenGL::DoGetShaderModel");
    GetShaderModel(payload->_Model, payload->_Second);
}

void OpenGL::DoTestMrtSupport(msgr::MessagePtr* pMsg) {
    msgr::MsgTestMrtSupport* payload = Payload<msgr::MsgTestMrtSupport>(pMsg);
    CheckGlThread("renderer::OpenGL::DoTestMrtSupport");
    *payload->_Supported = TestMrtSupport();
}

}  // namespace renderer
