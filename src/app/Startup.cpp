#include "app/Startup.h"

#include "app/GlobalsManager.h"
#include "app/LoadXmlConfig.h"
#include "app/LogOutputs.h"
#include "app/WindowCreatorWin.h"
#include "core/Messages.h"
#include "core/Tasks.h"
#include "devtools/DevTools.h"
#include "gui/Gui.h"
#include "input/InputTask.h"
#include "renderer/Renderer.h"
#include "script/LuaEngine.h"
#include "script/LuaTask.h"
#include "script/api/ScriptApi.h"
#include "sound/SoundTask.h"

namespace app {

namespace {

const char* const kConfigFile = "config.xml";
const char* const kWindowTitle = "BO.R.F.L.I.MU.D.";

// The steps of the sequence, as a failure report names them.
const char* const kStepObjects = "creating the engine objects";
const char* const kStepSound = "opening the sound device";
const char* const kStepConfig = "reading 'config.xml'";
const char* const kStepWindow = "opening the window";
const char* const kStepInput = "starting the input task";
const char* const kStepLuaStates = "creating the Lua states";
const char* const kStepInitMessages = "initialising the renderer, console, GUI and tools";
const char* const kStepScript = "running 'lua/main.lua' and Init";

void Send(msgr::Messager* pMessager, const char* pName, msgr::Message* pPayload) {
    if (!pPayload) {
        (*pMessager->GetSignal(pName))(nullptr);
        return;
    }
    msgr::MessagePtr msg(pPayload);
    (*pMessager->GetSignal(pName))(&msg);
}

template <typename T>
void DeleteAndClear(T*& pObject) {
    delete pObject;
    pObject = nullptr;
}

}  // namespace

void EngineObjects::Create(msgr::Messager* m, tsk::TaskManager* manager) {
    // The renderer-side classes reach the messenger through one pointer.
    step = kStepObjects;
    renderer::SetMessager(m);
    window = new WindowCreatorWin(m);
    consoleOutput = new NyDebugStuff::InternConsoleOutput(m);
    logfileOutput = new NyDebugStuff::LogfileOutput(m);
    multiTaskTest = new NyDebugStuff::MultiTaskTest();
    globals = new sys::GlobalsManager(m);
    // "NumberOfCores" holds the task manager's thread count.
    {
        auto* create = new msgr::MsgCreateGlobal;
        create->_Type = 0;
        create->_Name = "NumberOfCores";
        Send(m, "CreateGlobal", create);
        int* cores = nullptr;
        auto* get = new msgr::MsgGetGlobalInt;
        get->_Name = "NumberOfCores";
        get->_Value = &cores;
        Send(m, "GetGlobalInt", get);
        if (cores)
            *cores = 1;
    }
    renderer = new renderer::OpenGL();
    console = new renderer::Console(renderer);
    luaConsole = new lua::ConsoleManager(m);
    gui = new renderer::Gui(renderer);
    textureDebugger = new renderer::TextureDebugger(gui);
    step = kStepSound;
    sound = new sound::SoundTask(m);
    sound->RethrowInitError();
    step = kStepObjects;
    profiler = new tsk::Profiler();
    drawProfiler = new renderer::DrawProfiler(profiler, renderer);
    console->_Dependencies.push_back(luaConsole);
    for (tsk::Task* t : {static_cast<tsk::Task*>(window), static_cast<tsk::Task*>(console),
                         static_cast<tsk::Task*>(gui), static_cast<tsk::Task*>(drawProfiler)})
        renderer->_Dependencies.push_back(t);
    for (tsk::Task* t : {static_cast<tsk::Task*>(window), static_cast<tsk::Task*>(console),
                         static_cast<tsk::Task*>(gui), static_cast<tsk::Task*>(renderer),
                         static_cast<tsk::Task*>(luaConsole), static_cast<tsk::Task*>(sound),
                         static_cast<tsk::Task*>(drawProfiler), static_cast<tsk::Task*>(profiler)})
        manager->AddTask(t);

    // The window and its OpenGL context, from "config.xml".
    int width = 0, height = 0;
    {
        msgr::MessagePtr msg(new msgr::MsgCreateWindow);
        auto* create = static_cast<msgr::MsgCreateWindow*>(msg.get());
        create->_Title = kWindowTitle;
        create->_PosX = 0;
        create->_PosY = 0;
        create->_DepthBits = 24;
        create->_ColorBits = 32;
        create->_StencilBits = 0;
        step = kStepConfig;
        renderer::LoadXmlConfig(kConfigFile, create);
        width = create->_Width;
        height = create->_Height;
        step = kStepWindow;
        (*m->GetSignal("CreateWindow"))(&msg);
    }
    step = kStepInput;
    input = new input::InputTask(m, width, height);
    manager->AddTask(input);
    renderer->_Dependencies.push_back(input);

    step = kStepLuaStates;
    lua::AddApiLibraries();  // the script core offers them to every Lua state
    luaEngine = new lua::LuaEngine(m);
    renderer->SetNumRenderSlices(6);
    renderer->GetRenderSlice(1)->postProcessing = true;

    step = kStepInitMessages;
    Send(m, "InitRenderer", nullptr);
    Send(m, "InitConsoleRenderer", nullptr);
    {
        auto* slice = new msgr::MsgConsoleSetRenderSliceNum;
        slice->_RenderSlice = 4;
        Send(m, "ConsoleSetRenderSliceNum", slice);
    }
    {
        auto* init = new msgr::MsgGuiInit;
        init->_RenderSlice = 3;
        Send(m, "GuiInit", init);
    }
    Send(m, "InitTextureDebugger", nullptr);
    {
        auto* init = new msgr::MsgInitDrawProfiler;
        init->_RenderSlice = 5;
        Send(m, "InitDrawProfiler", init);
    }

    step = kStepScript;
    lua::Task::SetTaskManager(manager);
    manager->AddTask(luaEngine);
    luaEngine->Init();

    for (tsk::Task* t : {static_cast<tsk::Task*>(renderer), static_cast<tsk::Task*>(window),
                         static_cast<tsk::Task*>(luaConsole), static_cast<tsk::Task*>(gui),
                         static_cast<tsk::Task*>(sound), static_cast<tsk::Task*>(console),
                         static_cast<tsk::Task*>(input), static_cast<tsk::Task*>(drawProfiler),
                         static_cast<tsk::Task*>(luaEngine)})
        profiler->_Dependencies.push_back(t);
    step = kStepInitMessages;
    Send(m, "TextureDebuggerUpdate", nullptr);
}

// The input task goes before the window, while the window its devices watch still exists.
void EngineObjects::DeleteAllButWindow() {
    DeleteAndClear(luaEngine);
    DeleteAndClear(input);
    DeleteAndClear(drawProfiler);
    DeleteAndClear(profiler);
    DeleteAndClear(sound);
    DeleteAndClear(textureDebugger);
    DeleteAndClear(gui);
    DeleteAndClear(luaConsole);
    DeleteAndClear(console);
    DeleteAndClear(renderer);
    DeleteAndClear(globals);
    DeleteAndClear(multiTaskTest);
    DeleteAndClear(logfileOutput);
    DeleteAndClear(consoleOutput);
}

void EngineObjects::DeleteWindow() { DeleteAndClear(window); }

}  // namespace app
