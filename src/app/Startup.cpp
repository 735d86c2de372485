/*
 * Builds the engine in a fixed order and records in step which stage is running, so code that
 * catches an exception can name the stage that failed. Create first makes the objects that need no
 * window, wires the renderer's and console's dependencies and hands eight tasks to the task
 * manager. It then opens the window from the configuration, adds the input task sized to it,
 * creates the Lua engine, sends the initialisation messages and runs the script's Init. Teardown
 * runs in reverse order, and the window is left to a separate call.
 */
#include "app/Startup.h"

#include "app/GlobalsManager.h"
#include "app/LoadXmlConfig.h"
#include "app/LogOutputs.h"
#include "app/WindowCreatorWin.h"
#include "core/messages/ConsoleMessages.h"
#include "core/messages/GlobalsMessages.h"
#include "core/messages/GuiMessages.h"
#include "core/messages/RendererMessages.h"
#include "core/messages/WindowMessages.h"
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

// The tasks as the task manager takes them.
tsk::Task* AsTask(tsk::Task* pTask) { return pTask; }

// Nulling the field after delete means a repeated teardown, or a teardown after a partial start,
// deletes nothing for that field, since deleting a null pointer does nothing.
template <typename T>
void DeleteAndClear(T*& pObject) {
    delete pObject;
    pObject = nullptr;
}

}  // namespace

void EngineObjects::Create(msgr::Messager* pMessager, tsk::TaskManager* pManager) {
    CreateTasks(pMessager);
    ScheduleTasks(pManager);
    // Filled by OpenWindow from the configuration. The input task is made only after the window
    // exists, and with that size.
    int width = 0, height = 0;
    OpenWindow(pMessager, &width, &height);
    step = kStepInput;
    input = new input::InputTask(pMessager, width, height);
    pManager->AddTask(input);
    // The renderer's dependency on input is added here rather than in ScheduleTasks, because the
    // input task does not exist until the window is open.
    renderer->_Dependencies.push_back(input);

    step = kStepLuaStates;
    // Called before the LuaEngine is constructed, so its states can see the API libraries.
    lua::AddApiLibraries();  // the script core offers them to every Lua state
    luaEngine = new lua::LuaEngine(pMessager);
    // Creates six slices, numbered 0 to 5. Slice 1 gets post-processing, and SendInitMessages puts
    // the GUI on 3, the console on 4 and the draw profiler on 5.
    renderer->SetNumRenderSlices(6);
    renderer->GetRenderSlice(1)->SetPostProcessing(true);

    step = kStepInitMessages;
    SendInitMessages(pMessager);

    step = kStepScript;
    // The task manager is set before the engine is added and before Init runs the main script.
    lua::Task::SetTaskManager(pManager);
    pManager->AddTask(luaEngine);
    luaEngine->Init();

    // AsTask gives every element the type tsk::Task*, so the braced list deduces as a single
    // initializer_list of base pointers. The profiler then depends on all nine other frame tasks.
    for (tsk::Task* t : {AsTask(renderer), AsTask(window), AsTask(luaConsole), AsTask(gui), AsTask(sound),
                         AsTask(console), AsTask(input), AsTask(drawProfiler), AsTask(luaEngine)})
        profiler->_Dependencies.push_back(t);
    // step goes back to the init-messages stage for the final texture-debugger update.
    step = kStepInitMessages;
    msgr::SendNull<msgr::tag::TextureDebuggerUpdate>(pMessager);
}

void EngineObjects::CreateTasks(msgr::Messager* pMessager) {
    // The renderer-side classes reach the messenger through one pointer.
    step = kStepObjects;
    renderer::SetMessager(pMessager);
    // The order matters wherever an object takes earlier ones. globals must exist before
    // CreateNumberOfCores so its messages are answered, the renderer before the console and GUI,
    // the GUI before the texture debugger, and the profiler and renderer before the draw profiler.
    window = new WindowCreatorWin(pMessager);
    consoleOutput = new NyDebugStuff::InternConsoleOutput(pMessager);
    logfileOutput = new NyDebugStuff::LogfileOutput(pMessager);
    multiTaskTest = new NyDebugStuff::MultiTaskTest();
    globals = new sys::GlobalsManager(pMessager);
    CreateNumberOfCores(pMessager);
    renderer = new renderer::OpenGL();
    console = new renderer::Console(renderer);
    luaConsole = new lua::ConsoleManager(pMessager);
    gui = new renderer::Gui(renderer);
    textureDebugger = new renderer::TextureDebugger(gui);
    step = kStepSound;
    sound = new sound::SoundTask(pMessager);
    // Runs under its own step, so a sound-device failure is reported as such rather than as object
    // creation. step returns to object creation afterwards.
    sound->RethrowInitError();
    step = kStepObjects;
    profiler = new tsk::Profiler();
    drawProfiler = new renderer::DrawProfiler(profiler, renderer);
}

