// vec2, vec3 and vec4: construction, fields, the vec4 operators and methods.
#include <cstring>

#include "script/CustomType.h"
#include "script/TypesLib.h"
#include "script/TypesTexts.h"

namespace lua {

namespace {

namespace T = TypesTexts;

// luaL_error raises and never returns; "%s" prints the text literally.
int Fail(lua_State* pState, const char* pText) { return luaL_error(pState, "%s", pText); }

float* CheckVector(lua_State* pState, const T::Vector& pKind) {
    // Fail raises, so a pointer that is returned is never null.
    float* value = static_cast<float*>(ToCustom(pState, 1, pKind._Tag));
    if (!value)
        Fail(pState, pKind._NotValue);
    return value;
}

// The length of the kind's component letters. It also fixes how many constructor arguments are
// allowed.
int ComponentCount(const T::Vector& pKind) { return static_cast<int>(std::strlen(pKind._Components)); }

// Index of the component that a one-character key names, or -1.
int Component(const T::Vector& pKind, const char* pKey, size_t pLength) {
    // Only one-character keys name components, so "xy" or a method name such as "dot" gives -1.
    if (pLength != 1)
        return -1;
    const char* found = std::strchr(pKind._Components, pKey[0]);
    // strchr also finds the terminator for a '\0' key; the second test keeps that from counting as
    // a component.
    return (found && pKey[0] != '\0') ? static_cast<int>(found - pKind._Components) : -1;
}

int VectorCall(lua_State* pState, const T::Vector& pKind) {
    // Lua passes the called value first. vec3() has count 1 and copies it, vec3(1, 2, 3) has count
    // 4, and vec3(1, 2) has 3 and raises _CallCount.
    int count = lua_gettop(pState);
    int components = ComponentCount(pKind);
    if (count != 1 && count != components + 1)
        return Fail(pState, pKind._CallCount);
    float* called = CheckVector(pState, pKind);
    float values[4] = {0, 0, 0, 0};
    for (int i = 0; i < components; ++i)
        values[i] = count == 1 ? called[i] : static_cast<float>(lua_tonumber(pState, i + 2));
    switch (pKind._Tag) {
        case TypeVec2: PushVec2(pState, Vec2{values[0], values[1]}); break;
        case TypeVec3: PushVec3(pState, Vec3{values[0], values[1], values[2]}); break;
        // Any tag other than vec2 and vec3 builds a vec4.
        default: PushVec4(pState, Vec4(values[0], values[1], values[2], values[3])); break;
    }
    return 1;
}

// Reads a component; other keys are looked up in the method table (upvalue 1) when
// pMethods is true.
int VectorIndex(lua_State* pState, const T::Vector& pKind, bool pMethods) {
    float* value = CheckVector(pState, pKind);
    int keyType = lua_type(pState, 2);
    // Booleans, tables and nil raise _BadKey. Number keys are accepted but compared in their
    // string form.
    if (keyType != LUA_TSTRING && keyType != LUA_TNUMBER)
        return Fail(pState, pKind._BadKey);
    size_t length = 0;
    // lua_tolstring turns a number key at index 2 into a string in place, so v[1] looks for the
    // key "1".
    const char* key = lua_tolstring(pState, 2, &length);
    int component = Component(pKind, key, length);
    if (component >= 0) {
        lua_pushnumber(pState, value[component]);
        return 1;
    }
    if (pMethods) {
        lua_pushvalue(pState, 2);
        // A raw lookup in the method table, e.g. v:normalize() first indexes v with "normalize".
        // Only vec4 passes pMethods true, so a vec2 or vec3 key that is not a component raises
        // _NoMember.
        lua_rawget(pState, lua_upvalueindex(1));
        if (!lua_isnil(pState, -1))
            return 1;
    }
    return luaL_error(pState, pKind._NoMember, key);
}

int VectorNewIndex(lua_State* pState, const T::Vector& pKind) {
    float* value = CheckVector(pState, pKind);
    // The value is checked before the key, so v.q = "s" reports _OnlyNumbers. Method names are not
    // components and cannot be assigned.
    if (!lua_isnumber(pState, 3))
        return Fail(pState, pKind._OnlyNumbers);
    int keyType = lua_type(pState, 2);
    if (keyType != LUA_TSTRING && keyType != LUA_TNUMBER)
        return Fail(pState, pKind._BadKey);
    size_t length = 0;
    const char* key = lua_tolstring(pState, 2, &length);
    int component = Component(pKind, key, length);
    if (component < 0)
        return luaL_error(pState, pKind._NoAttribute, key);
    value[component] = static_cast<float>(lua_tonumber(pState, 3));
    return 0;
}

Vec4 ReadVec4(const float* p) { return Vec4(p[0], p[1], p[2], p[3]); }

// Operand of * and /: a vec4 (pVector set) or a number (pNumber set).
bool Operand(lua_State* pState, int pIndex, const float*& pVector, float& pNumber) {
    // A vec4 is tried first. Otherwise lua_isnumber also accepts numeric strings such as "2".
    pVector = ToVec4(pState, pIndex);
    if (pVector)
        return true;
    if (!lua_isnumber(pState, pIndex))
        return false;
    pNumber = static_cast<float>(lua_tonumber(pState, pIndex));
    return true;
}

// Both operands of a vec4 method, counted exactly 2.
void MethodPair(lua_State* pState, const T::Method& pTexts, Vec4& pA, Vec4& pB) {
    // Fail raises, so pA and pB are written only after both checks pass. v:dot(w) counts two
    // arguments, the receiver included.
    if (lua_gettop(pState) != 2)
        Fail(pState, pTexts._Count);
    const float* a = ToVec4(pState, 1);
    const float* b = ToVec4(pState, 2);
    if (!a || !b)
        Fail(pState, pTexts._Argument);
    pA = ReadVec4(a);
    pB = ReadVec4(b);
}

}  // namespace

int TypesLib::Vec2Call(lua_State* pState) { return VectorCall(pState, T::Vec2); }
int TypesLib::Vec3Call(lua_State* pState) { return VectorCall(pState, T::Vec3); }
int TypesLib::Vec4Call(lua_State* pState) { return VectorCall(pState, T::Vec4); }

int TypesLib::Vec2Index(lua_State* pState) { return VectorIndex(pState, T::Vec2, false); }
int TypesLib::Vec3Index(lua_State* pState) { return VectorIndex(pState, T::Vec3, false); }
int TypesLib::Vec4Index(lua_State* pState) { return VectorIndex(pState, T::Vec4, true); }

int TypesLib::Vec2NewIndex(lua_State* pState) { return VectorNewIndex(pState, T::Vec2); }
int TypesLib::Vec3NewIndex(lua_State* pState) { return VectorNewIndex(pState, T::Vec3); }
int TypesLib::Vec4NewIndex(lua_State* pState) { return VectorNewIndex(pState, T::Vec4); }

int TypesLib::Vec4Mul(lua_State* pState) {
    const float *a = nullptr, *b = nullptr;
    float na = 0, nb = 0;
    if (!Operand(pState, 1, a, na))
        return Fail(pState, T::Vec4Mul1);
    // A number on the left asks for a vector on the right (two numbers reach here only
    // through a direct call of the metamethod).
    if (!Operand(pState, 2, b, nb) || (!a && !b))
        return Fail(pState, T::Vec4Mul2);
    Vec4 r;
    // For example, 2 * (1, 2, 3, 4) gives (2, 4, 6, 8). Two vectors multiply component by
    // component.
    if (!a)
        r = Vec4(na * b[0], na * b[1], na * b[2], na * b[3]);
    else if (!b)
        r = Vec4(a[0] * nb, a[1] * nb, a[2] * nb, a[3] * nb);
    else
        r = Vec4(a[0] * b[0], a[1] * b[1], a[2] * b[2], a[3] * b[3]);
    PushVec4(pState, r);
    return 1;
}

int TypesLib::Vec4Div(lua_State* pState) {
    const float *a = nullptr, *b = nullptr;
    float na = 0, nb = 0;
    if (!Operand(pState, 1, a, na))
        return Fail(pState, T::Vec4Div1);
    // A number on the left asks for a vector on the right (two numbers reach here only
    // through a direct call of the metamethod).
    if (!Operand(pState, 2, b, nb) || (!a && !b))
        return Fail(pState, T::Vec4Div2);
    Vec4 r;
    // The same three cases as Vec4Mul: 1 / v takes each component's reciprocal, v / 2 halves each
    // one, and v / w divides component by component.
    if (!a)
        r = Vec4(na / b[0], na / b[1], na / b[2], na / b[3]);
    else if (!b)
        r = Vec4(a[0] / nb, a[1] / nb, a[2] / nb, a[3] / nb);
    else
        r = Vec4(a[0] / b[0], a[1] / b[1], a[2] / b[2], a[3] / b[3]);
    PushVec4(pState, r);
    return 1;
}

int TypesLib::Vec4Add(lua_State* pState) {
    // Both operands must be vec4, so v + 1 raises Vec4Add2 and 1 + v raises Vec4Add1.
    const float* a = ToVec4(pState, 1);
    if (!a)
        return Fail(pState, T::Vec4Add1);
    const float* b = ToVec4(pState, 2);
    if (!b)
        return Fail(pState, T::Vec4Add2);
    PushVec4(pState, Vec4(a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]));
    return 1;
}

