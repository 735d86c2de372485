// Values that only look like vectors or matrices, metamethods called by hand, odd keys:
// each gives a Lua error and nothing is read or freed through a wrong pointer (run this
// suite under AddressSanitizer).
#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace {

// Each row runs code that is expected to fail. Only its Lua error text is compared.
class Misuse : public ScriptTest, public ::testing::WithParamInterface<LuaCase> {};

TEST_P(Misuse, IsALuaError) { EXPECT_EQ(Error(GetParam()._Code), GetParam()._Expected); }

// `io.stdout` is file userdata. `newproxy()` gives a bare userdata, and `newproxy(true)` gives one
// with its own empty metatable.
const LuaCase MisuseCases[] = {
    // other userdata where a value is expected
    {"FileAsVec4Operand", "return vec4() + io.stdout", "operand 2 of add vec4 has to be a vec4"},
    {"ProxyAsVec4Operand", "return newproxy() * vec4()", "operand 1 of mul vec4 has to be a vec4 or number"},
    {"FileAsTranslation", "return math3d.TranslationMatrix(io.stdout)",
     "when calling TranslationMatrix with 1 argument, argument 1 has to be a vec4"},
    {"ProxyInDot", "return vec4.dot(vec4(), newproxy(true))", "Both argument have to be vec4s calling vec4.dot"},
    {"FileAsMat4Operand", "return mat4 * io.stderr", "operand 2 of mul mat4 has to be a mat4 or vec4"},
    {"FileAsZeitpunkt", "return Zeitpunkt - io.stdin", "operand 2 of sub zeitpunkt has to be a zeitpunkt"},
    // the metatable alone does not make a value
    {"ProxyWithVec4Metatable", "local p = newproxy() debug.setmetatable(p, getmetatable(vec4)) return p.x",
     "argument 1 has to be a vec4"},
    {"ProxyWithVec4MetatableOperand", "local p = newproxy() debug.setmetatable(p, getmetatable(vec4)) return vec4() + p",
     "operand 2 of add vec4 has to be a vec4"},
    {"FileWithMat4Metatable", "debug.setmetatable(io.stdout, getmetatable(mat4)) return io.stdout[15]",
     "argument 1 has to be a mat4"},
    {"FileWithMat4MetatableWritten", "debug.setmetatable(io.stdout, getmetatable(mat4)) io.stdout[3] = 1",
     "argument 1 has to be a mat4"},
    {"Vec3WithVec4Metatable", "local v = vec3(1, 2, 3) debug.setmetatable(v, getmetatable(vec4)) return v.w",
     "argument 1 has to be a vec4"},
    {"Vec2WithMat4Metatable", "local v = vec2(1, 2) debug.setmetatable(v, getmetatable(mat4)) return v:det()",
     "argument 1 has to be a mat4"},
    {"Mat3WithMat4Metatable", "local m = mat3() debug.setmetatable(m, getmetatable(mat4)) return m * m",
     "operand 1 of mul mat4 has to be a mat4 "},
    // metamethods called by hand with other values
    {"Vec4IndexOfFile", "return getmetatable(vec4).__index(io.stdout, 'x')", "argument 1 has to be a vec4"},
    {"Vec2IndexOfNumber", "return getmetatable(vec2).__index(5, 'x')", "argument 1 has to be a vec2"},
    {"Vec3NewIndexOfProxy", "getmetatable(vec3).__newindex(newproxy(), 'x', 1)", "argument 1 has to be a vec3"},
    {"Vec4NewIndexOfVec2", "getmetatable(vec4).__newindex(vec2(), 'x', 1)", "argument 1 has to be a vec4"},
    {"Vec4CallOfFile", "return getmetatable(vec4).__call(io.stdout)", "argument 1 has to be a vec4"},
    {"Vec2CallOfTable", "return getmetatable(vec2).__call({}, 1, 2)", "argument 1 has to be a vec2"},
    {"Mat3CallOfNumber", "return getmetatable(mat3).__call(1)", "argument 1 has to be a mat3"},
    {"Mat4IndexOfVec4", "return getmetatable(mat4).__index(vec4(), 0)", "argument 1 has to be a mat4"},
    {"Mat3NewIndexOfNil", "getmetatable(mat3).__newindex(nil, 0, 1)", "argument 1 has to be a mat3"},
    {"ZeitpunktCallOfVec4", "return getmetatable(Zeitpunkt).__call(vec4())", "argument 1 has to be a Zeitpunkt"},
    {"ZeitpunktCallWithoutArguments", "return getmetatable(Zeitpunkt).__call()", "wrong number of arguments to zeitpunkt()"},
    // keys that are neither strings nor numbers
    {"Vec4TableKey", "return vec4()[{}]", "A vec4 can only be indexed with a string!"},
    {"Vec4BooleanKeyWritten", "local v = vec4() v[true] = 1", "A vec4 can only be indexed with a string!"},
    {"Vec2FunctionKey", "return vec2()[print]", "A vec2 can only be indexed with a string!"},
    {"Vec3TableKeyWritten", "local v = vec3() v[{}] = 1", "A vec3 can only be indexed with a string!"},
    {"Vec4NilKeyByHand", "return getmetatable(vec4).__index(vec4())", "A vec4 can only be indexed with a string!"},
    {"Vec4KeyWithZeroByte", "return vec4()['x\\0y']", "vec4 does not have a member named 'x'"},
};

