#pragma once
// The Lua table `math3d`: identities, rotations, translations, scales and the perspective
// projection as new mat3/mat4 values. Angles in degrees.
//
//   local m = math3d.TranslationMatrix(1, 2, 3) * math3d.RotationMatrixXYZ(0, 0, 90)
//   local p = math3d.ProjectionMatrix(60, 0.75, 0.1, 100)
#include <lua.hpp>

namespace lua {

class Math3dLib {
public:
    // Registers `math3d`; needs the types library in the state (it reads the metatables of
    // the prototype globals mat3 and mat4). Raises NyException when they are missing.
    // Leaves the stack as it found it.
    static void AddLib(lua_State* pState);

    static int Mat3Identity(lua_State* pState);
    static int Mat4Identity(lua_State* pState);
    static int RotationMatrixXYZ(lua_State* pState);
    static int RotationMatrix(lua_State* pState);
    static int TranslationMatrix(lua_State* pState);
    static int ScaleMatrix(lua_State* pState);
    static int ProjectionMatrix(lua_State* pState);
};

}  // namespace lua
