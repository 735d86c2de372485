/*
 * Builds and dismantles the API test fixture and supplies its helpers. SetUp runs in a fixed
 * order: the script base, the working directory, the messenger with collectors for warnings and
 * debug output, the global store with "NumberOfCores" set to 1, the Lua engine, the window, then
 * the renderer after a resize and "InitRenderer", and finally the message counters. TearDown
 * undoes this in roughly reverse order and resets the statics that would otherwise carry over into
 * the next test. The shader helpers return registry ids; Pixel and TexturePixel read colours back
 * from OpenGL.
 */
#include "ApiFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/messages/CoreMessages.h"
#include "core/messages/GlobalsMessages.h"
#include "core/messages/WindowMessages.h"
#include "renderer/Font.h"
#include "renderer/resources/Rendertarget.h"
#include "renderer/resources/Texture2D.h"
#include "renderer/resources/XmlShader.h"

namespace fs = std::filesystem;

namespace {

// Maps the quad's x and y from -1..1 to texture coordinates 0..1; for example, x = -1 gives 0 and
// x = 1 gives 1.
const char* const QuadVertex =
    "#version 120\n"
    "attribute vec3 position;\n"
    "varying vec2 tc;\n"
    "void main() { tc = position.xy * 0.5 + 0.5; gl_Position = vec4(position, 1.0); }\n";

}  // namespace

void ApiTest::SetUp() {
    ScriptTest::SetUp();
    workDir.reset(new test::RendererWorkDir("nyengine-api"));
    // An empty path means no directory was made; the ASSERT then ends SetUp.
    ASSERT_FALSE(workDir->path.empty());

    renderer::SetMessager(&_Messager);
    connections.emplace_back(_Messager.GetSignal("Warning")->connect([this](msgr::MessagePtr* p) {
        warnings.push_back(static_cast<msgr::MsgWarning*>(p->get())->_Text);
    }));
    connections.emplace_back(_Messager.GetSignal("DebugOutput")->connect([this](msgr::MessagePtr* p) {
        debugLines.push_back(static_cast<msgr::MsgDebugOutput*>(p->get())->_Text);
    }));
    // The global must be created before it can be read, and the read gives a pointer into the
    // store through which the value is set to 1.
    globals = test::MakeGlobalsStore(&_Messager);
    {
        msgr::MsgCreateGlobal* create = new msgr::MsgCreateGlobal;
        create->_Type = 0;
        create->_Name = "NumberOfCores";
        msgr::MessagePtr message(create);
        (*_Messager.GetSignal("CreateGlobal"))(&message);
        int* cores = nullptr;
        msgr::MsgGetGlobalInt* get = new msgr::MsgGetGlobalInt;
        get->_Name = "NumberOfCores";
        get->_Value = &cores;
        msgr::MessagePtr query(get);
        (*_Messager.GetSignal("GetGlobalInt"))(&query);
        // Guards the dereference below; on failure SetUp stops here.
        ASSERT_NE(cores, nullptr);
        *cores = 1;
    }
    engine.reset(new lua::LuaEngine(&_Messager));
    window = test::OpenGlWindow(Size, Size);
    // Without a window there is no GL context, so the test stops here.
    ASSERT_TRUE(window) << "no X display";
    gl.reset(new renderer::OpenGL);
    gl->SetNumRenderSlices(6);
    gl->GetRenderSlice(1)->SetPostProcessing(true);
    // The window size is announced before "InitRenderer", so the renderer starts at Size by Size.
    msgr::MsgWindowResize* resize = new msgr::MsgWindowResize;
    resize->_Active = true;
    resize->_Width = Size;
    resize->_Height = Size;
    msgr::MessagePtr message(resize);
    (*_Messager.GetSignal("WindowResize"))(&message);
    // An NyException from "InitRenderer" becomes a test failure naming its message and where it
    // was raised.
    try {
        (*_Messager.GetSignal("InitRenderer"))(nullptr);
    } catch (const NyException& e) {
        FAIL() << "InitRenderer: " << e._Message << " in " << e._Where;
    }
    // Count every message the libraries send, ahead of the handlers.
    for (const char* name : lua::RendererLib::SignalNames)
        connections.emplace_back(
            _Messager.GetSignal(name)->Connect([this](msgr::MessagePtr*) { ++sent; }, msgr::AtFront));
    // The XML shader messages are counted in addition to the renderer library's signal names.
    for (const char* name : {"XmlShaderSetName", "XmlShaderAddSource", "XmlShaderAddUniform", "XmlShaderAddAttribute",
                             "XmlShaderStringToAttributeBinding"})
        connections.emplace_back(
            _Messager.GetSignal(name)->Connect([this](msgr::MessagePtr*) { ++sent; }, msgr::AtFront));
}

