#include "support/TestEnvironment.h"

#include "app/GlobalsManager.h"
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
    if (!w.CreateWindow("NyEngineTest", "engine test", 0, 0, pWidth, pHeight, false) ||
        !w.CreateDrawable() || !w.CreateContext() || !w.MakeCurrent())
        return nullptr;
    w.Show();
    return std::unique_ptr<GlWindow>(made.release());
}

}  // namespace test
