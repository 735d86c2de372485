#pragma once
// The task that owns the Lua states in which the application runs. With NumberOfCores
// N = 1 it has one state; otherwise N + 1: state i (0..N-1) for task thread i and the last
// one, the main state, which runs events, console lines, Init and DeInit and is the store
// of the thread library. One mutex per state is held for every call into it.
//
//   lua::LuaEngine* engine = new lua::LuaEngine(messager);   // reads "NumberOfCores"
//   lua::Task::SetTaskManager(manager);
//   manager->AddTask(engine);
//   engine->Init();            // lua/main.lua in every state, Init, ThreadInit(i); may throw
//   ... frames: Work runs the queued events ...
//   delete engine;             // DeInit, then tasks, events and states go
//
// Messages handled: "LuaDoConsoleString" (a console line, in the state SetConsoleThread
// chose), "NewLuaState", "LuaStateDoString" and "DeleteLuaState" (throw-away states lent
// to the XML shader reader; only ids of lent states are accepted). A Lua error after
// start-up is sent as "DebugOutput" "-- <error>-- in LuaEngineError" and never stops the
// program.
#include <atomic>
#include <mutex>
#include <set>
#include <vector>

#include <lua.hpp>

#include "core/HandlerList.h"
#include "core/Messager.h"
#include "core/messages/LuaMessages.h"
#include "core/tasks/Task.h"
#include "script/EventHandler.h"
#include "script/LuaState.h"
#include "script/LuaTask.h"

namespace lua {

// "LuaDoConsoleString" carries MsgLuaDoString.
#define NY_LUA_ENGINE_HANDLERS(CLASS, NONE) \
    CLASS(MsgLuaDoString, DoLuaDoConsoleString) \
    CLASS(MsgNewLuaState, DoNewLuaState) \
    CLASS(MsgLuaStateDoString, DoLuaStateDoString) \
    CLASS(MsgDeleteLuaState, DoDeleteLuaState)

class LuaEngine : public tsk::Task {
public:
    // Raises NyException when "NumberOfCores" has no answer or a library or state fails;
    // then nothing is left behind.
    explicit LuaEngine(msgr::Messager* pMessager);
    ~LuaEngine() override;

    // Runs lua/main.lua (relative to the working directory) in the main state, then in
    // each worker state, then Init, then ThreadInit(i) in worker state i. Raises
    // NyException (where "lua::LuaEngine::Init ()") on the first failure.
    void Init();
    // Runs every queued event in the main state.
    void Work(uint32_t pThread) override;

    // Reports a failed call: status != 0 with the error value on top of pState's stack,
    // which is popped.
    void LuaEngineError(lua_State* pState, int pStatus);

    NY_DECLARE_HANDLERS(NY_LUA_ENGINE_HANDLERS)

    // Lua: SetConsoleThread(i), i from -1 (the main state) to N - 1.
    static int SetConsoleThread(lua_State* pState);

    lua_State* MainState() const { return _States.back()->_State; }
    std::mutex* MainMutex() const { return _Mutexes.back(); }

    msgr::Signal* _DebugOutput;
    EventHandler* _EventHandler;
    std::vector<lua::Task*> _Tasks;
    std::vector<LuaState*> _States;
    std::vector<std::mutex*> _Mutexes;

    static std::atomic<int> _ConsoleThread;
    static int* _NumberOfCores;

private:
    // The number of worker threads the states were made for (1 with a single state).
    int Threads() const;
    void RunMainFile(lua_State* pState, const char* pFailure);
    void Release();
    // The steps of the constructor.
    void FetchNumberOfCores(msgr::Messager* pMessager);
    void InitLibraries(msgr::Messager* pMessager);
    void CreateStates();
    void ShareWorkerStates();

    msgr::Messager* _Messager;
    msgr::ConnectionList _Connections;
    std::mutex _LentMutex;
    std::set<int> _LentStates;  // ids of the states lent out by "NewLuaState"; under _LentMutex
};

}  // namespace lua
