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

void OpenGL::DoNewXmlShader(msgr::MsgNewXmlShader& pMsg) {
    // A load that fails takes its XML shader with it: its id was never handed out.
    std::unique_ptr<XmlShader> shader(new XmlShader(this));
    shader->_ExtraLua = pMsg._LuaCode;
    shader->Load(pMsg._Path);
    xmlShaderDeletion.Own(shader.get());
    XmlShader* made = shader.release();
    if (pMsg._Id)
        *pMsg._Id = made->_Id;
}

void OpenGL::DoDeleteXmlShader(msgr::MsgDeleteXmlShader& pMsg) {
    const char* where = "renderer::OpenGL::DoDeleteXmlShader";
    XmlShader* shader = Find(pMsg._XmlShader, where);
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

void OpenGL::DoXmlShaderUpload(msgr::MsgXmlShaderUpload& pMsg) {
    const char* where = "renderer::OpenGL::DoXmlShaderUpload";
    XmlShader* shader = Find(pMsg._XmlShader, where);
    CheckGlThread(where);
    shader->Upload();
}

void OpenGL::DoXmlShaderGetShader(msgr::MsgXmlShaderGetShader& pMsg) {
    const char* where = "renderer::OpenGL::DoXmlShaderGetShader";
    XmlShader* shader = Find(pMsg._XmlShader, where);
    if (!shader->_Shader)
        throw NyException(XmlShaderTexts::NotYetUploaded, where);
    if (pMsg._Shader)
        *pMsg._Shader = shader->_Shader->_Id;
}

void OpenGL::DoXmlShaderSetName(msgr::MsgXmlShaderSetName& pMsg) {
    Find(pMsg._XmlShader, "renderer::OpenGL::DoXmlShaderSetName")->SetName(pMsg._Name.c_str());
}

void OpenGL::DoXmlShaderAddSource(msgr::MsgXmlShaderAddSource& pMsg) {
    Find(pMsg._XmlShader, "renderer::OpenGL::DoXmlShaderAddSource")
        ->AddSource(pMsg._Source.c_str(), pMsg._Stage);
}

void OpenGL::DoXmlShaderAddAttribute(msgr::MsgXmlShaderAddAttribute& pMsg) {
    Find(pMsg._XmlShader, "renderer::OpenGL::DoXmlShaderAddAttribute")
        ->AddAttribute(pMsg._Name.c_str(), pMsg._Binding);
}

void OpenGL::DoXmlShaderAddUniform(msgr::MsgXmlShaderAddUniform& pMsg) {
    Find(pMsg._XmlShader, "renderer::OpenGL::DoXmlShaderAddUniform")
        ->AddUniform(pMsg._Name, pMsg._Constant, pMsg._InitialValue);
}

void OpenGL::DoXmlShaderStringToAttributeBinding(msgr::MsgXmlShaderStringToAttributeBinding& pMsg) {
    const int binding = Find(pMsg._XmlShader, "renderer::OpenGL::DoXmlShaderStringToAttributeBinding")
                            ->StringToAttributeBinding(pMsg._Name);
    if (pMsg._Binding)
        *pMsg._Binding = binding;
}

}  // namespace renderer
