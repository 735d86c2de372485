/*
 * Implements the Lua table `thread`, through which a state reads and writes values in the one
 * shared Lua state given by SetSharedState. Each Get or Update call takes a path of number or
 * string keys and fills an Access record with the keys' stack range and any new value. Run then
 * locks the shared mutex and walks the path from the shared state's globals inside RunProtected. A
 * nonzero status comes back as text and becomes a PathFailed error in the caller. Read results are
 * copied into Found while the lock is held and pushed in the caller's state afterwards. The vector
 * and matrix getters are closures holding the type's metatable as upvalue 1, which PushCopy uses.
 */
#include "script/ThreadLib.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/Math.h"
#include "core/RegularFile.h"
#include "script/CustomType.h"
#include "script/LuaCall.h"
#include "script/LuaError.h"
#include "script/LuaStackGuard.h"
#include "script/ScriptTexts.h"

namespace lua {

// Both stay null until SetSharedState. CheckSetUp refuses every Get, Update and Collect call until
// both are set.
lua_State* ThreadLib::_SharedState = nullptr;
std::mutex* ThreadLib::_SharedMutex = nullptr;

namespace {

// These values index Kinds, so their order must match the table below.
enum KindId { KindNumber, KindString, KindBoolean, KindVec2, KindVec3, KindVec4, KindMat3, KindMat4 };

struct Kind {
    const char* _Name;  // in the function names: GetNumber, UpdateVec2
    int _Tag;           // value types: the type tag; else -1
    // The number of floats the value type holds, which Walk, PushCopy and Update copy; 0 for the
    // plain kinds.
    int _Floats;
};

const Kind Kinds[] = {{"Number", -1, 0},     {"String", -1, 0},     {"Boolean", -1, 0},    {"Vec2", TypeVec2, 2},
                      {"Vec3", TypeVec3, 3}, {"Vec4", TypeVec4, 4}, {"Mat3", TypeMat3, 9}, {"Mat4", TypeMat4, 16}};

// One access to the shared state, filled by the caller and by the protected walk.
struct Access {
    lua_State* _Caller;
    const Kind* _Kind;
    bool _Update;
    // _FirstKey to _LastKey are the caller's stack indexes of the path keys: 1..n for Get, and
    // 2..n for Update, where index 1 holds the new value.
    int _FirstKey;
    int _LastKey;
    // Update: the new value.
    lua_Number _Number = 0;
    // Points at the string at the caller's index 1, which stays on the caller's stack for the
    // whole call.
    const char* _Text = nullptr;
    size_t _TextLength = 0;
    bool _Boolean = false;
    float _Floats[16] = {};
    // Read of a value type, and update of one: the value at the path had the type.
    bool _TypeMatches = false;
};

bool IsKey(lua_State* pState, int pIndex) {
    // Only numbers and strings are keys, so GetNumber("a", true) fails the key check.
    const int type = lua_type(pState, pIndex);
    return type == LUA_TNUMBER || type == LUA_TSTRING;
}

void PushKey(lua_State* pShared, lua_State* pCaller, int pIndex) {
    // Keys are copied with their type: a number stays a number, so GetNumber("t", 1) reads t[1],
    // not t["1"].
    if (lua_type(pCaller, pIndex) == LUA_TNUMBER) {
        lua_pushnumber(pShared, lua_tonumber(pCaller, pIndex));
    } else {
        size_t length = 0;
        const char* key = lua_tolstring(pCaller, pIndex, &length);
        lua_pushlstring(pShared, key, length);
    }
}

// Runs in the shared state, inside its protected call. Walks the path from the globals; a
// read leaves the final value on the stack (a number already turned into a string for
// GetString), an update stores it.
void Walk(lua_State* pShared, Access& pAccess) {
    // Starts from the globals table. Each step replaces the table on top with its field, so one
    // value stays on the stack throughout. Indexing a non-table raises inside the protected call,
    // which Run reports.
    lua_pushvalue(pShared, LUA_GLOBALSINDEX);
    // An update walks only to the parent of the last key. UpdateNumber(5, "a", "b") has keys at
    // indexes 2 and 3, so the walk fetches a and then sets a["b"] = 5.
    const int walkEnd = pAccess._Update ? pAccess._LastKey - 1 : pAccess._LastKey;
    for (int key = pAccess._FirstKey; key <= walkEnd; ++key) {
        PushKey(pShared, pAccess._Caller, key);
        lua_gettable(pShared, -2);
        lua_remove(pShared, -2);
    }
    const Kind& kind = *pAccess._Kind;
    if (!pAccess._Update) {
        if (kind._Tag >= 0) {
            // ToCustom gives the float storage only for a userdata of this tag. Anything else, nil
            // included, leaves _TypeMatches false, which Get turns into GetNoValue.
            float* value = static_cast<float*>(ToCustom(pShared, -1, kind._Tag));
            pAccess._TypeMatches = value != nullptr;
            if (value)
                std::memcpy(pAccess._Floats, value, sizeof(float) * static_cast<size_t>(kind._Floats));
        } else if (pAccess._Kind == &Kinds[KindString] && lua_type(pShared, -1) == LUA_TNUMBER) {
            // The slot becomes a string, so Run's string check below copies its text.
            lua_tostring(pShared, -1);  // converts in place
        }
        return;
    }
    PushKey(pShared, pAccess._Caller, pAccess._LastKey);
    if (kind._Tag >= 0) {
        // A value type is updated in place: the floats of the existing userdata at the last key
        // are overwritten. A missing or wrong-typed value is left unchanged and _TypeMatches stays
        // false.
        lua_gettable(pShared, -2);
        float* value = static_cast<float*>(ToCustom(pShared, -1, kind._Tag));
        pAccess._TypeMatches = value != nullptr;
        if (value)
            std::memcpy(value, pAccess._Floats, sizeof(float) * static_cast<size_t>(kind._Floats));
        return;
    }
    if (pAccess._Kind == &Kinds[KindNumber])
        lua_pushnumber(pShared, pAccess._Number);
    else if (pAccess._Kind == &Kinds[KindString])
        lua_pushlstring(pShared, pAccess._Text, pAccess._TextLength);
    else
        lua_pushboolean(pShared, pAccess._Boolean);
    // With the key at -2 and the value at -1, settable pops both into the table at -3, the parent
    // reached by the walk.
    lua_settable(pShared, -3);
}

// What a read found, copied out of the shared state.
struct Found {
    lua_Number _Number = 0;
    bool _Boolean = false;
    bool _IsText = false;
    std::string _Text;
};

// Runs the walk under the shared mutex. Returns false with the Lua error's text in
// pError when the walk failed.
bool Run(Access& pAccess, Found& pFound, std::string& pError) {
    lua_State* shared = ThreadLib::_SharedState;
    // The lock covers both the walk and the copy into pFound, so no other user of the mutex
    // changes the shared state between them.
    std::lock_guard<std::mutex> lock(*ThreadLib::_SharedMutex);
    const int status = RunProtected(shared, [&] {
        Walk(shared, pAccess);
        if (pAccess._Update)
            return;
        // All three readings are taken whatever the type: lua_tonumber gives 0 for a non-number,
        // and lua_toboolean gives false only for nil and false.
        pFound._Number = lua_tonumber(shared, -1);
        pFound._Boolean = lua_toboolean(shared, -1) != 0;
        if (lua_type(shared, -1) == LUA_TSTRING) {
            size_t length = 0;
            const char* text = lua_tolstring(shared, -1, &length);
            pFound._IsText = true;
            pFound._Text.assign(text, length);
        }
    });
    if (status != 0) {
        // The error text is copied before it is popped from the shared stack.
        pError = ErrorText(shared, -1);
        lua_pop(shared, 1);
        return false;
    }
    return true;
}

void CheckSetUp(lua_State* pState) {
    // luaL_error raises, so callers continue only when both are set.
    if (!ThreadLib::_SharedState || !ThreadLib::_SharedMutex)
        luaL_error(pState, "%s", ScriptTexts::ThreadNotSetUp);
}

void PushCopy(lua_State* pState, const Kind& pKind, const float* pFloats) {
    void* value = nullptr;
    // Every getter closure holds the type's metatable as upvalue 1, or nil when the prototype had
    // none, as set in AddLib.
    const int metatable = lua_upvalueindex(1);
    switch (pKind._Tag) {
    case TypeVec2:
        // Each case pushes a zeroed value with the metatable, and the memcpy below fills it. The
        // default case covers Mat4, the only tag left, because PushCopy is reached only for the
        // value kinds.
        value = PushVec2(pState, Vec2{}, metatable);
        break;
    case TypeVec3:
        value = PushVec3(pState, Vec3{}, metatable);
        break;
    case TypeVec4:
        value = PushVec4(pState, Vec4{}, metatable);
        break;
    case TypeMat3:
        value = PushMat3(pState, Mat3{}, metatable);
        break;
    default:
        value = PushMat4(pState, Mat4{}, metatable);
        break;
    }
    std::memcpy(value, pFloats, sizeof(float) * static_cast<size_t>(pKind._Floats));
}

int Get(lua_State* pState, KindId pKind) {
    const Kind& kind = Kinds[pKind];
    const int count = lua_gettop(pState);
    // At least one key is needed: GetNumber() is refused, while GetNumber("x") reads the global x.
    if (count < 1)
        return luaL_error(pState, ScriptTexts::GetCount, kind._Name);
    for (int key = 1; key <= count; ++key)
        if (!IsKey(pState, key))
            return luaL_error(pState, ScriptTexts::GetKeyType, kind._Name);
    CheckSetUp(pState);
    Access access{pState, &kind, false, 1, count};
    Found found;
    std::string error;
    bool walked = false;
    // walked stays false unless Run returns true; on a Lua error in the walk, error holds its
    // text.
    Protect(pState, ScriptTexts::ThreadException, [&] {
        walked = Run(access, found, error);
        return 0;
    });
    if (!walked)
        return luaL_error(pState, ScriptTexts::PathFailed, sys::PrintablePath(error).c_str(), "Get", kind._Name);
    switch (pKind) {
    case KindNumber:
        // A missing or non-numeric value reads as 0, without an error.
        lua_pushnumber(pState, found._Number);
        break;
    case KindString:
        // A missing value or a table gives nil. A number has already been turned into text by
        // Walk.
        if (found._IsText)
            lua_pushlstring(pState, found._Text.data(), found._Text.size());
        else
            lua_pushnil(pState);
        break;
    case KindBoolean:
        lua_pushboolean(pState, found._Boolean);
        break;
    default:
        // The type mismatch is reported only here, after the lock has been released.
        if (!access._TypeMatches)
            return luaL_error(pState, ScriptTexts::GetNoValue, kind._Name, kind._Name);
        PushCopy(pState, kind, access._Floats);
        break;
    }
    return 1;
}

bool FitsKind(lua_State* pState, KindId pKind) {
    switch (pKind) {
    case KindNumber:
        // lua_isnumber also accepts numeric strings such as "3", which lua_tonumber converts
        // later.
        return lua_isnumber(pState, 1) != 0;
    case KindString:
        // lua_isstring also accepts numbers, which UpdateString stores as their text.
        return lua_isstring(pState, 1) != 0;
    case KindBoolean:
        return lua_type(pState, 1) == LUA_TBOOLEAN;
    default:
        return ToCustom(pState, 1, Kinds[pKind]._Tag) != nullptr;
    }
}

int Update(lua_State* pState, KindId pKind) {
    const Kind& kind = Kinds[pKind];
    const int count = lua_gettop(pState);
    // The value plus at least one key are needed: UpdateNumber(5) alone has no place to store the
    // value.
    if (count < 2)
        return luaL_error(pState, ScriptTexts::UpdateCount, kind._Name);
    if (!FitsKind(pState, pKind))
        return luaL_error(pState, ScriptTexts::UpdateArgument, kind._Name, kind._Name);
    for (int key = 2; key <= count; ++key)
        if (!IsKey(pState, key))
            return luaL_error(pState, ScriptTexts::UpdateKeyType, kind._Name);
    CheckSetUp(pState);
    Access access{pState, &kind, true, 2, count};
    switch (pKind) {
    case KindNumber:
        access._Number = lua_tonumber(pState, 1);
        break;
    case KindString:
        access._Text = lua_tolstring(pState, 1, &access._TextLength);  // a number becomes its text
        break;
    case KindBoolean:
        access._Boolean = lua_toboolean(pState, 1) != 0;
        break;
    default:
        // FitsKind has already checked that index 1 has this tag, so ToCustom is non-null here.
        std::memcpy(access._Floats, ToCustom(pState, 1, kind._Tag), sizeof(float) * static_cast<size_t>(kind._Floats));
        break;
    }
    Found found;
    std::string error;
    bool walked = false;
    Protect(pState, ScriptTexts::ThreadException, [&] {
        walked = Run(access, found, error);
        return 0;
    });
    if (!walked)
        return luaL_error(pState, ScriptTexts::PathFailed, sys::PrintablePath(error).c_str(), "Update", kind._Name);
    // Value types only overwrite an existing value. When none of that type is at the path, nothing
    // was written and this error is raised.
    if (kind._Tag >= 0 && !access._TypeMatches)
        return luaL_error(pState, ScriptTexts::UpdateNoValue, CustomTypeNames[kind._Tag]);
    return 0;
}

}  // namespace

void ThreadLib::SetSharedState(lua_State* pState, std::mutex* pMutex) {
    _SharedState = pState;
    _SharedMutex = pMutex;
}

void ThreadLib::AddLib(lua_State* pState) {
    LuaStackGuard guard(pState);
    static const luaL_Reg functions[] = {{"UpdateVec2", UpdateVec2},
                                         {"UpdateVec3", UpdateVec3},
                                         {"UpdateVec4", UpdateVec4},
                                         {"UpdateMat3", UpdateMat3},
                                         {"UpdateMat4", UpdateMat4},
                                         {"UpdateNumber", UpdateNumber},
                                         {"UpdateString", UpdateString},
                                         {"UpdateBoolean", UpdateBoolean},
                                         {"GetNumber", GetNumber},
                                         {"GetString", GetString},
                                         {"GetBoolean", GetBoolean},
                                         {"Collect", Collect},
                                         {nullptr, nullptr}};
    luaL_register(pState, "thread", functions);
    // luaL_register leaves the thread table on top. Its index is kept because the loop pushes
    // values above it.
    const int table = lua_gettop(pState);
    struct Closure {
        int _Tag;
        const char* _Name;
        lua_CFunction _Function;
    };
    const Closure closures[] = {{TypeVec2, "GetVec2", GetVec2},
                                {TypeVec3, "GetVec3", GetVec3},
                                {TypeVec4, "GetVec4", GetVec4},
                                {TypeMat3, "GetMat3", GetMat3},
                                {TypeMat4, "GetMat4", GetMat4}};
    for (const Closure& closure : closures) {
        // Reads the type's prototype global, such as vec2, and keeps only its metatable. When it
        // has none, nil is pushed and the closure holds nil, with no error.
        lua_getglobal(pState, CustomTypeNames[closure._Tag]);
        if (!lua_getmetatable(pState, -1))
            lua_pushnil(pState);
        lua_remove(pState, -2);
        lua_pushcclosure(pState, closure._Function, 1);
        lua_setfield(pState, table, closure._Name);
    }
}

int ThreadLib::GetNumber(lua_State* pState) { return Get(pState, KindNumber); }
int ThreadLib::GetString(lua_State* pState) { return Get(pState, KindString); }
int ThreadLib::GetBoolean(lua_State* pState) { return Get(pState, KindBoolean); }
int ThreadLib::GetVec2(lua_State* pState) { return Get(pState, KindVec2); }
int ThreadLib::GetVec3(lua_State* pState) { return Get(pState, KindVec3); }
int ThreadLib::GetVec4(lua_State* pState) { return Get(pState, KindVec4); }
int ThreadLib::GetMat3(lua_State* pState) { return Get(pState, KindMat3); }
int ThreadLib::GetMat4(lua_State* pState) { return Get(pState, KindMat4); }
int ThreadLib::UpdateNumber(lua_State* pState) { return Update(pState, KindNumber); }
int ThreadLib::UpdateString(lua_State* pState) { return Update(pState, KindString); }
int ThreadLib::UpdateBoolean(lua_State* pState) { return Update(pState, KindBoolean); }
int ThreadLib::UpdateVec2(lua_State* pState) { return Update(pState, KindVec2); }
int ThreadLib::UpdateVec3(lua_State* pState) { return Update(pState, KindVec3); }
int ThreadLib::UpdateVec4(lua_State* pState) { return Update(pState, KindVec4); }
int ThreadLib::UpdateMat3(lua_State* pState) { return Update(pState, KindMat3); }
int ThreadLib::UpdateMat4(lua_State* pState) { return Update(pState, KindMat4); }

int ThreadLib::Collect(lua_State* pState) {
    CheckSetUp(pState);
    // Collect takes no arguments, so the caller's stack height is the number of arguments passed,
    // printed as StackSize.
    const int stackSize = lua_gettop(pState);
    std::string error;
    bool collected = false;
    Protect(pState, ScriptTexts::ThreadException, [&] {
        // Locks the shared mutex itself, because this path does not go through Run.
        std::lock_guard<std::mutex> lock(*_SharedMutex);
        lua_State* shared = _SharedState;
        int kilobytes = 0;
        const int status = RunProtected(shared, [&] {
            // LUA_GCCOUNT gives the kilobytes in use before the collection. The print divides by
            // 1024, so 3000 KB prints 2.
            kilobytes = lua_gc(shared, LUA_GCCOUNT, 0);
            lua_gc(shared, LUA_GCCOLLECT, 0);
        });
        // The engine's states are collected by the garbage task alone: a full collection,
        // also one that a finalizer's error ended, sets the collector going again.
        lua_gc(shared, LUA_GCSTOP, 0);
        if (status != 0) {
            error = ErrorText(shared, -1);
            lua_pop(shared, 1);
            return 0;
        }
        collected = true;
        // Printed only after a successful collection; the megabyte figure is rounded down.
        std::printf("%s%d%s%d\n", ScriptTexts::CollectBegin, kilobytes / 1024, ScriptTexts::CollectMiddle, stackSize);
        std::fflush(stdout);
        return 0;
    });
    if (!collected)
        return luaL_error(pState, ScriptTexts::PathFailed, sys::PrintablePath(error).c_str(), "", "Collect");
    return 0;
}

}  // namespace lua
