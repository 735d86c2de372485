#pragma once
// The GUI task in front of the real renderer: messenger with every name registered, the
// global-variable store, the Lua engine (which lends the Lua states of XML shader loads), a
// 64x64 window with its context current, the renderer task with six slices after
// "InitRenderer", and the Gui after "GuiInit" with slice 3, reading the shipped shaders,
// style file and atlas from a temporary working directory. "InputFocus" messages are
// recorded. Probe is an element that records what reaches it and draws what it is told to.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/NyException.h"
#include "gui/GuiModule.h"
#include "renderer/Renderer.h"
#include "script/LuaEngine.h"
#include "support/TestEnvironment.h"

typedef std::array<int, 4> Rgba;

// One recorded event: "down", "up", "move", "char", with its arguments.
struct ProbeEvent {
    std::string kind;
    renderer::GuiEventRect* sender;
    int a, b, c, d;
};

class Probe : public renderer::GuiEventRect {
public:
    Probe(renderer::Gui* pGui, renderer::GuiEventRect* pFather, const std::string& pName,
          std::vector<std::string>* pLog = nullptr);
    ~Probe() override;

    bool OnMouseDown(renderer::GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseUp(renderer::GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseMove(renderer::GuiEventRect* pSender, int pX, int pY, int pDX, int pDY) override;
    void OnChar(wchar_t pChar) override;
    void Draw(int pOriginX, int pOriginY) override;
    int AddRenderCalls(renderer::RenderGroup* pGroup, renderer::VertexBuffer* pBuffer, int pX, int pY) override;

    std::string name;
    std::vector<std::string>* log;  // "name:kind" of every event and "name:gone", shared
    std::vector<ProbeEvent> events;
    // Answers; when unset the element's default (hit test and forwarding) answers.
    int answer = -1;  // -1 default, 0 false, 1 true
    // Run inside OnMouseDown after recording (a button's press callback).
    std::function<void()> onDown;
    // Drawing: style quads and texts relative to the element's corner, and a viewer.
    std::vector<std::pair<renderer::StyleRect, Vec4>> quads;
    struct Text {
        int x, y;
        float rgba[4];
        std::wstring text;
        int font;
    };
    std::vector<Text> texts;
    bool queueViewer = false;
    std::vector<int> viewerCalls;  // the element-buffer vertex count seen by AddRenderCalls
};

class GuiTest : public ::testing::Test {
protected:
    static constexpr int Size = 64;

    void SetUp() override;
    void TearDown() override;

    void Send(const char* pName, msgr::Message* pPayload);
    void SetActive(bool pActive);
    void Mouse(void* pOwner, int pKind, int pX, int pY, int pButton = 0);
    void Char(void* pOwner, wchar_t pChar);

    // A scene in slice 0: the left half red, the right half blue, drawn into a main render
    // target with two post-processing targets, so that the GUI's passes have a picture to copy;
    // without targets it is drawn straight into the window.
    void MakeScene(bool pWithTargets = true);
    // The main render target and the two post-processing targets, Size x Size each.
    void MakeTargets();
    // One frame as the task manager runs it: the scene's group, the Gui's Work while the
    // task is active, then the renderer.
    void Frame();
    Rgba Pixel(int pX, int pY);  // window pixels from the top-left corner
    void WriteFile(const std::string& pPath, const std::string& pText);

    std::unique_ptr<test::RendererWorkDir> workDir;
    std::unique_ptr<msgr::Messager> messager;
    std::unique_ptr<test::GlobalsStore> globals;
    std::unique_ptr<lua::LuaEngine> engine;
    std::unique_ptr<test::GlWindow> window;
    std::unique_ptr<renderer::OpenGL> gl;
    std::unique_ptr<renderer::Gui> gui;
    std::vector<std::unique_ptr<renderer::Shader>> shaders;
    renderer::Shader* scene = nullptr;
    std::vector<std::string> warnings;
    struct Focus {
        int action;
        int mask;
        void* owner;
    };
    std::vector<Focus> focus;
    std::vector<msgr::ScopedConnection> connections;
};

void ExpectNyException(const std::function<void()>& pAction, const std::string& pMessage, const std::string& pWhere);

const Rgba Red{255, 0, 0, 255};
const Rgba Blue{0, 0, 255, 255};
const Rgba Green{0, 255, 0, 255};
