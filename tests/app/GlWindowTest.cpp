// The platform window on its own: the context and the thread that owns it.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <string>
#include <thread>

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

}  // namespace

TEST(GlWindow, CompatibilityContextOnTheCallingThread) {
    platform::GlWindow w;
    ASSERT_TRUE(OpenWindow(w, platform::PixelFormat{}, 800, 600));
    w.Show();
    EXPECT_TRUE(platform::IsGlThread());
    bool otherThread = true;
    std::thread([&] { otherThread = platform::IsGlThread(); }).join();
    EXPECT_FALSE(otherThread);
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