INSTANTIATE_TEST_SUITE_P(Values, Misuse, ::testing::ValuesIn(MisuseCases), CaseName);

// Each value type's `__gc` is called twice on a live value, then with a file, nothing and nil. The
// live values must still read "9 4 1 0" afterwards, so no hand call may free or change them.
TEST_F(ScriptTest, GcByHandFreesNothing) {
    // `t - t` of a Zeitpunkt gives 0, showing the value is intact after the extra `__gc` calls.
    EXPECT_EQ(Results("local v, m, t = vec4(1, 2, 3, 4), math3d.Mat4Identity(), Zeitpunkt() "
                      "for _, x in ipairs({v, m, t, mat3, vec2, vec3}) do local gc = getmetatable(x).__gc gc(x) gc(x) "
                      "gc(io.stdout) gc() gc(nil) end "
                      "collectgarbage('collect') v.x = 9 return v.x, v.w, m[15], t - t"),
              "9 4 1 0");
    // the collector still takes every value afterwards
    EXPECT_EQ(Results("collectgarbage('collect') for i = 1, 1000 do local v = vec4(i, 0, 0, 0) * 2 end "
                      "collectgarbage('collect') return 1"),
              "1");
}

TEST_F(ScriptTest, AccessFunctionsRecogniseOnlyTheirOwnType) {
    // Runs a chunk through `Results` first, which checks that the state answers before the stack
    // is filled by hand.
    ASSERT_EQ(Results("return 1"), "1");
    // Stack slots 1 to 8 hold vec4, vec3, a file, a number, a mat4, a Zeitpunkt, and the mat3 and
    // vec2 prototypes.
    luaL_dostring(L, "return vec4(1, 2, 3, 4), vec3(1, 2, 3), io.stdout, 5, math3d.Mat4Identity(), Zeitpunkt(), mat3, vec2");
    ASSERT_EQ(lua_gettop(L), 8);
    // Slot 9 is a light userdata, which has no metatable at all.
    lua_pushlightuserdata(L, L);
    EXPECT_TRUE(lua::IsVec4(L, 1));
    // With 9 values on the stack, -9 names slot 1.
    EXPECT_TRUE(lua::IsVec4(L, -9));  // relative indices work as well
    EXPECT_FALSE(lua::IsVec4(L, 2));
    EXPECT_TRUE(lua::IsVec3(L, 2));
    // From slot 3 to 9 nothing counts as a vec4: a file, a number, other engine types and light
    // userdata.
    for (int i = 3; i <= 9; ++i)
        EXPECT_FALSE(lua::IsVec4(L, i)) << i;
    EXPECT_TRUE(lua::IsMat4(L, 5));
    EXPECT_TRUE(lua::IsZeitpunkt(L, 6));
    EXPECT_TRUE(lua::IsMat3(L, 7));
    EXPECT_TRUE(lua::IsVec2(L, 8));
    EXPECT_EQ(lua::ToMat4(L, 1), nullptr);
    EXPECT_EQ(lua::ToZeitpunkt(L, 3), nullptr);
    EXPECT_EQ(lua::ToVec2(L, 9), nullptr);
    EXPECT_EQ(lua::ToVec4(L, 100), nullptr);
    // -1 stands for a value that is not one of the engine's custom types, here the file in slot 3.
    EXPECT_EQ(lua::CustomTypeOf(L, 3), -1);
    EXPECT_EQ(lua::CustomTypeOf(L, 6), lua::TypeZeitpunkt);
    EXPECT_EQ(lua_gettop(L), 9);  // the tests leave the stack alone

    // the pointer reaches the script's value
    float* v = lua::ToVec4(L, 1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v[3], 4.0f);
    // The write goes straight into the userdata. Storing slot 1 as a global shows the script
    // reading 42 back.
    v[0] = 42;
    lua_pushvalue(L, 1);
    lua_setglobal(L, "held");
    EXPECT_EQ(Results("return held.x"), "42");
    EXPECT_EQ(lua::ToMat4(L, 5)[15], 1.0f);
    lua_settop(L, 0);
}

