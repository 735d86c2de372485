#pragma once
// The start-up sequence: builds every engine object in its fixed order, wires the task
// dependencies, opens the window from "config.xml", gives the renderer its six render
// slices, sends the initialisation messages and starts the Lua application.
#include "core/Messager.h"

class WindowCreatorWin;

namespace NyDebugStuff {
class InternConsoleOutput;
class LogfileOutput;
class MultiTaskTest;
}  // namespace NyDebugStuff
namespace sys {
class GlobalsManager;
}
namespace tsk {
class TaskManager;
class Profiler;
}  // namespace tsk
namespace renderer {
class OpenGL;
class Console;
class Gui;
class TextureDebugger;
class DrawProfiler;
}  // namespace renderer
namespace lua {
class ConsoleManager;
class LuaEngine;
}  // namespace lua
namespace sound {
class SoundTask;
}
namespace input {
class InputTask;
}

namespace app {

// Objects 4 to 18 of the program, in the order of creation. Null until created.
struct EngineObjects {
    WindowCreatorWin* window = nullptr;                          // 4
    NyDebugStuff::InternConsoleOutput* consoleOutput = nullptr;  // 5
    NyDebugStuff::LogfileOutput* logfileOutput = nullptr;        // 6
    NyDebugStuff::MultiTaskTest* multiTaskTest = nullptr;        // 7
    sys::GlobalsManager* globals = nullptr;                      // 8
    renderer::OpenGL* renderer = nullptr;                        // 9
    renderer::Console* console = nullptr;                        // 10
    lua::ConsoleManager* luaConsole = nullptr;                   // 11
    renderer::Gui* gui = nullptr;                                // 12
    renderer::TextureDebugger* textureDebugger = nullptr;        // 13
    sound::SoundTask* sound = nullptr;                           // 14
    tsk::Profiler* profiler = nullptr;                           // 15
    renderer::DrawProfiler* drawProfiler = nullptr;              // 16
    input::InputTask* input = nullptr;                           // 17
    lua::LuaEngine* luaEngine = nullptr;                         // 18

    // What the sequence is doing (for the report of a failure); null before it starts.
    const char* step = nullptr;

    // Runs the sequence; objects made before a failure stay in the fields.
    void Create(msgr::Messager* pMessager, tsk::TaskManager* pManager);
    // Deletes every object but the window task, in reverse order of creation.
    void DeleteAllButWindow();
    // Deletes the window task (closing the window, restoring the display mode).
    void DeleteWindow();

private:
    // The steps of Create, in their order.
    void CreateTasks(msgr::Messager* pMessager);
    void CreateNumberOfCores(msgr::Messager* pMessager);
    void ScheduleTasks(tsk::TaskManager* pManager);
    void OpenWindow(msgr::Messager* pMessager, int* pWidth, int* pHeight);
    void SendInitMessages(msgr::Messager* pMessager);
};

}  // namespace app
