// Reading an XML shader file: the document, its two passes, the stage, uniform and attribute
// elements, and the Lua parts, which run in a Lua state lent for the read.
#include "renderer/resources/XmlShader.h"

#include <tinyxml.h>

#include <cstdio>

#include <boost/lexical_cast.hpp>

#include "core/NyException.h"
#include "core/XmlFile.h"
#include "core/messages/LuaMessages.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/ResourceOwner.h"
#include "renderer/resources/Shader.h"
#include "renderer/resources/VertexBuffer.h"
#include "renderer/resources/XmlShaderTexts.h"

namespace renderer {

// Maps attribute names such as "texcoord0" to their AttributeType values; Init fills it from
// VertexBuffer::AttributeNames.
std::map<std::string, int> XmlShader::BindingNumbers;
// The signals stay null until Init; Load takes a null NewLuaStateSignal as the sign that Init has
// not run yet.
msgr::Signal* XmlShader::NewLuaStateSignal = nullptr;
msgr::Signal* XmlShader::DeleteLuaStateSignal = nullptr;
msgr::Signal* XmlShader::LuaStateDoStringSignal = nullptr;
ObjectRegistry<XmlShader> XmlShader::Registry;
// Counts the loads in progress, nested ones included; Load refuses another once MaxLoadDepth are
// running.
int XmlShader::LoadDepth = 0;

namespace {

// Library flag of the lent state: standard and engine libraries (only non-zero is tested).
const int LuaStateLibraries = 0x201;

bool IsText(const TiXmlNode* pNode) { return pNode->Type() == TiXmlNode::TINYXML_TEXT; }

// Marks the XML shader as loading and counts the nested load for as long as it lives.
class LoadScope {
public:
    // The destructor also runs when the read throws, so the depth and the flag are restored on
    // every way out of Load.
    explicit LoadScope(XmlShader* pShader) : _Shader(pShader) {
        _Shader->_Loading = true;
        ++XmlShader::LoadDepth;
    }
    ~LoadScope() {
        --XmlShader::LoadDepth;
        _Shader->_Loading = false;
    }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

private:
    XmlShader* _Shader;
};

}  // namespace

void XmlShader::Init() {
    // insert keeps an existing entry, so a second Init leaves the map as it was and only fetches
    // the signals again.
    for (const auto& binding : VertexBuffer::AttributeNames)
        BindingNumbers.insert(std::make_pair(std::string(binding.second), static_cast<int>(binding.first)));
    NewLuaStateSignal = msgr::GetSignal<msgr::MsgNewLuaState>(GlobalMessager);
    DeleteLuaStateSignal = msgr::GetSignal<msgr::MsgDeleteLuaState>(GlobalMessager);
    LuaStateDoStringSignal = msgr::GetSignal<msgr::MsgLuaStateDoString>(GlobalMessager);
}

XmlShader::XmlShader(ResourceOwner* pOwner)
    : _Owner(pOwner), _Shader(nullptr), _Loaded(false), _Uploaded(false), _LuaStateId(-1), _Id(-1),
      _Loading(false) {
    _Id = Registry.Add(this);
}

XmlShader::~XmlShader() {
    // ReleaseId also takes the id of the owned Shader before that shader is deleted.
    ReleaseId();
    delete _Shader;
}

void XmlShader::ReleaseId() {
    if (_Id >= 0)
        Registry.Remove(_Id);
    _Id = -1;
    if (_Shader)
        _Shader->ReleaseId();
}

void XmlShader::DoString(const std::string& pCode) {
    // Sends pCode to the lent state named by _LuaStateId, so it only reaches a state once
    // BorrowLuaState has set that id.
    msgr::MsgLuaStateDoString* payload = new msgr::MsgLuaStateDoString;
    msgr::MessagePtr msg(payload);
    payload->_Code = pCode;
    payload->_Id = _LuaStateId;
    (*LuaStateDoStringSignal)(&msg);
}

void XmlShader::Load(const std::string& pPath) {
    using namespace xmltext;
    // _Loaded is set only after ReadFile returns, so a load that threw can be tried again while a
    // successful one cannot be repeated.
    if (_Loaded)
        throw NyException(AlreadyLoaded, WhereLoad);
    // The depth is checked before the scope raises it: with MaxLoadDepth 4, a fifth nested load
    // throws.
    if (LoadDepth >= MaxLoadDepth)
        throw NyException(LoadsTooDeep, WhereLoad);
    if (!NewLuaStateSignal)
        Init();
    // The scope lives until Load returns, so _Loading stays true while the file's Lua runs,
    // including any loads that Lua starts.
    LoadScope scope(this);
    ReadFile(pPath);
    _Loaded = true;
}

namespace {

// Parses the file into pDocument; its "shader" element.
TiXmlElement* ShaderElement(TiXmlDocument& pDocument, const std::string& pPath) {
    using namespace xmltext;
    const std::string text = sys::ReadXmlFile(pPath, XmlShader::MaxFileBytes, WhereLoad, CouldNotOpen + pPath + "'");
    // Whitespace is kept so the stage sources keep their lines and indentation; the setting is
    // global to TinyXML and stays off for later parses.
    TiXmlBase::SetCondenseWhiteSpace(false);
    pDocument.Parse(text.c_str());
    if (pDocument.Error())
        throw NyException(pDocument.ErrorDesc(), WhereLoad);
    TiXmlElement* root = pDocument.FirstChildElement("shader");
    if (!root)
        throw NyException(NoMainNode + pPath + "'", WhereLoad);
    return root;
}

}  // namespace

// The text of the last "name" element; a file without one is refused.
void XmlShader::ReadName(TiXmlElement* pRoot, const std::string& pPath) {
    using namespace xmltext;
    // Each name element overwrites the one before, so names "A" then "B" leave "B".
    for (TiXmlElement* e = pRoot->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::string(e->Value()) != "name")
            continue;
        const TiXmlNode* first = e->FirstChild();
        // The first child has to be text: both an empty <name/> and a name starting with an
        // element throw.
        if (!first || !IsText(first))
            throw NyException(NameOnlyText + pPath + "'", WhereLoad);
        _Name = first->Value();
    }
    // _Name is not cleared first, so a name given earlier through SetName satisfies this check
    // when the file has none.
    if (_Name.empty())
        throw NyException(MissingName + pPath + "'", WhereLoad);
}