TEST_F(ScriptTest, PushedValuesNeedTheTypesOwnMetatable) {
    // Without a metatable index, the vec3 gets the type's own metatable. Its type name and z
    // component are then readable from Lua.
    lua::PushVec3(L, Vec3{1, 2, 3});
    lua_setglobal(L, "pushed");
    EXPECT_EQ(Results("return types.type(pushed), pushed.z"), "vec3 3");
    // The mat4 prototype's metatable is pushed and passed to `PushMat4` as index -1, the top slot
    // just filled.
    lua_getglobal(L, "mat4");
    lua_getmetatable(L, -1);
    Mat4 m = Mat4Identity();
    m[12] = 7;
    lua::PushMat4(L, m, -1);
    lua_setglobal(L, "pushed");
    // Drops the prototype, its metatable and anything else left. The pushed matrix is already held
    // by the global.
    lua_settop(L, 0);
    EXPECT_EQ(Results("return types.type(pushed), pushed[12]"), "mat4 7");

    // a library handing in another table as the metatable gets a Lua error, not a value
    lua_newtable(L);
    lua_pushcclosure(L, [](lua_State* pState) {
        lua::PushVec4(pState, Vec4(), lua_upvalueindex(1));
        return 1;
    }, 1);
    lua_setglobal(L, "bad");
    EXPECT_EQ(Error("return bad()"), "no valid vec4 metatable to create a vec4");
}


