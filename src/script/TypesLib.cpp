// Registration of the value types, Zeitpunkt and the `types` library.
#include "script/TypesLib.h"

#include <string>

#include "core/NyException.h"
#include "script/CustomType.h"
#include "script/LuaStackGuard.h"
#include "script/TypesTexts.h"

namespace lua {

namespace {

namespace T = TypesTexts;

// luaL_error never returns, so the int return type only lets callers write `return Fail(...)`. The
// text is passed through "%s", so any percent sign in it is printed as it stands.
int Fail(lua_State* pState, const char* pText) { return luaL_error(pState, "%s", pText); }

// A name paired with a C function, used both for method-table entries and for the operator
// overrides handed to FillMetatable.
struct Field {
    const char* _Name;
    lua_CFunction _Function;
};

// Creates a table, sets its fields and leaves it on the stack.
void PushTable(lua_State* pState, const Field* pFields, int pCount) {
    // pCount only sizes the hash part in advance; the loop decides which fields exist.
    lua_createtable(pState, 0, pCount);
    for (int i = 0; i < pCount; ++i) {
        lua_pushcfunction(pState, pFields[i]._Function);
        // The new table is at -2 here, because the function was pushed above it.
        lua_setfield(pState, -2, pFields[i]._Name);
    }
}

// Fills the metatable on top of the stack. pIndex is a plain function, or a closure over
// the method table just below the metatable when pMethods is true. Every operator
// without a function of its own gets NotImplemented.
void FillMetatable(lua_State* pState, lua_CFunction pCall, lua_CFunction pIndex, bool pMethods,
                   lua_CFunction pNewIndex, const Field* pOperators, int pOperatorCount, lua_CFunction pGc) {
    // Every type answers these eight events. For each one the last matching entry of pOperators
    // wins, and anything unmatched gets NotImplemented. For vec4, that leaves __mod, __pow and
    // __concat raising the NotImplemented text.
    static const char* const operatorNames[] = {"__mul", "__div", "__add", "__sub", "__len", "__mod", "__pow", "__concat"};
    for (const char* name : operatorNames) {
        lua_CFunction function = TypesLib::NotImplemented;
        for (int i = 0; i < pOperatorCount; ++i)
            if (std::string(pOperators[i]._Name) == name)
                function = pOperators[i]._Function;
        lua_pushcfunction(pState, function);
        lua_setfield(pState, -2, name);
    }
    lua_pushcfunction(pState, pCall);
    lua_setfield(pState, -2, "__call");
    if (pMethods) {
        // Copies the method table, which lies one slot below the metatable, and makes it upvalue 1
        // of the closure. VectorIndex and MatrixIndex read it there with lua_upvalueindex(1).
        lua_pushvalue(pState, -2);
        lua_pushcclosure(pState, pIndex, 1);
    } else {
        lua_pushcfunction(pState, pIndex);
    }
    lua_setfield(pState, -2, "__index");
    lua_pushcfunction(pState, pNewIndex);
    lua_setfield(pState, -2, "__newindex");
    lua_pushcfunction(pState, pGc);
    lua_setfield(pState, -2, "__gc");
}

// Remembers the metatable on top of the stack as the type's and pops it (and the method
// table below it, if any).
void KeepMetatable(lua_State* pState, int pTag, bool pMethods) {
    // Popping two slots when there are methods also removes the method table; after that it
    // survives only as the __index upvalue.
    SetMetatable(pState, -1, pTag);
    lua_pop(pState, pMethods ? 2 : 1);
}

int IsType(lua_State* pState, int pTag) {
    // With no arguments the loop never runs, so types.is_vec2() answers true. Otherwise a single
    // argument of another type gives false, e.g. types.is_vec4(v, 3).
    int count = lua_gettop(pState);
    for (int i = 1; i <= count; ++i)
        if (!ToCustom(pState, i, pTag)) {
            lua_pushboolean(pState, 0);
            return 1;
        }
    lua_pushboolean(pState, 1);
    return 1;
}

// The mat3 and mat4 prototypes are identities, so mat3() and mat4() return fresh identity
// matrices.
Mat3 Mat3Prototype() { return Mat3Identity(); }
Mat4 Mat4Prototype() { return Mat4Identity(); }

}  // namespace

void TypesLib::AddLib(lua_State* pState) {
    // This check comes before the guard and before any push, so the exception leaves the stack
    // untouched.
    if (!sys::MainTimer)
        throw NyException("sys::MainTimer does not exist", "lua::TypesLib::AddLib");
    LuaStackGuard guard(pState);
    // Each step pops its own metatable and method table, so only the globals it sets remain.
    AddVectors(pState);
    AddMatrices(pState);
    AddZeitpunkt(pState);

    static const luaL_Reg types[] = {{"is_vec2", IsVec2}, {"is_vec3", IsVec3}, {"is_vec4", IsVec4},
                                     {"is_mat3", IsMat3}, {"is_mat4", IsMat4}, {"is_Zeitpunkt", IsZeitpunkt},
                                     {"type", Type},      {nullptr, nullptr}};
    // luaL_register creates or reuses the global table `types`, fills it and leaves it on top of
    // the stack.
    luaL_register(pState, "types", types);
}

// vec4 with its methods and operators, then vec2 and vec3 (fields only).
void TypesLib::AddVectors(lua_State* pState) {
    // Each method appears under a lower-case and a capitalised name bound to the same function, so
    // v:dot(w) and v:Dot(w) are the same call.
    static const Field vec4Methods[] = {{"normalize", Vec4Normalize}, {"Normalize", Vec4Normalize},
                                        {"cross", Vec4Cross},         {"Cross", Vec4Cross},
                                        {"dot", Vec4Dot},             {"Dot", Vec4Dot},
                                        {"direction", Vec4Direction}, {"Direction", Vec4Direction}};
    static const Field vec4Operators[] = {
        {"__mul", Vec4Mul}, {"__div", Vec4Div}, {"__add", Vec4Add}, {"__sub", Vec4Sub}, {"__len", Vec4Len}};
    // The method table must lie directly below the metatable pushed next, because FillMetatable
    // with pMethods true copies it from index -2.
    PushTable(pState, vec4Methods, 8);
    lua_newtable(pState);
    FillMetatable(pState, Vec4Call, Vec4Index, true, Vec4NewIndex, vec4Operators, 5, Vec4Gc);
    KeepMetatable(pState, TypeVec4, true);
    // The prototype is pushed after its metatable has been kept. Vec4Call with one argument copies
    // it, so vec4() yields (0, 0, 0, 0).
    PushVec4(pState, Vec4(0, 0, 0, 0));
    lua_setglobal(pState, "vec4");

    lua_newtable(pState);
    // vec2 and vec3 have no method table: pMethods is false and KeepMetatable pops only one slot.
    FillMetatable(pState, Vec2Call, Vec2Index, false, Vec2NewIndex, nullptr, 0, Vec2Gc);
    KeepMetatable(pState, TypeVec2, false);
    PushVec2(pState, Vec2{0, 0});
    lua_setglobal(pState, "vec2");

    lua_newtable(pState);
    FillMetatable(pState, Vec3Call, Vec3Index, false, Vec3NewIndex, nullptr, 0, Vec3Gc);
    KeepMetatable(pState, TypeVec3, false);
    PushVec3(pState, Vec3{0, 0, 0});
    lua_setglobal(pState, "vec3");
}

void TypesLib::AddMatrices(lua_State* pState) {
    static const Field mat3Methods[] = {{"det", Mat3Det}, {"Det", Mat3Det}, {"inverse", Mat3Inverse}, {"Inverse", Mat3Inverse}};
    PushTable(pState, mat3Methods, 4);
    lua_newtable(pState);
    FillMetatable(pState, Mat3Call, Mat3Index, true, Mat3NewIndex, nullptr, 0, Mat3Gc);
    KeepMetatable(pState, TypeMat3, true);
    PushMat3(pState, Mat3Prototype());
    lua_setglobal(pState, "mat3");

    static const Field mat4Methods[] = {
        {"submat", Mat4Submat},           {"Submat", Mat4Submat},         {"det", Mat4Det},
        {"Det", Mat4Det},                 {"inverse", Mat4Inverse},       {"Inverse", Mat4Inverse},
        {"transponse", Mat4Transponse},   {"Transponse", Mat4Transponse}, {"normalmatrix", Mat4NormalMatrix},
        {"NormalMatrix", Mat4NormalMatrix}, {"right2left", Mat4Right2Left}, {"Right2Left", Mat4Right2Left}};
    static const Field mat4Operators[] = {{"__mul", Mat4Mul}};
    PushTable(pState, mat4Methods, 12);
    lua_newtable(pState);
    FillMetatable(pState, Mat4Call, Mat4Index, true, Mat4NewIndex, mat4Operators, 1, Mat4Gc);
    KeepMetatable(pState, TypeMat4, true);
    PushMat4(pState, Mat4Prototype());
    lua_setglobal(pState, "mat4");
}

// Zeitpunkt: no fields at all; the prototype is the moment the library was added.
void TypesLib::AddZeitpunkt(lua_State* pState) {
    static const Field zeitpunktOperators[] = {{"__sub", ZeitpunktSub}};
    lua_newtable(pState);
    // Both __index and __newindex are NotImplemented, so any field read or write on a Zeitpunkt
    // raises that text.
    FillMetatable(pState, ZeitpunktCall, NotImplemented, false, NotImplemented, zeitpunktOperators, 1, ZeitpunktGc);
    KeepMetatable(pState, TypeZeitpunkt, false);
    // Builds the time point from MainTimer and stamps it with the current ticks. Later Zeitpunkt()
    // calls re-stamp a copy of this prototype.
    sys::TimePoint now(sys::MainTimer);
    now.SetTicks(sys::MainTimer->GetTicks());
    PushZeitpunkt(pState, now);
    lua_setglobal(pState, "Zeitpunkt");
}

int TypesLib::NotImplemented(lua_State* pState) { return Fail(pState, T::NotImplemented); }

// The value's storage lies inside its userdata block and goes with it, so the collector
// frees everything; called by hand (getmetatable(v).__gc(v)) they free nothing either.
int TypesLib::Vec2Gc(lua_State*) { return 0; }
int TypesLib::Vec3Gc(lua_State*) { return 0; }
int TypesLib::Vec4Gc(lua_State*) { return 0; }
int TypesLib::Mat3Gc(lua_State*) { return 0; }
int TypesLib::Mat4Gc(lua_State*) { return 0; }
int TypesLib::ZeitpunktGc(lua_State*) { return 0; }

// Zeitpunkt() arrives with one argument, the called value. The result is a copy of that value,
// keeping its timer, stamped with MainTimer's current ticks. Each call therefore yields a new
// moment and leaves the called value unchanged.
int TypesLib::ZeitpunktCall(lua_State* pState) {
    if (lua_gettop(pState) != 1)
        return Fail(pState, T::ZeitpunktCallCount);
    sys::TimePoint* called = ToZeitpunkt(pState, 1);
    if (!called)
        return Fail(pState, T::ZeitpunktNotValue);
    // Raises NoMainTimer when either the global timer or the copied value's timer is null.
    if (!sys::MainTimer || !called->_Timer)
        return Fail(pState, T::NoMainTimer);
    sys::TimePoint now(*called);
    now.SetTicks(sys::MainTimer->GetTicks());
    PushZeitpunkt(pState, now);
    return 1;
}

// Reached by t1 - t2. The result is a plain Lua number, as TimePoint's subtraction returns it. An
// operand that is not a Zeitpunkt raises the text for its side.
int TypesLib::ZeitpunktSub(lua_State* pState) {
    const sys::TimePoint* a = ToZeitpunkt(pState, 1);
    if (!a)
        return Fail(pState, T::ZeitpunktSub1);
    const sys::TimePoint* b = ToZeitpunkt(pState, 2);
    if (!b)
        return Fail(pState, T::ZeitpunktSub2);
    lua_pushnumber(pState, *a - *b);
    return 1;
}

int TypesLib::IsVec2(lua_State* pState) { return IsType(pState, TypeVec2); }
int TypesLib::IsVec3(lua_State* pState) { return IsType(pState, TypeVec3); }
int TypesLib::IsVec4(lua_State* pState) { return IsType(pState, TypeVec4); }
int TypesLib::IsMat3(lua_State* pState) { return IsType(pState, TypeMat3); }
int TypesLib::IsMat4(lua_State* pState) { return IsType(pState, TypeMat4); }
int TypesLib::IsZeitpunkt(lua_State* pState) { return IsType(pState, TypeZeitpunkt); }

int TypesLib::Type(lua_State* pState) {
    if (lua_gettop(pState) != 1)
        return Fail(pState, T::TypeCount);
    // Any non-userdata, nil and tables included, yields the Unknown text as a string.
    if (!lua_isuserdata(pState, 1)) {
        lua_pushstring(pState, T::Unknown);
        return 1;
    }
    // A negative tag means none of the six metatables belongs to this userdata. A tag of zero or
    // more indexes CustomTypeNames.
    int tag = CustomTypeOf(pState, 1);
    if (tag < 0)
        return 0;  // a userdata that is none of the types: no result
    lua_pushstring(pState, CustomTypeNames[tag]);
    return 1;
}

}  // namespace lua
