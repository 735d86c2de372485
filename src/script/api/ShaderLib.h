#pragma once
// The Lua table `shader`, with which the Lua parts of an XML shader file build the shader
// being loaded. The functions take no object id: they read it from the global XmlShaderId,
// which the load sets in its private Lua state, and shader.AddSource reads the stage from the
// global XmlShaderType (0 vertex, 1 fragment, nil outside a stage).
//
//   shader.SetName("Blur")
//   shader.AddSource("void main() { ... }")            -- inside a stage element
//   shader.AddUniform("tex", "init", 0)
//   shader.AddUniform("mvp", "constant", "ModelViewProjectionMatrix")
//   shader.AddAttribute("pos", "position")
//
// A handler's exception becomes "Exception: '<message>' in '<where>' calling <function>".
#include <lua.hpp>

#include "core/Messager.h"

namespace lua {

class ShaderLib {
public:
    // Once per program, last of the library set-ups: keeps the messenger and looks up the
    // five signals (an unregistered name raises the messenger's NyException).
    static void Init(msgr::Messager* pMessager);
    // Once per Lua state with libraries: registers the table "shader".
    static void AddLib(lua_State* pState);

    static int SetName(lua_State* pState);
    static int AddSource(lua_State* pState);
    static int AddUniform(lua_State* pState);
    static int AddAttribute(lua_State* pState);

    static msgr::Messager* _Messager;
    static msgr::Signal* _XmlShaderSetName;
    static msgr::Signal* _XmlShaderAddSource;
    static msgr::Signal* _XmlShaderAddUniform;
    static msgr::Signal* _XmlShaderAddAttribute;
    static msgr::Signal* _XmlShaderStringToAttributeBinding;
};

}  // namespace lua