void XmlShader::BorrowLuaState() {
    // A state id left from an earlier, failed load must not pass for an answer.
    _LuaStateId = -1;
    // The handler answers by writing the new state's id through the pointer; if none answers, the
    // id stays -1 and the load throws.
    msgr::MsgNewLuaState* payload = new msgr::MsgNewLuaState;
    msgr::MessagePtr msg(payload);
    payload->_Libraries = LuaStateLibraries;
    payload->_Id = &_LuaStateId;
    (*NewLuaStateSignal)(&msg);
    if (_LuaStateId < 0)
        throw NyException(xmltext::NoLuaState, xmltext::WhereLoad);
}

// The stages, uniforms, attributes and Lua parts, in file order.
void XmlShader::ReadParts(TiXmlElement* pRoot) {
    // Elements other than the five handled here, such as name, are skipped.
    for (TiXmlElement* e = pRoot->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string name(e->Value());
        if (name == "vertexshader") {
            // XmlShaderType tells the stage's Lua which stage it belongs to; a throw in between
            // skips the reset, but the state is handed back anyway.
            DoString("XmlShaderType=0");
            GenerateShaderSource(_VertexSource, e);
            DoString("XmlShaderType=nil");
        } else if (name == "fragmentshader") {
            DoString("XmlShaderType=1");
            GenerateShaderSource(_FragmentSource, e);
            DoString("XmlShaderType=nil");
        } else if (name == "uniforms") {
            ProgressUniforms(e);
        } else if (name == "attributes") {
            ProgressAttributes(e);
        } else if (name == "lua") {
            // Every child must be text, so even a comment inside a lua element throws.
            for (TiXmlNode* child = e->FirstChild(); child; child = child->NextSibling()) {
                if (!IsText(child))
                    throw NyException(xmltext::NoNodesInLua, xmltext::WhereLoad);
                DoString(child->Value());
            }
        }
    }
}