int TypesLib::Vec4Sub(lua_State* pState) {
    const float* a = ToVec4(pState, 1);
    if (!a)
        return Fail(pState, T::Vec4Sub1);
    const float* b = ToVec4(pState, 2);
    if (!b)
        return Fail(pState, T::Vec4Sub2);
    // Both operands must be vec4; the difference comes from Vec4's own subtraction on copies.
    PushVec4(pState, ReadVec4(a) - ReadVec4(b));
    return 1;
}

int TypesLib::Vec4Len(lua_State* pState) {
    const float* a = ToVec4(pState, 1);
    if (!a)
        return Fail(pState, T::Vec4Len1);
    // Serves #v; the number is Vec4::Length of a copy.
    lua_pushnumber(pState, ReadVec4(a).Length());
    return 1;
}

int TypesLib::Vec4Normalize(lua_State* pState) {
    if (lua_gettop(pState) != 1)
        return Fail(pState, T::Vec4Normalize._Count);
    const float* a = ToVec4(pState, 1);
    if (!a)
        return Fail(pState, T::Vec4Normalize._Argument);
    // Normalizes a copy, so v:normalize() returns a new vec4 and leaves v as it was.
    Vec4 r = ReadVec4(a);
    r.Normalize();
    PushVec4(pState, r);
    return 1;
}

int TypesLib::Vec4Cross(lua_State* pState) {
    Vec4 a, b;
    MethodPair(pState, T::Vec4Cross, a, b);
    PushVec4(pState, a.Cross(b));
    return 1;
}

int TypesLib::Vec4Dot(lua_State* pState) {
    Vec4 a, b;
    MethodPair(pState, T::Vec4Dot, a, b);
    lua_pushnumber(pState, a.Dot(b));
    return 1;
}

int TypesLib::Vec4Direction(lua_State* pState) {
    Vec4 a, b;
    MethodPair(pState, T::Vec4Direction, a, b);
    // Points from the receiver to the argument. a:direction(b) with a = (0, 0, 0, 1) and b = (3,
    // 4, 0, 1) gives d = (3, 4, 0, 0), whose x, y, z length is 5, so the result is (0.6, 0.8, 0,
    // 0).
    Vec4 d = b - a;
    d.Normalize();  // divides all four components by the length of x, y, z unless it is 0
    PushVec4(pState, d);
    return 1;
}

}  // namespace lua
