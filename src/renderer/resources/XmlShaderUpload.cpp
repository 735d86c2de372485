// Building an XML shader's program from what Load collected, and the per-shader log file.
#include <GL/glew.h>

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "core/NyException.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/Shader.h"
#include "renderer/resources/XmlShader.h"
#include "renderer/resources/XmlShaderTexts.h"

namespace renderer {

void XmlShader::Upload() {
    if (!_Loaded)
        throw NyException(xmltext::NoDataToUpload, xmltext::WhereUpload);
    if (_Uploaded)
        throw NyException(xmltext::AlreadyUploaded, xmltext::WhereUpload);

    // A program that fails to build is deleted again (its name with it), so that a later
    // Upload starts afresh and nothing is left behind.
    std::unique_ptr<Shader> shader(new Shader(_Name.c_str(), _Owner));
    if (!_VertexSource.empty())
        shader->AddSource(_VertexSource.c_str(), GL_VERTEX_SHADER);
    if (!_FragmentSource.empty())
        shader->AddSource(_FragmentSource.c_str(), GL_FRAGMENT_SHADER);
    if (!_AttributeNames.empty())
        shader->BindAttributes(_AttributeNames, std::vector<int>(_AttributeLocations.begin(), _AttributeLocations.end()));
    shader->Link();
    if (!_AttributeNames.empty()) {
        std::vector<VertexBuffer::AttributeType> types;
        for (int binding : _AttributeBindings)
            types.push_back(static_cast<VertexBuffer::AttributeType>(binding));
        shader->LoadAttributes(_AttributeNames, types);
    }
    if (!_UniformNames.empty()) {
        shader->LoadUniforms(_UniformNames);
        shader->Use();
        for (size_t i = 0; i < _UniformInitValues.size(); ++i)
            if (_UniformInitValues[i] >= 0)
                shader->SetUniformInt(static_cast<int>(i), _UniformInitValues[i]);
        Shader::Unuse();
        for (size_t i = 0; i < _UniformConstants.size(); ++i)
            if (_UniformConstants[i])
                shader->AddConstant(static_cast<int>(i), _UniformConstants[i]);
    }
    _Shader = shader.release();
    _Uploaded = true;
}

void XmlShader::AddLineNumbers(std::string& pText) {
    // Built by appending: replacing each line feed in place would move the whole rest of the
    // text once per line.
    std::string numbered;
    unsigned number = 1;
    size_t copied = 0;
    for (size_t p = pText.find('\n'); p != std::string::npos; p = pText.find('\n', p + 1)) {
        char label[32];
        const int length = std::snprintf(label, sizeof(label), "\n%03u: ", number++);
        numbered.append(pText, copied, p - copied);
        numbered.append(label, static_cast<size_t>(length));
        copied = p + 1;
    }
    if (copied == 0)
        return;  // no line feed: nothing to number
    numbered.append(pText, copied, std::string::npos);
    pText.swap(numbered);
}

std::string XmlShader::LogFilePath(const std::string& pName) {
    std::string file(pName);
    for (char& c : file)
        if (c == '/' || c == '\\' || c == '\0')
            c = '_';
    // The engine's own log is never a shader's (compared without case, for file systems that
    // ignore it).
    std::string lower(file);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "debug")
        file += "_shader";
    return "logs/" + file + ".log";
}

namespace {

// Opens a log for writing only when it is (or becomes) a regular file: a FIFO or device of
// that name would block the frame or swallow the log. Null when it cannot.
std::FILE* OpenRegularForWriting(const std::string& pPath) {
    const int fd = ::open(pPath.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "w");
    if (!file)
        ::close(fd);
    return file;
}

}  // namespace

void XmlShader::WriteLog() {
    const std::string path = LogFilePath(_Name);
    std::FILE* log = OpenRegularForWriting(path);
    if (!log) {
        SendWarning(xmltext::LogNotWritten1 + path + xmltext::LogNotWritten2 + _Name + "'");
        return;
    }
    const struct {
        const char* title;
        const std::string* source;
    } parts[] = {{xmltext::LogVertex, &_VertexSource}, {xmltext::LogFragment, &_FragmentSource}};
    for (const auto& part : parts) {
        if (part.source->empty())
            continue;
        std::string numbered(*part.source);
        AddLineNumbers(numbered);
        std::fputs(part.title, log);
        std::fwrite(numbered.data(), 1, numbered.size(), log);
        std::fputs("\n\n", log);
    }
    std::fclose(log);
}

}  // namespace renderer
