#pragma once
// A GLSL program described by an XML shader file. Load reads the file (its Lua parts run in a
// Lua state lent by the Lua engine for the read) and collects the name, the vertex and
// fragment sources, the uniforms and the attributes; it makes no OpenGL call. Upload builds
// the renderer::Shader from what was collected, on the thread that owns the context.
//
//   renderer::XmlShader::Init();                       // once, messenger set
//   renderer::XmlShader* xs = new renderer::XmlShader(gl);
//   xs->Load("shader/font.xml");                       // also writes "logs/<name>.log"
//   xs->Upload();
//   ... draw with xs->_Shader, or renderer::Shader::GetShader(xs->_Name) ...
//   delete xs;                                         // deletes its shader
//
// While a file loads, the object is registered under _Id, so the renderer's "XmlShader..."
// handlers (sent by the file's Lua parts through the `shader` library) reach it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Messager.h"
#include "core/ObjectRegistry.h"

class TiXmlElement;

namespace renderer {

class ResourceOwner;
class Shader;
class ShaderConstant;

class XmlShader {
public:
    // Fills BindingNumbers and caches the Lua-state signals; a second call changes nothing.
    static void Init();

    explicit XmlShader(ResourceOwner* pOwner);
    ~XmlShader();
    XmlShader(const XmlShader&) = delete;
    XmlShader& operator=(const XmlShader&) = delete;

    void Load(const std::string& pPath);
    void Upload();

    // Operations of the file's Lua parts (through the renderer's handlers).
    void SetName(const char* pName);
    void AddSource(const char* pSource, int pType);
    // The constant's name is looked up whole: one with a zero byte inside names no constant.
    void AddUniform(const std::string& pName, const std::string& pConstant, int pInitValue);
    void AddAttribute(const char* pName, int pBinding);
    int StringToAttributeBinding(const std::string& pName);

    // Element readers of Load.
    void GenerateShaderSource(std::string& pTarget, TiXmlElement* pStage);
    void ProgressUniforms(TiXmlElement* pUniforms);
    void ProgressAttributes(TiXmlElement* pAttributes);

    // Numbers every line after the first in place: "\n" becomes "\n001: ", "\n002: ", ...
    static void AddLineNumbers(std::string& pText);
    // The log file of a shader name: "logs/" + name + ".log", with every character that
    // could lead out of "logs/" ('/', '\\') replaced by '_'.
    static std::string LogFilePath(const std::string& pName);

    // Gives the ids of the XML shader and of its program back at once (later look-ups by id
    // or by name fail); the object lives on until its owner deletes it.
    void ReleaseId();

    ResourceOwner* _Owner;
    Shader* _Shader;
    std::string _Name;
    bool _Loaded;
    bool _Uploaded;
    std::vector<std::string> _UniformNames;
    std::vector<int> _UniformInitValues;
    std::vector<ShaderConstant*> _UniformConstants;
    std::vector<std::string> _AttributeNames;
    std::vector<int> _AttributeBindings;
    std::vector<unsigned int> _AttributeLocations;
    std::string _VertexSource;
    std::string _FragmentSource;
    int _LuaStateId;
    std::string _ExtraLua;
    int _Id;
    // True while Load runs; such an XML shader can not be deleted by message.
    bool _Loading;

    static std::map<std::string, int> BindingNumbers;
    static msgr::Signal* NewLuaStateSignal;
    static msgr::Signal* DeleteLuaStateSignal;
    static msgr::Signal* LuaStateDoStringSignal;
    static ObjectRegistry<XmlShader> Registry;
    // Loads running at this moment (a file's Lua part may load another file); bounded by
    // MaxLoadDepth so that a file loading itself ends with an error instead of the stack.
    static int LoadDepth;
    static constexpr int MaxLoadDepth = 8;

    // Shader files above this size are refused before they are read.
    static constexpr uint64_t MaxFileBytes = uint64_t(16) << 20;

private:
    void DoString(const std::string& pCode);
    // The steps of Load: ReadFile reads the name, borrows a Lua state for the read, reads the
    // parts and writes the log.
    void ReadFile(const std::string& pPath);
    void ReadName(TiXmlElement* pRoot, const std::string& pPath);
    void BorrowLuaState();
    void ReadParts(TiXmlElement* pRoot);
    void WriteLog();
};

}  // namespace renderer
