// Kept apart from the window code: GLEW's headers replace GLX entry points with pointers
// that stay null until glewInit has run.
#include <GL/glew.h>

#include "platform/GlInternal.h"

namespace platform {
namespace internal {

bool InitGlew() {
    glewExperimental = GL_FALSE;
    GLenum err = glewInit();
    // GLEW 2.x reports GLEW_ERROR_NO_GLX_DISPLAY when it cannot see the display, although
    // the GL entry points are loaded; everything else that is not GLEW_OK is fatal.
    return err == GLEW_OK || err == GLEW_ERROR_NO_GLX_DISPLAY;
}

}  // namespace internal
}  // namespace platform
