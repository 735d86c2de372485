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

void OpenGL::DoDeleteCamera(msgr::MsgDeleteCamera& pMsg) {
    delete FindCamera(pMsg._Camera, "renderer::OpenGL::DoDeleteCamera");
}

void OpenGL::DoCameraSetFrom(msgr::MsgCameraSetFrom& pMsg) {
    Camera* camera = FindCamera(pMsg._Camera, "renderer::OpenGL::DoCameraSetFrom");
    camera->_From = pMsg._From;
    camera->_Dirty = true;
}

void OpenGL::DoCameraSetTo(msgr::MsgCameraSetTo& pMsg) {
    Camera* camera = FindCamera(pMsg._Camera, "renderer::OpenGL::DoCameraSetTo");
    camera->_To = pMsg._To;
    camera->_Dirty = true;
}

void OpenGL::DoCameraSetRotation(msgr::MsgCameraSetRotation& pMsg) {
    FindCamera(pMsg._Camera, "renderer::OpenGL::DoCameraSetRotation")->SetRotation(pMsg._Rotation);
}

void OpenGL::DoCameraGetFrom(msgr::MsgCameraGetFrom& pMsg) {
    WriteVec4(FindCamera(pMsg._Camera, "renderer::OpenGL::DoCameraGetFrom")->_From, pMsg._From);
}

void OpenGL::DoCameraGetTo(msgr::MsgCameraGetTo& pMsg) {
    WriteVec4(FindCamera(pMsg._Camera, "renderer::OpenGL::DoCameraGetTo")->_To, pMsg._To);
}

void OpenGL::DoCameraGetRotation(msgr::MsgCameraGetRotation& pMsg) {
    const float degrees = FindCamera(pMsg._Camera, "renderer::OpenGL::DoCameraGetRotation")->GetRotation();
    if (pMsg._Rotation)
        *pMsg._Rotation = degrees;
}

void OpenGL::DoCameraRecalc(msgr::MsgCameraRecalc& pMsg) {
    FindCamera(pMsg._Camera, "renderer::OpenGL::DoCameraRecalc")->Recalc();
}

// The matrix of the last recalculation: a change since then shows only after "CameraRecalc".
void OpenGL::DoCameraGetCameraMatrix(msgr::MsgCameraGetCameraMatrix& pMsg) {
    const Camera* camera = FindCamera(pMsg._Camera, "renderer::OpenGL::DoCameraGetCameraMatrix");
    if (pMsg._Matrix)
        std::copy(camera->_Matrix.m, camera->_Matrix.m + 16, pMsg._Matrix);
}

}  // namespace renderer
