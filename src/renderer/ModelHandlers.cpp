// The renderer's model messages: create, delete, load a file, shader and texture bindings,
// and the two draw messages that fill a render call of a group.
#include "core/messages/RendererObjectMessages.h"
#include "renderer/DriverLimits.h"
#include "renderer/HandlerSupport.h"
#include "renderer/Model.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"
#include "renderer/StateObject.h"
#include "renderer/resources/RendererTexts.h"
#include "renderer/resources/Shader.h"
#include "renderer/resources/Texture2D.h"

namespace renderer {

namespace {

Model* FindModel(int pId, const char* pWhere) { return Lookup(Model::Registry, pId, RendererTexts::InvalidModelId, pWhere); }

}  // namespace

void OpenGL::DoNewModel(msgr::MessagePtr* pMsg) {
    msgr::MsgNewModel* payload = Payload<msgr::MsgNewModel>(pMsg);
    Model* model = new Model;
    if (payload->_Id)
        *payload->_Id = model->id;
}

void OpenGL::DoDeleteModel(msgr::MessagePtr* pMsg) {
    msgr::MsgDeleteModel* payload = Payload<msgr::MsgDeleteModel>(pMsg);
    DeleteAfterFrame(FindModel(payload->_Model, "renderer::OpenGL::DoDeleteModel"));
}

void OpenGL::DoModelLoadFile(msgr::MessagePtr* pMsg) {
    msgr::MsgModelLoadFile* payload = Payload<msgr::MsgModelLoadFile>(pMsg);
    FindModel(payload->_Model, "renderer::OpenGL::DoModelLoadFile")->LoadFile(payload->_Path, this);
}

void OpenGL::DoModelSetShader(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoModelSetShader";
    msgr::MsgModelSetShader* payload = Payload<msgr::MsgModelSetShader>(pMsg);
    Model* model = FindModel(payload->_Model, where);
    model->shader = Lookup(Shader::Registry, payload->_Shader, RendererTexts::InvalidShaderId, where);
}

void OpenGL::DoModelAddTexture(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoModelAddTexture";
    msgr::MsgModelAddTexture* payload = Payload<msgr::MsgModelAddTexture>(pMsg);
    Model* model = FindModel(payload->_Model, where);
    Texture2D* texture = Lookup(Texture2D::Registry, payload->_Texture, RendererTexts::InvalidTexture2DId, where);
    CheckTextureUnit(payload->_TextureUnit, where);
    model->AddTexture(texture, payload->_TextureUnit);
}

void OpenGL::DoModelResetTextures(msgr::MessagePtr* pMsg) {
    msgr::MsgModelResetTextures* payload = Payload<msgr::MsgModelResetTextures>(pMsg);
    FindModel(payload->_Model, "renderer::OpenGL::DoModelResetTextures")->textures.clear();
}

void OpenGL::DoModelDraw(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoModelDraw";
    msgr::MsgModelDraw* payload = Payload<msgr::MsgModelDraw>(pMsg);
    Model* model = FindModel(payload->_Model, where);
    StateObject* state = Lookup(StateObject::Registry, payload->_StateObject, RendererTexts::InvalidStateObjectId, where);
    RenderGroup* group = Lookup(RenderGroup::Registry, payload->_RenderGroup, RendererTexts::InvalidRenderGroupId, where);
    RenderCall* call = group->AddRenderCall();
    model->SetupRenderCall(call, state);
    if (payload->_RenderCall)
        *payload->_RenderCall = call->id;
}

// The ids are tested in the order model, group, shader, state object.
void OpenGL::DoModelDrawManual(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoModelDrawManual";
    msgr::MsgModelDrawManual* payload = Payload<msgr::MsgModelDrawManual>(pMsg);
    Model* model = FindModel(payload->_Model, where);
    RenderGroup* group = Lookup(RenderGroup::Registry, payload->_RenderGroup, RendererTexts::InvalidRenderGroupId, where);
    Shader* shader = Lookup(Shader::Registry, payload->_Shader, RendererTexts::InvalidShaderId, where);
    StateObject* state = Lookup(StateObject::Registry, payload->_StateObject, RendererTexts::InvalidStateObjectId, where);
    RenderCall* call = group->AddRenderCall();
    model->SetupRenderCallManual(call, shader, state);
    if (payload->_RenderCall)
        *payload->_RenderCall = call->id;
}

void OpenGL::DeleteAfterFrame(Model* pModel) {
    pModel->ReleaseId();
    // Render calls hold the model's buffer, shader and textures, never the model itself:
    // the buffer waits for the frame, the model goes now.
    pModel->DropVertexBuffer(this);
    delete pModel;
}

}  // namespace renderer
