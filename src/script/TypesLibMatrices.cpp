// mat3 and mat4: construction, elements, methods and the mat4 product.
#include <cstdio>
#include <cstring>

#include "script/CustomType.h"
#include "script/TypesLib.h"
#include "script/TypesTexts.h"

namespace lua {

namespace {

namespace T = TypesTexts;

// luaL_error raises and never returns; "%s" keeps percent signs in the text literal.
int Fail(lua_State* pState, const char* pText) { return luaL_error(pState, "%s", pText); }

float* CheckMatrix(lua_State* pState, const T::Matrix& pKind) {
    // Only index 1, the receiver of the metamethod, is checked. Fail raises, so a pointer that is
    // returned is never null.
    float* value = static_cast<float*>(ToCustom(pState, 1, pKind._Tag));
    if (!value)
        Fail(pState, pKind._NotValue);
    return value;
}

// The element that the numeric key at index 2 names; raises the out-of-bound text.
int Element(lua_State* pState, const T::Matrix& pKind) {
    // lua_isnumber in the callers also accepts numeric strings, so m["3"] reaches here and names
    // element 3, like m[3].
    lua_Integer index = lua_tointeger(pState, 2);
    // Compared as unsigned: negative indices are out of bound as well.
    if (static_cast<unsigned long long>(index) >= static_cast<unsigned long long>(pKind._Size)) {
        char text[32];
        std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(index));
        // _OutOfBound is the format string and the index text its argument, so m[-1] reports "-1".
        luaL_error(pState, pKind._OutOfBound, text);
    }
    return static_cast<int>(index);
}

int MatrixIndex(lua_State* pState, const T::Matrix& pKind) {
    float* value = CheckMatrix(pState, pKind);
    // Number keys select elements and string keys look into the method table; any other key type
    // raises _IndexKind. For example, m:det() first indexes m with "det".
    if (lua_isnumber(pState, 2)) {
        lua_pushnumber(pState, value[Element(pState, pKind)]);
        return 1;
    }
    if (lua_type(pState, 2) != LUA_TSTRING)
        return Fail(pState, pKind._IndexKind);
    lua_pushvalue(pState, 2);
    // A raw lookup in the method table (upvalue 1), so no metamethod runs on it. A missing name
    // raises _NoMember with the key.
    lua_rawget(pState, lua_upvalueindex(1));
    if (!lua_isnil(pState, -1))
        return 1;
    return luaL_error(pState, pKind._NoMember, lua_tostring(pState, 2));
}

int MatrixNewIndex(lua_State* pState, const T::Matrix& pKind) {
    float* value = CheckMatrix(pState, pKind);
    // The value is checked before the key, so m.x = "a" reports _OnlyNumbers. A string key never
    // assigns, not even a method name.
    if (!lua_isnumber(pState, 3))
        return Fail(pState, pKind._OnlyNumbers);
    if (!lua_isnumber(pState, 2))
        return Fail(pState, pKind._IndexNumbers);
    // The Lua number is narrowed to float when stored.
    value[Element(pState, pKind)] = static_cast<float>(lua_tonumber(pState, 3));
    return 0;
}

Mat3 ReadMat3(const float* p) {
    Mat3 m;
    // Copies the userdata's floats into a plain matrix, so later writes to the Lua value do not
    // change the result.
    std::memcpy(m.m, p, sizeof(m.m));
    return m;
}

Mat4 ReadMat4(const float* p) {
    Mat4 m;
    std::memcpy(m.m, p, sizeof(m.m));
    return m;
}

// The one argument of a matrix method.
const float* MethodArgument(lua_State* pState, const T::Method& pTexts, int pTag) {
    // The methods are meant for colon calls: m:det() passes m as the only argument, while m.det()
    // passes none and raises _Count. Fail raises, so the code after this runs only with one
    // argument of the right type.
    if (lua_gettop(pState) != 1)
        Fail(pState, pTexts._Count);
    const float* value = static_cast<const float*>(ToCustom(pState, 1, pTag));
    if (!value)
        Fail(pState, pTexts._Argument);
    return value;
}

}  // namespace

int TypesLib::Mat3Call(lua_State* pState) {
    // The only accepted argument is the called value itself, so mat3() copies the prototype.
    // mat3(m) passes two arguments and raises.
    if (lua_gettop(pState) != 1)
        return Fail(pState, T::Mat3._CallCount);
    PushMat3(pState, ReadMat3(CheckMatrix(pState, T::Mat3)));
    return 1;
}

