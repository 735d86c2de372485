/*
 * Asks the platform layer whether the calling thread owns the OpenGL context, and throws when it
 * does not.
 */
#include "renderer/GlThread.h"

#include "core/NyException.h"
#include "platform/GlThread.h"
#include "renderer/resources/RendererTexts.h"

namespace renderer {

bool OnGlThread() { return platform::IsGlThread(); }

void CheckGlThread(const char* pWhere) {
    // pWhere passes straight into the exception to name the calling entry point.
    if (!OnGlThread())
        throw NyException(RendererTexts::WrongGlThread, pWhere);
}

}  // namespace renderer
