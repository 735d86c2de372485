/*
 * Gives each test a fresh messenger, global timer and temporary working directory in SetUp, and
 * TearDown undoes all of it, including the static pointers the engine and its script libraries
 * keep. Build and Start create the task manager and the engine, Frames drives them, and Stop shuts
 * them down. TearDown calls Stop before clearing those statics. The recorded lines are appended
 * under _Mutex, because handlers and the test thread both touch them. Tests therefore read them
 * only through the copying accessors Outputs, TakeOutputs and Exceptions.
 */
#pragma once
// The Lua engine as start-up builds it, on a task manager with as many threads as
// "NumberOfCores" says, running a lua/main.lua that the test writes into a temporary
// working directory. "GetGlobalInt" is answered by a fake handler; "DebugOutput",
// "Exception" and "InputFocus" are recorded.
//
//   TEST_F(EngineTest, X) {
//       Start(4, "function Init() sys.DebugOutput('hi') end");
//       Frames(2);
//       EXPECT_EQ(Outputs(), Lines({"hi"}));
//   }
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "core/Messager.h"
#include "core/Tasks.h"
#include "core/Timer.h"
#include "core/messages/CoreMessages.h"
#include "core/messages/GlobalsMessages.h"
#include "core/messages/InputMessages.h"
#include "core/messages/LuaMessages.h"
#include "script/Script.h"
#include "script/api/GuiLib.h"
#include "script/api/RendererLib.h"
#include "script/api/ShaderLib.h"
#include "script/api/SoundLib.h"
#include "tasks/TaskTestSupport.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own global timer, which TearDown deletes and resets to null.
        sys::MainTimer = new sys::Timer;
        msgr::RegisterMessages(&_Messager, nullptr, nullptr);
        // Hands out the address of _Cores, so the engine reads whatever Build stored there. With
        // _AnswerCores false the value is left unset, which NeedsNumberOfCores relies on.
        _Messager.GetSignal("GetGlobalInt")->connect([this](msgr::MessagePtr* pMessage) {
            msgr::MsgGetGlobalInt* request = static_cast<msgr::MsgGetGlobalInt*>(pMessage->get());
            if (request->_Name == "NumberOfCores" && _AnswerCores)
                *request->_Value = &_Cores;
        });
        _Messager.GetSignal("DebugOutput")->connect([this](msgr::MessagePtr* pMessage) {
            std::lock_guard<std::mutex> lock(_Mutex);
            _Outputs.push_back(static_cast<msgr::MsgDebugOutput*>(pMessage->get())->_Text);
        });
        _Messager.GetSignal("Exception")->connect([this](msgr::MessagePtr* pMessage) {
            std::lock_guard<std::mutex> lock(_Mutex);
            _Exceptions.push_back(static_cast<msgr::MsgException*>(pMessage->get())->_Exception._Message);
        });
        _Messager.GetSignal("InputFocus")->connect([this](msgr::MessagePtr* pMessage) {
            std::lock_guard<std::mutex> lock(_Mutex);
            _Focus.push_back(*static_cast<msgr::MsgInputFocus*>(pMessage->get()));
        });
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array; if it
        // fails, ASSERT_NE returns from SetUp.
        char pattern[] = "/tmp/nyengine-lua-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _Directory = pattern;
        std::filesystem::create_directories(_Directory / "lua");
        // The old directory is kept so TearDown can leave the temporary one before removing it;
        // the engine finds lua/main.lua relative to this new working directory.
        _OldDirectory = std::filesystem::current_path();
        std::filesystem::current_path(_Directory);
    }

    void TearDown() override {
        // Stop runs first so the workers and the engine's DeInit finish while the static pointers
        // below are still set.
        Stop();
        std::filesystem::current_path(_OldDirectory);
        std::filesystem::remove_all(_Directory);
        lua::Task::SetTaskManager(nullptr);
        lua::LuaEngine::_NumberOfCores = nullptr;
        lua::SysLib::_Messager = nullptr;
        lua::RendererLib::_Messager = nullptr;
        lua::SoundLib::_Messager = nullptr;
        lua::GuiLib::_Messager = nullptr;
        lua::TaskLib::_Messager = nullptr;
        lua::TaskLib::_DebugOutput = nullptr;
        lua::ShaderLib::_Messager = nullptr;
        lua::ErrorMessage.Clear();
        delete sys::MainTimer;
        sys::MainTimer = nullptr;
    }

    // The temporary stream is flushed and closed at the end of the statement, so main.lua is
    // complete before the engine is built.
    void WriteMain(const std::string& pScript) { std::ofstream(_Directory / "lua" / "main.lua") << pScript; }

    // Builds the manager and the engine as start-up does, without Init.
    void Build(int pCores, const std::string& pScript) {
        WriteMain(pScript);
        // Must be set before the engine is constructed on the next lines, because the constructor
        // asks for NumberOfCores and receives this member's address.
        _Cores = pCores;
        _Manager.reset(new tsk::TaskManager(static_cast<uint32_t>(pCores), &_Messager));
        _Engine = new lua::LuaEngine(&_Messager);
        lua::Task::SetTaskManager(_Manager.get());
        _Manager->AddTask(_Engine);
    }

    // Build, Init, start the workers.
    void Start(int pCores, const std::string& pScript) {
        Build(pCores, pScript);
        _Engine->Init();
        _Manager->StartThreads();
    }

    void Frames(int pCount) {
        tasktest::Watchdog watchdog("engine frames");
        for (int i = 0; i < pCount; ++i)
            _Manager->RunFrame();
    }

    // Shutdown: workers joined, the engine deleted (DeInit), then the manager.
    void Stop() {
        // Stop may run twice, once in a test and again from TearDown; the second run does nothing
        // because the engine pointer is nulled and the manager reset.
        if (_Manager)
            _Manager->StopThreads();
        if (_Engine) {
            if (_Manager)
                _Manager->DetachTask(_Engine);
            delete _Engine;
            _Engine = nullptr;
        }
        _Manager.reset();
    }

    std::vector<std::string> Outputs() {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Outputs;
    }
    // Swapping with an empty vector means the next call returns only lines logged after this one.
    std::vector<std::string> TakeOutputs() {
        std::lock_guard<std::mutex> lock(_Mutex);
        std::vector<std::string> outputs;
        outputs.swap(_Outputs);
        return outputs;
    }
    std::vector<std::string> Exceptions() {
        std::lock_guard<std::mutex> lock(_Mutex);
        return _Exceptions;
    }

    // Sends a message with a payload of type T set up by pFill.
    template <typename T, typename Fill>
    void Send(const char* pName, Fill pFill) {
        boost::shared_ptr<T> payload = boost::make_shared<T>();
        pFill(*payload);
        msgr::MessagePtr message(payload);
        (*_Messager.GetSignal(pName))(&message);
    }

    void AddEvent(const std::string& pFunction, const std::vector<double>& pArgs = {}) {
        Send<msgr::MsgLuaAddEvent>("LuaAddEvent", [&](msgr::MsgLuaAddEvent& p) {
            p._Function = pFunction;
            p._Args = pArgs;
        });
    }

    // Runs a console line; returns the outcome (true: failed).
    bool Console(const std::string& pLine) {
        bool failed = false;
        Send<msgr::MsgLuaDoString>("LuaDoConsoleString", [&](msgr::MsgLuaDoString& p) {
            // _Code points into pLine and _Failed at the local; the signal is called inside Send,
            // and failed is read only after Send returns.
            p._Code = pLine.c_str();
            p._Failed = &failed;
        });
        return failed;
    }

    // Runs pCode in engine state pIndex (-1: the main state) under its mutex and returns
    // its results as ScriptTest::Run does.
    std::string InState(int pIndex, const std::string& pCode);

    msgr::Messager _Messager;
    int _Cores = 1;
    bool _AnswerCores = true;
    std::unique_ptr<tsk::TaskManager> _Manager;
    lua::LuaEngine* _Engine = nullptr;
    std::mutex _Mutex;
    std::vector<std::string> _Outputs;
    std::vector<std::string> _Exceptions;
    std::vector<msgr::MsgInputFocus> _Focus;
    std::filesystem::path _Directory;
    std::filesystem::path _OldDirectory;
};