int TypesLib::Mat4Call(lua_State* pState) {
    if (lua_gettop(pState) != 1)
        return Fail(pState, T::Mat4._CallCount);
    PushMat4(pState, ReadMat4(CheckMatrix(pState, T::Mat4)));
    return 1;
}

int TypesLib::Mat3Index(lua_State* pState) { return MatrixIndex(pState, T::Mat3); }
int TypesLib::Mat4Index(lua_State* pState) { return MatrixIndex(pState, T::Mat4); }
int TypesLib::Mat3NewIndex(lua_State* pState) { return MatrixNewIndex(pState, T::Mat3); }
int TypesLib::Mat4NewIndex(lua_State* pState) { return MatrixNewIndex(pState, T::Mat4); }

int TypesLib::Mat3Det(lua_State* pState) {
    lua_pushnumber(pState, Determinant(ReadMat3(MethodArgument(pState, T::Mat3Det, TypeMat3))));
    return 1;
}

int TypesLib::Mat3Inverse(lua_State* pState) {
    PushMat3(pState, Inverse(ReadMat3(MethodArgument(pState, T::Mat3Inverse, TypeMat3))));
    return 1;
}

int TypesLib::Mat4Submat(lua_State* pState) {
    // m:submat(i, j) counts three arguments, the receiver included.
    if (lua_gettop(pState) != 3)
        return Fail(pState, T::Mat4Submat._Count);
    const float* value = ToMat4(pState, 1);
    if (!value)
        return Fail(pState, T::Mat4Submat._Argument);
    if (!lua_isnumber(pState, 2) || !lua_isnumber(pState, 3))
        return Fail(pState, T::Mat4SubmatNumbers);
    // Only the comparison with the group and position numbers 0..2 matters, so any
    // integer behaves like the nearest value of -1..4.
    auto clamp = [](lua_Integer p) { return static_cast<int>(p < -1 ? -1 : (p > 4 ? 4 : p)); };
    // For example, i = 100 becomes 4 and i = -7 becomes -1.
    int i = clamp(lua_tointeger(pState, 2));
    int j = clamp(lua_tointeger(pState, 3));
    PushMat3(pState, Submatrix(ReadMat4(value), i, j));
    return 1;
}

int TypesLib::Mat4Det(lua_State* pState) {
    lua_pushnumber(pState, Determinant(ReadMat4(MethodArgument(pState, T::Mat4Det, TypeMat4))));
    return 1;
}

int TypesLib::Mat4Inverse(lua_State* pState) {
    PushMat4(pState, Inverse(ReadMat4(MethodArgument(pState, T::Mat4Inverse, TypeMat4))));
    return 1;
}

int TypesLib::Mat4Transponse(lua_State* pState) {
    PushMat4(pState, Transpose(ReadMat4(MethodArgument(pState, T::Mat4Transponse, TypeMat4))));
    return 1;
}

int TypesLib::Mat4NormalMatrix(lua_State* pState) {
    PushMat3(pState, ComputeNormalMatrix(ReadMat4(MethodArgument(pState, T::Mat4NormalMatrix, TypeMat4))));
    return 1;
}

int TypesLib::Mat4Right2Left(lua_State* pState) {
    PushMat4(pState, Right2Left(ReadMat4(MethodArgument(pState, T::Mat4Right2Left, TypeMat4))));
    return 1;
}

int TypesLib::Mat4Mul(lua_State* pState) {
    // Lua uses the left operand's __mul first, so 2 * m lands here with a number at index 1 and
    // raises Mat4Mul1. v * m with a vec4 on the left goes to Vec4Mul instead.
    const float* a = ToMat4(pState, 1);
    if (!a)
        return Fail(pState, T::Mat4Mul1);
    // A vec4 on the right is transformed, giving a vec4. Otherwise the right operand must be a
    // mat4, giving the product; a number raises Mat4Mul2.
    if (const float* v = ToVec4(pState, 2)) {
        PushVec4(pState, Mat4Transform(ReadMat4(a), Vec4(v[0], v[1], v[2], v[3])));
        return 1;
    }
    const float* b = ToMat4(pState, 2);
    if (!b)
        return Fail(pState, T::Mat4Mul2);
    PushMat4(pState, Mat4Multiply(ReadMat4(a), ReadMat4(b)));
    return 1;
}

}  // namespace lua
