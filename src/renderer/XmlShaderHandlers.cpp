// The renderer's XML-shader messages: create (load), upload, query, delete, and the
// operations that a loading file's Lua parts send through the `shader` library.
//
// Only XML shaders made by "NewXmlShader" can be deleted by message; the renderer's own
// ("Font Shader", "Screenfill Shader") and those of the GUI and the console belong to their
// owners. A deleted XML shader gives its ids and its program's name back at once and is
// destroyed after the next frame's reset, when no render call can reach its program.
#include <algorithm>
#include <memory>

#include "core/messages/RendererMessages.h"
#include "renderer/GlThread.h"
#include "renderer/HandlerSupport.h"
#include "renderer/OpenGL.h"
#include "renderer/resources/Shader.h"
#include "renderer/resources/XmlShader.h"
#include "renderer/resources/XmlShaderTexts.h"

namespace renderer {

namespace {

XmlShader* Find(int pId, const char* pWhere) {
    return Lookup(XmlShader::Registry, pId, XmlShaderTexts::InvalidXmlShaderId, pWhere);
}

}  // namespace

void OpenGL::DoNewXmlShader(msgr::MessagePtr* pMsg) {
    msgr::MsgNewXmlShader* payload = Payload<msgr::MsgNewXmlShader>(pMsg);
    // A load that fails takes its XML shader with it: its id was never handed out.
    std::unique_ptr<XmlShader> shader(new XmlShader(this));
    shader->_ExtraLua = payload->_LuaCode;
    shader->Load(payload->_Path);
    xmlShaderDeletion.Own(shader.get());
    XmlShader* made = shader.release();
    if (payload->_Id)
        *payload->_Id = made->_Id;
}

void OpenGL::DoDeleteXmlShader(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoDeleteXmlShader";
    msgr::MsgDeleteXmlShader* payload = Payload<msgr::MsgDeleteXmlShader>(pMsg);
    XmlShader* shader = Find(payload->_XmlShader, where);
    if (shader->_Loading)
        throw NyException(XmlShaderTexts::DeleteWhileLoading, where);
    if (!xmlShaderDeletion.Owns(shader))
        throw NyException(XmlShaderTexts::InvalidXmlShaderId, where);
    CheckGlThread(where);
    DeleteAfterFrame(shader);
}

void OpenGL::DeleteAfterFrame(XmlShader* pShader) {
    pShader->ReleaseId();
    xmlShaderDeletion.DeleteAfterFrame(pShader);
}

void OpenGL::DoXmlShaderUpload(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoXmlShaderUpload";
    msgr::MsgXmlShaderUpload* payload = Payload<msgr::MsgXmlShaderUpload>(pMsg);
    XmlShader* shader = Find(payload->_XmlShader, where);
    CheckGlThread(where);
    shader->Upload();
}

void OpenGL::DoXmlShaderGetShader(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoXmlShaderGetShader";
    msgr::MsgXmlShaderGetShader* payload = Payload<msgr::MsgXmlShaderGetShader>(pMsg);
    XmlShader* shader = Find(payload->_XmlShader, where);
    if (!shader->_Shader)
        throw NyException(XmlShaderTexts::NotYetUploaded, where);
    if (payload->_Shader)
        *payload->_Shader = shader->_Shader->_Id;
}

void OpenGL::DoXmlShaderSetName(msgr::MessagePtr* pMsg) {
    msgr::MsgXmlShaderSetName* payload = Payload<msgr::MsgXmlShaderSetName>(pMsg);
    Find(payload->_XmlShader, "renderer::OpenGL::DoXmlShaderSetName")->SetName(payload->_Name.c_str());
}

void OpenGL::DoXmlShaderAddSource(msgr::MessagePtr* pMsg) {
    msgr::MsgXmlShaderAddSource* payload = Payload<msgr::MsgXmlShaderAddSource>(pMsg);
    Find(payload->_XmlShader, "renderer::OpenGL::DoXmlShaderAddSource")
        ->AddSource(payload->_Source.c_str(), payload->_Stage);
}

void OpenGL::DoXmlShaderAddAttribute(msgr::MessagePtr* pMsg) {
    msgr::MsgXmlShaderAddAttribute* payload = Payload<msgr::MsgXmlShaderAddAttribute>(pMsg);
    Find(payload->_XmlShader, "renderer::OpenGL::DoXmlShaderAddAttribute")
        ->AddAttribute(payload->_Name.c_str(), payload->_Binding);
}

void OpenGL::DoXmlShaderAddUniform(msgr::MessagePtr* pMsg) {
    msgr::MsgXmlShaderAddUniform* payload = Payload<msgr::MsgXmlShaderAddUniform>(pMsg);
    Find(payload->_XmlShader, "renderer::OpenGL::DoXmlShaderAddUniform")
        ->AddUniform(payload->_Name, payload->_Constant, payload->_InitialValue);
}

void OpenGL::DoXmlShaderStringToAttributeBinding(msgr::MessagePtr* pMsg) {
    msgr::MsgXmlShaderStringToAttributeBinding* payload = Payload<msgr::MsgXmlShaderStringToAttributeBinding>(pMsg);
    const int binding = Find(payload->_XmlShader, "renderer::OpenGL::DoXmlShaderStringToAttributeBinding")
                            ->StringToAttributeBinding(payload->_Name);
    if (payload->_Binding)
        *payload->_Binding = binding;
}

}  // namespace renderer
