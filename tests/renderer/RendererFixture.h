#pragma once
// A renderer on a small window: messenger with every name registered, the global-variable
// store, a 32x32 window with its context current, the renderer task with six slices, the
// window's size and "InitRenderer" already sent. Warnings and debug lines are collected.
// The test runs in a temporary working directory holding what "InitRenderer" reads
// ("CharsToLoad.dat", "gfx/arial.ttf", "shader/font.xml", "shader/screenfill.xml") and an
// empty "logs"; Lua states for XML shader loads are lent by test::LentLuaStates.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LentLuaStates.h"
#include "support/TestEnvironment.h"
#include "core/NyException.h"
#include "renderer/Font.h"
#include "renderer/Renderer.h"

typedef std::array<int, 4> Rgba;

class RendererTest : public ::testing::Test {
protected:
    static constexpr int Size = 32;

    void SetUp() override;
    void TearDown() override;
    // Everything but the renderer task; SetUp then makes the renderer.
    void MakeEnvironment();
    void MakeRenderer(bool pInit);

    // Sends a payload (owned from here on) under the name; exceptions reach the caller.
    void Send(const char* pName, msgr::Message* pPayload);
    void SendNull(const char* pName);

    int NewStateObjectId();

    // The storage of a global variable.
    float* GlobalFloats(const std::string& pName);
    void SetGlobalVec4(const std::string& pName, float pR, float pG, float pB, float pA);

    // A linked shader drawing "position" with gl_Position = <pTransform> * vec4(position, 1)
    // in the colour of its vec4 uniform "color", bound to the constant pColorConstant.
    // Further uniforms (mat4 "mv", mat3 "nm") are bound when their constants are given.
    renderer::Shader* MakeColorShader(const char* pName, const char* pColorConstant,
                                      const char* pModelView = nullptr);

    // A linked program from the two sources; attribute i of pAttributes is bound to
    // location i and fed from the vertex-buffer attribute pTypes[i]. The name is made unique.
    renderer::Shader* MakeProgram(const std::string& pName, const std::string& pVertex, const std::string& pFragment,
                                  const std::vector<std::string>& pAttributes,
                                  const std::vector<renderer::VertexBuffer::AttributeType>& pTypes);

    // A call in the group drawing the screen quad with the shader.
    renderer::RenderCall* AddQuadCall(renderer::RenderGroup* pGroup, renderer::Shader* pShader,
                                      renderer::StateObject* pState = nullptr);
    renderer::RenderGroup* AddGroup(int pSlice) { return gl->GetRenderSlice(pSlice)->AddRenderGroup(); }

    void Frame() { gl->Work(0); }
    // A pixel of the back buffer, read before any swap.
    Rgba Pixel(int pX = Size / 2, int pY = Size / 2);

    // Writes a file under the working directory (folders made as needed).
    void WriteFile(const std::string& pPath, const std::string& pText);
    // A whole file of the working directory; empty when it cannot be read.
    std::string ReadFile(const std::string& pPath);

    std::unique_ptr<test::RendererWorkDir> workDir;
    std::unique_ptr<msgr::Messager> messager;
    std::unique_ptr<test::GlobalsStore> globals;
    std::unique_ptr<test::LentLuaStates> luaStates;
    std::unique_ptr<test::GlWindow> window;
    std::unique_ptr<renderer::OpenGL> gl;
    std::vector<std::unique_ptr<renderer::Shader>> shaders;
    std::vector<std::string> warnings;
    std::vector<std::string> debugLines;
    std::vector<msgr::ScopedConnection> connections;
};

// RendererTest with a flat shader in the colour of the constant "TextureColor0" and a state
// object without depth test: Quad(group, colour) adds a call drawing the screen quad in that
// colour, so that the last quad drawn covers the ones before it.
class QuadsTest : public RendererTest {
protected:
    void SetUp() override;
    void TearDown() override;
    renderer::RenderCall* Quad(renderer::RenderGroup* pGroup, const Rgba& pColor);

    renderer::Shader* shader = nullptr;
    renderer::ShaderConstant* color = nullptr;
    std::unique_ptr<renderer::StateObject> noDepth;
};

// Runs pAction and expects an NyException with that message and where-text.
void ExpectNyException(const std::function<void()>& pAction, const std::string& pMessage, const std::string& pWhere);

const Rgba Red{255, 0, 0, 255};
const Rgba Green{0, 255, 0, 255};
const Rgba Blue{0, 0, 255, 255};
const Rgba Black{0, 0, 0, 255};
const Rgba Yellow{255, 255, 0, 255};
