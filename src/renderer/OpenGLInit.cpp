// Initialisation and window size of the renderer task.
#include <GL/glew.h>

#include <string>

#include "core/NyException.h"
#include "core/messages/WindowMessages.h"
#include "renderer/DriverLimits.h"
#include "renderer/Font.h"
#include "renderer/GlThread.h"
#include "renderer/OpenGL.h"
#include "renderer/resources/RendererTexts.h"
#include "renderer/resources/VertexBuffer.h"
#include "renderer/resources/XmlShader.h"

namespace renderer {

void OpenGL::DoInitRenderer() {
    const char* where = "renderer::OpenGL::DoInitRenderer";
    CheckGlThread(where);
    if (initialised)
        throw NyException(RendererTexts::InitRendererTwice, where);
    initialised = true;
    QueryDriverLimits();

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

    XmlShader::Init();
    Font::LoadCharsToLoad("CharsToLoad.dat");
    // Each built-in resource is owned from the moment it exists, so that one that fails to
    // load is still deleted with the renderer.
    defaultFont = new Font("Arial12", this);
    defaultFont->Load("gfx/arial.ttf", 12, std::wstring());
    fontShader = new XmlShader(this);
    fontShader->Load("shader/font.xml");
    fontShader->Upload();
    screenfillShader = new XmlShader(this);
    screenfillShader->Load("shader/screenfill.xml");
    screenfillShader->Upload();

    screenQuad = new VertexBuffer({{VertexBuffer::position, 3}}, GL_QUADS, GL_UNSIGNED_SHORT, false);
    const float corners[4][3] = {{-1, -1, 0.5f}, {1, -1, 0.5f}, {1, 1, 0.5f}, {-1, 1, 0.5f}};
    for (const auto& corner : corners)
        screenQuad->AddVec3(corner);
    screenQuad->Upload();
}

void OpenGL::DoWindowResize(msgr::MsgWindowResize& pMsg) {
    if (!pMsg._Active)
        return;
    CheckGlThread("renderer::OpenGL::DoWindowResize");
    *windowWidth = pMsg._Width;
    *windowHeight = pMsg._Height;
    RecalcAspect();
}

}  // namespace renderer
