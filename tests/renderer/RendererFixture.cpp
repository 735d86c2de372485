/*
 * Builds a full renderer environment for each test: a messager with registered messages, a globals
 * store, lent Lua states, an OpenGL window of Size by Size pixels and a renderer with six slices.
 * Tests then drive the renderer through Send and SendNull, which run the signal handlers before
 * returning, so ids and pointers written through a payload can be read right after. GlobalFloats
 * reaches into a global's float storage, MakeColorShader builds small shaders bound to global
 * constants, and Pixel reads the result back. QuadsTest adds a shared flat shader, its colour
 * constant and a state object, and Quad gives each call its own colour override.
 */
#include "RendererFixture.h"
#include "core/messages/CoreMessages.h"
#include "core/messages/GlobalsMessages.h"
#include "core/messages/RendererObjectMessages.h"
#include "core/messages/WindowMessages.h"

#include <GL/glew.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The transformed variant multiplies the position by mv and passes nm[0][0] on as shade; the plain
// variant passes the position through unchanged with a shade of 1.
const char* VertexSource(bool pTransformed) {
    return pTransformed ? "#version 120\n"
                          "attribute vec3 position;\n"
                          "uniform mat4 mv;\n"
                          "uniform mat3 nm;\n"
                          "varying float shade;\n"
                          "void main() {\n"
                          "  shade = nm[0][0];\n"
                          "  gl_Position = mv * vec4(position, 1.0);\n"
                          "}\n"
                        : "#version 120\n"
                          "attribute vec3 position;\n"
                          "varying float shade;\n"
                          "void main() {\n"
                          "  shade = 1.0;\n"
                          "  gl_Position = vec4(position, 1.0);\n"
                          "}\n";
}

// The output is the colour uniform scaled by shade, so with a shade of 1 the pixel shows the
// global's colour as set.
const char* FragmentSource =
    "#version 120\n"
    "uniform vec4 color;\n"
    "varying float shade;\n"
    "void main() { gl_FragColor = color * shade; }\n";

}  // namespace

// An ASSERT here returns from this method only, which is why SetUp checks HasFatalFailure before
// building the renderer.
void RendererTest::MakeEnvironment() {
    workDir.reset(new test::RendererWorkDir("nyengine-renderer"));
    ASSERT_FALSE(workDir->path.empty());

    messager.reset(new msgr::Messager);
    msgr::RegisterMessages(messager.get(), nullptr, nullptr);
    renderer::SetMessager(messager.get());
    // Warnings and debug output are collected into warnings and debugLines; the connections are
    // kept so TearDown can drop them before the messager goes away.
    connections.emplace_back(messager->GetSignal("Warning")->connect([this](msgr::MessagePtr* p) {
        warnings.push_back(static_cast<msgr::MsgWarning*>(p->get())->_Text);
    }));
    connections.emplace_back(messager->GetSignal("DebugOutput")->connect([this](msgr::MessagePtr* p) {
        debugLines.push_back(static_cast<msgr::MsgDebugOutput*>(p->get())->_Text);
    }));
    globals = test::MakeGlobalsStore(messager.get());
    luaStates.reset(new test::LentLuaStates(messager.get()));
    window = test::OpenGlWindow(Size, Size);
    ASSERT_TRUE(window) << "no X display";
}

// The WindowResize to Size by Size is sent before InitRenderer; passing false skips InitRenderer
// and leaves that step to the test.
void RendererTest::MakeRenderer(bool pInit) {
    gl.reset(new renderer::OpenGL);
    gl->SetNumRenderSlices(6);
    // Slice 1 is switched to post-processing, while slice 0 stays the ordinary slice the tests
    // draw into.
    gl->GetRenderSlice(1)->SetPostProcessing(true);
    msgr::MsgWindowResize* resize = new msgr::MsgWindowResize;
    resize->_Active = true;
    resize->_Width = Size;
    resize->_Height = Size;
    Send("WindowResize", resize);
    if (pInit)
        SendNull("InitRenderer");
}

void RendererTest::SetUp() {
    MakeEnvironment();
    if (HasFatalFailure())
        return;
    // A NyException thrown by initialisation becomes a test failure that shows its message and
    // where it was thrown.
    try {
        MakeRenderer(true);
    } catch (const NyException& e) {
        FAIL() << "InitRenderer: " << e._Message << " in " << e._Where;
    }
}

