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

void OpenGL::DoNewModel(msgr::MsgNewModel& pMsg) {
    Model* model = new Model;
    if (pMsg._Id)
        *pMsg._Id = model->id;
}

void OpenGL::DoDeleteModel(msgr::MsgDeleteModel& pMsg) {
    DeleteAfterFrame(FindModel(pMsg._Model, "renderer::OpenGL::DoDeleteModel"));
}

void OpenGL::DoModelLoadFile(msgr::MsgModelLoadFile& pMsg) {
    FindModel(pMsg._Model, "renderer::OpenGL::DoModelLoadFile")->LoadFile(pMsg._Path, this);
}

void OpenGL::DoModelSetShader(msgr::MsgModelSetShader& pMsg) {
    const char* where = "renderer::OpenGL::DoModelSetShader";
    Model* model = FindModel(pMsg._Model, where);
    model->shader = Lookup(Shader::Registry, pMsg._Shader, RendererTexts::InvalidShaderId, where);
}

void OpenGL::DoModelAddTexture(msgr::MsgModelAddTexture& pMsg) {
    const char* where = "renderer::OpenGL::DoModelAddTexture";
    Model* model = FindModel(pMsg._Model, where);
    Texture2D* texture = Lookup(Texture2D::Registry, pMsg._Texture, RendererTexts::InvalidTexture2DId, where);
    CheckTextureUnit(pMsg._TextureUnit, where);
    model->AddTexture(texture, pMsg._TextureUnit);
}

void OpenGL::DoModelResetTextures(msgr::MsgModelResetTextures& pMsg) {
    FindModel(pMsg._Model, "renderer::OpenGL::DoModelResetTextures")->textures.clear();
}

void OpenGL::DoModelDraw(msgr::MsgModelDraw& pMsg) {
    const char* where = "renderer::OpenGL::DoModelDraw";
    Model* model = FindModel(pMsg._Model, where);
    StateObject* state = Lookup(StateObject::Registry, pMsg._StateObject, RendererTexts::InvalidStateObjectId, where);
    RenderGroup* group = Lookup(RenderGroup::Registry, pMsg._RenderGroup, RendererTexts::InvalidRenderGroupId, where);
    RenderCall* call = group->AddRenderCall();
    model->SetupRenderCall(call, state);
    if (pMsg._RenderCall)
        *pMsg._RenderCall = call->id;
}

// The ids are tested in the order model, group, shader, state object.
void OpenGL::DoModelDrawManual(msgr::MsgModelDrawManual& pMsg) {
    const char* where = "renderer::OpenGL::DoModelDrawManual";
    Model* model = FindModel(pMsg._Model, where);
    RenderGroup* group = Lookup(RenderGroup::Registry, pMsg._RenderGroup, RendererTexts::InvalidRenderGroupId, where);
    Shader* shader = Lookup(Shader::Registry, pMsg._Shader, RendererTexts::InvalidShaderId, where);
    StateObject* state = Lookup(StateObject::Registry, pMsg._StateObject, RendererTexts::InvalidStateObjectId, where);
    RenderCall* call = group->AddRenderCall();
    model->SetupRenderCallManual(call, shader, state);
    if (pMsg._RenderCall)
        *pMsg._RenderCall = call->id;
}

void OpenGL::DeleteAfterFrame(Model* pModel) {
    pModel->ReleaseId();
    // Render calls hold the model's buffer, shader and textures, never the model itself:
    // the buffer waits for the frame, the model goes now.
    pModel->DropVertexBuffer(this);
    delete pModel;
}

}  // namespace renderer
