// The renderer's creation of cameras. A new camera starts in its initial state; the camera
// operations and deletion are in CameraHandlers.cpp.
#include "core/messages/RendererObjectMessages.h"
#include "renderer/Camera.h"
#include "renderer/HandlerSupport.h"
#include "renderer/OpenGL.h"

namespace renderer {

void OpenGL::DoNewCamera(msgr::MsgNewCamera& pMsg) {
    Camera* camera = new Camera;
    if (pMsg._Id)
        *pMsg._Id = camera->_Id;
}

}  // namespace renderer
