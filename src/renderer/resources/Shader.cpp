/*
 * Wraps an ARB program object: sources of each kind are compiled and attached, then Link makes the
 * program usable and enters it under its name in NamedShaders, where GetShader looks it up. Use
 * makes it the current program and uploads each bound constant; while it stays current, further
 * Use calls resend only the constants marked changed. The static Current tracks the program in
 * use, and Registry holds every shader until ReleaseId or the destructor.
 */
#include "renderer/resources/Shader.h"

#include <GL/glew.h>

#include <cstdio>
#include <vector>

#include "core/NyException.h"
#include "core/RegularFile.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/RendererTexts.h"
#include "renderer/resources/ShaderConstant.h"

namespace renderer {

Shader* Shader::Current = nullptr;
std::map<std::string, Shader*> Shader::NamedShaders;
ObjectRegistry<Shader> Shader::Registry;

Shader::Shader(const char* pName, ResourceOwner* pOwner)
    : _Program(0), _VertexShader(0), _GeometryShader(0), _FragmentShader(0), _Linked(false), _Name(pName),
      _BoundVertexBuffer(nullptr), _Id(-1), _Owner(pOwner) {
    _Id = Registry.Add(this);
    _Program = glCreateProgramObjectARB();
}

Shader::~Shader() {
    ReleaseId();
    // Each attached object is detached and deleted before the program itself; a zero handle means
    // no source of that kind was added.
    for (unsigned object : {_VertexShader, _GeometryShader, _FragmentShader}) {
        if (object) {
            glDetachObjectARB(_Program, object);
            glDeleteObjectARB(object);
        }
    }
    glDeleteObjectARB(_Program);
    // A later shader at the same address must not be taken for the current one.
    if (Current == this)
        Current = nullptr;
    // Models keep their shader across frames.
    if (ResourceOwner* owner = _Owner.Get())
        owner->ForgetShader(this);
}

void Shader::ReleaseId() {
    if (_Id >= 0)
        Registry.Remove(_Id);
    _Id = -1;
    auto it = NamedShaders.find(_Name);
    if (it != NamedShaders.end() && it->second == this)  // a namesake's entry stays
        NamedShaders.erase(it);
}

// Unlike AddSourceFile, this path also checks the object's log right after compiling; an unknown
// type is ignored without error.
void Shader::AddSource(const char* pSource, unsigned pType) {
    unsigned* handle = nullptr;
    const char* title = nullptr;
    switch (pType) {
    case GL_VERTEX_SHADER_ARB:
        handle = &_VertexShader;
        title = "Vertex Shader Compiler Warnings";
        break;
    case GL_FRAGMENT_SHADER_ARB:
        handle = &_FragmentShader;
        title = "Fragment Shader Compiler Warnings";
        break;
    case GL_GEOMETRY_SHADER_EXT:
        handle = &_GeometryShader;
        title = "Geometry Shader Compiler Warnings";
        break;
    default:
        return;
    }
    CompileSource(pSource, handle, pType);
    CheckLog(*handle, title);
}

void Shader::AddSourceFile(const char* pPath, unsigned pType) {
    if (_Linked)
        throw NyException("Shader '" + _Name + "' is already linked. Can't add more sourcefiles!", text::WhereShader);
    // A null path reads as an empty one.
    const std::string path(pPath ? pPath : "");
    const std::string text = sys::ReadRegularFile(
        path, uint64_t(16) << 20, text::WhereShader,
        "Couldn't open '" + path + "' for loading into shader '" + _Name + "'");
    // The text is copied with a terminating zero because glShaderSourceARB, given no lengths,
    // reads each string up to its zero.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    unsigned* handle = nullptr;
    switch (pType) {
    case GL_VERTEX_SHADER_ARB:
        handle = &_VertexShader;
        break;
    case GL_FRAGMENT_SHADER_ARB:
        handle = &_FragmentShader;
        break;
    case GL_GEOMETRY_SHADER_EXT:
        handle = &_GeometryShader;
        break;
    default:
        return;
    }
    CompileSource(buffer.data(), handle, pType);
}

void Shader::CompileSource(const char* pSource, unsigned* pHandle, unsigned pType) {
    // A second source of one kind replaces the first.
    if (*pHandle) {
        glDetachObjectARB(_Program, *pHandle);
        glDeleteObjectARB(*pHandle);
        *pHandle = 0;
    }
    const unsigned object = glCreateShaderObjectARB(pType);
    *pHandle = object;
    if (!object)
        throw NyException(text::CouldNotCreateShader, text::WhereShader);
    const GLcharARB* source = pSource;
    glShaderSourceARB(object, 1, &source, nullptr);
    glCompileShaderARB(object);
    GLint status = 0;
    glGetObjectParameterivARB(object, GL_OBJECT_COMPILE_STATUS_ARB, &status);
    if (status != 1)
        ThrowCompileError(object);
    glAttachObjectARB(_Program, object);
}

namespace {

// The object's info log; pLength receives the length GL reports, terminating zero included.
std::string InfoLog(unsigned pObject, GLint* pLength) {
    *pLength = 0;
    glGetObjectParameterivARB(pObject, GL_OBJECT_INFO_LOG_LENGTH_ARB, pLength);
    if (*pLength < 1)
        return std::string();
    // One byte more than GL reports, all zeros, so the text always ends in a zero; the string
    // stops at the first one.
    std::vector<char> log(static_cast<size_t>(*pLength) + 1, '\0');
    glGetInfoLogARB(pObject, *pLength, nullptr, log.data());
    return std::string(log.data());
}

}  // namespace

void Shader::ThrowCompileError(unsigned pObject) {
    GLint length = 0;
    const std::string log = InfoLog(pObject, &length);
    // An empty log throws nothing, so callers that must fail throw on their own, as Link does.
    if (length < 1)
        return;
    throw NyException("shader error :: " + _Name + "\n" + log, text::WhereShader);
}

void Shader::CheckLog(unsigned pObject, const char* pTitle) {
    GLint length = 0;
    const std::string log = InfoLog(pObject, &length);
    // A length of 1 is only the terminating zero, so it counts as no log.
    if (length <= 1)
        return;
    if (log == text::HardwareLog)
        return;
    const std::string warning = "Warning in shader '" + _Name + "' in '" + pTitle + "'\n" + log;
    SendWarning(warning);
    // The warning is sent before the check, so a software-emulation warning is both reported and
    // thrown.
    if (warning.find("software") != std::string::npos || warning.find("Software") != std::string::npos)
        throw NyException("Shader '" + _Name + "' seems to be running in software emulation", text::WhereShader);
}

void Shader::Link() {
    if (_Linked)
        throw NyException("Shader '" + _Name + "' is already linked. Can not re-link!", text::WhereShader);
    glLinkProgramARB(_Program);
    GLint status = 0;
    glGetObjectParameterivARB(_Program, GL_OBJECT_LINK_STATUS_ARB, &status);
    if (status != 1) {
        // A non-empty link log throws with its text; otherwise the generic link failure below is
        // thrown.
        ThrowCompileError(_Program);
        throw NyException("Failed to link shader '" + _Name + "'", text::WhereShader);
    }
    CheckLog(_Program, "Shader Program");
    if (_VertexShader)
        CheckLog(_VertexShader, "Vertex Shader");
    if (_FragmentShader)
        CheckLog(_FragmentShader, "Fragment Shader");
    if (_GeometryShader)
        CheckLog(_GeometryShader, "Geometry Shader");
    _Linked = true;
    // _Linked is already set when a duplicate name throws, so that shader stays linked and usable
    // but unnamed, and its ReleaseId leaves the namesake's entry alone.
    if (!NamedShaders.insert(std::make_pair(_Name, this)).second)
        throw NyException("A shader with the name '" + _Name + "' does already exist", "renderer::Shader::Link");
}

void Shader::Validate() {
    if (!_Linked)
        throw NyException("Trying to validate shader '" + _Name + "' before linking!", text::WhereShader);
    // Any text already in the program's log throws here, before validation runs.
    ThrowCompileError(_Program);
    glValidateProgramARB(_Program);
    GLint status = 0;
    glGetObjectParameterivARB(_Program, GL_OBJECT_VALIDATE_STATUS_ARB, &status);
    if (status != 1)
        ThrowCompileError(_Program);
}

void Shader::Use() {
    // While the shader stays current, only constants with _Changed set are sent again, through
    // Reapply rather than Apply.
    if (Current == this) {
        for (const ConstantBinding& binding : _Constants)
            if (binding.constant->_Changed)
                binding.constant->Reapply();
        return;
    }
    if (!_Linked)
        throw NyException("Trying to use unlinked shader '" + _Name + "'", text::WhereShader);
    glUseProgramObjectARB(_Program);
    Current = this;  // before the uploads: they go to this program
    for (const ConstantBinding& binding : _Constants)
        binding.constant->Apply(binding.uniformIndex, this);
}

void Shader::Unuse() {
    // Clearing Current means the next Use of any shader, even this one, binds its program and
    // uploads all its constants again.
    Current = nullptr;
    glUseProgramObjectARB(0);
}

// Only linked shaders are named, so an unlinked one is never found; a missing name throws.
Shader* Shader::GetShader(const std::string& pName) {
    auto it = NamedShaders.find(pName);
    if (it == NamedShaders.end())
        throw NyException("There is no shader '" + pName + "'", "renderer::Shader::GetShader");
    return it->second;
}

// Bindings keep the order of these calls, which is the upload order in Use; nothing stops the same
// constant from being added twice.
void Shader::AddConstant(int pUniformIndex, ShaderConstant* pConstant) {
    _Constants.push_back(ConstantBinding{pUniformIndex, pConstant});
}

void Shader::ResetOverrides() {
    for (const ConstantBinding& binding : _Constants)
        binding.constant->_Overridden = false;
}

}  // namespace renderer
