// The platform window on its own: context, formats, events and screen modes.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <string>

#include "platform/Platform.h"

namespace {

// Opens a plain window with a current context; returns false (and says why) on failure.
bool OpenWindow(platform::GlWindow& w, const platform::PixelFormat& format, int width, int height,
                bool fullscreen = false) {
    if (!w.OpenDisplay())
        return false;
    int id = w.ChooseFormat(format);
    return id != 0 && w.UseFormat(id) && w.CreateWindow("NyEngineTest", "test", 10, 20, width, height, fullscreen) &&
           w.CreateDrawable() && w.CreateContext() && w.MakeCurrent();
}

// Pumps until pPred holds for an event or half a second has passed.
template <typename Pred>
bool WaitForEvent(platform::GlWindow& w, Pred pPred) {
    for (int i = 0; i < 100; ++i) {
        platform::WindowEvent e;
        while (w.PeekEvent(&e))
            if (pPred(e))
                return true;
        platform::SleepMilliseconds(5);
    }
    return false;
}

}  // namespace

TEST(GlWindow, CompatibilityContextOnTheCallingThread) {
    platform::GlWindow w;
    ASSERT_TRUE(OpenWindow(w, platform::PixelFormat{}, 800, 600));
    w.Show();
    EXPECT_TRUE(platform::IsGlThread());
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_NE(std::string(version).find("Compatibility Profile"), std::string::npos) << version;
    // GLEW is loaded: an extension entry point is there.
    EXPECT_NE(glGenFramebuffers, nullptr);
    GLint depth = 0, samples = -1;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    EXPECT_GE(depth, 24);
    EXPECT_EQ(samples, 0);
    int width = 0, height = 0;
    ASSERT_TRUE(platform::QueryWindowSize(w.WindowId(), &width, &height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    w.Destroy();
    EXPECT_FALSE(platform::IsGlThread());
    EXPECT_FALSE(platform::HasGlContext());
}

TEST(GlWindow, MultisampledFormat) {
    platform::GlWindow w;
    ASSERT_TRUE(w.OpenDisplay());
    ASSERT_TRUE(w.HasMultisampling());
    platform::PixelFormat format;
    format.AlphaBits = 8;
    format.Samples = 4;
    EXPECT_EQ(w.ChooseFormat([] { platform::PixelFormat f; f.Samples = 16; return f; }()), 0);
    ASSERT_TRUE(OpenWindow(w, format, 64, 64));
    GLint buffers = 0, samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(buffers, 1);
    EXPECT_GE(samples, 4);
}

TEST(GlWindow, ReportsCloseResizeUnmapAndPostedQuit) {
    platform::GlWindow w;
    ASSERT_TRUE(OpenWindow(w, platform::PixelFormat{}, 320, 240));
    w.Show();
    using T = platform::WindowEventType;
    EXPECT_TRUE(WaitForEvent(w, [](const platform::WindowEvent& e) {
        return e.Type == T::Size && e.Active && e.Width == 320 && e.Height == 240;
    }));
    ASSERT_TRUE(platform::ResizeWindow(w.WindowId(), 200, 100));
    EXPECT_TRUE(WaitForEvent(w, [](const platform::WindowEvent& e) {
        return e.Type == T::Size && e.Active && e.Width == 200 && e.Height == 100;
    }));
    ASSERT_TRUE(platform::UnmapWindow(w.WindowId()));
    EXPECT_TRUE(WaitForEvent(w, [](const platform::WindowEvent& e) { return e.Type == T::Size && !e.Active; }));
    ASSERT_TRUE(platform::RequestWindowClose(w.WindowId()));
    EXPECT_TRUE(WaitForEvent(w, [](const platform::WindowEvent& e) { return e.Type == T::Close; }));
    w.PostQuit();
    platform::WindowEvent e;
    ASSERT_TRUE(w.PeekEvent(&e));
    EXPECT_EQ(e.Type, T::Quit);
    EXPECT_FALSE(w.PeekEvent(&e));
}
