#include "renderer/GlThread.h"

#include <thread>

#include "core/NyException.h"
#include "renderer/RendererTexts.h"

namespace renderer {

namespace {
// The thread that owns the context: the program's main thread, which creates the window.
const std::thread::id GlThreadId = std::this_thread::get_id();
}  // namespace

bool OnGlThread() { return std::this_thread::get_id() == GlThreadId; }

void CheckGlThread(const char* pWhere) {
    if (!OnGlThread())
        throw NyException(text::WrongGlThread, pWhere);
}

}  // namespace renderer
