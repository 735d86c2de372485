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
#include "core/messages/RendererMessages.h"
#include "script/api/LibSupport.h"

// The library's functions and the messages they send, in the order of registration and of
// signal look-up (rows: script/api/LibSupport.h). AddAttribute sends two messages.
#define NY_SHADER_LIB(SEND, SEND_EMPTY, TWIN, CLOSURE, FUNCTION, MESSAGE) \
    SEND(SetName, XmlShaderSetName, P) \
    SEND(AddSource, XmlShaderAddSource, P) \
    SEND(AddUniform, XmlShaderAddUniform, P) \
    SEND(AddAttribute, XmlShaderAddAttribute, P) \
    MESSAGE(XmlShaderStringToAttributeBinding)

namespace lua {

class ShaderLib {
public:
    // Once per program, last of the library set-ups: keeps the messenger and looks up the
    // five signals (an unregistered name raises the messenger's NyException).
    static void Init(msgr::Messager* pMessager);
    // Once per Lua state with libraries: registers the table "shader".
    static void AddLib(lua_State* pState);

    static constexpr const char* NotInitialised = "the shader library has not been initialised";

    // The signals, function rows, registration table, entry points and bodies of the list.
    NY_API_LIBRARY(ShaderLib, NY_SHADER_LIB)
};

}  // namespace lua
