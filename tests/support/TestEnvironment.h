#pragma once
// What the renderer and script-API tests borrow from the application shell: the global-variable store and a
// small non-multisampled window whose OpenGL context is current on the calling thread.
#include <memory>

#include "core/Messager.h"

namespace test {

class GlobalsStore {
public:
    virtual ~GlobalsStore() = default;
};

// The program's global-variable store, answering the global messages of pMessager.
std::unique_ptr<GlobalsStore> MakeGlobalsStore(msgr::Messager* pMessager);

class GlWindow {
public:
    virtual ~GlWindow() = default;
};

// A window of pWidth x pHeight with RGBA8, depth 24 and stencil 8, its context current and
// GLEW loaded; null when no display can be opened.
std::unique_ptr<GlWindow> OpenGlWindow(int pWidth, int pHeight);

}  // namespace test
