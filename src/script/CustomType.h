#pragma once
// The Lua value types vec2, vec3, vec4, mat3, mat4 and Zeitpunkt as other libraries see them.
//
// Each value is a full userdata whose block starts with a lua::CustomType {tag, pointer to the
// value}; the value itself lies in the same block, right behind the header, so Lua frees it
// with the userdata and nothing can free it twice. A value is recognised by its metatable:
// it must be the very metatable that lua::TypesLib::AddLib made for that type in this state
// (kept in the registry), and the block must have the type's size, tag and self pointer.
// Any other userdata (io.stdout, newproxy(), another library's objects) is never read.
//
//   if (!lua::IsVec4(L, 2)) return luaL_error(L, "Argument 2 has to be a vec4 calling Foo");
//   Vec4 v = *lua::ToVec4(L, 2);
//   lua::PushMat4(L, Mat4Identity(), lua_upvalueindex(1));   // new mat4 for the script
#include <cstdint>

#include <lua.hpp>

#include "core/Math.h"
#include "core/Timer.h"

namespace lua {

// Type tags, also the index of a type's metatable.
enum CustomTypeTag : int32_t {
    TypeVec2 = 0,
    TypeVec3 = 1,
    TypeVec4 = 2,
    TypeMat3 = 3,
    TypeMat4 = 4,
    TypeZeitpunkt = 5,
    TypeCount = 6
};

// Head of every value's userdata block.
struct CustomType {
    int32_t _Type;
    void* _Data;  // points at the value stored right behind this header, in the same block
};

// Lua names of the types, indexed by tag: "vec2" ... "mat4", "Zeitpunkt".
extern const char* const CustomTypeNames[TypeCount];

// Pointer to the value at pIndex when it is a value of that type; null otherwise.
float* ToVec2(lua_State* pState, int pIndex);
float* ToVec3(lua_State* pState, int pIndex);
float* ToVec4(lua_State* pState, int pIndex);
float* ToMat3(lua_State* pState, int pIndex);
float* ToMat4(lua_State* pState, int pIndex);
sys::TimePoint* ToZeitpunkt(lua_State* pState, int pIndex);

bool IsVec2(lua_State* pState, int pIndex);
bool IsVec3(lua_State* pState, int pIndex);
bool IsVec4(lua_State* pState, int pIndex);
bool IsMat3(lua_State* pState, int pIndex);
bool IsMat4(lua_State* pState, int pIndex);
bool IsZeitpunkt(lua_State* pState, int pIndex);

// Value of type pTag at pIndex (storage pointer), or null. Tags outside 0..5 give null.
void* ToCustom(lua_State* pState, int pIndex, int pTag);
// Tag of the value at pIndex, or -1 when it is none of the types.
int CustomTypeOf(lua_State* pState, int pIndex);

// Pushes the state's metatable of type pTag (nil before lua::TypesLib::AddLib ran).
void PushMetatable(lua_State* pState, int pTag);
// True when the value at pIndex is the state's metatable of type pTag.
bool IsMetatable(lua_State* pState, int pIndex, int pTag);
// Stores the table at pIndex as the state's metatable of type pTag (lua::TypesLib::AddLib).
void SetMetatable(lua_State* pState, int pIndex, int pTag);

// Push a new value holding a copy of pValue and return a pointer to its storage. The
// metatable is the table at pMetatable (a library's upvalue read from the prototype global)
// or, when pMetatable is 0, the state's metatable of the type. Raises a Lua error when the
// metatable is not the type's own, since such a value would not be recognised later.
Vec2* PushVec2(lua_State* pState, const Vec2& pValue, int pMetatable = 0);
Vec3* PushVec3(lua_State* pState, const Vec3& pValue, int pMetatable = 0);
Vec4* PushVec4(lua_State* pState, const Vec4& pValue, int pMetatable = 0);
Mat3* PushMat3(lua_State* pState, const Mat3& pValue, int pMetatable = 0);
Mat4* PushMat4(lua_State* pState, const Mat4& pValue, int pMetatable = 0);
sys::TimePoint* PushZeitpunkt(lua_State* pState, const sys::TimePoint& pValue, int pMetatable = 0);

}  // namespace lua