void XmlShader::ReadFile(const std::string& pPath) {
    const std::string path(pPath);
    TiXmlDocument document(path);
    TiXmlElement* root = ShaderElement(document, path);
    // The name is read before a Lua state is borrowed, so a file without one fails without
    // borrowing a state.
    ReadName(root, path);

    BorrowLuaState();
    // The lent state goes back however the read ends.
    msgr::MsgDeleteLuaState* deletePayload = new msgr::MsgDeleteLuaState;
    msgr::MessagePtr deleteMsg(deletePayload);
    // The id is copied into the delete message here, after BorrowLuaState has set it.
    deletePayload->_Id = _LuaStateId;
    msgr::MsgSender deleteState(DeleteLuaStateSignal, deleteMsg);

    // Runs before any of the file's Lua: with id 3 the first chunk is "XmlShaderId=3" followed by
    // a newline and _ExtraLua.
    DoString("XmlShaderId=" + std::to_string(_Id) + "\n" + _ExtraLua);
    ReadParts(root);
    // The log is written only when every part has been read without a throw.
    WriteLog();
}

void XmlShader::GenerateShaderSource(std::string& pTarget, TiXmlElement* pStage) {
    using namespace xmltext;
    const std::string stage(pStage->Value());
    // Text is appended and pTarget is not cleared, so two vertexshader elements join in file
    // order.
    for (TiXmlNode* child = pStage->FirstChild(); child; child = child->NextSibling()) {
        const int type = child->Type();
        if (type == TiXmlNode::TINYXML_COMMENT)
            continue;
        // Text placed directly inside a stage throws; stage source has to sit in a source element.
        if (type != TiXmlNode::TINYXML_ELEMENT)
            throw NyException(IllegalChild1 + stage + IllegalChild2 + _Name + "'", WhereGenerate);
        const std::string name(child->Value());
        if (name == "source") {
            // Non-text nodes inside source, such as comments, are skipped.
            for (TiXmlNode* text = child->FirstChild(); text; text = text->NextSibling())
                if (IsText(text))
                    pTarget += text->Value();
        } else if (name == "lua") {
            for (TiXmlNode* code = child->FirstChild(); code; code = code->NextSibling()) {
                if (!IsText(code))
                    throw NyException(IllegalLuaChild + _Name + "'", WhereGenerate);
                // The stage's Lua runs in file order between the source elements around it.
                DoString(code->Value());
            }
        } else {
            throw NyException(UnknownTag1 + name + UnknownTag2 + stage + UnknownTag3 + _Name + "'", WhereGenerate);
        }
    }
}

void XmlShader::ProgressUniforms(TiXmlElement* pUniforms) {
    using namespace xmltext;
    for (TiXmlElement* u = pUniforms->FirstChildElement(); u; u = u->NextSiblingElement()) {
        if (std::string(u->Value()) != "uniform")
            continue;
        std::string name;
        std::string constant;
        int init = -1;
        // Unknown attributes are ignored; a non-integer init such as init="x" makes lexical_cast
        // throw boost::bad_lexical_cast.
        for (const TiXmlAttribute* a = u->FirstAttribute(); a; a = a->Next()) {
            const std::string key(a->Name());
            if (key == "name")
                name = a->Value();
            else if (key == "constant")
                constant = a->Value();
            else if (key == "init")
                init = boost::lexical_cast<int>(std::string(a->Value()));
        }
        if (name.empty())
            throw NyException(XmlShaderQuote + _Name + UniformWithoutName, WhereUniforms);
        // -1 stands for no init, so init="-1" beside a constant passes this check.
        if (!constant.empty() && init != -1)
            throw NyException(XmlShaderQuote + _Name + UniformInitAndConstant, WhereUniforms);
        // Naming a constant dereferences _Owner, so the shader needs a non-null owner for it.
        ShaderConstant* bound = constant.empty() ? nullptr : _Owner->GetShaderConstant(constant);
        _UniformConstants.push_back(bound);
        _UniformInitValues.push_back(init);
        // The three vectors stay parallel: entry i of each describes uniform i.
        _UniformNames.push_back(name);
    }
}

