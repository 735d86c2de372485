/*
 * Implements the GUI test fixture and the Probe element. SetUp builds its parts in dependency
 * order: the messenger and its names, the Lua libraries' messenger hooks, a global store with
 * NumberOfCores set to 1, the Lua engine, a window, the renderer and then the Gui. TearDown frees
 * them roughly in reverse and clears the static pointers the libraries keep, so the next test
 * starts from an empty state. Mouse, Char and SetActive fill a payload and pass it to Send, which
 * fires the named signal. Probe records each event in its own list and in an optional shared log,
 * and draws whatever quads, texts and viewer a test gives it.
 */
#include "GuiFixture.h"

#include <filesystem>
#include <fstream>

#include "core/Timer.h"
#include "core/messages/CoreMessages.h"
#include "core/messages/GlobalsMessages.h"
#include "core/messages/GuiMessages.h"
#include "core/messages/InputMessages.h"
#include "core/messages/RendererMessages.h"
#include "core/messages/WindowMessages.h"
#include "renderer/resources/Rendertarget.h"
#include "script/Script.h"
#include "script/api/GuiLib.h"
#include "script/api/RendererLib.h"
#include "script/api/ShaderLib.h"

namespace fs = std::filesystem;

Probe::Probe(renderer::Gui* pGui, renderer::GuiEventRect* pFather, const std::string& pName,
             std::vector<std::string>* pLog)
    : GuiEventRect(pGui, pFather), name(pName), log(pLog) {}

Probe::~Probe() {
    // Logging the destruction lets a test check the order in which elements went away.
    if (log)
        log->push_back(name + ":gone");
}

bool Probe::OnMouseDown(renderer::GuiEventRect* pSender, int pButton, int pX, int pY) {
    events.push_back({"down", pSender, pButton, pX, pY, 0});
    if (log)
        log->push_back(name + ":down");
    // The local copy of the flag stays readable even if this element is destroyed during the
    // forwarding below; if that happened, the method returns at once without reading onDown.
    const std::shared_ptr<bool> alive = _Alive;  // a child's callback may delete this element
    // With answer 0 the result is false and the base is never called, so children do not see the
    // press; with 1 it is true without a hit test.
    const bool taken = answer < 0 ? GuiEventRect::OnMouseDown(pSender, pButton, pX, pY) : answer == 1;
    if (!*alive)
        return taken;
    // Calling a copy keeps the callable alive even when it destroys this Probe, and with it the
    // onDown member.
    if (taken && onDown) {
        std::function<void()> call = onDown;  // the callback may delete this element
        call();
    }
    return taken;
}

bool Probe::OnMouseUp(renderer::GuiEventRect* pSender, int pButton, int pX, int pY) {
    events.push_back({"up", pSender, pButton, pX, pY, 0});
    if (log)
        log->push_back(name + ":up");
    return answer < 0 ? GuiEventRect::OnMouseUp(pSender, pButton, pX, pY) : answer == 1;
}

bool Probe::OnMouseMove(renderer::GuiEventRect* pSender, int pX, int pY, int pDX, int pDY) {
    events.push_back({"move", pSender, pX, pY, pDX, pDY});
    if (log)
        log->push_back(name + ":move");
    return answer < 0 ? GuiEventRect::OnMouseMove(pSender, pX, pY, pDX, pDY) : answer == 1;
}

// The character goes into the first int slot, and the sender is null because OnChar receives none.
void Probe::OnChar(wchar_t pChar) { events.push_back({"char", nullptr, static_cast<int>(pChar), 0, 0, 0}); }

void Probe::Draw(int pOriginX, int pOriginY) {
    if (!_Active)
        return;
    // a and b are the element's absolute corner, which the quads, texts and children are offset
    // by; for example, origin (10, 20) with _X 5 and _Y 3 places a quad at x 0 on screen x 15.
    const int a = pOriginX + _X, b = pOriginY + _Y;
    for (const auto& q : quads) {
        renderer::StyleRect r = q.first;
        r.x += a;
        r.y += b;
        _Gui->AddStyleQuad(r, q.second);
    }
    for (const Text& t : texts)
        _Gui->AddText(t.font, a + t.x, b + t.y, t.rgba, t.text.c_str());
    // Passing this lets the Gui's viewer pass call back into AddRenderCalls, which records the
    // buffer's vertex count.
    if (queueViewer)
        _Gui->AddTextureViewer(a, b, this);
    for (renderer::GuiEventRect* child : _Children)
        child->Draw(a, b);
}

