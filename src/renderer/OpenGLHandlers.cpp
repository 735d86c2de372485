// The handlers of the renderer's object and query messages.
#include <algorithm>

#include "core/messages/RendererMessages.h"
#include "renderer/GlThread.h"
#include "renderer/HandlerSupport.h"
#include "renderer/OpenGL.h"
#include "renderer/resources/RendererTexts.h"
#include "renderer/resources/ShaderConstant.h"
#include "renderer/resources/VertexBuffer.h"

namespace renderer {

void OpenGL::DoGetShaderConstant(msgr::MessagePtr* pMsg) {
    msgr::MsgGetShaderConstant* payload = Payload<msgr::MsgGetShaderConstant>(pMsg);
    auto it = shaderConstants.find(payload->_Name);
    if (it == shaderConstants.end())
        throw NyException(RendererTexts::NoShaderConstantNamed + payload->_Name + "'", "renderer::OpenGL::DoGetShaderConstant");
    *payload->_Id = it->second->_Id;
}

void OpenGL::DoGetScreenQuad(msgr::MessagePtr* pMsg) {
    msgr::MsgGetScreenQuad* payload = Payload<msgr::MsgGetScreenQuad>(pMsg);
    if (!screenQuad)
        throw NyException(RendererTexts::NoScreenQuadYet, "renderer::OpenGL::DoGetScreenQuad");
    *payload->_VertexBuffer = screenQuad->_Id;
}

void OpenGL::DoNewVertexBuffer(msgr::MessagePtr* pMsg) {
    msgr::MsgNewVertexBuffer* payload = Payload<msgr::MsgNewVertexBuffer>(pMsg);
    VertexBuffer::AttributeList attributes;
    for (const auto& entry : payload->_Attributes)
        attributes.emplace_back(static_cast<VertexBuffer::AttributeType>(entry.first), entry.second);
    VertexBuffer* buffer =
        new VertexBuffer(attributes, payload->_PrimitiveMode, payload->_IndexType, payload->_Dynamic);
    vertexBufferDeletion.Own(buffer);
    *payload->_Id = buffer->_Id;
}

void OpenGL::DoVertexBufferAddDataPtr(msgr::MessagePtr* pMsg) {
    msgr::MsgVertexBufferAddDataPtr* payload = Payload<msgr::MsgVertexBufferAddDataPtr>(pMsg);
    VertexBuffer* buffer = Lookup(VertexBuffer::Registry, payload->_VertexBuffer, RendererTexts::InvalidVertexBufferIdBang,
                                  "renderer::OpenGL::DoVertexBufferAddDataPtr");
    if (payload->_Count > 0)
        buffer->AddData(payload->_Data, static_cast<unsigned>(payload->_Count));
}

void OpenGL::DoDeleteVertexBuffer(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoDeleteVertexBuffer";
    msgr::MsgDeleteVertexBuffer* payload = Payload<msgr::MsgDeleteVertexBuffer>(pMsg);
    VertexBuffer* buffer = Lookup(VertexBuffer::Registry, payload->_VertexBuffer, RendererTexts::InvalidVertexBufferIdBang, where);
    // Only buffers made by message: the screen quad and the buffers of models, the GUI and
    // the overlays belong to their owners.
    if (!vertexBufferDeletion.Owns(buffer))
        throw NyException(RendererTexts::InvalidVertexBufferIdBang, where);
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
