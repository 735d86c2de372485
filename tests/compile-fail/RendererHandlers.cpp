// Renderer handlers that must not compile: each takes, in its signature or its body, another
// payload class than its row in src/renderer/RendererHandlers.h names. Each case is compiled
// by its own test, which passes when the compiler refuses it for the expected reason
// (tests/CMakeLists.txt).
#include "renderer/OpenGL.h"

namespace renderer {

#if defined(NY_RENDERER_HANDLER_TAKES_OTHER_CLASS)
// The row is CLASS(MsgCameraSetFrom, DoCameraSetFrom); the definition takes the class of the
// neighbouring row.
void OpenGL::DoCameraSetFrom(msgr::MsgCameraSetTo& pMsg) { (void)pMsg._To; }

#elif defined(NY_RENDERER_HANDLER_TAKES_MESSAGE_AS_SENT)
// A handler that takes the message as sent and casts the payload itself: the cast compiled
// whatever class it named, and the body read the wrong memory.
void OpenGL::DoCameraSetFrom(msgr::MessagePtr* pMsg) {
    (void)static_cast<msgr::MsgCameraSetTo*>(pMsg->get())->_To;
}

#elif defined(NY_RENDERER_BODY_TAKES_OTHER_CLASS)
// The signature is right, but the body hands its payload on to the handler of the
// neighbouring row, which takes that row's class.
void OpenGL::DoTexture2DLoadPng(msgr::MsgLoadPng& pMsg) { DoTexture2DLoadJpeg(pMsg); }

#endif

}  // namespace renderer