int Probe::AddRenderCalls(renderer::RenderGroup*, renderer::VertexBuffer* pBuffer, int, int) {
    viewerCalls.push_back(static_cast<int>(pBuffer->GetVertexCount()));
    return 0;
}

void GuiTest::SetUp() {
    workDir.reset(new test::RendererWorkDir("nyengine-gui"));
    ASSERT_FALSE(workDir->path.empty());
    // Fails the test with a hint instead of letting the Gui start without its atlas.
    ASSERT_TRUE(fs::exists("gfx/GuiElements.tga")) << "run scripts/fetch-assets.sh first";
    sys::MainTimer = new sys::Timer;
    messager.reset(new msgr::Messager);
    msgr::RegisterMessages(messager.get(), nullptr, nullptr);
    lua::RendererLib::Init(messager.get());
    lua::SysLib::Init(messager.get());
    lua::ShaderLib::Init(messager.get());
    lua::TaskLib::Init(messager.get());
    renderer::SetMessager(messager.get());
    // Each connection is kept in connections, so TearDown can drop it before the messenger is
    // reset.
    connections.emplace_back(messager->GetSignal("Warning")->connect([this](msgr::MessagePtr* p) {
        warnings.push_back(static_cast<msgr::MsgWarning*>(p->get())->_Text);
    }));
    connections.emplace_back(messager->GetSignal("InputFocus")->connect([this](msgr::MessagePtr* p) {
        auto* f = static_cast<msgr::MsgInputFocus*>(p->get());
        focus.push_back({f->_Action, f->_Mask, f->_Owner});
    }));
    globals = test::MakeGlobalsStore(messager.get());
    {
        auto* create = new msgr::MsgCreateGlobal;
        create->_Type = 0;
        create->_Name = "NumberOfCores";
        Send("CreateGlobal", create);
        int* cores = nullptr;
        auto* get = new msgr::MsgGetGlobalInt;
        get->_Name = "NumberOfCores";
        get->_Value = &cores;
        Send("GetGlobalInt", get);
        ASSERT_NE(cores, nullptr);
        *cores = 1;
    }
    engine.reset(new lua::LuaEngine(messager.get()));
    window = test::OpenGlWindow(Size, Size);
    ASSERT_TRUE(window) << "no X display";
    gl.reset(new renderer::OpenGL);
    // The scene in Frame uses slice 0, and GuiInit below puts the Gui in slice 3.
    gl->SetNumRenderSlices(6);
    auto* resize = new msgr::MsgWindowResize;
    resize->_Active = true;
    resize->_Width = Size;
    resize->_Height = Size;
    Send("WindowResize", resize);
    // A NyException from starting the renderer or the Gui becomes a test failure that shows its
    // message and where it was raised.
    try {
        Send("InitRenderer", nullptr);
        gui.reset(new renderer::Gui(gl.get()));
        auto* init = new msgr::MsgGuiInit;
        init->_RenderSlice = 3;
        Send("GuiInit", init);
    } catch (const NyException& e) {
        FAIL() << "start: " << e._Message << " in " << e._Where;
    }
}

void GuiTest::TearDown() {
    // The Gui, the render targets and the shaders are freed while gl and its context still exist.
    gui.reset();
    for (renderer::Rendertarget* t : renderer::Rendertarget::Registry.GetAll())
        delete t;
    shaders.clear();
    gl.reset();
    engine.reset();
    window.reset();
    globals.reset();
    connections.clear();
    renderer::SetMessager(nullptr);
    // The renderer and Lua library statics point into objects freed here, so they are cleared
    // before the messenger and the timer go.
    test::ResetRendererStatics();
    lua::LuaEngine::_NumberOfCores = nullptr;
    lua::TaskLib::_DebugOutput = nullptr;
    lua::SysLib::_Messager = nullptr;
    lua::RendererLib::_Messager = nullptr;
    lua::TaskLib::_Messager = nullptr;
    lua::ShaderLib::_Messager = nullptr;
    lua::GuiLib::Reset();
    lua::GuiLib::_Messager = nullptr;
    renderer::Gui::ResetLastMousePosition();
    messager.reset();
    delete sys::MainTimer;
    sys::MainTimer = nullptr;
    workDir.reset();
}

void GuiTest::Send(const char* pName, msgr::Message* pPayload) {
    // A null payload fires the signal with a null argument rather than with a pointer to an empty
    // message.
    msgr::MessagePtr message(pPayload);
    (*messager->GetSignal(pName))(pPayload ? &message : nullptr);
}

void GuiTest::SetActive(bool pActive) {
    auto* m = new msgr::MsgGuiSetActive;
    m->_Active = pActive;
    Send("GuiSetActive", m);
}

