// Lua state holders: libraries by flag, ids, the panic function and failed creation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ScriptFixture.h"
#include "core/NyException.h"

namespace {

// Global names of a state: "type:name" for each, e.g. "table:types nil:thread".
std::string GlobalKinds(lua_State* L, const std::vector<const char*>& pNames) {
    std::string kinds;
    for (const char* name : pNames) {
        lua_getglobal(L, name);
        kinds += std::string(kinds.empty() ? "" : " ") + luaL_typename(L, -1) + ":" + name;
        lua_pop(L, 1);
    }
    return kinds;
}

const std::vector<const char*> LibraryNames = {"print", "string", "vec4", "vec2", "vec3", "mat3", "mat4", "Zeitpunkt",
                                               "types", "renderer", "sound", "math3d", "tsk", "gui", "sys", "shader",
                                               "thread"};

TEST_F(ScriptTest, StateWithoutLibrariesHasNothing) {
    lua::LuaState bare(0);
    lua::LuaState alsoBare;
    for (lua::LuaState* s : {&bare, &alsoBare}) {
        EXPECT_EQ(GlobalKinds(s->_State, LibraryNames),
                  "nil:print nil:string nil:vec4 nil:vec2 nil:vec3 nil:mat3 nil:mat4 nil:Zeitpunkt nil:types nil:renderer "
                  "nil:sound nil:math3d nil:tsk nil:gui nil:sys nil:shader nil:thread");
        ASSERT_EQ(luaL_loadstring(s->_State, "print(1)"), 0);
        EXPECT_EQ(lua_pcall(s->_State, 0, 0, 0), LUA_ERRRUN);
        EXPECT_EQ(lua::ErrorText(s->_State, -1), "[string \"print(1)\"]:1: attempt to call global 'print' (a nil value)");
        lua_settop(s->_State, 0);
    }
}

TEST_F(ScriptTest, AnyNonZeroFlagGivesEveryLibraryButThread) {
    for (int flag : {1, 513, -1}) {
        lua::LuaState state(flag);
        EXPECT_EQ(GlobalKinds(state._State, LibraryNames),
                  "function:print table:string userdata:vec4 userdata:vec2 userdata:vec3 userdata:mat3 userdata:mat4 "
                  "userdata:Zeitpunkt table:types table:renderer table:sound table:math3d table:tsk table:gui table:sys "
                  "table:shader nil:thread")
            << flag;
        EXPECT_EQ(lua_gettop(state._State), 0);  // registration leaves the stack empty
    }
}

TEST_F(ScriptTest, IdsComeFromTheRegistryAndAreReused) {
    std::unique_ptr<lua::LuaState> a(new lua::LuaState);
    int id = a->_Id;
    EXPECT_NE(id, _State->_Id);
    EXPECT_EQ(lua::LuaState::Find(id), a.get());
    EXPECT_EQ(lua::LuaState::Find(_State->_Id), _State.get());
    a.reset();
    EXPECT_EQ(lua::LuaState::Find(id), nullptr);
    EXPECT_EQ(lua::LuaState::Find(-1), nullptr);
    lua::LuaState b(1);
    EXPECT_EQ(b._Id, id);  // the released id is reissued
    EXPECT_EQ(lua::LuaState::Find(id), &b);
}

TEST_F(ScriptTest, AnUnprotectedErrorRaisesAnEngineException) {
    for (const char* value : {"'boom'", "{}"}) {
        lua_getglobal(L, "error");
        ASSERT_EQ(luaL_loadstring(L, (std::string("return ") + value).c_str()), 0);
        lua_call(L, 0, 1);
        try {
            lua_call(L, 1, 0);  // no protected call around it: the panic function takes over
            FAIL();
        } catch (const NyException& e) {
            EXPECT_EQ(e._Message, std::string("Lua panic: ") + (value[0] == '{' ? "(error object is a table value)" : "boom"));
            EXPECT_EQ(e._Where, "lua::LuaState");
        }
        lua_settop(L, 0);
        EXPECT_EQ(Results("return vec4(1, 2, 3, 4):dot(vec4(1, 1, 1, 1))"), "6");  // the state still works
    }
}

// An allocator with a budget of allocations, counting the blocks it hands out.
struct Budget {
    long _Left;
    long _Blocks = 0;
};

void* BudgetAlloc(void* pBudget, void* pBlock, size_t pOldSize, size_t pNewSize) {
    Budget* budget = static_cast<Budget*>(pBudget);
    if (pNewSize == 0) {
        if (pBlock) {
            std::free(pBlock);
            --budget->_Blocks;
        }
        return nullptr;
    }
    if (pNewSize > pOldSize || !pBlock) {
        if (budget->_Left == 0)
            return nullptr;
        --budget->_Left;
    }
    void* result = std::realloc(pBlock, pNewSize);
    if (result && !pBlock)
        ++budget->_Blocks;
    return result;
}

TEST_F(ScriptTest, FailedCreationIsAnEngineExceptionAndLeavesNothing) {
    size_t states = lua::LuaState::_Registry.GetAll().size();
    for (long budget : {0, 1, 3}) {  // no state at all
        Budget none{budget};
        try {
            lua::LuaState state(1, BudgetAlloc, &none);
            FAIL();
        } catch (const NyException& e) {
            EXPECT_EQ(e._Message, "Couldn't create a Lua state");
            EXPECT_EQ(e._Where, "lua::LuaState::LuaState");
        }
        EXPECT_EQ(none._Blocks, 0);
        EXPECT_EQ(lua::LuaState::_Registry.GetAll().size(), states);
    }

    // Memory running out at every step of the engine's library registration: always an
    // engine exception, never a state or id left behind, every block returned. (Lua's own
    // luaL_openlibs is left out: out of memory at one point inside it, Lua 5.1 makes
    // io.stdout closable and closes the process's standard output with the state.)
    const long plenty = 1000000;
    Budget measure{plenty};
    long afterOpenLibs = 0;
    {
        lua::LuaState state(0, BudgetAlloc, &measure);
        luaL_openlibs(state._State);
        afterOpenLibs = plenty - measure._Left;
    }
    int failures = 0;
    bool succeeded = false;
    for (long budget = afterOpenLibs; !succeeded && budget < afterOpenLibs + 20000; ++budget) {
        Budget b{budget};
        try {
            lua::LuaState state(1, BudgetAlloc, &b);
            succeeded = true;
            EXPECT_EQ(GlobalKinds(state._State, {"shader"}), "table:shader");
        } catch (const NyException& e) {
            ++failures;
            EXPECT_EQ(e._Message, "Lua panic: not enough memory") << budget;
        }
        EXPECT_EQ(b._Blocks, 0) << budget;
        EXPECT_EQ(lua::LuaState::_Registry.GetAll().size(), states) << budget;
    }
    EXPECT_TRUE(succeeded);
    EXPECT_GT(failures, 50);
}

TEST(LuaStateWithoutTimer, ValueTypesNeedTheMainTimer) {
    ASSERT_EQ(sys::MainTimer, nullptr);
    size_t states = lua::LuaState::_Registry.GetAll().size();
    try {
        lua::LuaState state(1);
        FAIL();
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, "sys::MainTimer does not exist");
        EXPECT_EQ(e._Where, "lua::TypesLib::AddLib");
    }
    EXPECT_EQ(lua::LuaState::_Registry.GetAll().size(), states);
}

}  // namespace
