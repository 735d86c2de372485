/*
 * Builds the scene that the render-graph script tests share. After ApiTest's set-up, it writes a
 * one-quad model file and a blue XML shader, then runs a single Lua chunk that defines the script
 * globals followed by the caller's code.
 */
#include "GraphScriptFixture.h"

void GraphScriptTest::SetUpScene(const std::string& pMore) {
    ApiTest::SetUp();
    // A fatal failure in the base set-up ends the set-up here, before any file is written or any
    // script runs.
    if (HasFatalFailure())
        return;
    WriteFile("quad.obj", "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nf 1 2 3\nf 1 3 4\n");
    WriteFile("shader/blue.xml", "<shader><name>Blue</name>\n"
                                 "<vertexshader><source>#version 120\nattribute vec3 p;\n"
                                 "void main() { gl_Position = vec4(p, 1.0); }\n</source></vertexshader>\n"
                                 "<fragmentshader><source>#version 120\n"
                                 "void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }\n</source></fragmentshader>\n"
                                 "<lua>shader.AddAttribute('p', 'position')</lua>\n</shader>\n");
    // The caller's code is joined to the end of the same chunk, so it may use Shader, Light,
    // NoDepth, Draw and Colour. An error anywhere in the chunk makes Results non-empty and fails
    // this assertion.
    ASSERT_EQ(Results("Shader = " + std::to_string(ColorShader("LightPosition")) +
                      " Light = renderer.GetShaderConstant('LightPosition') NoDepth = renderer.NewStateObject() "
                      "function Draw(g) local c = renderer.AddRenderCall(g) "
                      "renderer.RenderCallSetVertexBuffer(c, renderer.GetScreenQuad()) "
                      "renderer.RenderCallSetShader(c, Shader) renderer.RenderCallSetStateObject(c, NoDepth) return c end "
                      "function Colour(c, v) renderer.RenderCallOverrideVec4(c, Light, v) end " +
                      pMore),
              "");
}
