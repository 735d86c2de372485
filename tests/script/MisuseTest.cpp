// Values that only look like vectors or matrices, metamethods called by hand, odd keys:
// each gives a Lua error and nothing is read or freed through a wrong pointer (run this
// suite under AddressSanitizer).
#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace {

class Misuse : public ScriptTest, public ::testing::WithParamInterface<LuaCase> {};

TEST_P(Misuse, IsALuaError) { EXPECT_EQ(Error(GetParam()._Code), GetParam()._Expected); }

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

TEST_F(ScriptTest, GcByHandFreesNothing) {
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
    ASSERT_EQ(Results("return 1"), "1");
    luaL_dostring(L, "return vec4(1, 2, 3, 4), vec3(1, 2, 3), io.stdout, 5, math3d.Mat4Identity(), Zeitpunkt(), mat3, vec2");
    ASSERT_EQ(lua_gettop(L), 8);
    lua_pushlightuserdata(L, L);
    EXPECT_TRUE(lua::IsVec4(L, 1));
    EXPECT_TRUE(lua::IsVec4(L, -9));  // relative indices work as well
    EXPECT_FALSE(lua::IsVec4(L, 2));
    EXPECT_TRUE(lua::IsVec3(L, 2));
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
    EXPECT_EQ(lua::CustomTypeOf(L, 3), -1);
    EXPECT_EQ(lua::CustomTypeOf(L, 6), lua::TypeZeitpunkt);
    EXPECT_EQ(lua_gettop(L), 9);  // the tests leave the stack alone

    // the pointer reaches the script's value
    float* v = lua::ToVec4(L, 1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v[3], 4.0f);
    v[0] = 42;
    lua_pushvalue(L, 1);
    lua_setglobal(L, "held");
    EXPECT_EQ(Results("return held.x"), "42");
    EXPECT_EQ(lua::ToMat4(L, 5)[15], 1.0f);
    lua_settop(L, 0);
}

TEST_F(ScriptTest, PushedValuesNeedTheTypesOwnMetatable) {
    lua::PushVec3(L, Vec3{1, 2, 3});
    lua_setglobal(L, "pushed");
    EXPECT_EQ(Results("return types.type(pushed), pushed.z"), "vec3 3");
    lua_getglobal(L, "mat4");
    lua_getmetatable(L, -1);
    Mat4 m = Mat4Identity();
    m[12] = 7;
    lua::PushMat4(L, m, -1);
    lua_setglobal(L, "pushed");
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

}  // namespace
