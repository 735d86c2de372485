// Handlers of the state-object messages.
#include <algorithm>

#include "core/messages/RendererObjectMessages.h"
#include "renderer/HandlerSupport.h"
#include "renderer/OpenGL.h"
#include "renderer/resources/RendererTexts.h"

namespace renderer {

namespace {

StateObject* Find(int pId, const char* pWhere) {
    return Lookup(StateObject::Registry, pId, RendererTexts::InvalidStateObjectId, pWhere);
}

}  // namespace

void OpenGL::DoNewStateObject(msgr::MessagePtr* pMsg) {
    msgr::MsgNewStateObject* payload = Payload<msgr::MsgNewStateObject>(pMsg);
    StateObject* object = new StateObject;
    stateObjectDeletion.Own(object);
    *payload->_Id = object->id;
}

void OpenGL::DoDeleteStateObject(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoDeleteStateObject";
    msgr::MsgDeleteStateObject* payload = Payload<msgr::MsgDeleteStateObject>(pMsg);
    StateObject* object = Find(payload->_StateObject, where);
    // Only state objects made by message: the clear state and those of the GUI and the
    // overlays belong to their owners.
    if (!stateObjectDeletion.Owns(object))
        throw NyException(RendererTexts::InvalidStateObjectId, where);
    DeleteAfterFrame(object);
}

void OpenGL::DoStateObjectSetDepthTest(msgr::MessagePtr* pMsg) {
    msgr::MsgStateObjectSetDepthTest* payload = Payload<msgr::MsgStateObjectSetDepthTest>(pMsg);
    Find(payload->_StateObject, "renderer::OpenGL::DoStateObjectSetDepthTest")->depthTest = payload->_On;
}

void OpenGL::DoStateObjectSetDepthWrite(msgr::MessagePtr* pMsg) {
    msgr::MsgStateObjectSetDepthWrite* payload = Payload<msgr::MsgStateObjectSetDepthWrite>(pMsg);
    Find(payload->_StateObject, "renderer::OpenGL::DoStateObjectSetDepthWrite")->depthWrite = payload->_On;
}

void OpenGL::DoStateObjectSetDepthFunc(msgr::MessagePtr* pMsg) {
    msgr::MsgStateObjectSetDepthFunc* payload = Payload<msgr::MsgStateObjectSetDepthFunc>(pMsg);
    Find(payload->_StateObject, "renderer::OpenGL::DoStateObjectSetDepthFunc")->depthFunc = payload->_Func;
}

void OpenGL::DoStateObjectSetColorWrite(msgr::MessagePtr* pMsg) {
    msgr::MsgStateObjectSetColorWrite* payload = Payload<msgr::MsgStateObjectSetColorWrite>(pMsg);
    Find(payload->_StateObject, "renderer::OpenGL::DoStateObjectSetColorWrite")->colorWrite = payload->_On;
}

void OpenGL::DoStateObjectSetBlending(msgr::MessagePtr* pMsg) {
    msgr::MsgStateObjectSetBlending* payload = Payload<msgr::MsgStateObjectSetBlending>(pMsg);
    Find(payload->_StateObject, "renderer::OpenGL::DoStateObjectSetBlending")->blending = payload->_On;
}

void OpenGL::DoStateObjectSetBlendFunc(msgr::MessagePtr* pMsg) {
    msgr::MsgStateObjectSetBlendFunc* payload = Payload<msgr::MsgStateObjectSetBlendFunc>(pMsg);
    StateObject* object = Find(payload->_StateObject, "renderer::OpenGL::DoStateObjectSetBlendFunc");
    object->blendSrc = payload->_Source;
    object->blendDst = payload->_Destination;
}

void OpenGL::DoStateObjectSetStencilTest(msgr::MessagePtr* pMsg) {
    msgr::MsgStateObjectSetStencilTest* payload = Payload<msgr::MsgStateObjectSetStencilTest>(pMsg);
    Find(payload->_StateObject, "renderer::OpenGL::DoStateObjectSetStencilTest")->stencilTest = payload->_On;
}

void OpenGL::DoStateObjectSetStencilFunc(msgr::MessagePtr* pMsg) {
    msgr::MsgStateObjectSetStencilFunc* payload = Payload<msgr::MsgStateObjectSetStencilFunc>(pMsg);
    StateObject* object = Find(payload->_StateObject, "renderer::OpenGL::DoStateObjectSetStencilFunc");
    object->stencilFunc = payload->_Func;
    object->stencilRef = payload->_Ref;
    object->stencilFuncMask = static_cast<unsigned>(payload->_Mask);
}

void OpenGL::DoStateObjectSetStencilOp(msgr::MessagePtr* pMsg) {
    msgr::MsgStateObjectSetStencilOp* payload = Payload<msgr::MsgStateObjectSetStencilOp>(pMsg);
    StateObject* object = Find(payload->_StateObject, "renderer::OpenGL::DoStateObjectSetStencilOp");
    object->stencilFail = payload->_StencilFail;
    object->stencilDepthFail = payload->_DepthFail;
    object->stencilPass = payload->_Pass;
}

void OpenGL::DoStateObjectSetStencilMask(msgr::MessagePtr* pMsg) {
    msgr::MsgStateObjectSetStencilMask* payload = Payload<msgr::MsgStateObjectSetStencilMask>(pMsg);
    Find(payload->_StateObject, "renderer::OpenGL::DoStateObjectSetStencilMask")->stencilWriteMask =
        static_cast<unsigned>(payload->_Mask);
}

void OpenGL::DoStateObjectSetCullFace(msgr::MessagePtr* pMsg) {
    msgr::MsgStateObjectSetCullFace* payload = Payload<msgr::MsgStateObjectSetCullFace>(pMsg);
    Find(payload->_StateObject, "renderer::OpenGL::DoStateObjectSetCullFace")->cullFace = payload->_Face;
}

}  // namespace renderer
