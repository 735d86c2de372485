// The math3d library, run as Lua code.
#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace {

// M(m) lists the 16 elements of a matrix rounded to 4 decimals (a negative zero as 0).
const char* const Prelude = R"(
function F(x) return string.format('%g', math.floor(x * 10000 + 0.5) / 10000 + 0) end
function M(m, n) local t = {} for i = 0, (n or 16) - 1 do t[#t + 1] = F(m[i]) end return table.concat(t, ' ') end
)";

// Each test starts by running `Prelude`, which must return nothing. The helpers `F` and `M` are
// then global in the state.
class Math3dTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        ASSERT_EQ(Results(Prelude), "");
    }
};

// Two parameterised fixtures over the same `LuaCase` rows. One compares the joined results, the
// other the error text.
class Math3dResults : public Math3dTest, public ::testing::WithParamInterface<LuaCase> {};
class Math3dErrors : public Math3dTest, public ::testing::WithParamInterface<LuaCase> {};

TEST_P(Math3dResults, GivesTheMatrix) { EXPECT_EQ(Results(GetParam()._Code), GetParam()._Expected); }
TEST_P(Math3dErrors, RaisesTheText) { EXPECT_EQ(Error(GetParam()._Code), GetParam()._Expected); }

// Layout as shown by the rows: translation lands in elements 12 to 14. A vec4 argument also sets
// element 15 from its w, so vec4(1, 2, 3, 0) leaves 0 there. Scale sits on the diagonal.
const LuaCase ResultCases[] = {
    {"Mat3Identity", "local m = math3d.Mat3Identity() return types.type(m), M(m, 9)", "mat3 1 0 0 0 1 0 0 0 1"},
    {"Mat4Identity", "local m = math3d.Mat4Identity() return types.type(m), M(m)", "mat4 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
    {"TranslationNumbers", "return M(math3d.TranslationMatrix(1, 2, 3))", "1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1"},
    {"TranslationVec4", "return M(math3d.TranslationMatrix(vec4(1, 2, 3, 0)))", "1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 0"},
    {"ScaleBothForms", "return M(math3d.ScaleMatrix(vec3(2, 3, 4))), M(math3d.ScaleMatrix(2, '3', 4))",
     "2 0 0 0 0 3 0 0 0 0 4 0 0 0 0 1 2 0 0 0 0 3 0 0 0 0 4 0 0 0 0 1"},
    {"RotationXYZZero", "return M(math3d.RotationMatrixXYZ(0, 0, 0)), M(math3d.RotationMatrixXYZ(vec3(0, 0, 0)))",
     "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
    {"RotationXYZNumericStrings", "return M(math3d.RotationMatrixXYZ('0', '0', '90')) == M(math3d.RotationMatrixXYZ(0, 0, 90))",
     "true"},
    {"RotationXYZForms", "return M(math3d.RotationMatrixXYZ(vec3(30, 40, 50))) == M(math3d.RotationMatrixXYZ(30, 40, 50))",
     "true"},
    {"RotationRows", "return M(math3d.RotationMatrix(vec3(1, 2, 3), vec3(4, 5, 6), vec3(7, 8, 9)))",
     "1 4 7 0 2 5 8 0 3 6 9 0 0 0 0 1"},
    {"Projection", "return M(math3d.ProjectionMatrix(90, 1, 1, 100))", "1 0 0 0 0 1 0 0 0 0 -1.0202 -1 0 0 -2.0202 0"},
    {"ProjectionNumericStrings", "return M(math3d.ProjectionMatrix('90', '0.5', 1, 100), 1)", "0.5"},
    {"FreshValues", "local a = math3d.Mat4Identity() a[0] = 5 local b = math3d.Mat4Identity() "
                    "local c = math3d.Mat3Identity() c[0] = 5 return b[0], math3d.Mat3Identity()[0]",
     "1 1"},
};

// The error texts are compared character for character, including their punctuation and spelling.
const LuaCase ErrorCases[] = {
    {"Mat3IdentityCount", "return math3d.Mat3Identity(1)", "Wrong number of arguments calling Mat3Identity"},
    {"Mat4IdentityCount", "return math3d.Mat4Identity(1)", "Wrong number of arguments calling Mat4Identity"},
    {"RotationXYZCount", "return math3d.RotationMatrixXYZ(1, 2)", "Wrong number of arguments calling RotationMatrixXYZ"},
    {"RotationXYZNone", "return math3d.RotationMatrixXYZ()", "Wrong number of arguments calling RotationMatrixXYZ"},
    {"RotationXYZVector", "return math3d.RotationMatrixXYZ(vec4())",
     "when calling RotationMatrixXYZ with 1 argument, argument 1 has to be a vec3"},
    {"RotationXYZNumberAlone", "return math3d.RotationMatrixXYZ(5)",
     "when calling RotationMatrixXYZ with 1 argument, argument 1 has to be a vec3"},
    {"RotationXYZCountDecides", "return math3d.RotationMatrixXYZ(vec3(1, 2, 3), 4, 5)",
     "when calling RotationMatrixXYZ with 3 arguments, all arguments have to be numbers!"},
    {"RotationXYZThirdNotNumber", "return math3d.RotationMatrixXYZ(1, 2, 'z')",
     "when calling RotationMatrixXYZ with 3 arguments, all arguments have to be numbers!"},
    {"RotationCount", "return math3d.RotationMatrix(vec3(), vec3())", "Wrong number of arguments calling RotationMatrix"},
    {"RotationVectors", "return math3d.RotationMatrix(vec3(), vec4(), vec3())",
     "all arguments have to be vec3s calling RotationMatrix"},
    {"TranslationCount", "return math3d.TranslationMatrix(1, 2)", "Wrong number of arguments calling TranslationMatrix"},
    {"TranslationVector", "return math3d.TranslationMatrix(vec3())",
     "when calling TranslationMatrix with 1 argument, argument 1 has to be a vec4"},
    {"TranslationNumbers", "return math3d.TranslationMatrix(1, nil, 3)",
     "when calling TranslationMatrix with 3 arguments, all arguments have to be numbers!"},
    {"ScaleCount", "return math3d.ScaleMatrix(2, 3)", "Wrong number of arguments calling ScaleMatrix"},
    {"ScaleVector", "return math3d.ScaleMatrix(vec4(2, 3, 4, 1))",
     "when calling ScaleMatrix with 1 argument, argument 1 has to be a vec3"},
    {"ScaleNumbers", "return math3d.ScaleMatrix({}, 3, 4)",
     "when calling ScaleMatrix with 3 arguments, all arguments have to be numbers!"},
    {"ProjectionCount", "return math3d.ProjectionMatrix(60, 1, 0.1)",
     "Wrong number of arguments calling ProjectionMatrix. Expected 4"},
    {"ProjectionArgument1", "return math3d.ProjectionMatrix('a', 1, 0.1, 100)",
     "Argument 1 has to be a numer calling ProjectionMatrix"},
    {"ProjectionArgument2", "return math3d.ProjectionMatrix(60, 'x', 0.1, 100)",
     "Argument 2 has to be a numer calling ProjectionMatrix"},
    {"ProjectionArgument4", "return math3d.ProjectionMatrix(60, 1, 0.1, vec4())",
     "Argument 4 has to be a numer calling ProjectionMatrix"},
};

// Both parameterised suites use the `Math3d` prefix. `CaseName` supplies each instance's name.
INSTANTIATE_TEST_SUITE_P(Math3d, Math3dResults, ::testing::ValuesIn(ResultCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Math3d, Math3dErrors, ::testing::ValuesIn(ErrorCases), CaseName);

// The library hands back exactly what the matrix functions compute.
TEST_F(Math3dTest, ResultsAreThoseOfTheMatrixFunctions) {
    // Each row pairs a Lua call with the engine's C++ matrix function for the same input, so the
    // two are compared element by element with exact float equality.
    struct Row {
        const char* _Code;
        Mat4 _Expected;
    };
    const Row rows[] = {
        {"return math3d.RotationMatrixXYZ(0, 0, 90)", RotationMatrixXYZ(0, 0, 90)},
        {"return math3d.RotationMatrixXYZ(vec3(30, -40, 50.5))", RotationMatrixXYZ(Vec3{30, -40, 50.5f})},
        {"return math3d.RotationMatrix(vec3(1, 2, 3), vec3(4, 5, 6), vec3(7, 8, 9))",
         RotationMatrix(Vec3{1, 2, 3}, Vec3{4, 5, 6}, Vec3{7, 8, 9})},
        {"return math3d.ProjectionMatrix(60, 0.75, 0.1, 1000)", PerspectiveMatrix(60, 0.75f, 0.1f, 1000)},
        {"return math3d.TranslationMatrix(vec4(1, 2, 3, 4))", TranslationMatrix(Vec4(1, 2, 3, 4))},
        {"return math3d.ScaleMatrix(0.5, 2, 3)", ScaleMatrix(0.5f, 2, 3)},
    };
    for (const Row& row : rows) {
        ASSERT_EQ(luaL_dostring(L, row._Code), 0) << row._Code;
        // `ToMat4` gives null when the returned value is not a mat4. The assertion stops the row
        // before the loop would read through that null.
        const float* m = lua::ToMat4(L, -1);
        ASSERT_NE(m, nullptr) << row._Code;
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(m[i], row._Expected[i]) << row._Code << " element " << i;
        // Clears the returned value so the next row again finds its result at -1.
        lua_settop(L, 0);
    }
}

TEST_F(Math3dTest, ResultsKeepTheMatrixMetatablesWhenPrototypesAreReplaced) {
    // The global prototypes are removed first. The results must still carry their own metatables:
    // the scale of 2 on each axis gives determinant 2 * 2 * 2 = 8, and the identity gives 1.
    EXPECT_EQ(Results("mat3, mat4 = nil, nil local a, b = math3d.Mat3Identity(), math3d.ScaleMatrix(2, 2, 2) "
                      "return types.type(a), types.type(b), b:det(), a:det()"),
              "mat3 mat4 8 1");
}

TEST_F(Math3dTest, AddLibNeedsTheTypesLibrary) {
    // A `LuaState` built with no flag has no libraries, so the mat3 type that `AddLib` looks for
    // is absent.
    lua::LuaState bare;
    try {
        lua::Math3dLib::AddLib(bare._State);
        FAIL();
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, "Couldn't find custom type 'mat3'");
        EXPECT_EQ(e._Where, "lua::Math3dLib::AddLib");
    }
    // The failed `AddLib` must leave the bare state's stack empty.
    EXPECT_EQ(lua_gettop(bare._State), 0);
}

}  // namespace