void ApiTest::TearDown() {
    _State.reset();  // the script's state goes before the renderer it talks to
    // Render targets stay with their makers; the renderer deletes the textures that scripts
    // made and did not delete.
    for (renderer::Rendertarget* t : renderer::Rendertarget::Registry.GetAll())
        delete t;
    // The shaders were built with gl.get(), so they go before the renderer.
    shaders.clear();
    gl.reset();
    engine.reset();
    window.reset();
    globals.reset();
    connections.clear();
    renderer::SetMessager(nullptr);
    // The statics are cleared so that the next test does not reach objects freed here.
    test::ResetRendererStatics();
    lua::LuaEngine::_NumberOfCores = nullptr;
    lua::TaskLib::_DebugOutput = nullptr;
    workDir.reset();
    ScriptTest::TearDown();
}

void ApiTest::WriteFile(const std::string& pPath, const std::string& pText) {
    const fs::path path = fs::path(workDir->path) / pPath;
    // A path without a directory part has the working directory as its parent, which already
    // exists.
    fs::create_directories(path.parent_path());
    // The file is written in binary mode and replaces any earlier file at that path.
    std::ofstream(path, std::ios::binary) << pText;
}

bool ApiTest::DebugLineContains(const std::string& pText) const {
    for (const std::string& line : debugLines)
        if (line.find(pText) != std::string::npos)
            return true;
    return false;
}

int ApiTest::TakeSent() {
    // Reads and resets the count; for example, three messages since the last call give 3, and an
    // immediate second call gives 0.
    int n = sent;
    sent = 0;
    return n;
}

int ApiTest::ColorShader(const char* pConstant) {
    // The suffix is the number of shaders so far, so names stay unique across both helpers: after
    // one colour shader, TextureShader names its shader "texture1".
    renderer::Shader* shader = new renderer::Shader(("color" + std::to_string(shaders.size())).c_str(), gl.get());
    // The fixture owns the shader from here on; TearDown frees it.
    shaders.emplace_back(shader);
    shader->AddSource(QuadVertex, GL_VERTEX_SHADER_ARB);
    shader->AddSource("#version 120\nuniform vec4 color;\nvoid main() { gl_FragColor = color; }\n",
                      GL_FRAGMENT_SHADER_ARB);
    // The "position" attribute is bound to location 0 before linking, because a binding takes
    // effect only at link time.
    shader->BindAttributes({"position"}, {0});
    shader->Link();
    shader->LoadAttributes({"position"}, {renderer::VertexBuffer::position});
    shader->LoadUniforms({"color"});
    // Index 0 refers to "color", the only uniform loaded above, so the global's value reaches it.
    shader->AddConstant(0, gl->GetShaderConstant(pConstant));
    return shader->_Id;
}

int ApiTest::TextureShader() {
    renderer::Shader* shader = new renderer::Shader(("texture" + std::to_string(shaders.size())).c_str(), gl.get());
    shaders.emplace_back(shader);
    shader->AddSource(QuadVertex, GL_VERTEX_SHADER_ARB);
    shader->AddSource("#version 120\nuniform sampler2D tex;\nvarying vec2 tc;\n"
                      "void main() { gl_FragColor = texture2D(tex, tc); }\n",
                      GL_FRAGMENT_SHADER_ARB);
    shader->BindAttributes({"position"}, {0});
    shader->Link();
    shader->LoadAttributes({"position"}, {renderer::VertexBuffer::position});
    return shader->_Id;
}

Rgba ApiTest::Pixel(int pX, int pY) {
    unsigned char p[4] = {0, 0, 0, 0};
    // Reads the back buffer, where the frame just rendered lies.
    glReadBuffer(GL_BACK);
    glReadPixels(pX, pY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Rgba{p[0], p[1], p[2], p[3]};
}

Rgba ApiTest::TexturePixel(int pTexture) {
    renderer::Texture2D* texture = renderer::Texture2D::Registry.Get(pTexture);
    // An unknown id gives -1 in every channel, a value that no byte read back can take.
    if (!texture)
        return Rgba{-1, -1, -1, -1};
    // glGetTexImage writes the whole of level 0, so the buffer holds width times height RGBA
    // pixels even though only the first pixel is returned.
    std::vector<unsigned char> p(static_cast<size_t>(texture->_Image._Width) * texture->_Image._Height * 4);
    // Binding on unit 0 makes GL_TEXTURE_2D refer to this texture for the read below.
    texture->Bind(0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return Rgba{p[0], p[1], p[2], p[3]};
}
