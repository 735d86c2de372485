// Initialisation and window size of the renderer task.
#include <GL/glew.h>

#include "core/Messages.h"
#include "core/NyException.h"
#include "renderer/GlThread.h"
#include "renderer/OpenGL.h"
#include "renderer/RendererTexts.h"
#include "renderer/resources/VertexBuffer.h"

namespace renderer {

void OpenGL::DoInitRenderer(msgr::MessagePtr*) {
    const char* where = "renderer::OpenGL::DoInitRenderer";
    CheckGlThread(where);
    if (initialised)
        throw NyException(text::InitRendererTwice, where);
    initialised = true;

    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Rows of odd-width RGB images are not padded to four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    clearState.depthTest = true;
    clearState.depthWrite = true;
    clearState.colorWrite = true;

    CreateShaderConstants();

    // Built-in resources that need XML shaders and fonts come here, in this order:
    // XmlShader::Init; Font::LoadCharsToLoad("CharsToLoad.dat"); defaultFont "Arial12" from
    // "gfx/arial.ttf" at size 12; fontShader from "shader/font.xml" and screenfillShader from
    // "shader/screenfill.xml", each loaded and uploaded.

    screenQuad = new VertexBuffer({{VertexBuffer::position, 3}}, GL_QUADS, GL_UNSIGNED_SHORT, false);
    const float corners[4][3] = {{-1, -1, 0.5f}, {1, -1, 0.5f}, {1, 1, 0.5f}, {-1, 1, 0.5f}};
    for (const auto& corner : corners)
        screenQuad->AddVec3(corner);
    screenQuad->Upload();
}

void OpenGL::DoWindowResize(msgr::MessagePtr* pMsg) {
    const msgr::MsgWindowResize* payload = static_cast<const msgr::MsgWindowResize*>(pMsg->get());
    if (!payload->_Active)
        return;
    CheckGlThread("renderer::OpenGL::DoWindowResize");
    *windowWidth = payload->_Width;
    *windowHeight = payload->_Height;
    RecalcAspect();
}

}  // namespace renderer
