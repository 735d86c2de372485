// The border between engine exceptions and Lua errors, error texts and the stack guard.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ScriptFixture.h"
#include "core/NyException.h"
#include "core/messages/ConsoleMessages.h"

namespace {

// Counts `Tracked` destructions. It is reset in SetUp and before each row, so a count of exactly 1
// after a call shows that the lambda's frame was left by unwinding and its locals were destroyed
// once.
int Destroyed = 0;
struct Tracked {
    ~Tracked() { ++Destroyed; }
};

// thrower(kind): raises through lua::Protect with the standard format for "Thrower".
int Thrower(lua_State* L) {
    // Read before `lua::Protect` is entered, so a missing or non-string argument raises
    // luaL_checkstring's own Lua argument error outside the lambda.
    std::string kind = luaL_checkstring(L, 1);
    // Kept in a named string so that `c_str()` stays valid for the whole `Protect` call. By the
    // tests below it is "Exception: '%s' in '%s' calling Thrower", filled with the message and
    // then the location.
    std::string format = lua::ExceptionFormat("Thrower");
    return lua::Protect(L, format.c_str(), [&]() -> int {
        // Lives in the lambda's frame. The first test expects its destructor to run exactly once
        // on every path, including the `luaL_error` and `lua_error` paths.
        Tracked tracked;
        if (kind == "engine")
            throw NyException("Invalid Texture2D-Id", "renderer::OpenGL::DoLoadPng");
        if (kind == "std")
            throw std::runtime_error("std says no");
        if (kind == "other")
            throw 42;
        if (kind == "lua")
            luaL_error(L, "lua's own %s", "error");
        // Raises a table as the error object, a value that has no text. The test checks only its
        // type.
        if (kind == "table") {
            lua_newtable(L);
            lua_error(L);
        }
        lua_pushstring(L, "fine");
        return 1;
    });
}

class LuaErrorTest : public ScriptTest {
protected:
    // Each test gets `thrower` registered as a global in the fixture's state and a zeroed
    // destruction counter.
    void SetUp() override {
        ScriptTest::SetUp();
        lua_register(L, "thrower", Thrower);
        Destroyed = 0;
    }
};

TEST_F(LuaErrorTest, ProtectTurnsEveryExceptionIntoALuaError) {
    struct Row {
        const char* _Kind;
        const char* _Result;
    };
    // `Results` joins the values a chunk returns with spaces. For example, pcall's false and "std
    // says no" give "false std says no".
    const Row rows[] = {
        {"engine", "false Exception: 'Invalid Texture2D-Id' in 'renderer::OpenGL::DoLoadPng' calling Thrower"},
        {"std", "false std says no"},
        {"other", "false unknown C++ exception"},
        {"lua", "false lua's own error"},  // Lua's own errors pass unchanged
        {"none", "true fine"},
    };
    for (const Row& row : rows) {
        Destroyed = 0;
        EXPECT_EQ(Results(std::string("return pcall(thrower, '") + row._Kind + "')"), row._Result) << row._Kind;
        EXPECT_EQ(Destroyed, 1) << row._Kind;  // the frame was unwound
    }
    // The table row is kept out of the loop because its error object cannot be compared as text.
    EXPECT_EQ(Results("local ok, e = pcall(thrower, 'table') return ok, type(e)"), "false table");
    // After every kind of failure above, the same state still runs plain code.
    EXPECT_EQ(Results("return 'still', 'working'"), "still working");
}

TEST_F(LuaErrorTest, ErrorTextNamesValuesWithoutText) {
    ASSERT_EQ(luaL_dostring(L, "return 'text', 12.5, {}, nil, true, print"), 0);
    EXPECT_EQ(lua::ErrorText(L, 1), "text");
    // A number is given as Lua's text for it, e.g. 12.5 gives "12.5".
    EXPECT_EQ(lua::ErrorText(L, 2), "12.5");
    EXPECT_EQ(lua_type(L, 2), LUA_TNUMBER);  // read without converting the value itself
    EXPECT_EQ(lua::ErrorText(L, 3), "(error object is a table value)");
    EXPECT_EQ(lua::ErrorText(L, 4), "(error object is a nil value)");
    EXPECT_EQ(lua::ErrorText(L, 5), "(error object is a boolean value)");
    // Index -1 is the top slot, here the sixth value, `print`.
    EXPECT_EQ(lua::ErrorText(L, -1), "(error object is a function value)");
    lua_settop(L, 0);
    // The two `%s` slots take the exception's message first and its location second, as in the
    // "engine" row above.
    EXPECT_EQ(lua::ExceptionFormat("GetGlobal"), "Exception: '%s' in '%s' calling GetGlobal");
}

TEST_F(LuaErrorTest, StackGuardCutsBackTheStack) {
    lua_pushinteger(L, 1);
    {
        // The guard notes the height 1 at construction. Leaving the scope cuts the two pushed
        // integers away.
        lua::LuaStackGuard guard(L);
        lua_pushinteger(L, 2);
        lua_pushinteger(L, 3);
    }
    EXPECT_EQ(lua_gettop(L), 1);
    {
        lua::LuaStackGuard guard(L);
        lua_settop(L, 0);  // a lower stack is left alone
    }
    EXPECT_EQ(lua_gettop(L), 0);

    // A Lua error raised in a function that guards its own stack keeps its error value.
    lua_register(L, "guarded", [](lua_State* pState) -> int {
        // Inside a C function the guard must not remove the error value that luaL_error raises.
        // The pcall result below shows "guarded failure" arriving intact.
        lua::LuaStackGuard guard(pState);
        lua_pushinteger(pState, 7);
        lua_pushinteger(pState, 8);
        return luaL_error(pState, "guarded failure");
    });
    EXPECT_EQ(Results("return pcall(guarded, 1, 2)"), "false guarded failure");

    // An engine exception leaving a guarded scope at the outer level restores the stack.
    try {
        // The guard is made with the stack at height 0, so the exception leaving the try block
        // must take the pushed 9 away again.
        lua::LuaStackGuard guard(L);
        lua_pushinteger(L, 9);
        throw NyException("x", "y");
    } catch (const NyException&) {
    }
    EXPECT_EQ(lua_gettop(L), 0);
}

// Uses the plain `ScriptTest` fixture. Each handler turns the message it receives into a short
// text, so the order and on/off value of each switch can be compared at once.
TEST_F(ScriptTest, RendererLibrarySendsItsSwitches) {
    std::vector<std::string> seen;
    _Messager.GetSignal("SetDrawFps")->connect([&](msgr::MessagePtr* p) {
        seen.push_back(std::string("fps ") + (static_cast<msgr::MsgSetDrawFps*>(p->get())->_Show ? "on" : "off"));
    });
    _Messager.GetSignal("SetDrawProfiler")->connect([&](msgr::MessagePtr* p) {
        seen.push_back(std::string("profiler ") + (static_cast<msgr::MsgSetDrawProfiler*>(p->get())->_Show ? "on" : "off"));
    });
    _Messager.GetSignal("ShowTextureDebugger")->connect([&](msgr::MessagePtr* p) {
        // ShowTextureDebugger is expected to be signalled with a null message pointer, since it
        // carries no data.
        EXPECT_EQ(p, nullptr);
        seen.push_back("texture debugger");
    });
    // These renderer calls return nothing, so the joined result is empty.
    EXPECT_EQ(Results("renderer.DrawFps(true) renderer.DrawFps(false) renderer.DrawProfiler(true) "
                      "renderer.ShowTextureDebugger()"),
              "");
    EXPECT_EQ(seen, std::vector<std::string>({"fps on", "fps off", "profiler on", "texture debugger"}));
    seen.clear();

    const LuaCase errors[] = {
        {"", "renderer.DrawFps(1)", "Argument 1 has to be a boolean calling DrawFps"},
        {"", "renderer.DrawFps(nil)", "Argument 1 has to be a boolean calling DrawFps"},
        {"", "renderer.DrawFps()", "Wrong number of arguments calling DrawFps"},
        {"", "renderer.DrawFps(true, true)", "Wrong number of arguments calling DrawFps"},
        {"", "renderer.DrawProfiler(0)", "Argument 1 has to be a boolean calling DrawProfiler"},
        {"", "renderer.DrawProfiler()", "Wrong number of arguments calling DrawProfiler"},
        {"", "renderer.ShowTextureDebugger(1)", "Wrong number of arguments calling ShowTextureDebugger. Expecting 0"},
    };
    for (const LuaCase& row : errors)
        EXPECT_EQ(Error(row._Code), row._Expected) << row._Code;
    EXPECT_TRUE(seen.empty());

    // A handler that throws an engine exception turns into a Lua error text that names the
    // handler's location and DrawFps as the called function.
    _Messager.GetSignal("SetDrawFps")->connect([](msgr::MessagePtr*) { throw NyException("no overlay", "renderer::DrawProfiler"); });
    EXPECT_EQ(Error("renderer.DrawFps(true)"), "Exception: 'no overlay' in 'renderer::DrawProfiler' calling DrawFps");
}

}  // namespace
