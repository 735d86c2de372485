// Attribute and varying tables, vertex-buffer binding and geometry parameters of
// renderer::Shader.
#include <GL/glew.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/NyException.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/RendererTexts.h"
#include "renderer/resources/Shader.h"

namespace renderer {

namespace {

// What the log says when a buffer lacks data that a shader lists: the shader, every binding
// of its list that the buffer lacks (each once, in list order) and the model file the data
// were read from.
std::string MissingDataText(const std::string& pShader, const std::vector<VertexBuffer::AttributeType>& pTypes,
                            const VertexBuffer& pBuffer) {
    // Collects each lacking type once: types A, B, A with A and B both lacking give the two
    // entries A, B.
    std::vector<VertexBuffer::AttributeType> missing;
    for (VertexBuffer::AttributeType type : pTypes)
        if (!pBuffer.HasAttribute(type) && std::find(missing.begin(), missing.end(), type) == missing.end())
            missing.push_back(type);
    // The singular or plural wording is chosen by how many bindings are missing.
    std::string text = RendererTexts::ListsShader + pShader +
                       (missing.size() == 1 ? RendererTexts::ListsBinding : RendererTexts::ListsBindings);
    // Only entries after the first get a leading comma, so one entry reads 'A' and two read 'A',
    // 'B'.
    for (size_t i = 0; i < missing.size(); ++i)
        text += (i ? ", '" : "'") + std::string(VertexBuffer::NameOf(missing[i])) + "'";
    // Without a file name the text ends without naming any file.
    if (pBuffer.SourceFile().empty())
        return text + RendererTexts::WhichDataLack;
    return text + RendererTexts::WhichDataOfFile + pBuffer.SourceFile() + RendererTexts::OfFileLack;
}

}  // namespace

void Shader::BindAttributes(const std::vector<std::string>& pNames, const std::vector<int>& pLocations) {
    // Mismatched sizes throw before any binding is made, so nothing is bound in part.
    if (pNames.size() != pLocations.size())
        throw NyException("Arrays don't have the same size!", "Shader");
    // A negative location skips that name. A binding takes effect only at the next link, so this
    // belongs before Link.
    for (size_t i = 0; i < pNames.size(); ++i)
        if (pLocations[i] >= 0)
            glBindAttribLocationARB(_Program, static_cast<GLuint>(pLocations[i]), pNames[i].c_str());
}

void Shader::LoadAttributes(const std::vector<std::string>& pNames,
                            const std::vector<VertexBuffer::AttributeType>& pTypes) {
    if (pNames.size() != pTypes.size())
        throw NyException("pNames und pTypes haben nicht die gleiche Größe!", "renderer::Shader::LoadAttributes");
    // Resized rather than cleared; the loop then rewrites every index, so no entry from an earlier
    // call survives.
    _AttributeLocations.resize(pNames.size());
    _AttributeTypes.resize(pNames.size());
    for (size_t i = 0; i < pNames.size(); ++i) {
        // A name the program lacks stays in the table with -1 after its warning.
        _AttributeLocations[i] = QueryAttribLocation(pNames[i].c_str());
        _AttributeTypes[i] = pTypes[i];
    }
}

int Shader::QueryAttribLocation(const char* pName) {
    const int location = glGetAttribLocationARB(_Program, pName);
    if (location == -1)
        SendWarning("Shader '" + _Name + "':\nCouldn't find attribute '" + pName + "' in shader context");
    return location;
}

int Shader::GetAttribLocation(unsigned pIndex) const {
    // An index past the table answers -1, the same as an attribute the program lacks.
    return pIndex < _AttributeLocations.size() ? _AttributeLocations[pIndex] : -1;
}

void Shader::BindVertexBuffer(VertexBuffer* pBuffer) {
    // pBuffer must not be null, because it is dereferenced here or two lines down. The early
    // return needs both the same buffer and that buffer still tied to this shader.
    if (_BoundVertexBuffer == pBuffer && pBuffer->_Shader == this)
        return;
    pBuffer->ResetAttributeLocations(this);
    for (size_t i = 0; i < _AttributeLocations.size(); ++i) {
        // The buffer refuses a type it lacks, and that error ends the frame without naming
        // shader or data: the log does.
        if (!pBuffer->HasAttribute(_AttributeTypes[i]))
            SendWarning(MissingDataText(_Name, _AttributeTypes, *pBuffer));
        // Called for every entry, including those with location -1.
        pBuffer->SetAttributeLocation(_AttributeTypes[i], _AttributeLocations[i]);
    }
    // Remembered so that the next bind of the same buffer can return early.
    _BoundVertexBuffer = pBuffer;
}

void Shader::ActivateVaryings(const std::vector<std::string>& pNames) {
    // Without the NV entry point the call does nothing and reports nothing.
    if (!glActiveVaryingNV)
        return;
    for (const std::string& name : pNames)
        glActiveVaryingNV(_Program, name.c_str());
}

void Shader::LoadVaryings(const std::vector<std::string>& pNames) {
    _VaryingLocations.resize(pNames.size());
    for (size_t i = 0; i < pNames.size(); ++i) {
        const int location = QueryVaryingLocation(pNames[i].c_str());
        // Unlike an attribute, a missing varying throws. The table is already resized, and the
        // entries before the failing one are filled.
        if (location == -1)
            throw NyException("Couldn't find varying '" + pNames[i] + "' in shader '" + _Name + "'", "Shader");
        _VaryingLocations[i] = location;
    }
}

int Shader::QueryVaryingLocation(const char* pName) {
    if (!glGetVaryingLocationNV)  // without NV_transform_feedback no varying can be found
        return -1;
    return glGetVaryingLocationNV(_Program, pName);
}

int Shader::GetVaryingLocation(unsigned pIndex) const {
    return pIndex < _VaryingLocations.size() ? _VaryingLocations[pIndex] : -1;
}

void Shader::SetTransformFeedbackVaryings(unsigned pBufferMode) {
    if (!glTransformFeedbackVaryingsNV)
        return;
    // Passes the table in LoadVaryings order, so LoadVaryings must come first; an empty table
    // passes a count of 0.
    glTransformFeedbackVaryingsNV(_Program, static_cast<GLsizei>(_VaryingLocations.size()),
                                  _VaryingLocations.data(), pBufferMode);
}

void Shader::SetGeometryParameter(int pKind, int pValue) {
    static const GLenum parameters[] = {GL_GEOMETRY_INPUT_TYPE_EXT, GL_GEOMETRY_OUTPUT_TYPE_EXT,
                                        GL_GEOMETRY_VERTICES_OUT_EXT};
    // A kind outside 0 to 2 or a missing entry point is ignored silently; otherwise pKind indexes
    // the table above.
    if (pKind < 0 || pKind > 2 || !glProgramParameteriEXT)
        return;
    glProgramParameteriEXT(_Program, parameters[pKind], pValue);
}

}  // namespace renderer
