#pragma once
// What the renderer and script-API tests borrow from the engine: the global-variable store,
// a small non-multisampled window whose OpenGL context is current on the calling thread, a
// working directory with the renderer's start files, and a reset of the renderer's statics.
#include <memory>
#include <string>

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

namespace test {

// A temporary working directory holding what "InitRenderer" and "GuiInit" read (the character
// list, the font, screen-fill and console shader files, the default font, the GUI's shaders,
// style file and atlas) and an empty "logs". The process
// works in it while the object lives; afterwards the old directory is back and this one gone.
class RendererWorkDir {
public:
    explicit RendererWorkDir(const char* pPrefix);
    ~RendererWorkDir();
    RendererWorkDir(const RendererWorkDir&) = delete;
    RendererWorkDir& operator=(const RendererWorkDir&) = delete;

    std::string path;

private:
    std::string _OldDir;
};

// Clears the renderer's class-wide statics (current objects, shader names, the default
// character list, the cached Lua-state signals) so that no test sees another's.
void ResetRendererStatics();

}  // namespace test
