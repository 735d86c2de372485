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

// Looks the name up in the map that CreateShaderConstant fills; an unknown name throws, so the out
// id is written only on success.
void OpenGL::DoGetShaderConstant(msgr::MsgGetShaderConstant& pMsg) {
    auto it = shaderConstants.find(pMsg._Name);
    if (it == shaderConstants.end())
        throw NyException(RendererTexts::NoShaderConstantNamed + pMsg._Name + "'", "renderer::OpenGL::DoGetShaderConstant");
    *pMsg._Id = it->second->_Id;
}

// The screen quad is made by "InitRenderer", so this query throws until that message has run.
void OpenGL::DoGetScreenQuad(msgr::MsgGetScreenQuad& pMsg) {
    if (!screenQuad)
        throw NyException(RendererTexts::NoScreenQuadYet, "renderer::OpenGL::DoGetScreenQuad");
    *pMsg._VertexBuffer = screenQuad->_Id;
}

void OpenGL::DoNewVertexBuffer(msgr::MsgNewVertexBuffer& pMsg) {
    VertexBuffer::AttributeList attributes;
    for (const auto& entry : pMsg._Attributes)
        attributes.emplace_back(static_cast<VertexBuffer::AttributeType>(entry.first), entry.second);
    VertexBuffer* buffer =
        new VertexBuffer(attributes, pMsg._PrimitiveMode, pMsg._IndexType, pMsg._Dynamic);
    // Owned from creation, so the buffer can later be deleted by message, or else goes with the
    // renderer.
    vertexBufferDeletion.Own(buffer);
    *pMsg._Id = buffer->_Id;
}

void OpenGL::DoVertexBufferAddDataPtr(msgr::MsgVertexBufferAddDataPtr& pMsg) {
    VertexBuffer* buffer = Lookup(VertexBuffer::Registry, pMsg._VertexBuffer, RendererTexts::InvalidVertexBufferIdBang,
                                  "renderer::OpenGL::DoVertexBufferAddDataPtr");
    // A count of zero or less adds nothing.
    if (pMsg._Count > 0)
        buffer->AddData(pMsg._Data, static_cast<unsigned>(pMsg._Count));
}

void OpenGL::DoDeleteVertexBuffer(msgr::MsgDeleteVertexBuffer& pMsg) {
    const char* where = "renderer::OpenGL::DoDeleteVertexBuffer";
    VertexBuffer* buffer = Lookup(VertexBuffer::Registry, pMsg._VertexBuffer, RendererTexts::InvalidVertexBufferIdBang, where);
    // Only buffers made by message: the screen quad and the buffers of models, the GUI and
    // the overlays belong to their owners.
    if (!vertexBufferDeletion.Owns(buffer))
        throw NyException(RendererTexts::InvalidVertexBufferIdBang, where);
    CheckGlThread(where);
    // The id is released now, and the buffer itself is destroyed after the next frame's reset, so
    // calls of this frame may still draw it.
    DeleteAfterFrame(buffer);
}

void OpenGL::DoGetShaderModel(msgr::MsgGetShaderModel& pMsg) {
    CheckGlThread("renderer::OpenGL::DoGetShaderModel");
    // Reads GLEW extension flags, so it needs the context's thread; the minor number is always 0.
    GetShaderModel(pMsg._Model, pMsg._Second);
}

void OpenGL::DoTestMrtSupport(msgr::MsgTestMrtSupport& pMsg) {
    CheckGlThread("renderer::OpenGL::DoTestMrtSupport");
    *pMsg._Supported = TestMrtSupport();
}

}  // namespace renderer
