// Handlers of the state-object messages.
#include <algorithm>

#include "core/messages/RendererObjectMessages.h"
#include "renderer/HandlerSupport.h"
#include "renderer/OpenGL.h"
#include "renderer/resources/RendererTexts.h"

namespace renderer {

namespace {

// Resolves a state-object id through StateObject::Registry, with the invalid-state-object text and
// the handler name.
StateObject* Find(int pId, const char* pWhere) {
    return Lookup(StateObject::Registry, pId, RendererTexts::InvalidStateObjectId, pWhere);
}

}  // namespace

void OpenGL::DoNewStateObject(msgr::MsgNewStateObject& pMsg) {
    // Registering the object with stateObjectDeletion is what DoDeleteStateObject later checks;
    // the new id goes back through _Id.
    StateObject* object = new StateObject;
    stateObjectDeletion.Own(object);
    *pMsg._Id = object->id;
}

void OpenGL::DoDeleteStateObject(msgr::MsgDeleteStateObject& pMsg) {
    const char* where = "renderer::OpenGL::DoDeleteStateObject";
    StateObject* object = Find(pMsg._StateObject, where);
    // Only state objects made by message: the clear state and those of the GUI and the
    // overlays belong to their owners.
    if (!stateObjectDeletion.Owns(object))
        throw NyException(RendererTexts::InvalidStateObjectId, where);
    // The object is not deleted in this handler; it is handed to DeleteAfterFrame only once
    // ownership has been confirmed.
    DeleteAfterFrame(object);
}

// Each setter below resolves the id and writes the message's values as given, with no check on the
// values themselves.
void OpenGL::DoStateObjectSetDepthTest(msgr::MsgStateObjectSetDepthTest& pMsg) {
    Find(pMsg._StateObject, "renderer::OpenGL::DoStateObjectSetDepthTest")->depthTest = pMsg._On;
}

void OpenGL::DoStateObjectSetDepthWrite(msgr::MsgStateObjectSetDepthWrite& pMsg) {
    Find(pMsg._StateObject, "renderer::OpenGL::DoStateObjectSetDepthWrite")->depthWrite = pMsg._On;
}

void OpenGL::DoStateObjectSetDepthFunc(msgr::MsgStateObjectSetDepthFunc& pMsg) {
    Find(pMsg._StateObject, "renderer::OpenGL::DoStateObjectSetDepthFunc")->depthFunc = pMsg._Func;
}

void OpenGL::DoStateObjectSetColorWrite(msgr::MsgStateObjectSetColorWrite& pMsg) {
    Find(pMsg._StateObject, "renderer::OpenGL::DoStateObjectSetColorWrite")->colorWrite = pMsg._On;
}

void OpenGL::DoStateObjectSetBlending(msgr::MsgStateObjectSetBlending& pMsg) {
    Find(pMsg._StateObject, "renderer::OpenGL::DoStateObjectSetBlending")->blending = pMsg._On;
}

void OpenGL::DoStateObjectSetBlendFunc(msgr::MsgStateObjectSetBlendFunc& pMsg) {
    // The source and destination factors are set together from one message.
    StateObject* object = Find(pMsg._StateObject, "renderer::OpenGL::DoStateObjectSetBlendFunc");
    object->blendSrc = pMsg._Source;
    object->blendDst = pMsg._Destination;
}

void OpenGL::DoStateObjectSetStencilTest(msgr::MsgStateObjectSetStencilTest& pMsg) {
    Find(pMsg._StateObject, "renderer::OpenGL::DoStateObjectSetStencilTest")->stencilTest = pMsg._On;
}

void OpenGL::DoStateObjectSetStencilFunc(msgr::MsgStateObjectSetStencilFunc& pMsg) {
    // The function, the reference and the read mask are set together.
    StateObject* object = Find(pMsg._StateObject, "renderer::OpenGL::DoStateObjectSetStencilFunc");
    object->stencilFunc = pMsg._Func;
    object->stencilRef = pMsg._Ref;
    // The cast keeps the mask's bits, so a mask of -1 becomes all bits set.
    object->stencilFuncMask = static_cast<unsigned>(pMsg._Mask);
}

void OpenGL::DoStateObjectSetStencilOp(msgr::MsgStateObjectSetStencilOp& pMsg) {
    StateObject* object = Find(pMsg._StateObject, "renderer::OpenGL::DoStateObjectSetStencilOp");
    // The three stencil actions are set together: on stencil fail, on depth fail and on pass.
    object->stencilFail = pMsg._StencilFail;
    object->stencilDepthFail = pMsg._DepthFail;
    object->stencilPass = pMsg._Pass;
}

void OpenGL::DoStateObjectSetStencilMask(msgr::MsgStateObjectSetStencilMask& pMsg) {
    // This write mask is kept apart from the read mask that DoStateObjectSetStencilFunc sets; here
    // too, -1 gives all bits set.
    Find(pMsg._StateObject, "renderer::OpenGL::DoStateObjectSetStencilMask")->stencilWriteMask =
        static_cast<unsigned>(pMsg._Mask);
}

void OpenGL::DoStateObjectSetCullFace(msgr::MsgStateObjectSetCullFace& pMsg) {
    Find(pMsg._StateObject, "renderer::OpenGL::DoStateObjectSetCullFace")->cullFace = pMsg._Face;
}

}  // namespace renderer