inline std::string EngineTest::InState(int pIndex, const std::string& pCode) {
    // -1 picks the last state, which is the main state. With 4 cores there are 5 states and -1
    // means index 4; with 1 core it means index 0.
    const size_t index = pIndex < 0 ? _Engine->_States.size() - 1 : static_cast<size_t>(pIndex);
    // _Mutexes runs parallel to _States, so this locks the same mutex the engine holds while it
    // uses that state.
    std::lock_guard<std::mutex> lock(*_Engine->_Mutexes.at(index));
    lua_State* state = _Engine->_States.at(index)->_State;
    const int top = lua_gettop(state);
    int status = luaL_loadbuffer(state, pCode.data(), pCode.size(), "test");
    if (status == 0)
        status = lua_pcall(state, 0, LUA_MULTRET, 0);
    std::string result;
    if (status != 0) {
        result = "ERROR: " + lua::ErrorText(state, -1);
    } else {
        // tostring is pushed once above the results, and a copy is called for each result so the
        // original stays for the next one. Example: "return 1, 2" from top 0 leaves results at 1
        // and 2 and tostring at 3, giving "1 2".
        lua_getglobal(state, "tostring");
        const int tostring = lua_gettop(state);
        for (int i = top + 1; i < tostring; ++i) {
            lua_pushvalue(state, tostring);
            lua_pushvalue(state, i);
            lua_call(state, 1, 1);
            if (i > top + 1)
                result += " ";
            result += lua_tostring(state, -1);
            lua_pop(state, 1);
        }
    }
    lua_settop(state, top);
    return result;
}
