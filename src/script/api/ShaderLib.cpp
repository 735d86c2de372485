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

NY_API_STANDARD_SET_UP(ShaderLib, "shader")

// The functions that take any value where a text belongs refuse a value that is neither a
// string nor a number with the generated text.

int ShaderLib::SetName(lua_State* pState) {
    const Call call(pState, FnSetName);
    call.Count(1, ShaderLibTexts::SetNameCount);
    call.Arg(1, String);
    const int id = XmlShaderId(call);
    const std::string name = call.CText(1);  // names the program and its log file
    call.Send([&](msgr::MsgXmlShaderSetName& pMsg) {
        pMsg._XmlShader = id;
        pMsg._Name = name;
    });
    return 0;
}

int ShaderLib::AddSource(lua_State* pState) {
    const Call call(pState, FnAddSource);
    call.Count(1, ShaderLibTexts::AddSourceCount);
    call.Arg(1, String);
    const int id = XmlShaderId(call);
    int type = -1;
    call.Require(ReadGlobalInt(call.State(), "XmlShaderType", &type), ShaderLibTexts::AddSourceOutside);
    call.Require(type == 0 || type == 1, ShaderLibTexts::AddSourceType);
    const std::string source = call.CText(1);  // GLSL text is handed on as a C string
    call.Send([&](msgr::MsgXmlShaderAddSource& pMsg) {
        pMsg._XmlShader = id;
        pMsg._Stage = type == 0 ? VertexStage : FragmentStage;
        pMsg._Source = source;
    });
    return 0;
}

int ShaderLib::AddUniform(lua_State* pState) {
    const Call call(pState, FnAddUniform);
    call.CountExpecting(3);
    call.Arg(1, String);
    call.Arg(2, String, ShaderLibTexts::AddUniformArg2);
    const int id = XmlShaderId(call);
    const std::string kind = call.Text(2);
    std::string constant;
    int initial = -1;
    if (kind == "constant") {
        call.Arg(3, String, ShaderLibTexts::AddUniformConstant);
        constant = call.Text(3);
    } else if (kind == "init") {
        call.Arg(3, Number, ShaderLibTexts::AddUniformInit);
        initial = call.Int(3);
    } else {
        call.Fail(ShaderLibTexts::AddUniformKind);
    }
    // The uniform's name is a GL name; the constant's name is looked up whole, so one with a
    // zero byte inside names no constant.
    const std::string name = call.CText(1);
    call.Send([&](msgr::MsgXmlShaderAddUniform& pMsg) {
        pMsg._XmlShader = id;
        pMsg._Name = name;
        pMsg._Constant = constant;
        pMsg._InitialValue = initial;
    });
    return 0;
}

int ShaderLib::AddAttribute(lua_State* pState) {
    const Call call(pState, FnAddAttribute);
    call.Count(2, ShaderLibTexts::AddAttributeCount);
    call.Args(1, 2, String);
    const int id = XmlShaderId(call);
    // The attribute's name is a GL name; the binding's name is looked up whole.
    const std::string name = call.CText(1);
    msgr::Signal* toBinding = call.Signal<msgr::MsgXmlShaderStringToAttributeBinding>();
    msgr::Signal* addAttribute = call.Signal<msgr::MsgXmlShaderAddAttribute>();
    // The binding's handler writes straight into the attribute message sent second.
    call.Protect([&] {
        boost::shared_ptr<msgr::MsgXmlShaderAddAttribute> attribute =
            boost::make_shared<msgr::MsgXmlShaderAddAttribute>();
        attribute->_XmlShader = id;
        attribute->_Name = name;
        boost::shared_ptr<msgr::MsgXmlShaderStringToAttributeBinding> binding =
            boost::make_shared<msgr::MsgXmlShaderStringToAttributeBinding>();
        binding->_XmlShader = id;
        binding->_Name = call.Text(2);
        binding->_Binding = &attribute->_Binding;
        msgr::Send(toBinding, binding);
        msgr::Send(addAttribute, attribute);
        return 0;
    });
    return 0;
}

}  // namespace lua
