/*
 * Gives tests engine objects behind the small interfaces of TestEnvironment.h: each factory wraps
 * the engine type in a private subclass, so a test holds only a std::unique_ptr to an empty base
 * whose virtual destructor tears the engine object down. OpenGlWindow runs the window's set-up
 * steps in order and gives null at the first that fails. RendererWorkDir fills a fresh temporary
 * directory, moves the process into it and undoes both on destruction. ResetRendererStatics clears
 * class-wide renderer state between tests.
 */
#include "support/TestEnvironment.h"

#include <stdlib.h>

#include <filesystem>

#include "app/GlobalsManager.h"
#include "renderer/Font.h"
#include "renderer/resources/Shader.h"
#include "renderer/resources/VertexBuffer.h"
#include "renderer/resources/XmlShader.h"
#include "renderer/StateObject.h"
#include "platform/GlWindow.h"

namespace test {

namespace {

class Store : public GlobalsStore {
public:
    explicit Store(msgr::Messager* pMessager) : manager(pMessager) {}
    sys::GlobalsManager manager;
};

class Window : public GlWindow {
public:
    platform::GlWindow window;
};

}  // namespace

std::unique_ptr<GlobalsStore> MakeGlobalsStore(msgr::Messager* pMessager) {
    return std::unique_ptr<GlobalsStore>(new Store(pMessager));
}

std::unique_ptr<GlWindow> OpenGlWindow(int pWidth, int pHeight) {
    // Held in a unique_ptr from the start, so each early return below destroys the half-made
    // window.
    std::unique_ptr<Window> made(new Window);
    platform::GlWindow& w = made->window;
    platform::PixelFormat format;
    format.ColorBits = 24;
    format.AlphaBits = 8;
    format.DepthBits = 24;
    format.StencilBits = 8;
    format.Samples = 0;  // read-back of a multisampled window loses nothing but its samples
    if (!w.OpenDisplay())
        return nullptr;
    const int id = w.ChooseFormat(format);
    if (!id || !w.UseFormat(id))
        return nullptr;
    // Window, drawable and context are made in this order, then MakeCurrent; the || chain stops at
    // the first failure.
    if (!w.CreateWindow("NyEngineTest", "engine test", 0, 0, pWidth, pHeight, false) ||
        !w.CreateDrawable() || !w.CreateContext() || !w.MakeCurrent())
        return nullptr;
    w.Show();
    return std::unique_ptr<GlWindow>(made.release());
}

RendererWorkDir::RendererWorkDir(const char* pPrefix) {
    namespace fs = std::filesystem;
    std::string pattern = std::string("/tmp/") + pPrefix + "-XXXXXX";
    // mkdtemp writes its random characters into the buffer in place; when it fails, path and
    // _OldDir stay empty and the destructor does nothing.
    if (!mkdtemp(&pattern[0]))
        return;
    path = pattern;
    const fs::path data = fs::path(NY_SOURCE_DIR) / "data";
    const fs::path dir(path);
    fs::create_directories(dir / "shader");
    fs::create_directories(dir / "gfx");
    fs::create_directories(dir / "logs");
    fs::copy_file(data / "CharsToLoad.dat", dir / "CharsToLoad.dat");
    fs::copy_file(data / "shader/font.xml", dir / "shader/font.xml");
    fs::copy_file(data / "shader/screenfill.xml", dir / "shader/screenfill.xml");
    fs::copy_file(data / "shader/console.xml", dir / "shader/console.xml");
    // What "GuiInit" reads; the atlas is painted at set-up (scripts/fetch-assets.sh).
    for (const char* file : {"shader/gui.xml", "shader/screenfill2.xml", "shader/texturedebugger.xml",
                             "gfx/GuiStyles.xml", "gfx/GuiElements.tga"})
        if (fs::exists(data / file))
            fs::copy_file(data / file, dir / file);
    fs::copy_file("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", dir / "gfx/arial.ttf");
    // Recorded only once every copy has been made, right before the directory changes, so the
    // destructor restores only a change that happened.
    _OldDir = fs::current_path().string();
    fs::current_path(dir);
}

RendererWorkDir::~RendererWorkDir() {
    namespace fs = std::filesystem;
    if (!_OldDir.empty())
        fs::current_path(_OldDir);
    // The old directory comes back first, so the process never works in a removed one; the
    // error_code form keeps remove_all from throwing out of a destructor.
    if (!path.empty()) {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
}

void ResetRendererStatics() {
    renderer::Shader::Current = nullptr;
    renderer::Shader::NamedShaders.clear();
    renderer::StateObject::Current = nullptr;
    renderer::VertexBuffer::Current = nullptr;
    renderer::Font::_CharsToLoad.clear();
    // The cached signals belong to the test's messenger.
    renderer::XmlShader::NewLuaStateSignal = nullptr;
    renderer::XmlShader::DeleteLuaStateSignal = nullptr;
    renderer::XmlShader::LuaStateDoStringSignal = nullptr;
}

}  // namespace test
