#pragma once
// A Lua state with every library in front of the real renderer: messenger with every name
// registered, the global-variable store with "NumberOfCores" 1, the Lua engine (which lends
// the Lua states of XML shader loads), a small window with its context current, the renderer
// task with six slices (1 for post-processing) after "InitRenderer". The test runs in a
// temporary working directory holding what "InitRenderer" reads and an empty "logs".
//
//   TEST_F(ApiTest, X) { EXPECT_EQ(Results("return renderer.GetScreenQuad() >= 0"), "true"); }
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "renderer/Renderer.h"
#include "script/LuaEngine.h"
#include "script/ScriptFixture.h"
#include "support/TestEnvironment.h"

typedef std::array<int, 4> Rgba;

class ApiTest : public ScriptTest {
protected:
    static constexpr int Size = 16;

    void SetUp() override;
    void TearDown() override;

    // Messages the script libraries sent since the last call (counted before any handler).
    int TakeSent();

    // A linked program drawing the screen quad in its vec4 uniform "color", bound to the
    // shader constant of the global vec4 pConstant; the shader's id.
    int ColorShader(const char* pConstant);
    // A program drawing the screen quad with texture unit 0.
    int TextureShader();

    void Frame() { gl->Work(0); }
    Rgba Pixel(int pX = Size / 2, int pY = Size / 2);
    // Pixel (0, 0) of a texture, read back from OpenGL.
    Rgba TexturePixel(int pTexture);

    // A file below the working directory.
    void WriteFile(const std::string& pPath, const std::string& pText);
    bool DebugLineContains(const std::string& pText) const;

    std::unique_ptr<test::RendererWorkDir> workDir;
    std::unique_ptr<test::GlobalsStore> globals;
    std::unique_ptr<lua::LuaEngine> engine;
    std::unique_ptr<test::GlWindow> window;
    std::unique_ptr<renderer::OpenGL> gl;
    std::vector<std::unique_ptr<renderer::Shader>> shaders;
    std::vector<std::string> warnings;
    std::vector<std::string> debugLines;
    std::vector<msgr::ScopedConnection> connections;
    int sent = 0;
};
