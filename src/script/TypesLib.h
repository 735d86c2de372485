#pragma once
// The Lua value types vec2, vec3, vec4, mat3, mat4 and Zeitpunkt, and the library `types`.
//
// AddLib makes, in one state: the six metatables (also kept in the registry, by which
// values are recognised, see CustomType.h), the method tables of vec4, mat3 and mat4, the
// prototype globals vec4, vec2, vec3, mat3, mat4 and Zeitpunkt, and the table `types`.
// It must run before every library that returns these values (they read the metatables
// from the prototype globals).
//
//   local v = vec4(1, 2, 3, 4) * 2        -- (2, 4, 6, 8)
//   local m = math3d.Mat4Identity(); m[12] = 5
//   print(types.type(m), (m * v).x)       -- mat4   15
#include <lua.hpp>

namespace lua {

class TypesLib {
public:
    // Raises NyException when sys::MainTimer does not exist (the Zeitpunkt prototype needs it).
    static void AddLib(lua_State* pState);

    // Every metamethod and method takes its operands from the Lua stack.
    static int NotImplemented(lua_State* pState);

    static int Vec4Call(lua_State* pState);
    static int Vec4Index(lua_State* pState);
    static int Vec4NewIndex(lua_State* pState);
    static int Vec4Mul(lua_State* pState);
    static int Vec4Div(lua_State* pState);
    static int Vec4Add(lua_State* pState);
    static int Vec4Sub(lua_State* pState);
    static int Vec4Len(lua_State* pState);
    static int Vec4Gc(lua_State* pState);
    static int Vec4Normalize(lua_State* pState);
    static int Vec4Cross(lua_State* pState);
    static int Vec4Dot(lua_State* pState);
    static int Vec4Direction(lua_State* pState);

    static int Vec2Call(lua_State* pState);
    static int Vec2Index(lua_State* pState);
    static int Vec2NewIndex(lua_State* pState);
    static int Vec2Gc(lua_State* pState);

    static int Vec3Call(lua_State* pState);
    static int Vec3Index(lua_State* pState);
    static int Vec3NewIndex(lua_State* pState);
    static int Vec3Gc(lua_State* pState);

    static int Mat3Call(lua_State* pState);
    static int Mat3Index(lua_State* pState);
    static int Mat3NewIndex(lua_State* pState);
    static int Mat3Gc(lua_State* pState);
    static int Mat3Det(lua_State* pState);
    static int Mat3Inverse(lua_State* pState);

    static int Mat4Call(lua_State* pState);
    static int Mat4Index(lua_State* pState);
    static int Mat4NewIndex(lua_State* pState);
    static int Mat4Mul(lua_State* pState);
    static int Mat4Gc(lua_State* pState);
    static int Mat4Submat(lua_State* pState);
    static int Mat4Det(lua_State* pState);
    static int Mat4Inverse(lua_State* pState);
    static int Mat4Transponse(lua_State* pState);
    static int Mat4NormalMatrix(lua_State* pState);
    static int Mat4Right2Left(lua_State* pState);

    static int ZeitpunktCall(lua_State* pState);
    static int ZeitpunktSub(lua_State* pState);
    static int ZeitpunktGc(lua_State* pState);

    // types.is_vec2 ... types.is_Zeitpunkt, types.type
    static int IsVec2(lua_State* pState);
    static int IsVec3(lua_State* pState);
    static int IsVec4(lua_State* pState);
    static int IsMat3(lua_State* pState);
    static int IsMat4(lua_State* pState);
    static int IsZeitpunkt(lua_State* pState);
    static int Type(lua_State* pState);

private:
    // The steps of AddLib.
    static void AddVectors(lua_State* pState);
    static void AddMatrices(lua_State* pState);
    static void AddZeitpunkt(lua_State* pState);
};

}  // namespace lua
