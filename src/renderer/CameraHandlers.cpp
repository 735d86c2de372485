// The renderer's camera messages: position, target and roll, recalculation, the matrix and
// deletion. Cameras are read by scripts only, never by a frame, so a deleted camera goes at
// once.
#include <algorithm>

#include "core/messages/RendererObjectMessages.h"
#include "renderer/Camera.h"
#include "renderer/HandlerSupport.h"
#include "renderer/OpenGL.h"
#include "renderer/resources/RendererTexts.h"

namespace renderer {

namespace {

Camera* FindCamera(int pId, const char* pWhere) {
    return Lookup(Camera::Registry, pId, RendererTexts::InvalidCameraId, pWhere);
}

void WriteVec4(const Vec4& pValue, float* pOut) {
    if (!pOut)
        return;
    pOut[0] = pValue.x;
    pOut[1] = pValue.y;
    pOut[2] = pValue.z;
    pOut[3] = pValue.w;
}

}  // namespace

void OpenGL::DoDeleteCamera(msgr::MessagePtr* pMsg) {
    msgr::MsgDeleteCamera* payload = Payload<msgr::MsgDeleteCamera>(pMsg);
    delete FindCamera(payload->_Camera, "renderer::OpenGL::DoDeleteCamera");
}

void OpenGL::DoCameraSetFrom(msgr::MessagePtr* pMsg) {
    msgr::MsgCameraSetFrom* payload = Payload<msgr::MsgCameraSetFrom>(pMsg);
    Camera* camera = FindCamera(payload->_Camera, "renderer::OpenGL::DoCameraSetFrom");
    camera->_From = payload->_From;
    camera->_Dirty = true;
}

void OpenGL::DoCameraSetTo(msgr::MessagePtr* pMsg) {
    msgr::MsgCameraSetTo* payload = Payload<msgr::MsgCameraSetTo>(pMsg);
    Camera* camera = FindCamera(payload->_Camera, "renderer::OpenGL::DoCameraSetTo");
    camera->_To = payload->_To;
    camera->_Dirty = true;
}

void OpenGL::DoCameraSetRotation(msgr::MessagePtr* pMsg) {
    msgr::MsgCameraSetRotation* payload = Payload<msgr::MsgCameraSetRotation>(pMsg);
    FindCamera(payload->_Camera, "renderer::OpenGL::DoCameraSetRotation")->SetRotation(payload->_Rotation);
}

void OpenGL::DoCameraGetFrom(msgr::MessagePtr* pMsg) {
    msgr::MsgCameraGetFrom* payload = Payload<msgr::MsgCameraGetFrom>(pMsg);
    WriteVec4(FindCamera(payload->_Camera, "renderer::OpenGL::DoCameraGetFrom")->_From, payload->_From);
}

void OpenGL::DoCameraGetTo(msgr::MessagePtr* pMsg) {
    msgr::MsgCameraGetTo* payload = Payload<msgr::MsgCameraGetTo>(pMsg);
    WriteVec4(FindCamera(payload->_Camera, "renderer::OpenGL::DoCameraGetTo")->_To, payload->_To);
}

void OpenGL::DoCameraGetRotation(msgr::MessagePtr* pMsg) {
    msgr::MsgCameraGetRotation* payload = Payload<msgr::MsgCameraGetRotation>(pMsg);
    const float degrees = FindCamera(payload->_Camera, "renderer::OpenGL::DoCameraGetRotation")->GetRotation();
    if (payload->_Rotation)
        *payload->_Rotation = degrees;
}

void OpenGL::DoCameraRecalc(msgr::MessagePtr* pMsg) {
    msgr::MsgCameraRecalc* payload = Payload<msgr::MsgCameraRecalc>(pMsg);
    FindCamera(payload->_Camera, "renderer::OpenGL::DoCameraRecalc")->Recalc();
}

// The matrix of the last recalculation: a change since then shows only after "CameraRecalc".
void OpenGL::DoCameraGetCameraMatrix(msgr::MessagePtr* pMsg) {
    msgr::MsgCameraGetCameraMatrix* payload = Payload<msgr::MsgCameraGetCameraMatrix>(pMsg);
    const Camera* camera = FindCamera(payload->_Camera, "renderer::OpenGL::DoCameraGetCameraMatrix");
    if (payload->_Matrix)
        std::copy(camera->_Matrix.m, camera->_Matrix.m + 16, payload->_Matrix);
}

}  // namespace renderer