void GuiTest::Mouse(void* pOwner, int pKind, int pX, int pY, int pButton) {
    auto* m = new msgr::MsgMouse;
    m->_Owner = pOwner;
    m->_Kind = pKind;
    m->_AbsX = pX;
    m->_AbsY = pY;
    m->_RelX = 1000;  // never used by the GUI
    m->_RelY = 1000;
    m->_Button = pButton;
    Send("Mouse", m);
}

void GuiTest::Char(void* pOwner, wchar_t pChar) {
    auto* m = new msgr::MsgKeyboardChar;
    m->_Owner = pOwner;
    m->_Char = pChar;
    Send("KeyboardChar", m);
}

void GuiTest::MakeScene(bool pWithTargets) {
    if (pWithTargets)
        MakeTargets();
    // Numbering by the shader count gives each call its own name: scene0, then scene1.
    auto* shader = new renderer::Shader(("scene" + std::to_string(shaders.size())).c_str(), gl.get());
    shaders.emplace_back(shader);
    // Position x runs from -1 to 1 on the screen quad, so tc.x runs from 0 to 1.
    shader->AddSource("#version 120\nattribute vec3 position; varying vec2 tc;\n"
                      "void main() { tc = position.xy * 0.5 + 0.5; gl_Position = vec4(position, 1.0); }\n",
                      GL_VERTEX_SHADER_ARB);
    // tc.x below 0.5 is the left half of the window, drawn red; the right half is drawn blue.
    shader->AddSource("#version 120\nvarying vec2 tc;\n"
                      "void main() { gl_FragColor = tc.x < 0.5 ? vec4(1.0, 0.0, 0.0, 1.0) : vec4(0.0, 0.0, 1.0, 1.0); }\n",
                      GL_FRAGMENT_SHADER_ARB);
    shader->BindAttributes({"position"}, {0});
    shader->Link();
    shader->LoadAttributes({"position"}, {renderer::VertexBuffer::position});
    scene = shader;
}

void GuiTest::MakeTargets() {
    // All three targets are created from this one request list.
    std::vector<msgr::TargetRequest> colour{{2, GL_RGBA8, -1}};
    int ids[3];
    // Each id starts at -1, so ASSERT_GE catches a request that left it unset; a failed assertion
    // returns from MakeTargets only.
    for (int& id : ids) {
        id = -1;
        auto* m = new msgr::MsgNewRendertarget;
        m->_Id = &id;
        m->_Width = Size;
        m->_Height = Size;
        m->_Targets = &colour;
        Send("NewRendertarget", m);
        ASSERT_GE(id, 0);
    }
    auto* main = new msgr::MsgSetMainRendertarget;
    main->_Rendertarget = ids[0];
    Send("SetMainRendertarget", main);
    auto* pp1 = new msgr::MsgSetPostProcessingRendertarget1;
    pp1->_Rendertarget = ids[1];
    Send("SetPostProcessingRendertarget1", pp1);
    auto* pp2 = new msgr::MsgSetPostProcessingRendertarget2;
    pp2->_Rendertarget = ids[2];
    Send("SetPostProcessingRendertarget2", pp2);
}

void GuiTest::Frame() {
    if (scene) {
        // A new group is added on each call, and the scene is queued before the Gui's work in the
        // same frame.
        renderer::RenderCall* call = gl->GetRenderSlice(0)->AddRenderGroup()->AddRenderCall();
        call->vertexBuffer = gl->GetScreenQuad();
        call->shader = scene;
    }
    if (gui->_Active)
        gui->Work(0);
    gl->Work(0);
}

Rgba GuiTest::Pixel(int pX, int pY) {
    unsigned char p[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    // OpenGL counts rows from the bottom, so top-left pY is flipped; with Size 64, pY 0 reads row
    // 63.
    glReadPixels(pX, Size - 1 - pY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Rgba{p[0], p[1], p[2], p[3]};
}

void GuiTest::WriteFile(const std::string& pPath, const std::string& pText) {
    const fs::path path(pPath);
    // Missing parent directories are created first, so a nested path can be written in one call.
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream out(pPath, std::ios::binary);
    out << pText;
}

void ExpectNyException(const std::function<void()>& pAction, const std::string& pMessage, const std::string& pWhere) {
    try {
        pAction();
        // This failure is reported only when pAction returns normally; exceptions of other types
        // propagate to the caller.
        ADD_FAILURE() << "no exception; expected: " << pMessage;
    } catch (const NyException& e) {
        EXPECT_EQ(pMessage, e._Message);
        EXPECT_EQ(pWhere, e._Where);
    }
}
