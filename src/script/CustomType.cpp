/*
 * Stores each of the six Lua value types as a full userdata block that holds a CustomType header
 * followed by the value. Recognising such a value takes several checks. PushValue copies the value
 * into the block with placement new, points the header's _Data at it and attaches the type's
 * metatable. ToCustom accepts a userdata only when its length equals the block size, its metatable
 * is the one registered for the tag, and the header's tag and self pointer match. Metatables live
 * in the registry under light-userdata keys. SetMetatable must therefore run before any push with
 * pMetatable 0 can succeed.
 */
#include "script/CustomType.h"

#include <cstddef>
#include <new>

namespace lua {

// Indexed by tag and used in the Lua error messages of PushValue.
const char* const CustomTypeNames[TypeCount] = {"vec2", "vec3", "vec4", "mat3", "mat4", "Zeitpunkt"};

namespace {

// Registry keys of the six metatables: the addresses of these bytes.
char MetatableKeys[TypeCount];

// The header comes first, so the userdata address is also the CustomType address that ToCustom
// reads.
template <typename T>
struct Block {
    CustomType _Head;
    T _Value;
};

// ToCustom finds the value through Block<Vec2>'s offset whatever the tag, and this assertion keeps
// that true for the types it names.
static_assert(offsetof(Block<Vec2>, _Value) == offsetof(Block<Mat4>, _Value) &&
                  offsetof(Block<Vec3>, _Value) == offsetof(Block<Vec2>, _Value) &&
                  offsetof(Block<sys::TimePoint>, _Value) == offsetof(Block<Vec2>, _Value),
              "every value lies at the same offset behind its header");

// ToCustom compares lua_objlen with this entry, so a userdata of any other size is refused before
// its header is read.
const size_t BlockSizes[TypeCount] = {sizeof(Block<Vec2>), sizeof(Block<Vec3>), sizeof(Block<Vec4>),
                                      sizeof(Block<Mat3>), sizeof(Block<Mat4>), sizeof(Block<sys::TimePoint>)};

// Makes a negative stack index positive so that later pushes don't shift it. Pseudo-indices at or
// below LUA_REGISTRYINDEX and positive indices pass through unchanged. For example, with 5 values
// on the stack, -1 becomes 5.
int Absolute(lua_State* pState, int pIndex) {
    return (pIndex < 0 && pIndex > LUA_REGISTRYINDEX) ? lua_gettop(pState) + pIndex + 1 : pIndex;
}

template <typename T>
T* PushValue(lua_State* pState, int pTag, const T& pValue, int pMetatable) {
    // A metatable given by the caller is checked before the userdata is allocated, so a wrong one
    // raises without pushing anything.
    if (pMetatable != 0) {
        pMetatable = Absolute(pState, pMetatable);
        if (!IsMetatable(pState, pMetatable, pTag))
            luaL_error(pState, "no valid %s metatable to create a %s", CustomTypeNames[pTag], CustomTypeNames[pTag]);
    }
    void* memory = lua_newuserdata(pState, sizeof(Block<T>));
    Block<T>* block = static_cast<Block<T>*>(memory);
    block->_Head._Type = pTag;
    T* value = new (&block->_Value) T(pValue);
    // _Data holds the value's own address inside the block; ToCustom rejects any block where it
    // does not.
    block->_Head._Data = value;
    if (pMetatable != 0)
        lua_pushvalue(pState, pMetatable);
    else
        PushMetatable(pState, pTag);
    // With pMetatable 0 and no SetMetatable yet, the pushed metatable is nil. Both it and the
    // userdata are popped before raising.
    if (!lua_istable(pState, -1)) {
        lua_pop(pState, 2);
        luaL_error(pState, "the type %s is not registered", CustomTypeNames[pTag]);
    }
    // Sets the metatable on the userdata and pops it, leaving the new value on top.
    lua_setmetatable(pState, -2);
    return value;
}

}  // namespace

void PushMetatable(lua_State* pState, int pTag) {
    // Out-of-range tags push nil instead of indexing past MetatableKeys, so callers always get
    // exactly one pushed value.
    if (pTag < 0 || pTag >= TypeCount) {
        lua_pushnil(pState);
        return;
    }
    // The key is the address of this tag's byte, distinct for each tag and unlike any string key.
    lua_pushlightuserdata(pState, &MetatableKeys[pTag]);
    lua_rawget(pState, LUA_REGISTRYINDEX);
}

bool IsMetatable(lua_State* pState, int pIndex, int pTag) {
    pIndex = Absolute(pState, pIndex);
    // A non-table never matches, and one free slot is needed for the metatable pushed below.
    if (!lua_istable(pState, pIndex) || !lua_checkstack(pState, 1))
        return false;
    PushMetatable(pState, pTag);
    // Raw equality compares identity without invoking any __eq metamethod.
    bool same = lua_rawequal(pState, -1, pIndex) != 0;
    lua_pop(pState, 1);
    return same;
}

void SetMetatable(lua_State* pState, int pIndex, int pTag) {
    pIndex = Absolute(pState, pIndex);
    // Stores the table under the tag's key; the table itself stays on the stack.
    lua_pushlightuserdata(pState, &MetatableKeys[pTag]);
    lua_pushvalue(pState, pIndex);
    lua_rawset(pState, LUA_REGISTRYINDEX);
}

void* ToCustom(lua_State* pState, int pIndex, int pTag) {
    if (pTag < 0 || pTag >= TypeCount)
        return nullptr;
    pIndex = Absolute(pState, pIndex);
    // The type and size are checked first, so a foreign userdata's bytes are never read as a
    // header.
    if (lua_type(pState, pIndex) != LUA_TUSERDATA || lua_objlen(pState, pIndex) != BlockSizes[pTag])
        return nullptr;
    // lua_getmetatable pushes nothing when there is no metatable, so that case returns before any
    // pop is due.
    if (!lua_checkstack(pState, 2) || !lua_getmetatable(pState, pIndex))
        return nullptr;
    // Index -1 is the metatable just pushed by lua_getmetatable.
    bool same = IsMetatable(pState, -1, pTag);
    lua_pop(pState, 1);
    if (!same)
        return nullptr;
    CustomType* head = static_cast<CustomType*>(lua_touserdata(pState, pIndex));
    // The value lies right behind the header; every block type puts it at the same offset.
    void* inside = reinterpret_cast<char*>(head) + offsetof(Block<Vec2>, _Value);
    // Tag and self pointer must both match; if they do not, the block is not one PushValue built.
    if (head->_Type != pTag || head->_Data != inside)
        return nullptr;
    return head->_Data;
}

int CustomTypeOf(lua_State* pState, int pIndex) {
    if (lua_type(pState, pIndex) != LUA_TUSERDATA)
        return -1;
    // Tries each tag in order and returns the first one whose checks all pass.
    for (int tag = 0; tag < TypeCount; ++tag)
        if (ToCustom(pState, pIndex, tag))
            return tag;
    return -1;
}

// Each To* function casts ToCustom's storage pointer to the element type; a null result stays
// null.
float* ToVec2(lua_State* pState, int pIndex) { return static_cast<float*>(ToCustom(pState, pIndex, TypeVec2)); }
float* ToVec3(lua_State* pState, int pIndex) { return static_cast<float*>(ToCustom(pState, pIndex, TypeVec3)); }
float* ToVec4(lua_State* pState, int pIndex) { return static_cast<float*>(ToCustom(pState, pIndex, TypeVec4)); }
float* ToMat3(lua_State* pState, int pIndex) { return static_cast<float*>(ToCustom(pState, pIndex, TypeMat3)); }
float* ToMat4(lua_State* pState, int pIndex) { return static_cast<float*>(ToCustom(pState, pIndex, TypeMat4)); }
sys::TimePoint* ToZeitpunkt(lua_State* pState, int pIndex) {
    return static_cast<sys::TimePoint*>(ToCustom(pState, pIndex, TypeZeitpunkt));
}

// Each Is* function only tests whether the matching To* function finds a value.
bool IsVec2(lua_State* pState, int pIndex) { return ToVec2(pState, pIndex) != nullptr; }
bool IsVec3(lua_State* pState, int pIndex) { return ToVec3(pState, pIndex) != nullptr; }
bool IsVec4(lua_State* pState, int pIndex) { return ToVec4(pState, pIndex) != nullptr; }
bool IsMat3(lua_State* pState, int pIndex) { return ToMat3(pState, pIndex) != nullptr; }
bool IsMat4(lua_State* pState, int pIndex) { return ToMat4(pState, pIndex) != nullptr; }
bool IsZeitpunkt(lua_State* pState, int pIndex) { return ToZeitpunkt(pState, pIndex) != nullptr; }

// Each Push* function forwards to PushValue with its own tag; the returned pointer stays valid as
// long as Lua keeps the userdata.
Vec2* PushVec2(lua_State* pState, const Vec2& pValue, int pMetatable) {
    return PushValue(pState, TypeVec2, pValue, pMetatable);
}
Vec3* PushVec3(lua_State* pState, const Vec3& pValue, int pMetatable) {
    return PushValue(pState, TypeVec3, pValue, pMetatable);
}
Vec4* PushVec4(lua_State* pState, const Vec4& pValue, int pMetatable) {
    return PushValue(pState, TypeVec4, pValue, pMetatable);
}
Mat3* PushMat3(lua_State* pState, const Mat3& pValue, int pMetatable) {
    return PushValue(pState, TypeMat3, pValue, pMetatable);
}
Mat4* PushMat4(lua_State* pState, const Mat4& pValue, int pMetatable) {
    return PushValue(pState, TypeMat4, pValue, pMetatable);
}
sys::TimePoint* PushZeitpunkt(lua_State* pState, const sys::TimePoint& pValue, int pMetatable) {
    return PushValue(pState, TypeZeitpunkt, pValue, pMetatable);
}

}  // namespace lua