void XmlShader::ProgressAttributes(TiXmlElement* pAttributes) {
    using namespace xmltext;
    for (TiXmlElement* a = pAttributes->FirstChildElement(); a; a = a->NextSiblingElement()) {
        if (std::string(a->Value()) != "attribute")
            continue;
        std::string name;
        std::string binding;
        for (const TiXmlAttribute* x = a->FirstAttribute(); x; x = x->Next()) {
            const std::string key(x->Name());
            if (key == "name")
                name = x->Value();
            else if (key == "binding")
                binding = x->Value();
        }
        if (name.empty())
            throw NyException(XmlShaderQuote + _Name + AttributeWithoutName, WhereAttributes);
        if (binding.empty())
            throw NyException(XmlShaderQuote + _Name + AttributeWithoutBinding, WhereAttributes);
        // An unknown binding throws before anything is pushed, so the three attribute vectors stay
        // the same length.
        const int number = StringToAttributeBinding(binding);
        _AttributeNames.push_back(name);
        _AttributeBindings.push_back(number);
        // The location is the attribute's place in the list: the third attribute gets 2.
        _AttributeLocations.push_back(static_cast<unsigned int>(_AttributeNames.size() - 1));
    }
}

void XmlShader::SetName(const char* pName) { _Name = pName ? pName : ""; }

void XmlShader::AddSource(const char* pSource, int pType) {
    if (!pSource)
        return;
    // Any other type value is ignored without a warning.
    if (pType == 35633)  // GL_VERTEX_SHADER
        _VertexSource += pSource;
    else if (pType == 35632)  // GL_FRAGMENT_SHADER
        _FragmentSource += pSource;
}

void XmlShader::AddUniform(const std::string& pName, const std::string& pConstant, int pInitValue) {
    using namespace xmltext;
    const std::string& name = pName;
    const std::string& constant = pConstant;
    // Any negative init counts as none here: -5 is stored as -1, and a uniform with neither
    // constant nor init only warns and is still added.
    if (!constant.empty() && pInitValue >= 0)
        throw NyException(ConstantAndInit, WhereAddUniform);
    if (constant.empty() && pInitValue < 0)
        SendWarning(UniformWithoutData1 + name + UniformWithoutData2 + _Name + UniformWithoutData3);
    const int init = pInitValue < 0 ? -1 : pInitValue;
    // As in ProgressUniforms, naming a constant needs a non-null _Owner.
    ShaderConstant* bound = constant.empty() ? nullptr : _Owner->GetShaderConstant(constant);
    _UniformConstants.push_back(bound);
    _UniformNames.push_back(name);
    _UniformInitValues.push_back(init);
}

void XmlShader::AddAttribute(const char* pName, int pBinding) {
    if (!pName)
        throw NyException(xmltext::NoAttributeName, xmltext::WhereAddAttribute);
    _AttributeNames.push_back(pName);
    _AttributeBindings.push_back(pBinding);
    // pBinding is stored without being checked against BindingNumbers.
    _AttributeLocations.push_back(static_cast<unsigned int>(_AttributeNames.size() - 1));
}

int XmlShader::StringToAttributeBinding(const std::string& pName) {
    // Names match exactly and case-sensitively: "Texcoord0" is refused.
    auto it = BindingNumbers.find(pName);
    if (it == BindingNumbers.end())
        throw NyException(xmltext::InvalidBinding1 + pName + xmltext::InvalidBinding2 + _Name + "'",
                          xmltext::WhereBinding);
    return it->second;
}

}  // namespace renderer
