// Building an XML shader's program from what Load collected, and the per-shader log file.
#include <GL/glew.h>

#include <cstdio>
#include <memory>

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
    std::unique_ptr<Shader> shader(new Shader(_Name.c_str()));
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
    unsigned number = 1;
    for (size_t p = pText.find('\n'); p != std::string::npos; p = pText.find('\n', p + 1)) {
        char label[32];
        std::snprintf(label, sizeof(label), "\n%03u: ", number++);
        pText.replace(p, 1, label);
    }
}

std::string XmlShader::LogFilePath(const std::string& pName) {
    std::string file(pName);
    for (char& c : file)
        if (c == '/' || c == '\\' || c == '\0')
            c = '_';
    return "logs/" + file + ".log";
}

void XmlShader::WriteLog() {
    const std::string path = LogFilePath(_Name);
    std::FILE* log = std::fopen(path.c_str(), "w");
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
