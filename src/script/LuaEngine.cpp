#include "script/LuaEngine.h"

#include <boost/make_shared.hpp>

#include "core/NyException.h"
#include "core/messages/CoreMessages.h"
#include "core/messages/GlobalsMessages.h"
#include "core/messages/LuaMessages.h"
#include "script/LuaCall.h"
#include "script/LuaError.h"
#include "script/ScriptLibraries.h"
#include "script/ScriptTexts.h"
#include "script/SysLib.h"
#include "script/TaskLib.h"
#include "script/ThreadLib.h"

namespace lua {

std::atomic<int> LuaEngine::_ConsoleThread(-1);
int* LuaEngine::_NumberOfCores = nullptr;

LuaEngine::LuaEngine(msgr::Messager* pMessager) : _DebugOutput(nullptr), _EventHandler(nullptr), _Messager(pMessager) {
    _Name = ScriptTexts::EngineName;
    _DebugOutput = msgr::GetSignal<msgr::MsgDebugOutput>(pMessager);
    _ConsoleThread = -1;
    FetchNumberOfCores(pMessager);

    try {
        InitLibraries(pMessager);
        CreateStates();
        lua::Task::SetLuaStates(&_States, &_Mutexes);
        lua::Task::CreateGarbageTask(&_Tasks);
        _EventHandler = new EventHandler(pMessager);
        ShareWorkerStates();
        ConnectHandlers(pMessager, _Connections);
    } catch (...) {
        Release();  // not a swallow: the failure goes on to the creator
        throw;
    }
}

// The states are sized from the global "NumberOfCores", which must exist by now.
void LuaEngine::FetchNumberOfCores(msgr::Messager* pMessager) {
    _NumberOfCores = nullptr;
    boost::shared_ptr<msgr::MsgGetGlobalInt> cores = boost::make_shared<msgr::MsgGetGlobalInt>();
    cores->_Name = "NumberOfCores";
    cores->_Value = &_NumberOfCores;
    msgr::Send(pMessager, cores);
    if (!_NumberOfCores)
        throw NyException(ScriptTexts::NoNumberOfCores, ScriptTexts::ConstructorWhere);
}

void LuaEngine::InitLibraries(msgr::Messager* pMessager) {
    TaskLib::Init(pMessager);
    SysLib::Init(pMessager);
    for (const ScriptLibrary& library : ScriptLibraries())
        if (library.Init)
            library.Init(pMessager);
}

// One state per worker thread (at least one); with more than one worker a main state of its
// own follows, last in the list.
void LuaEngine::CreateStates() {
    for (int i = 0; i < *_NumberOfCores || i == 0; ++i) {
        _States.push_back(nullptr);
        _States.back() = new LuaState(1);
        _Mutexes.push_back(new std::mutex);
    }
    if (*_NumberOfCores > 1) {
        _States.push_back(nullptr);
        _States.back() = new LuaState(1);
        _Mutexes.push_back(new std::mutex);
    }
}

// With worker states of their own, the `thread` library shares values through the main state.
void LuaEngine::ShareWorkerStates() {
    if (_States.size() <= 1)
        return;
    ThreadLib::SetSharedState(MainState(), MainMutex());
    for (size_t i = 0; i + 1 < _States.size(); ++i)
        ThreadLib::AddLib(_States[i]->_State);
}

NY_CONNECT_HANDLERS(LuaEngine, NY_LUA_ENGINE_HANDLERS)

LuaEngine::~LuaEngine() {
    // DeInit sees the engine as it was: lent states (XML shaders) can still be made.
    {
        std::lock_guard<std::mutex> lock(*MainMutex());
        lua_State* main = MainState();
        LuaEngineError(main, RunProtected(main, [&] { CallGlobal(main, "DeInit", 0, 0); }));
    }
    Release();
}

void LuaEngine::Release() {
    _Connections.clear();
    // With the main mutex held, as no other thread may touch a state while it goes.
    std::mutex* main = _Mutexes.empty() ? nullptr : _Mutexes.back();
    if (main)
        main->lock();
    if (!_Tasks.empty())
        lua::Task::DestroyAll();
    lua::Task::SetLuaStates(nullptr, nullptr);
    delete _EventHandler;
    _EventHandler = nullptr;
    if (ThreadLib::_SharedMutex == main)
        ThreadLib::SetSharedState(nullptr, nullptr);
    for (LuaState* state : _States)
        delete state;
    _States.clear();
    {
        std::lock_guard<std::mutex> lock(_LentMutex);
        for (int id : _LentStates)
            delete LuaState::Find(id);
        _LentStates.clear();
    }
    if (main)
        main->unlock();
    for (std::mutex* mutex : _Mutexes)
        delete mutex;
    _Mutexes.clear();
}

int LuaEngine::Threads() const { return _States.size() == 1 ? 1 : static_cast<int>(_States.size()) - 1; }

void LuaEngine::LuaEngineError(lua_State* pState, int pStatus) {
    if (pStatus == 0)
        return;
    const std::string text = ScriptTexts::EngineErrorBegin + ErrorText(pState, -1) + ScriptTexts::EngineErrorEnd;
    lua_pop(pState, 1);
    msgr::SendDebugOutput(_DebugOutput, text);
}

namespace {

// Compiles a chunk with pLoad and runs it with no arguments, its results dropped; a
// compile error fails the call with the compiler's message.
template <typename Load>
int RunChunk(lua_State* pState, Load&& pLoad) {
    return RunProtected(pState, [&] {
        if (pLoad() != 0)
            lua_error(pState);
        lua_call(pState, 0, 0);
    });
}

// The globals table may refuse the name (a __newindex of the script's).
int RegisterSetConsoleThread(lua_State* pState, LuaEngine* pEngine) {
    return RunProtected(pState, [&] {
        lua_pushlightuserdata(pState, pEngine);
        lua_pushcclosure(pState, LuaEngine::SetConsoleThread, 1);
        lua_setglobal(pState, "SetConsoleThread");
    });
}

}  // namespace

void LuaEngine::RunMainFile(lua_State* pState, const char* pFailure) {
    const int status = RunChunk(pState, [&] { return luaL_loadfile(pState, ScriptTexts::MainFile); });
    LuaEngineError(pState, status);
    if (status != 0)
        throw NyException(pFailure, ScriptTexts::InitWhere);
}

void LuaEngine::Init() {
    // Before any script can make tasks: the garbage task stands right after the engine.
    lua::Task::EnlistGarbageTask();

    lua_State* main = MainState();
    RunMainFile(main, ScriptTexts::MainFilesFailed);
    const int workers = _States.size() > 1 ? static_cast<int>(_States.size()) - 1 : 0;
    for (int i = 0; i < workers; ++i)
        RunMainFile(_States[static_cast<size_t>(i)]->_State, ScriptTexts::ThreadFilesFailed);

    const int status = RunProtected(main, [&] { CallGlobal(main, "Init", 0, 0); });
    LuaEngineError(main, status);
    LuaEngineError(main, RegisterSetConsoleThread(main, this));
    if (status != 0)
        throw NyException(ScriptTexts::InitFailed, ScriptTexts::InitWhere);

    for (int i = 0; i < workers; ++i) {
        lua_State* state = _States[static_cast<size_t>(i)]->_State;
        const int threadStatus = RunProtected(state, [&] {
            lua_pushnumber(state, i);
            CallGlobal(state, "ThreadInit", 1, 0);
        });
        LuaEngineError(state, threadStatus);
        if (threadStatus != 0)
            throw NyException(ScriptTexts::ThreadInitFailed, ScriptTexts::InitWhere);
        LuaEngineError(state, RegisterSetConsoleThread(state, this));
    }
}

void LuaEngine::Work(uint32_t) {
    for (;;) {
        int status = 0;
        const bool more = _EventHandler->ProcessEvent(MainState(), &status, MainMutex());
        {
            std::lock_guard<std::mutex> lock(*MainMutex());
            LuaEngineError(MainState(), status);
        }
        if (!more)
            return;
    }
}

void LuaEngine::DoLuaDoConsoleString(msgr::MsgLuaDoString& pMsg) {
    const int index = _ConsoleThread;
    size_t chosen = _States.size() - 1;
    if (index >= 0 && static_cast<size_t>(index) < _States.size())
        chosen = static_cast<size_t>(index);
    lua_State* state = _States[chosen]->_State;
    std::lock_guard<std::mutex> lock(*_Mutexes[chosen]);
    const char* code = pMsg._Code ? pMsg._Code : "";
    const int status = RunChunk(state, [&] { return luaL_loadstring(state, code); });
    LuaEngineError(state, status);
    if (pMsg._Failed)
        *pMsg._Failed = status != 0;
}

void LuaEngine::DoNewLuaState(msgr::MsgNewLuaState& pMsg) {
    if (!pMsg._Id)
        return;  // nobody could ever name or delete it
    LuaState* state = new LuaState(pMsg._Libraries);
    {
        std::lock_guard<std::mutex> lock(_LentMutex);
        _LentStates.insert(state->_Id);
    }
    *pMsg._Id = state->_Id;
}

void LuaEngine::DoLuaStateDoString(msgr::MsgLuaStateDoString& pMsg) {
    LuaState* state = nullptr;
    {
        std::lock_guard<std::mutex> lock(_LentMutex);
        if (_LentStates.count(pMsg._Id))
            state = LuaState::Find(pMsg._Id);
    }
    if (!state)
        throw NyException(ScriptTexts::InvalidLuaStateId, ScriptTexts::DoStringWhere);
    lua_State* lua = state->_State;
    // The whole code, a zero byte inside included (a script's extra text for an XML shader
    // may hold one); the chunk is named by its text as luaL_loadstring names it.
    const std::string& code = pMsg._Code;
    LuaEngineError(lua, RunChunk(lua, [&] { return luaL_loadbuffer(lua, code.data(), code.size(), code.c_str()); }));
}

void LuaEngine::DoDeleteLuaState(msgr::MsgDeleteLuaState& pMsg) {
    LuaState* state = nullptr;
    {
        std::lock_guard<std::mutex> lock(_LentMutex);
        if (_LentStates.erase(pMsg._Id))
            state = LuaState::Find(pMsg._Id);
    }
    if (!state)
        throw NyException(ScriptTexts::InvalidLuaStateId, ScriptTexts::DeleteStateWhere);
    delete state;
}

int LuaEngine::SetConsoleThread(lua_State* pState) {
    const LuaEngine* engine = static_cast<const LuaEngine*>(lua_touserdata(pState, lua_upvalueindex(1)));
    if (lua_gettop(pState) != 1)
        return luaL_error(pState, "%s", ScriptTexts::SetConsoleThreadCount);
    if (!lua_isnumber(pState, 1))
        return luaL_error(pState, "%s", ScriptTexts::SetConsoleThreadNumber);
    const lua_Integer thread = lua_tointeger(pState, 1);
    if (thread < -1 || thread >= engine->Threads())
        return luaL_error(pState, "%s", ScriptTexts::SetConsoleThreadRange);
    _ConsoleThread = static_cast<int>(thread);
    return 0;
}

}  // namespace lua
