#pragma once
// A real Lua state with every library, on a messenger with every name registered, and
// helpers that run Lua code in it.
//
//   TEST_F(ScriptTest, X) { EXPECT_EQ(Results("return 1 + 1"), "2"); EXPECT_EQ(Error("error('x', 0)"), "x"); }
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Messager.h"
#include "core/Timer.h"
#include "script/Script.h"
#include "script/api/GuiLib.h"
#include "script/api/RendererLib.h"
#include "script/api/ShaderLib.h"
#include "script/api/SoundLib.h"

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        sys::MainTimer = new sys::Timer;
        msgr::RegisterMessages(&_Messager, nullptr, nullptr);
        lua::RendererLib::Init(&_Messager);
        lua::SoundLib::Init(&_Messager);
        lua::GuiLib::Init(&_Messager);
        lua::TaskLib::Init(&_Messager);
        lua::SysLib::Init(&_Messager);
        lua::ShaderLib::Init(&_Messager);
        lua::ErrorMessage.Clear();
        _State.reset(new lua::LuaState(1));
        L = _State->_State;
    }

    void TearDown() override {
        _State.reset();
        lua::ErrorMessage.Clear();
        ResetLibraries();
        delete sys::MainTimer;
        sys::MainTimer = nullptr;
    }

    static void ResetLibraries() {
        lua::SysLib::_Messager = nullptr;
        lua::RendererLib::_Messager = nullptr;
        lua::SoundLib::_Messager = nullptr;
        lua::GuiLib::_Messager = nullptr;
        lua::TaskLib::_Messager = nullptr;
        lua::ShaderLib::_Messager = nullptr;
    }

    // Runs pCode; returns its results joined by a blank (tostring of each), or
    // "ERROR: <text>" when it fails. The stack is left as it was.
    std::string Results(const std::string& pCode) { return Run(L, pCode); }

    // Runs pCode, which must fail; returns the error text ("<no error>" when it succeeds).
    // luaL_error puts the position of the calling Lua line in front of a library's text,
    // as Lua always does ('[string "test"]:1: '); that prefix is cut off here.
    std::string Error(const std::string& pCode) {
        std::string r = Results(pCode);
        if (r.compare(0, 7, "ERROR: ") != 0)
            return "<no error>: " + r;
        r = r.substr(7);
        const std::string chunk = "[string \"test\"]:";
        if (r.compare(0, chunk.size(), chunk) == 0) {
            size_t end = r.find(": ", chunk.size());
            if (end != std::string::npos && r.find_first_not_of("0123456789", chunk.size()) == end)
                r = r.substr(end + 2);
        }
        return r;
    }

    static std::string Run(lua_State* pState, const std::string& pCode) {
        int top = lua_gettop(pState);
        int status = luaL_loadbuffer(pState, pCode.data(), pCode.size(), "test");
        if (status == 0)
            status = lua_pcall(pState, 0, LUA_MULTRET, 0);
        std::string result;
        if (status != 0) {
            result = "ERROR: " + lua::ErrorText(pState, -1);
        } else {
            lua_getglobal(pState, "tostring");
            int tostring = lua_gettop(pState);
            for (int i = top + 1; i < tostring; ++i) {
                lua_pushvalue(pState, tostring);
                lua_pushvalue(pState, i);
                lua_call(pState, 1, 1);
                if (i > top + 1)
                    result += " ";
                result += lua_tostring(pState, -1);
                lua_pop(pState, 1);
            }
        }
        lua_settop(pState, top);
        return result;
    }

    msgr::Messager _Messager;
    std::unique_ptr<lua::LuaState> _State;
    lua_State* L = nullptr;
};

// One row of a table of Lua snippets: the code and what Results() or Error() must give.
struct LuaCase {
    const char* _Name;
    const char* _Code;
    const char* _Expected;
};

inline std::string CaseName(const ::testing::TestParamInfo<LuaCase>& pInfo) { return pInfo.param._Name; }