void EngineObjects::CreateNumberOfCores(msgr::Messager* pMessager) {
    // "NumberOfCores" holds the task manager's thread count.
    boost::shared_ptr<msgr::MsgCreateGlobal> create(new msgr::MsgCreateGlobal);
    create->_Type = 0;
    create->_Name = "NumberOfCores";
    msgr::Send(pMessager, create);
    // cores stays null if no handler answers the look-up, and the write is then skipped. Otherwise
    // the pointer is the global's own storage, so 1 is stored in the global itself.
    int* cores = nullptr;
    boost::shared_ptr<msgr::MsgGetGlobalInt> get(new msgr::MsgGetGlobalInt);
    get->_Name = "NumberOfCores";
    get->_Value = &cores;
    msgr::Send(pMessager, get);
    if (cores)
        *cores = 1;
}

void EngineObjects::ScheduleTasks(tsk::TaskManager* pManager) {
    // Scripts change the profiler's dependencies while frames run, under the manager's mutex.
    profiler->SetTaskManager(pManager);
    // The console waits for the Lua console. The renderer waits for the window, console, GUI and
    // draw profiler, so it draws after they have updated.
    console->_Dependencies.push_back(luaConsole);
    for (tsk::Task* t : {AsTask(window), AsTask(console), AsTask(gui), AsTask(drawProfiler)})
        renderer->_Dependencies.push_back(t);
    // Eight tasks are added here. Input and the Lua engine are added later by Create, once they
    // exist.
    for (tsk::Task* t : {AsTask(window), AsTask(console), AsTask(gui), AsTask(renderer), AsTask(luaConsole),
                         AsTask(sound), AsTask(drawProfiler), AsTask(profiler)})
        pManager->AddTask(t);
}

void EngineObjects::OpenWindow(msgr::Messager* pMessager, int* pWidth, int* pHeight) {
    // The window and its OpenGL context, from "config.xml".
    boost::shared_ptr<msgr::MsgCreateWindow> create(new msgr::MsgCreateWindow);
    create->_Title = kWindowTitle;
    // Defaults for the optional posx and posy; LoadXmlConfig overwrites them only when the file
    // has those elements.
    create->_PosX = 0;
    create->_PosY = 0;
    create->_DepthBits = 24;
    create->_ColorBits = 32;
    create->_StencilBits = 0;
    // Set just before the read, so an exception from LoadXmlConfig is reported as a configuration
    // problem rather than as opening the window.
    step = kStepConfig;
    renderer::LoadXmlConfig(kConfigFile, create.get());
    *pWidth = create->_Width;
    *pHeight = create->_Height;
    step = kStepWindow;
    msgr::Send(pMessager, create);
}

void EngineObjects::SendInitMessages(msgr::Messager* pMessager) {
    // The renderer is initialised first. The console, GUI, texture debugger and draw profiler
    // follow, and the sliced ones are each told their render slice.
    msgr::SendNull<msgr::tag::InitRenderer>(pMessager);
    msgr::SendNull<msgr::tag::InitConsoleRenderer>(pMessager);
    boost::shared_ptr<msgr::MsgConsoleSetRenderSliceNum> consoleSlice(new msgr::MsgConsoleSetRenderSliceNum);
    consoleSlice->_RenderSlice = 4;
    msgr::Send(pMessager, consoleSlice);
    boost::shared_ptr<msgr::MsgGuiInit> gui(new msgr::MsgGuiInit);
    gui->_RenderSlice = 3;
    msgr::Send(pMessager, gui);
    msgr::SendNull<msgr::tag::InitTextureDebugger>(pMessager);
    boost::shared_ptr<msgr::MsgInitDrawProfiler> profilerSlice(new msgr::MsgInitDrawProfiler);
    profilerSlice->_RenderSlice = 5;
    msgr::Send(pMessager, profilerSlice);
}

// The input task goes before the window, while the window its devices watch still exists.
void EngineObjects::DeleteAllButWindow() {
    // Starts at object 18 and ends at object 5, the reverse of creation. The window, object 4, is
    // left to DeleteWindow.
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
