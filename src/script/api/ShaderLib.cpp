#include "script/api/ShaderLib.h"

#include <string>

#include "script/api/LibSupport.h"

namespace lua {

using namespace api;
typedef ShaderLib::Call Call;

NY_API_LIBRARY_DEFINITIONS(ShaderLib, NY_SHADER_LIB)

namespace {

// The texts of the library that do not follow the kit's generated pattern.
namespace ShaderLibTexts {
const char* const SetNameCount = "Wrong number of Arguments calling SetName. Expecting 1";
const char* const AddSourceCount = "Wrong number of Arguments calling AddSource. Expecting 1";
const char* const AddSourceOutside = "Add source can only be called inside of a vertexshader or fragmentshader tag";
const char* const AddSourceType = "Unkown XmlSaderType value";
const char* const AddUniformArg2 = "Argument 2 has to be a stirng calling AddUniform";
const char* const AddUniformConstant = "Argument has to be a string with 'constant' calling AddUniform";
const char* const AddUniformInit = "Argument has to be a number with 'init' calling AddUniform";
const char* const AddUniformKind = "Unkown value of argument 2 for AddUniform";
const char* const AddAttributeCount = "Wrong number of Arguments calling AddAttribute. Expecting 2";
const char* const NoXmlShaderId = "XmlShaderId has not been set";
}  // namespace ShaderLibTexts

const int VertexStage = 35633;    // GL_VERTEX_SHADER
const int FragmentStage = 35632;  // GL_FRAGMENT_SHADER

// The global pName when it is a number (a numeric string counts) in *pValue; false when
// it is nil or no number.
bool ReadGlobalInt(lua_State* pState, const char* pName, int* pValue) {
    lua_pushstring(pState, pName);
    lua_gettable(pState, LUA_GLOBALSINDEX);
    const bool number = lua_isnumber(pState, -1) != 0;
    if (number)
        *pValue = ToInt(pState, -1);
    lua_pop(pState, 1);
    return number;
}

int XmlShaderId(const Call& pCall) {
    int id = -1;
    pCall.Require(ReadGlobalInt(pCall.State(), "XmlShaderId", &id), ShaderLibTexts::NoXmlShaderId);
    return id;
}

}  // namespace

void ShaderLib::Init(msgr::Messager* pMessager) { api::KeepSignals<ShaderLib>(pMessager); }

void ShaderLib::AddLib(lua_State* pState) {
    luaL_register(pState, "shader", Registry);
    lua_pop(pState, 1);
}

// The functions that take any value where a text belongs refuse a value that is neither a
// string nor a number with the generated text.

int ShaderLib::SetName(const Call& pCall) {
    pCall.Count(1, ShaderLibTexts::SetNameCount);
    pCall.Arg(1, String);
    const int id = XmlShaderId(pCall);
    pCall.Send([&](msgr::MsgXmlShaderSetName& pMsg) {
        pMsg._XmlShader = id;
        pMsg._Name = pCall.Text(1);
    });
    return 0;
}

int ShaderLib::AddSource(const Call& pCall) {
    pCall.Count(1, ShaderLibTexts::AddSourceCount);
    pCall.Arg(1, String);
    const int id = XmlShaderId(pCall);
    int type = -1;
    pCall.Require(ReadGlobalInt(pCall.State(), "XmlShaderType", &type), ShaderLibTexts::AddSourceOutside);
    pCall.Require(type == 0 || type == 1, ShaderLibTexts::AddSourceType);
    pCall.Send([&](msgr::MsgXmlShaderAddSource& pMsg) {
        pMsg._XmlShader = id;
        pMsg._Stage = type == 0 ? VertexStage : FragmentStage;
        pMsg._Source = pCall.Text(1);
    });
    return 0;
}

int ShaderLib::AddUniform(const Call& pCall) {
    pCall.CountExpecting(3);
    pCall.Arg(1, String);
    pCall.Arg(2, String, ShaderLibTexts::AddUniformArg2);
    const int id = XmlShaderId(pCall);
    const std::string kind = pCall.Text(2);
    std::string constant;
    int initial = -1;
    if (kind == "constant") {
        pCall.Arg(3, String, ShaderLibTexts::AddUniformConstant);
        constant = pCall.Text(3);
    } else if (kind == "init") {
        pCall.Arg(3, Number, ShaderLibTexts::AddUniformInit);
        initial = pCall.Int(3);
    } else {
        pCall.Fail(ShaderLibTexts::AddUniformKind);
    }
    pCall.Send([&](msgr::MsgXmlShaderAddUniform& pMsg) {
        pMsg._XmlShader = id;
        pMsg._Name = pCall.Text(1);
        pMsg._Constant = constant;
        pMsg._InitialValue = initial;
    });
    return 0;
}

int ShaderLib::AddAttribute(const Call& pCall) {
    pCall.Count(2, ShaderLibTexts::AddAttributeCount);
    pCall.Args(1, 2, String);
    const int id = XmlShaderId(pCall);
    msgr::Signal* toBinding = pCall.Signal<msgr::MsgXmlShaderStringToAttributeBinding>();
    msgr::Signal* addAttribute = pCall.Signal<msgr::MsgXmlShaderAddAttribute>();
    // The binding's handler writes straight into the attribute message sent second.
    pCall.Protect([&] {
        boost::shared_ptr<msgr::MsgXmlShaderAddAttribute> attribute =
            boost::make_shared<msgr::MsgXmlShaderAddAttribute>();
        attribute->_XmlShader = id;
        attribute->_Name = pCall.Text(1);
        boost::shared_ptr<msgr::MsgXmlShaderStringToAttributeBinding> binding =
            boost::make_shared<msgr::MsgXmlShaderStringToAttributeBinding>();
        binding->_XmlShader = id;
        binding->_Name = pCall.Text(2);
        binding->_Binding = &attribute->_Binding;
        msgr::Send(toBinding, binding);
        msgr::Send(addAttribute, attribute);
        return 0;
    });
    return 0;
}

}  // namespace lua
