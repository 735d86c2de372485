// The value types vec2..mat4 and Zeitpunkt and the types library, run as Lua code.
#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace {

// V(v) lists a vector's components, M(m, n) the first n elements of a matrix (%g each, a
// negative zero shown as 0), S(m) fills a mat4 with 1..16.
const char* const Prelude = R"(
function F(x) return string.format('%g', x + 0) end
function V(v) local t = {} for _, k in ipairs({'x', 'y', 'z', 'w'}) do
  local ok, c = pcall(function() return v[k] end) if ok then t[#t + 1] = F(c) end end
  return table.concat(t, ' ') end
function M(m, n) local t = {} for i = 0, n - 1 do t[#t + 1] = F(m[i]) end return table.concat(t, ' ') end
function S(m) for i = 0, 15 do m[i] = i + 1 end return m end
)";

// Fixture shared by every test here: it loads the Prelude helpers as globals so each case can
// print vectors with V, matrices with M, and fill a mat4 with S.
class TypesTest : public ScriptTest {
protected:
    void SetUp() override {
        // The base setup has to run first, because Results below runs the prelude through it.
        ScriptTest::SetUp();
        // The prelude returns nothing, so any non-empty result means it failed to load; ASSERT
        // stops the test here rather than letting every case fail later on an undefined helper.
        ASSERT_EQ(Results(Prelude), "");
    }
};

// Two parameterised suites use the same fixture: this one checks what a snippet returns, and the
// next checks the text of the error it raises.
class TypesResults : public TypesTest, public ::testing::WithParamInterface<LuaCase> {};
class TypesErrors : public TypesTest, public ::testing::WithParamInterface<LuaCase> {};

// Each case runs its code once, and the returned values must match the expected text exactly; in
// the expected strings, consecutive return values are separated by a single space.
TEST_P(TypesResults, GivesTheValue) { EXPECT_EQ(Results(GetParam()._Code), GetParam()._Expected); }
// The expected error texts are bare messages without any chunk-and-line prefix, so each one must
// match character for character, including trailing newlines and spaces.
TEST_P(TypesErrors, RaisesTheText) { EXPECT_EQ(Error(GetParam()._Code), GetParam()._Expected); }

// Cases that must succeed, grouped by the comments inside. Several expectations encode behaviour
// worth reading as worked numbers. #vec4(3, 0, 4, 100) is 5, so length, dot and normalize use only
// x, y and z. normalize scales w too, by the same 1/5 (2 becomes 0.4). A vector with zero x, y and
// z comes back unchanged. cross always yields w = 1, whatever the inputs' w. direction(a, b)
// normalises b - a by its xyz length: (0, 3, 4, 10) gives 0.6 0.8 and w 10/5 = 2.
const LuaCase ResultCases[] = {
    // construction and copies
    {"Vec4Zero", "return V(vec4())", "0 0 0 0"},
    {"Vec4Components", "return V(vec4(1, 2, 3, 4))", "1 2 3 4"},
    {"Vec4CallIgnoresCalled", "local v = vec4(9, 9, 9, 9) return V(v(1, 2, 3, 4))", "1 2 3 4"},
    {"Vec4CopyIsIndependent", "local v = vec4(1, 2, 3, 4) local c = v() c.x = 7 return V(v), V(c)", "1 2 3 4 7 2 3 4"},
    {"ComponentsNotNumbersGiveZero", "return V(vec4('a', {}, '5', nil))", "0 0 5 0"},
    {"Vec2", "local v = vec2(1.5, -2) v.y = 3 return V(v), V(vec2())", "1.5 3 0 0"},
    {"Vec3", "local v = vec3(1, 2, 3) v.z = '2.5' return V(v), V(v())", "1 2 2.5 1 2 2.5"},
    {"Mat3CopyIsIndependent", "local a = math3d.Mat3Identity() local b = a() b[0] = 5 return a[0], b[0], types.type(b)", "1 5 mat3"},
    {"Mat4Copy", "local a = S(math3d.Mat4Identity()) return M(a(), 16)", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"},
    {"PrototypesAreDefined", "return V(vec4), V(vec2), V(vec3), M(mat3, 9), M(mat4(), 16)",
     "0 0 0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 1 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
    // vec4 operators
    {"Vec4TimesNumber", "return V(vec4(1, 2, 3, 4) * 2), V(2 * vec4(1, 2, 3, 4))", "2 4 6 8 2 4 6 8"},
    {"Vec4TimesNumericString", "return V('2' * vec4(1, 2, 3, 4)), V(vec4(1, 2, 3, 4) * '0.5')", "2 4 6 8 0.5 1 1.5 2"},
    {"Vec4TimesVec4", "return V(vec4(1, 2, 3, 4) * vec4(2, 2, 2, 2))", "2 4 6 8"},
    {"NumberOverVec4", "return V(2 / vec4(1, 2, 4, 8))", "2 1 0.5 0.25"},
    {"Vec4OverNumber", "return V(vec4(2, 4, 6, 8) / 2), V(vec4(1, 2, 3, 4) / vec4(1, 4, 3, 8))", "1 2 3 4 1 0.5 1 0.5"},
    {"Vec4DivisionByZeroIsIeee", "return V(vec4(1, -1, 2, 3) / 0)", "inf -inf inf inf"},
    {"Vec4Sum", "return V(vec4(1, 2, 3, 4) + vec4(10, 20, 30, 40)), V(vec4(1, 2, 3, 4) - vec4(4, 3, 2, 1))",
     "11 22 33 44 -3 -1 1 3"},
    {"OperandsUnchanged", "local a, b = vec4(1, 2, 3, 4), vec4(1, 1, 1, 1) local c = a + b return V(a), V(b)",
     "1 2 3 4 1 1 1 1"},
    {"Vec4Length", "return #vec4(3, 0, 4, 100)", "5"},
    {"Vec4Normalize", "return V(vec4(3, 0, 4, 2):normalize()), V(vec4(0, 0, 0, 5):Normalize())", "0.6 0 0.8 0.4 0 0 0 5"},
    {"Vec4Cross", "return V(vec4(1, 0, 0, 7):cross(vec4(0, 1, 0, 9))), V(vec4(0, 1, 0, 0):Cross(vec4(1, 0, 0, 0)))",
     "0 0 1 1 0 0 -1 1"},
    {"Vec4Dot", "return vec4(1, 2, 3, 100):dot(vec4(1, 1, 1, 100)), vec4(1, 2, 3, 4):Dot(vec4(2, 0, 0, 9))", "6 2"},
    {"Vec4Direction", "local a = vec4(1, 1, 1, 1) return V(a:direction(vec4(1, 1, 4, 1))), V(a:Direction(a))",
     "0 0 1 0 0 0 0 0"},
    {"Vec4DirectionDividesW", "return V(vec4(0, 0, 0, 0):direction(vec4(0, 3, 4, 10)))", "0 0.6 0.8 2"},
    // fields
    {"NumericStringAssigned", "local v = vec4() v.x = '2.5' v.w = 7 return V(v)", "2.5 0 0 7"},
    {"MethodsAreFunctions", "local v = vec4() return type(v.normalize), type(v.Direction), type(mat3.det), type(mat4.Right2Left)",
     "function function function function"},
    {"Mat3Elements", "local m = math3d.Mat3Identity() m[3] = 5 m['4'] = '6' return m[8], m['2'], m[3], m[4], m[1.7]",
     "1 0 5 6 0"},
    {"Mat4Elements", "local m = S(mat4()) return m[0], m[15], m['12']", "1 16 13"},
    // matrix methods and product
    {"Mat3Det", "local m = math3d.Mat3Identity() m[0] = 2 m[4] = 3 m[8] = 4 return m:det(), m:Det()", "24 24"},
    {"Mat3Inverse", "local m = math3d.Mat3Identity() m[0] = 2 m[4] = 4 m[8] = 8 return M(m:inverse(), 9)",
     "0.5 0 0 0 0.25 0 0 0 0.125"},
    {"Mat3InverseOfSingularIsIdentity", "local m = math3d.Mat3Identity() m[0] = 0 return M(m:Inverse(), 9)",
     "1 0 0 0 1 0 0 0 1"},
    {"Mat4Submat", "local s = S(mat4()):submat(0, 0) return types.type(s), M(s, 9), s:det()",
     "mat3 6 7 8 10 11 12 14 15 16 0"},
    {"Mat4SubmatOutOfRangeIndices", "local m = S(mat4()) return M(m:Submat(3, 3), 9), M(m:submat(-5, 99), 9), M(m:submat(2^40, 2^40), 9)",
     "1 2 3 5 6 7 9 10 11 5 6 7 9 10 11 13 14 15 1 2 3 5 6 7 9 10 11"},
    {"Mat4Det", "return math3d.ScaleMatrix(2, 3, 4):det(), math3d.Mat4Identity():Det()", "24 1"},
    {"Mat4Inverse", "return M(math3d.TranslationMatrix(1, 2, 3):inverse(), 16)", "1 0 0 0 0 1 0 0 0 0 1 0 -1 -2 -3 1"},
    {"Mat4Transponse", "return M(S(mat4()):transponse(), 16)", "1 5 9 13 2 6 10 14 3 7 11 15 4 8 12 16"},
    {"Mat4NormalMatrix", "local n = math3d.ScaleMatrix(2, 4, 8):normalmatrix() return types.type(n), M(n, 9)",
     "mat3 0.5 0 0 0 0.25 0 0 0 0.125"},
    {"Mat4Right2Left", "return M(S(mat4()):right2left(), 16)", "1 2 3 4 9 10 11 12 -5 -6 -7 -8 13 14 15 16"},
    {"Mat4TimesVec4", "return V(math3d.TranslationMatrix(1, 2, 3) * vec4(1, 1, 1, 1))", "2 3 4 1"},
    {"Mat4TimesMat4AppliesTheLeftFirst", "local t, s = math3d.TranslationMatrix(1, 0, 0), math3d.ScaleMatrix(2, 2, 2) "
                      "return V((t * s) * vec4(0, 0, 0, 1)), V((s * t) * vec4(0, 0, 0, 1))",
     "2 0 0 1 1 0 0 1"},
    // identity, strings, metatables
    {"EqualityIsIdentity", "local v = vec4(1, 2, 3, 4) return v == vec4(1, 2, 3, 4), v == v", "false true"},
    {"ToStringIsLuas", "return (tostring(vec4()):match('^userdata: ') ~= nil)", "true"},
    {"GetMetatableGivesTheMetatable", "return type(getmetatable(vec4())), getmetatable(vec4()) == getmetatable(vec4)",
     "table true"},
    // types library
    {"TypeNames", "return types.type(vec2), types.type(vec3()), types.type(vec4), types.type(mat3), types.type(mat4), "
                  "types.type(Zeitpunkt())",
     "vec2 vec3 vec4 mat3 mat4 Zeitpunkt"},
    {"TypeOfOthers", "return types.type(5), types.type(nil), types.type({}), select('#', types.type(io.stdout)), "
                     "select('#', types.type(newproxy()))",
     "unkown unkown unkown 0 0"},
    {"IsFunctions", "return types.is_vec4(), types.is_vec4(vec4(), vec4()), types.is_vec4(vec4(), 1), types.is_vec2(vec3()), "
                    "types.is_mat4(mat4, math3d.Mat4Identity()), types.is_Zeitpunkt(Zeitpunkt), types.is_mat3(io.stdout)",
     "true true false false true true false"},
    // Zeitpunkt
    {"ZeitpunktDifference", "local t0 = Zeitpunkt() local t1 = Zeitpunkt() local d = t1 - t0 "
                            "return type(d), d >= 0, Zeitpunkt() - Zeitpunkt >= 0, t0 - t0",
     "number true true 0"},
};

// Cases that must raise an error, checked by exact message. Out-of-bound matrix messages end in a
// newline. The "mul mat4" operand-1 message ends in a space. Numeric keys on a vec4 are rejected
// even though matrices accept them. 2^32 is reported as out of bound rather than wrapping to index
// 0. The "not implemented" group shows which Lua metamethods answer with one shared text: vec2 and
// vec3 arithmetic and length, mat3 product, power, modulo, concatenation, mat4 addition, and any
// field or arithmetic on a Zeitpunkt.
const LuaCase ErrorCases[] = {
    // construction
    {"Vec4Count", "return vec4(1, 2, 3)", "wrong number of arguments to vec4()"},
    {"Vec2Count", "return vec2(1)", "wrong number of arguments to vec2()"},
    {"Vec3Count", "return vec3(1, 2, 3, 4)", "wrong number of arguments to vec3()"},
    {"Mat3Count", "return mat3(1)", "wrong number of arguments to mat3()"},
    {"Mat4Count", "return mat4(1, 2)", "wrong number of arguments to mat4()"},
    {"ZeitpunktCount", "return Zeitpunkt(1)", "wrong number of arguments to zeitpunkt()"},
    // vector fields
    {"Vec4OnlyNumbers", "local v = vec4() v.x = 'a'", "Only numbers can be assigned to an attribute of a vec4!"},
    {"Vec2OnlyNumbers", "local v = vec2() v.x = {}", "Only numbers can be assigned to an attribute of a vec2!"},
    {"Vec3OnlyNumbers", "local v = vec3() v.z = nil", "Only numbers can be assigned to an attribute of a vec3!"},
    {"Vec4NoAttribute", "local v = vec4() v.q = 1", "vec4 has no attribute 'q'"},
    {"Vec2NoAttribute", "local v = vec2() v.z = 1", "vec2 has no attribute 'z'"},
    {"Vec3NoAttribute", "local v = vec3() v.xy = 1", "vec3 has no attribute 'xy'"},
    {"Vec4NoMember", "return vec4().xy", "vec4 does not have a member named 'xy'"},
    {"Vec4NumberKey", "return vec4()[1]", "vec4 does not have a member named '1'"},
    {"Vec2NoMember", "return vec2().z", "vec2 does not have a member named 'z'"},
    {"Vec3NoMember", "return vec3().normalize", "vec3 does not have a member named 'normalize'"},
    // matrix elements
    {"Mat3OutOfBound", "return mat3[9]", "Index '9' of mat3 out of bound\n"},
    {"Mat3Negative", "return mat3[-1]", "Index '-1' of mat3 out of bound\n"},
    {"Mat3Huge", "return mat3[2^32]", "Index '4294967296' of mat3 out of bound\n"},
    {"Mat4OutOfBound", "return mat4[16]", "Index '16' of mat4 out of bound\n"},
    {"Mat4WriteOutOfBound", "mat4[-3] = 1", "Index '-3' of mat4 out of bound\n"},
    {"Mat3NoMember", "return mat3.foo", "mat3 does not have a member named 'foo'"},
    {"Mat4NoMember", "return mat4.Foo", "mat4 does not have a member named 'Foo'"},
    {"Mat3IndexKind", "return mat3[{}]", "A mat3 can only be indexed with numbers or a string!"},
    {"Mat4IndexKind", "return mat4[true]", "A mat4 can only be indexed with numbers or a string!"},
    {"Mat3OnlyNumbers", "mat3[0] = 'x'", "Only numbers can be assigned to an attribute of a mat3!"},
    {"Mat4OnlyNumbers", "mat4[0] = {}", "Only numbers can be assigned to an attribute of a mat4!"},
    {"Mat3WriteKey", "mat3.a = 1", "A mat3 can only be indexed with numbers!"},
    {"Mat4WriteKey", "mat4.det = 1", "A mat4 can only be indexed with numbers!"},
    {"SubmatOfMat3Range", "return math3d.Mat4Identity():submat(0, 0)[9]", "Index '9' of mat3 out of bound\n"},
    // not implemented
    {"Vec2Add", "return vec2(1, 2) + vec2(3, 4)", "the functionality your trying to use is not implemented yet"},
    {"Vec3Len", "return #vec3(1, 2, 3)", "the functionality your trying to use is not implemented yet"},
    {"Mat3Mul", "return mat3 * mat3", "the functionality your trying to use is not implemented yet"},
    {"Vec4Pow", "return vec4() ^ 2", "the functionality your trying to use is not implemented yet"},
    {"Vec4Mod", "return vec4() % 2", "the functionality your trying to use is not implemented yet"},
    {"Vec4Concat", "return vec4() .. 'a'", "the functionality your trying to use is not implemented yet"},
    {"Mat4Add", "return mat4 + mat4", "the functionality your trying to use is not implemented yet"},
    {"ZeitpunktField", "return Zeitpunkt.x", "the functionality your trying to use is not implemented yet"},
    {"ZeitpunktWrite", "Zeitpunkt.x = 1", "the functionality your trying to use is not implemented yet"},
    {"ZeitpunktAdd", "return Zeitpunkt + Zeitpunkt", "the functionality your trying to use is not implemented yet"},
    // operators
    {"Vec4Mul1", "return {} * vec4()", "operand 1 of mul vec4 has to be a vec4 or number"},
    {"Vec4Mul2", "return vec4() * 'a'", "operand 2 of mul vec4 has to be a vec4 or number"},
    {"Vec4TimesMat4", "return vec4() * mat4", "operand 2 of mul vec4 has to be a vec4 or number"},
    {"Vec4Div1", "return 'a' / vec4()", "operand 1 of div vec4 has to be a vec4 or number"},
    {"Vec4Div2", "return vec4() / true", "operand 2 of div vec4 has to be a vec4 or number"},
    // called directly, the metamethods meet operands that Lua never passes them
    {"Vec4MulTwoNumbers", "return getmetatable(vec4()).__mul(2, 3)", "operand 2 of mul vec4 has to be a vec4 or number"},
    {"Vec4DivTwoNumbers", "return getmetatable(vec4()).__div(2, 3)", "operand 2 of div vec4 has to be a vec4 or number"},
    {"Vec4MulNumberNothing", "return getmetatable(vec4()).__mul(2)", "operand 2 of mul vec4 has to be a vec4 or number"},
    {"Vec4DivNumberString", "return getmetatable(vec4()).__div('4', '2')", "operand 2 of div vec4 has to be a vec4 or number"},
    {"Vec4Add1", "return 1 + vec4()", "operand 1 of add vec4 has to be a vec4"},
    {"Vec4Add2", "return vec4() + 1", "operand 2 of add vec4 has to be a vec4"},
    {"Vec4Sub1", "return 1 - vec4()", "operand 1 of sub vec4 has to be a vec4"},
    {"Vec4Sub2", "return vec4() - vec3()", "operand 2 of sub vec4 has to be a vec4"},
    {"Vec4Len1", "return getmetatable(vec4).__len(1)", "operand 1 of vec4 length has to be a vec4"},
    {"Mat4Mul1", "return 2 * mat4", "operand 1 of mul mat4 has to be a mat4 "},
    {"Mat4Mul2", "return mat4 * mat3", "operand 2 of mul mat4 has to be a mat4 or vec4"},
    {"ZeitpunktSub1", "return getmetatable(Zeitpunkt).__sub(1, Zeitpunkt)", "operand 1 of sub zeitpunkt has to be a zeitpunkt"},
    {"ZeitpunktSub2", "return Zeitpunkt - 1", "operand 2 of sub zeitpunkt has to be a zeitpunkt"},
    // methods
    {"NormalizeCount", "return vec4():normalize(1)", "Wrong number of arguments calling vec4.normalize"},
    {"NormalizeArgument", "return vec4.normalize(vec3())", "argument 1 has to be a vec4 calling vec4.normalize"},
    {"CrossCount", "return vec4():cross()", "Wrong number of arguments calling vec4.cross"},
    {"CrossArgument", "return vec4():Cross(vec2())", "Both argument have to be vec4s calling vec4.cross"},
    {"DotCount", "return vec4():dot(vec4(), vec4())", "Wrong number of arguments calling vec4.dot"},
    {"DotArgument", "return vec4.dot(1, vec4())", "Both argument have to be vec4s calling vec4.dot"},
    {"DirectionCount", "return vec4():direction()", "Wrong number of arguments calling vec4.direction"},
    {"DirectionArgument", "return vec4():direction({})", "Both argument have to be vec4s calling vec4.direction"},
    {"Mat3DetCount", "return mat3:det(1)", "Wrong number of arguments calling mat3.det"},
    {"Mat3DetArgument", "return mat3.det(mat4)", "argument 1 has to be a mat3 calling mat3.det"},
    {"Mat3InverseCount", "return mat3.inverse()", "Wrong number of arguments calling mat3.inverse"},
    {"Mat3InverseArgument", "return mat3.Inverse(1)", "argument 1 has to be a mat3 calling mat3.inverse"},
    {"SubmatCount", "return mat4:submat(1)", "Wrong number of arguments calling mat4.submat"},
    {"SubmatArgument", "return mat4.submat(mat3, 1, 1)", "argument 1 has to be a mat4 calling mat4.submat"},
    {"SubmatNumbers", "return mat4:submat(1, 'a')", "argument 2 and 3 have to be numbers calling mat4.submat"},
    {"Mat4DetCount", "return mat4.det()", "Wrong number of arguments calling mat4.det"},
    {"Mat4DetArgument", "return mat4.det(mat3)", "argument 1 has to be a mat4 calling mat4.det"},
    {"Mat4InverseCount", "return mat4:inverse(2)", "Wrong number of arguments calling mat4.inverse"},
    {"Mat4InverseArgument", "return mat4.inverse(vec4)", "argument 1 has to be a mat4 calling mat4.inverse"},
    {"TransponseCount", "return mat4:transponse(mat4)", "Wrong number of arguments calling mat4.transponse"},
    {"TransponseArgument", "return mat4.Transponse('x')", "argument 1 has to be a mat4 calling mat4.transponse"},
    {"NormalMatrixCount", "return mat4.normalmatrix()", "Wrong number of arguments calling mat4.normalmatrix"},
    {"NormalMatrixArgument", "return mat4.NormalMatrix(mat3)", "argument 1 has to be a mat4 calling mat4.normalmatrix"},
    {"Right2LeftCount", "return mat4:right2left(1, 2)", "Wrong number of arguments calling mat4.right2left"},
    {"Right2LeftArgument", "return mat4.right2left(nil)", "argument 1 has to be a mat4 calling mat4.right2left"},
    // types library
    {"TypeCount", "return types.type()", "wrong number of arguments calling types.type()"},
    {"TypeCountTwo", "return types.type(1, 2)", "wrong number of arguments calling types.type()"},
};

// CaseName builds each test's name from its case; GoogleTest requires these names to be unique
// within a suite and made only of letters, digits and underscores, so a new case needs a fresh,
// plain name.
INSTANTIATE_TEST_SUITE_P(Types, TypesResults, ::testing::ValuesIn(ResultCases), CaseName);
// Both suites use the prefix Types, which GoogleTest allows because the fixture classes differ.
INSTANTIATE_TEST_SUITE_P(Types, TypesErrors, ::testing::ValuesIn(ErrorCases), CaseName);

// Unary minus and < have no metamethod here, so Lua raises its own errors; find is used instead of
// equality because the expected words are only part of Lua's full message.
TEST_F(TypesTest, NegationAndOrderingGiveLuasOwnErrors) {
    // A vec4 supports binary arithmetic, but negating one is not defined for it, so Lua reports
    // arithmetic on a userdata value.
    EXPECT_NE(Error("return -vec4(1, 2, 3, 4)").find("attempt to perform arithmetic on a userdata value"), std::string::npos);
    // Equality falls back to identity, but ordering has no fallback, so comparing two vec4 values
    // fails.
    EXPECT_NE(Error("return vec4() < vec4()").find("attempt to compare two userdata values"), std::string::npos);
}

// Each failing operation is wrapped in pcall so the script carries on. The test then proves that a
// rejected assignment, an unknown attribute, an out-of-bound write and a failed addition leave
// both v and m exactly as they were.
TEST_F(TypesTest, FailedChecksLeaveOperandsAndCreateNothing) {
    // m is filled with 1..16 by S, so the last sixteen numbers show that the write to index 16 did
    // not land in any element.
    EXPECT_EQ(Results("local v = vec4(1, 2, 3, 4) pcall(function() v.x = 'a' end) pcall(function() v.q = 5 end) "
                      "local m = S(mat4()) pcall(function() m[16] = 0 end) pcall(function() return v + 1 end) "
                      "return V(v), M(m, 16)"),
              "1 2 3 4 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16");
}

// Operators and methods never hand back an operand itself. Changing b leaves a.x at 1, changing n
// leaves m[0] at 1, and rawequal shows normalize returns a distinct object even when it could
// reuse a.
TEST_F(TypesTest, EveryResultIsANewValue) {
    // a * 1 is the case most likely to be mistaken for returning a itself, which is why it is the
    // one tested.
    EXPECT_EQ(Results("local a = vec4(1, 2, 3, 4) local b = a * 1 b.x = 9 local m = math3d.Mat4Identity() "
                      "local n = m * math3d.Mat4Identity() n[0] = 5 return a.x, m[0], rawequal(a:normalize(), a)"),
              "1 1 false");
}

// Results keep their behaviour after the global prototypes vec4 and mat4 are overwritten. This
// shows operators and calls do not look up the globals. Calling the existing value keep still
// builds a vec4, scaling it by 2 gives 10 12 14 16, and a mat4 times that vector is still a vec4.
TEST_F(TypesTest, ResultsKeepTheirMetatableWhenPrototypesAreReplaced) {
    // mat4 is set to a number rather than nil, so any lookup through the global would fail loudly
    // instead of silently.
    EXPECT_EQ(Results("local keep = vec4(1, 2, 3, 4) vec4 = nil mat4 = 5 "
                      "local v = keep(5, 6, 7, 8) * 2 return types.type(v), V(v), types.type(math3d.Mat4Identity() * v)"),
              "vec4 10 12 14 16 vec4");
}

}  // namespace

namespace {

TEST_F(TypesTest, ErrorsCarryThePositionOfTheCallingLine) {
    // luaL_error names the Lua line that called the engine function; called straight from
    // pcall there is no Lua line, and the text stands alone.
    EXPECT_EQ(Results("\n\nreturn vec4(1)"), "ERROR: [string \"test\"]:3: wrong number of arguments to vec4()");
    // pcall calls vec4 directly, with no Lua line in between, so there is no position to add.
    // select(2, ...) skips pcall's false status and keeps only the message.
    EXPECT_EQ(Results("return select(2, pcall(vec4, 1))"), "wrong number of arguments to vec4()");
}

}  // namespace
