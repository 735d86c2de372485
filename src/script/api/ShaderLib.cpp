#include "script/api/ShaderLib.h"

#include <string>

#include "core/Messages.h"
#include "script/api/LibSupport.h"

namespace lua {

using namespace api;

msgr::Messager* ShaderLib::_Messager = nullptr;
msgr::Signal* ShaderLib::_XmlShaderSetName = nullptr;
msgr::Signal* ShaderLib::_XmlShaderAddSource = nullptr;
msgr::Signal* ShaderLib::_XmlShaderAddUniform = nullptr;
msgr::Signal* ShaderLib::_XmlShaderAddAttribute = nullptr;
msgr::Signal* ShaderLib::_XmlShaderStringToAttributeBinding = nullptr;

namespace {

// Fixed texts of the library.
namespace ShaderLibTexts {
const char* const SetNameCount = "Wrong number of Arguments calling SetName. Expecting 1";
const char* const SetNameException = "Exception: '%s' in '%s' calling SetName";
const char* const AddSourceCount = "Wrong number of Arguments calling AddSource. Expecting 1";
const char* const AddSourceOutside = "Add source can only be called inside of a vertexshader or fragmentshader tag";
const char* const AddSourceType = "Unkown XmlSaderType value";
const char* const AddSourceException = "Exception: '%s' in '%s' calling AddSource";
const char* const AddUniformCount = "Wrong number of arguments calling AddUniform. Expecting 3";
const char* const AddUniformArg1 = "Argument 1 has to be a string calling AddUniform";
const char* const AddUniformArg2 = "Argument 2 has to be a stirng calling AddUniform";
const char* const AddUniformConstant = "Argument has to be a string with 'constant' calling AddUniform";
const char* const AddUniformInit = "Argument has to be a number with 'init' calling AddUniform";
const char* const AddUniformKind = "Unkown value of argument 2 for AddUniform";
const char* const AddUniformException = "Exception: '%s' in '%s' calling AddUniform";
const char* const AddAttributeCount = "Wrong number of Arguments calling AddAttribute. Expecting 2";
const char* const AddAttributeException = "Exception: '%s' in '%s' calling AddAttribute";
const char* const NoXmlShaderId = "XmlShaderId has not been set";
const char* const NotInitialised = "the shader library has not been initialised";
// Texts of the functions that take any value where a text belongs: a value that is
// neither a string nor a number is refused with these.
const char* const SetNameText = "Argument 1 has to be a string calling SetName";
const char* const AddSourceText = "Argument 1 has to be a string calling AddSource";
const char* const AddAttributeText1 = "Argument 1 has to be a string calling AddAttribute";
const char* const AddAttributeText2 = "Argument 2 has to be a string calling AddAttribute";
}  // namespace ShaderLibTexts

const luaL_Reg Functions[] = {{"SetName", ShaderLib::SetName},
                              {"AddSource", ShaderLib::AddSource},
                              {"AddUniform", ShaderLib::AddUniform},
                              {"AddAttribute", ShaderLib::AddAttribute},
                              {nullptr, nullptr}};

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

int XmlShaderId(lua_State* pState) {
    int id = -1;
    if (!ReadGlobalInt(pState, "XmlShaderId", &id))
        Fail(pState, ShaderLibTexts::NoXmlShaderId);
    return id;
}

msgr::Signal* Checked(lua_State* pState, msgr::Signal* pSignal) {
    if (!ShaderLib::_Messager)
        Fail(pState, ShaderLibTexts::NotInitialised);
    return pSignal;
}

}  // namespace

void ShaderLib::Init(msgr::Messager* pMessager) {
    // The names come from the payload classes; an unknown name or another class throws here.
    msgr::Signal* setName = msgr::GetSignal<msgr::MsgXmlShaderSetName>(pMessager);
    msgr::Signal* addSource = msgr::GetSignal<msgr::MsgXmlShaderAddSource>(pMessager);
    msgr::Signal* addUniform = msgr::GetSignal<msgr::MsgXmlShaderAddUniform>(pMessager);
    msgr::Signal* addAttribute = msgr::GetSignal<msgr::MsgXmlShaderAddAttribute>(pMessager);
    msgr::Signal* toBinding = msgr::GetSignal<msgr::MsgXmlShaderStringToAttributeBinding>(pMessager);
    _XmlShaderSetName = setName;
    _XmlShaderAddSource = addSource;
    _XmlShaderAddUniform = addUniform;
    _XmlShaderAddAttribute = addAttribute;
    _XmlShaderStringToAttributeBinding = toBinding;
    _Messager = pMessager;
}

void ShaderLib::AddLib(lua_State* pState) {
    luaL_register(pState, "shader", Functions);
    lua_pop(pState, 1);
}

int ShaderLib::SetName(lua_State* pState) {
    CheckCount(pState, 1, ShaderLibTexts::SetNameCount);
    CheckArg(pState, 1, String, ShaderLibTexts::SetNameText);
    const int id = XmlShaderId(pState);
    Send<msgr::MsgXmlShaderSetName>(pState, Checked(pState, _XmlShaderSetName), ShaderLibTexts::SetNameException,
                                    [&](msgr::MsgXmlShaderSetName& m) {
                                        m._XmlShader = id;
                                        m._Name = ToText(pState, 1);
                                    });
    return 0;
}

int ShaderLib::AddSource(lua_State* pState) {
    CheckCount(pState, 1, ShaderLibTexts::AddSourceCount);
    CheckArg(pState, 1, String, ShaderLibTexts::AddSourceText);
    const int id = XmlShaderId(pState);
    int type = -1;
    if (!ReadGlobalInt(pState, "XmlShaderType", &type))
        Fail(pState, ShaderLibTexts::AddSourceOutside);
    if (type != 0 && type != 1)
        Fail(pState, ShaderLibTexts::AddSourceType);
    Send<msgr::MsgXmlShaderAddSource>(pState, Checked(pState, _XmlShaderAddSource), ShaderLibTexts::AddSourceException,
                                      [&](msgr::MsgXmlShaderAddSource& m) {
                                          m._XmlShader = id;
                                          m._Stage = type == 0 ? VertexStage : FragmentStage;
                                          m._Source = ToText(pState, 1);
                                      });
    return 0;
}

int ShaderLib::AddUniform(lua_State* pState) {
    CheckCount(pState, 3, ShaderLibTexts::AddUniformCount);
    CheckArg(pState, 1, String, ShaderLibTexts::AddUniformArg1);
    CheckArg(pState, 2, String, ShaderLibTexts::AddUniformArg2);
    const int id = XmlShaderId(pState);
    const std::string kind = ToText(pState, 2);
    std::string constant;
    int initial = -1;
    if (kind == "constant") {
        CheckArg(pState, 3, String, ShaderLibTexts::AddUniformConstant);
        constant = ToText(pState, 3);
    } else if (kind == "init") {
        CheckArg(pState, 3, Number, ShaderLibTexts::AddUniformInit);
        initial = ToInt(pState, 3);
    } else {
        Fail(pState, ShaderLibTexts::AddUniformKind);
    }
    Send<msgr::MsgXmlShaderAddUniform>(pState, Checked(pState, _XmlShaderAddUniform), ShaderLibTexts::AddUniformException,
                                       [&](msgr::MsgXmlShaderAddUniform& m) {
                                           m._XmlShader = id;
                                           m._Name = ToText(pState, 1);
                                           m._Constant = constant;
                                           m._InitialValue = initial;
                                       });
    return 0;
}

int ShaderLib::AddAttribute(lua_State* pState) {
    CheckCount(pState, 2, ShaderLibTexts::AddAttributeCount);
    CheckArg(pState, 1, String, ShaderLibTexts::AddAttributeText1);
    CheckArg(pState, 2, String, ShaderLibTexts::AddAttributeText2);
    const int id = XmlShaderId(pState);
    msgr::Signal* toBinding = Checked(pState, _XmlShaderStringToAttributeBinding);
    // The binding's handler writes straight into the attribute message sent second.
    Protect(pState, ShaderLibTexts::AddAttributeException, [&] {
        boost::shared_ptr<msgr::MsgXmlShaderAddAttribute> attribute =
            boost::make_shared<msgr::MsgXmlShaderAddAttribute>();
        attribute->_XmlShader = id;
        attribute->_Name = ToText(pState, 1);
        boost::shared_ptr<msgr::MsgXmlShaderStringToAttributeBinding> binding =
            boost::make_shared<msgr::MsgXmlShaderStringToAttributeBinding>();
        binding->_XmlShader = id;
        binding->_Name = ToText(pState, 2);
        binding->_Binding = &attribute->_Binding;
        msgr::MessagePtr first(binding);
        (*toBinding)(&first);
        msgr::MessagePtr second(attribute);
        (*_XmlShaderAddAttribute)(&second);
        return 0;
    });
    return 0;
}

}  // namespace lua