// Every function that the engine keeps in a metatable reachable through the registry (the
// value types', the renderer library's) is called with values that are not its own: other
// userdata, light userdata, numbers, nothing. None may read them as its own (run under
// AddressSanitizer); the state works on afterwards.
TEST_F(ScriptTest, RegistryMetamethodsTakeOnlyTheirOwnValues) {
    // Starts a render target, also inside a coroutine, so the registry holds the renderer's
    // entries before the metamethods are probed.
    ASSERT_EQ(Results("renderer.NewRendertargetBegin() renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') "
                      "coroutine.wrap(function() renderer.NewRendertargetBegin() end)()"),
              "");
    // The script gathers foreign values plus every userdata key of the registry. It then calls
    // each metamethod of every metatable reachable from registry values, and from userdata inside
    // registry tables, with no argument, one argument and two arguments. Every call is wrapped in
    // pcall, so only a crash or a sanitizer report fails the test; `calls > 0` shows the probe
    // reached at least one metatable.
    EXPECT_EQ(Results(R"(
        local registry = debug.getregistry()
        local foreign = {newproxy(), newproxy(true), io.stdout, 5, 'text', {}, print}
        for key in pairs(registry) do
          if type(key) == 'userdata' then foreign[#foreign + 1] = key end
        end
        local events = {'__gc', '__index', '__newindex', '__call', '__add', '__sub', '__mul', '__div', '__mod',
                        '__pow', '__unm', '__len', '__concat', '__eq', '__lt', '__le', '__tostring'}
        local tried, calls = {}, 0
        local function Try(metatable)
          if type(metatable) ~= 'table' or tried[metatable] then return end
          tried[metatable] = true
          for _, event in ipairs(events) do
            local f = rawget(metatable, event)
            if type(f) == 'function' then
              pcall(f)
              for _, a in ipairs(foreign) do
                pcall(f, a)
                for _, b in ipairs({'x', 1, a}) do pcall(f, a, b) calls = calls + 1 end
              end
            end
          end
        end
        for _, value in pairs(registry) do
          if type(value) == 'table' then
            Try(value)
            for _, inner in pairs(value) do
              if type(inner) == 'userdata' then Try(debug.getmetatable(inner)) end
            end
          elseif type(value) == 'userdata' then
            Try(debug.getmetatable(value))
          end
        end
        return calls > 0)"),
              "true");
    // After collection, a new render target can still be begun and ended, and a vec4 still works.
    // The first result is -1 in this test's setup.
    EXPECT_EQ(Results("collectgarbage() renderer.NewRendertargetEnd(1, 1) renderer.NewRendertargetBegin() "
                      "renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8') "
                      "return renderer.NewRendertargetEnd(2, 2), vec4(1, 2, 3, 4).w"),
              "-1 4");
}

// A script may replace what the engine keeps in the registry; the engine never reads a
// replaced entry as its own.
TEST_F(ScriptTest, ReplacedRegistryEntriesAreNeverTrusted) {
    // Each userdata-keyed registry entry is in turn replaced by six kinds of strangers while the
    // renderer and the value types are used, then restored. Afterwards, the entry a suspended
    // coroutine left in an engine table is swapped for a bare proxy before the coroutine resumes.
    // Ending with working calls and "-1 8" shows no replaced entry was read as the engine's own.
    EXPECT_EQ(Results(R"(
        local registry = debug.getregistry()
        local keys = {}
        for key, value in pairs(registry) do
          if type(key) == 'userdata' then keys[#keys + 1] = key end
        end
        local function Use()
          pcall(renderer.NewRendertargetBegin)
          pcall(renderer.RendertargetAddTarget, 'COLOR_BUFFER', 'RGBA8')
          pcall(renderer.NewRendertargetEnd, 4, 4)
          pcall(function() return vec4(1, 2, 3, 4) + vec4(), math3d.Mat4Identity() * mat4(), vec2(1, 2).y end)
          coroutine.wrap(function()
            pcall(renderer.NewRendertargetBegin)
            pcall(renderer.RendertargetAddTarget, 'COLOR_BUFFER', 'RGBA8')
          end)()
        end
        for _, key in ipairs(keys) do
          local kept = registry[key]
          for _, stranger in ipairs({newproxy(), newproxy(true), io.stdout, 5, {}, setmetatable({}, {__mode = 'k'})}) do
            registry[key] = stranger
            Use()
            collectgarbage()
          end
          registry[key] = kept
        end
        -- entries inside the engine's tables replaced as well
        local co = coroutine.create(function()
          renderer.NewRendertargetBegin()
          coroutine.yield()
          return pcall(renderer.RendertargetAddTarget, 'COLOR_BUFFER', 'RGBA8')
        end)
        coroutine.resume(co)
        for _, value in pairs(registry) do
          if type(value) == 'table' and rawget(value, co) ~= nil then rawset(value, co, newproxy()) end
        end
        coroutine.resume(co)
        collectgarbage()
        renderer.NewRendertargetBegin()
        renderer.RendertargetAddTarget('COLOR_BUFFER', 'RGBA8')
        return renderer.NewRendertargetEnd(2, 2), (vec4(1, 2, 3, 4) * 2).w)"),
              "-1 8");
}

}  // namespace
