/*
 * Builds the Lua table math3d of C closures that return new matrices. AddLib reads the metatables
 * of the mat3 and mat4 prototype globals once and binds one of them as upvalue 1 of each closure.
 * Each result is pushed with that metatable without a global look-up per call. Each function picks
 * its form from the argument count, checks the argument types and reports a wrong call through
 * luaL_error with a fixed text.
 */
#include "script/Math3dLib.h"

#include <string>

#include "core/Math.h"
#include "core/NyException.h"
#include "script/CustomType.h"
#include "script/LuaStackGuard.h"

namespace lua {

namespace {

// Fixed texts of the library.
namespace Math3dLibTexts {
const char* const Mat3IdentityCount = "Wrong number of arguments calling Mat3Identity";
const char* const Mat4IdentityCount = "Wrong number of arguments calling Mat4Identity";
const char* const RotationXYZCount = "Wrong number of arguments calling RotationMatrixXYZ";
const char* const RotationXYZVector = "when calling RotationMatrixXYZ with 1 argument, argument 1 has to be a vec3";
const char* const RotationXYZNumbers = "when calling RotationMatrixXYZ with 3 arguments, all arguments have to be numbers!";
const char* const RotationCount = "Wrong number of arguments calling RotationMatrix";
const char* const RotationVectors = "all arguments have to be vec3s calling RotationMatrix";
const char* const TranslationCount = "Wrong number of arguments calling TranslationMatrix";
const char* const TranslationVector = "when calling TranslationMatrix with 1 argument, argument 1 has to be a vec4";
const char* const TranslationNumbers = "when calling TranslationMatrix with 3 arguments, all arguments have to be numbers!";
const char* const ScaleCount = "Wrong number of arguments calling ScaleMatrix";
const char* const ScaleVector = "when calling ScaleMatrix with 1 argument, argument 1 has to be a vec3";
const char* const ScaleNumbers = "when calling ScaleMatrix with 3 arguments, all arguments have to be numbers!";
const char* const ProjectionCount = "Wrong number of arguments calling ProjectionMatrix. Expected 4";
const char* const ProjectionNumber = "Argument %d has to be a numer calling ProjectionMatrix";
const char* const MissingType = "Couldn't find custom type '";
}  // namespace Math3dLibTexts

// The text goes in as the argument of "%s", so a % in it is never read as a format; luaL_error
// does not return, and the int result lets callers write return Fail(...).
int Fail(lua_State* pState, const char* pText) { return luaL_error(pState, "%s", pText); }

// Lua numbers are doubles and the core math takes floats, so a value like 0.1 is rounded.
float Number(lua_State* pState, int pIndex) { return static_cast<float>(lua_tonumber(pState, pIndex)); }

// Three number arguments, or the error pText.
Vec3 ThreeNumbers(lua_State* pState, const char* pText) {
    for (int i = 1; i <= 3; ++i)
        if (!lua_isnumber(pState, i))
            Fail(pState, pText);
    return Vec3{Number(pState, 1), Number(pState, 2), Number(pState, 3)};
}

Vec3 ReadVec3(const float* p) { return Vec3{p[0], p[1], p[2]}; }

// Upvalue 1 of every mat4 closure is the mat4 metatable (see AddLib).
int PushResult(lua_State* pState, const Mat4& pMatrix) {
    PushMat4(pState, pMatrix, lua_upvalueindex(1));
    return 1;
}

// Pushes the metatable of the prototype global pName, checked to be the type's own.
void PushPrototypeMetatable(lua_State* pState, const char* pName, int pTag) {
    // Leaves one value per call: the metatable replaces the global at -2. On a throw the guard in
    // AddLib cuts back what is left, unless Lua is running in this state.
    lua_getglobal(pState, pName);
    // A global of another type, nil included, or one without a metatable, counts as missing.
    if (!ToCustom(pState, -1, pTag) || !lua_getmetatable(pState, -1))
        throw NyException(std::string(Math3dLibTexts::MissingType) + pName + "'", "lua::Math3dLib::AddLib");
    lua_remove(pState, -2);
}

}  // namespace

void Math3dLib::AddLib(lua_State* pState) {
    LuaStackGuard guard(pState);
    PushPrototypeMetatable(pState, "mat3", TypeMat3);
    PushPrototypeMetatable(pState, "mat4", TypeMat4);
    // mat3's metatable sits right below mat4's; absolute indices are taken because the table and
    // closures pushed next shift the relative ones.
    int mat3 = lua_gettop(pState) - 1;
    int mat4 = lua_gettop(pState);
    lua_newtable(pState);
    // The closure takes the copy as its upvalue, and lua_setfield pops the closure, so the table
    // is on top again after each pair.
    lua_pushvalue(pState, mat3);
    lua_pushcclosure(pState, Mat3Identity, 1);
    lua_setfield(pState, -2, "Mat3Identity");
    // Every function here returns a mat4 and gets the mat4 metatable; the range loop counts the
    // array, so no null end entry is needed.
    static const luaL_Reg mat4Functions[] = {{"Mat4Identity", Mat4Identity},
                                             {"RotationMatrixXYZ", RotationMatrixXYZ},
                                             {"RotationMatrix", RotationMatrix},
                                             {"TranslationMatrix", TranslationMatrix},
                                             {"ScaleMatrix", ScaleMatrix},
                                             {"ProjectionMatrix", ProjectionMatrix}};
    for (const luaL_Reg& entry : mat4Functions) {
        lua_pushvalue(pState, mat4);
        lua_pushcclosure(pState, entry.func, 1);
        lua_setfield(pState, -2, entry.name);
    }
    // Pops the table into the global; the guard pops the two metatables below it.
    lua_setglobal(pState, "math3d");
}

int Math3dLib::Mat3Identity(lua_State* pState) {
    if (lua_gettop(pState) != 0)
        return Fail(pState, Math3dLibTexts::Mat3IdentityCount);
    // The only mat3 result, so it uses PushMat3 and the mat3 upvalue; the leading :: calls the
    // core function, not this member.
    PushMat3(pState, ::Mat3Identity(), lua_upvalueindex(1));
    return 1;
}

int Math3dLib::Mat4Identity(lua_State* pState) {
    if (lua_gettop(pState) != 0)
        return Fail(pState, Math3dLibTexts::Mat4IdentityCount);
    return PushResult(pState, ::Mat4Identity());
}

int Math3dLib::RotationMatrixXYZ(lua_State* pState) {
    int count = lua_gettop(pState);
    if (count == 1) {
        // Null for anything but a vec3, which fails with the vector text.
        const float* angles = ToVec3(pState, 1);
        if (!angles)
            return Fail(pState, Math3dLibTexts::RotationXYZVector);
        return PushResult(pState, ::RotationMatrixXYZ(ReadVec3(angles)));
    }
    if (count == 3) {
        Vec3 angles = ThreeNumbers(pState, Math3dLibTexts::RotationXYZNumbers);
        return PushResult(pState, ::RotationMatrixXYZ(angles.x, angles.y, angles.z));
    }
    return Fail(pState, Math3dLibTexts::RotationXYZCount);
}

int Math3dLib::RotationMatrix(lua_State* pState) {
    if (lua_gettop(pState) != 3)
        return Fail(pState, Math3dLibTexts::RotationCount);
    const float* a = ToVec3(pState, 1);
    const float* b = ToVec3(pState, 2);
    const float* c = ToVec3(pState, 3);
    if (!a || !b || !c)
        return Fail(pState, Math3dLibTexts::RotationVectors);
    return PushResult(pState, ::RotationMatrix(ReadVec3(a), ReadVec3(b), ReadVec3(c)));
}

int Math3dLib::TranslationMatrix(lua_State* pState) {
    int count = lua_gettop(pState);
    if (count == 1) {
        const float* t = ToVec4(pState, 1);
        if (!t)
            return Fail(pState, Math3dLibTexts::TranslationVector);
        // The vec4 form passes all four components, w included, unlike the vec3 forms of rotation
        // and scale.
        return PushResult(pState, ::TranslationMatrix(Vec4(t[0], t[1], t[2], t[3])));
    }
    if (count == 3) {
        Vec3 t = ThreeNumbers(pState, Math3dLibTexts::TranslationNumbers);
        return PushResult(pState, ::TranslationMatrix(t.x, t.y, t.z));
    }
    return Fail(pState, Math3dLibTexts::TranslationCount);
}

int Math3dLib::ScaleMatrix(lua_State* pState) {
    int count = lua_gettop(pState);
    if (count == 1) {
        const float* s = ToVec3(pState, 1);
        if (!s)
            return Fail(pState, Math3dLibTexts::ScaleVector);
        return PushResult(pState, ::ScaleMatrix(ReadVec3(s)));
    }
    if (count == 3) {
        Vec3 s = ThreeNumbers(pState, Math3dLibTexts::ScaleNumbers);
        return PushResult(pState, ::ScaleMatrix(s.x, s.y, s.z));
    }
    return Fail(pState, Math3dLibTexts::ScaleCount);
}

int Math3dLib::ProjectionMatrix(lua_State* pState) {
    if (lua_gettop(pState) != 4)
        return Fail(pState, Math3dLibTexts::ProjectionCount);
    // The first non-number is named: ProjectionMatrix(60, "x", 0.1, 100) fails with argument 2.
    for (int i = 1; i <= 4; ++i)
        if (!lua_isnumber(pState, i))
            return luaL_error(pState, Math3dLibTexts::ProjectionNumber, i);
    return PushResult(pState,
                      PerspectiveMatrix(Number(pState, 1), Number(pState, 2), Number(pState, 3), Number(pState, 4)));
}

}  // namespace lua