// Shaders go before the renderer they were created with, and the signal connections go before the
// messager; the renderer's messager and statics are reset so the next test starts from scratch.
void RendererTest::TearDown() {
    shaders.clear();
    gl.reset();
    window.reset();
    luaStates.reset();
    globals.reset();
    connections.clear();
    messager.reset();
    renderer::SetMessager(nullptr);
    test::ResetRendererStatics();
    workDir.reset();
}

// Paths are relative to the work directory, and parent directories are created first; binary mode
// writes the text byte for byte.
void RendererTest::WriteFile(const std::string& pPath, const std::string& pText) {
    const fs::path path = fs::path(workDir->path) / pPath;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << pText;
}

// A file that cannot be opened reads back as an empty string.
std::string RendererTest::ReadFile(const std::string& pPath) {
    std::ifstream in(fs::path(workDir->path) / pPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void RendererTest::Send(const char* pName, msgr::Message* pPayload) {
    msgr::MessagePtr msg(pPayload);
    (*messager->GetSignal(pName))(&msg);
}

void RendererTest::SendNull(const char* pName) { (*messager->GetSignal(pName))(nullptr); }

// Stays -1 if no handler writes the id.
int RendererTest::NewStateObjectId() {
    int id = -1;
    auto* m = new msgr::MsgNewStateObject;
    m->_Id = &id;
    Send("NewStateObject", m);
    return id;
}

// Asks the global's type first, then sends the matching typed look-up; types 1 to 6 index the
// names table, and an unknown name or any other type returns nullptr.
float* RendererTest::GlobalFloats(const std::string& pName) {
    int type = -1;
    msgr::MsgGetGlobalType* query = new msgr::MsgGetGlobalType;
    query->_Name = pName;
    query->_Type = &type;
    Send("GetGlobalType", query);
    float* storage = nullptr;
    static const char* const names[] = {"", "GetGlobalFloat", "GetGlobalVec2", "GetGlobalVec3",
                                        "GetGlobalVec4", "GetGlobalMat3", "GetGlobalMat4"};
    if (type < 1 || type > 6)
        return nullptr;
    // Every float look-up payload has the same fields.
    switch (type) {
    case 1: { auto* m = new msgr::MsgGetGlobalFloat; m->_Name = pName; m->_Value = &storage; Send(names[type], m); break; }
    case 2: { auto* m = new msgr::MsgGetGlobalVec2; m->_Name = pName; m->_Value = &storage; Send(names[type], m); break; }
    case 3: { auto* m = new msgr::MsgGetGlobalVec3; m->_Name = pName; m->_Value = &storage; Send(names[type], m); break; }
    case 4: { auto* m = new msgr::MsgGetGlobalVec4; m->_Name = pName; m->_Value = &storage; Send(names[type], m); break; }
    case 5: { auto* m = new msgr::MsgGetGlobalMat3; m->_Name = pName; m->_Value = &storage; Send(names[type], m); break; }
    // The default branch handles type 6, the only value left after the range check.
    default: { auto* m = new msgr::MsgGetGlobalMat4; m->_Name = pName; m->_Value = &storage; Send(names[type], m); break; }
    }
    // The returned pointer is the global's own storage, so writing through it changes the global,
    // as SetGlobalVec4 does.
    return storage;
}

void RendererTest::SetGlobalVec4(const std::string& pName, float pR, float pG, float pB, float pA) {
    // Writes four floats, so the name must be a global holding at least four.
    float* v = GlobalFloats(pName);
    v[0] = pR;
    v[1] = pG;
    v[2] = pB;
    v[3] = pA;
}

renderer::Shader* RendererTest::MakeColorShader(const char* pName, const char* pColorConstant,
                                                const char* pModelView) {
    renderer::Shader* shader = new renderer::Shader(pName, gl.get());
    shaders.emplace_back(shader);
    // A non-null pModelView picks the transformed vertex source with its mv and nm uniforms.
    shader->AddSource(VertexSource(pModelView != nullptr), GL_VERTEX_SHADER_ARB);
    shader->AddSource(FragmentSource, GL_FRAGMENT_SHADER_ARB);
    // position is bound to location 0 before linking, so the binding takes effect in the linked
    // program.
    shader->BindAttributes({"position"}, {0});
    shader->Link();
    shader->LoadAttributes({"position"}, {renderer::VertexBuffer::position});
    if (pModelView) {
        // The constant indices follow the order of LoadUniforms: 0 is color, 1 is mv and 2 is nm,
        // which is always bound to the NormalMatrix global.
        shader->LoadUniforms({"color", "mv", "nm"});
        shader->AddConstant(0, gl->GetShaderConstant(pColorConstant));
        shader->AddConstant(1, gl->GetShaderConstant(pModelView));
        shader->AddConstant(2, gl->GetShaderConstant("NormalMatrix"));
    } else {
        shader->LoadUniforms({"color"});
        shader->AddConstant(0, gl->GetShaderConstant(pColorConstant));
    }
    return shader;
}

renderer::Shader* RendererTest::MakeProgram(const std::string& pName, const std::string& pVertex,
                                            const std::string& pFragment, const std::vector<std::string>& pAttributes,
                                            const std::vector<renderer::VertexBuffer::AttributeType>& pTypes) {
    // Appending the count of shaders made so far keeps every program name unique, even when a test
    // reuses pName.
    renderer::Shader* shader = new renderer::Shader((pName + std::to_string(shaders.size())).c_str(), gl.get());
    shaders.emplace_back(shader);
    shader->AddSource(pVertex.c_str(), GL_VERTEX_SHADER_ARB);
    shader->AddSource(pFragment.c_str(), GL_FRAGMENT_SHADER_ARB);
    std::vector<int> locations;
    // Attributes are bound to locations 0, 1, 2 and so on in the order given, and pAttributes and
    // pTypes are paired by position.
    for (size_t i = 0; i < pAttributes.size(); ++i)
        locations.push_back(static_cast<int>(i));
    shader->BindAttributes(pAttributes, locations);
    shader->Link();
    shader->LoadAttributes(pAttributes, pTypes);
    return shader;
}

renderer::RenderCall* RendererTest::AddQuadCall(renderer::RenderGroup* pGroup, renderer::Shader* pShader,
                                                renderer::StateObject* pState) {
    renderer::RenderCall* call = pGroup->AddRenderCall();
    call->vertexBuffer = gl->GetScreenQuad();
    call->shader = pShader;
    call->stateObject = pState;
    return call;
}

// Reads the back buffer, where the frame was drawn; GL counts rows from the bottom, so y 0 is the
// bottom row of the window.
Rgba RendererTest::Pixel(int pX, int pY) {
    unsigned char p[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glReadPixels(pX, pY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Rgba{p[0], p[1], p[2], p[3]};
}

// Fails the test when pAction returns normally; an exception of any other type is not caught here.
void ExpectNyException(const std::function<void()>& pAction, const std::string& pMessage, const std::string& pWhere) {
    try {
        pAction();
        ADD_FAILURE() << "no exception, expected \"" << pMessage << "\"";
    } catch (const NyException& e) {
        EXPECT_EQ(pMessage, e._Message);
        EXPECT_EQ(pWhere, e._Where);
    }
}

void QuadsTest::SetUp() {
    RendererTest::SetUp();
    // Returns early when the base SetUp failed fatally, so no shader is built without a renderer.
    if (HasFatalFailure())
        return;
    shader = MakeColorShader("Flat", "TextureColor0");
    color = gl->GetShaderConstant("TextureColor0");
    noDepth.reset(new renderer::StateObject);
}

void QuadsTest::TearDown() {
    // The state object is released before the base TearDown destroys the renderer.
    noDepth.reset();
    RendererTest::TearDown();
}

renderer::RenderCall* QuadsTest::Quad(renderer::RenderGroup* pGroup, const Rgba& pColor) {
    renderer::RenderCall* call = AddQuadCall(pGroup, shader, noDepth.get());
    // Each byte is scaled to 0..1, so 255 becomes 1.0 and 0 stays 0.
    const float rgba[4] = {pColor[0] / 255.0f, pColor[1] / 255.0f, pColor[2] / 255.0f, pColor[3] / 255.0f};
    // The colour travels as a per-call override of the shared constant, so many quads can use one
    // shader and one global.
    call->overrides.push_back(renderer::MakeOverride(color, rgba, 4));
    return call;
}
