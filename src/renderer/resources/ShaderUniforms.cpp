// Uniform tables, uniform uploads and bindable-uniform buffers of renderer::Shader.
#include <GL/glew.h>

#include <cstring>
#include <string>

#include "core/NyException.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/Shader.h"

namespace renderer {

void Shader::LoadUniforms(const std::vector<std::string>& pNames) {
    // All three tables take the size of the name list; assign also drops every remembered value.
    _UniformLocations.resize(pNames.size());
    _UniformBufferIndices.resize(pNames.size());
    _UniformValues.assign(pNames.size(), UniformValue());
    for (size_t i = 0; i < pNames.size(); ++i) {
        _UniformLocations[i] = QueryUniformLocation(pNames[i].c_str());
        // -1 means the uniform has no bindable buffer; AttachUniformBuffer later marks an outside
        // buffer with -2.
        _UniformBufferIndices[i] = -1;
    }
}

int Shader::QueryUniformLocation(const char* pName) {
    const int location = glGetUniformLocationARB(_Program, pName);
    // The warning is sent again at each failed look-up. The -1 stays in the table, and the setters
    // skip it.
    if (location == -1)
        SendWarning("Shader '" + _Name + "':\nCouldn't Find Uniform Var '" + pName + "' in Shader Context");
    return location;
}

int Shader::UniformLocation(int pIndex) const {
    // An index out of range answers -1, so every setter then does nothing.
    if (pIndex < 0 || static_cast<size_t>(pIndex) >= _UniformLocations.size())
        return -1;
    return _UniformLocations[static_cast<size_t>(pIndex)];
}

// The values last uploaded are remembered per uniform while this shader is the current one
// (glUniform writes the program in use), so that a constant re-applied with an unchanged
// value, as at every frame start, costs no GL call. A write while another shader is current
// lands in that shader's program: it forgets what it remembered.
int Shader::WriteLocation(int pIndex) {
    if (Current != this) {
        if (Current)
            Current->ForgetUniformValues();
    } else if (pIndex >= 0 && static_cast<size_t>(pIndex) < _UniformValues.size()) {
        // When this shader is current, an uncached write forgets only that uniform. For example,
        // SetUniformFloat2 on index 3 clears entry 3, so a later SetUniformVec2 with the old bytes
        // is not skipped.
        _UniformValues[static_cast<size_t>(pIndex)].bytes = 0;
    }
    return UniformLocation(pIndex);
}

int Shader::CachedWriteLocation(int pIndex, const void* pData, size_t pBytes) {
    // Falls back to the uncached path when this shader is not current, when the value is over 64
    // bytes or when the index is out of range.
    if (Current != this || pBytes > sizeof(UniformValue::data) || pIndex < 0 ||
        static_cast<size_t>(pIndex) >= _UniformValues.size())
        return WriteLocation(pIndex);
    UniformValue& last = _UniformValues[static_cast<size_t>(pIndex)];
    // Example: a Vec4 of 1, 0, 0, 1 uploaded twice while current matches all 16 bytes the second
    // time, so no GL call is made.
    if (last.bytes == pBytes && std::memcmp(last.data, pData, pBytes) == 0)
        return -1;  // already there
    // Fits in an unsigned char because pBytes is at most 64 here.
    last.bytes = static_cast<unsigned char>(pBytes);
    std::memcpy(last.data, pData, pBytes);
    // The value is remembered even when the location is -1; the caller then skips the GL call
    // anyway.
    return UniformLocation(pIndex);
}

void Shader::ForgetUniformValues() {
    for (UniformValue& value : _UniformValues)
        value.bytes = 0;
}

void Shader::SetUniformInt(int pIndex, int p0) {
    const int l = CachedWriteLocation(pIndex, &p0, sizeof p0);
    if (l != -1)
        glUniform1iARB(l, p0);
}

void Shader::SetUniformInt2(int pIndex, int p0, int p1) {
    const int l = WriteLocation(pIndex);
    if (l != -1)
        glUniform2iARB(l, p0, p1);
}

void Shader::SetUniformInt3(int pIndex, int p0, int p1, int p2) {
    const int l = WriteLocation(pIndex);
    if (l != -1)
        glUniform3iARB(l, p0, p1, p2);
}

void Shader::SetUniformInt4(int pIndex, int p0, int p1, int p2, int p3) {
    const int l = WriteLocation(pIndex);
    if (l != -1)
        glUniform4iARB(l, p0, p1, p2, p3);
}

void Shader::SetUniformIntArray(int pIndex, int pComponents, int pCount, const int* pValues) {
    const int l = WriteLocation(pIndex);
    if (l == -1)
        return;
    // pCount items are uploaded; a component count outside 1 to 4 is ignored without any message.
    switch (pComponents) {
    case 1: glUniform1ivARB(l, pCount, pValues); break;
    case 2: glUniform2ivARB(l, pCount, pValues); break;
    case 3: glUniform3ivARB(l, pCount, pValues); break;
    case 4: glUniform4ivARB(l, pCount, pValues); break;
    default: break;
    }
}

void Shader::SetUniformFloat(int pIndex, float p0) {
    const int l = CachedWriteLocation(pIndex, &p0, sizeof p0);
    if (l != -1)
        glUniform1fARB(l, p0);
}

void Shader::SetUniformFloat2(int pIndex, float p0, float p1) {
    const int l = WriteLocation(pIndex);
    if (l != -1)
        glUniform2fARB(l, p0, p1);
}

void Shader::SetUniformFloat3(int pIndex, float p0, float p1, float p2) {
    const int l = WriteLocation(pIndex);
    if (l != -1)
        glUniform3fARB(l, p0, p1, p2);
}

void Shader::SetUniformFloat4(int pIndex, float p0, float p1, float p2, float p3) {
    const int l = WriteLocation(pIndex);
    if (l != -1)
        glUniform4fARB(l, p0, p1, p2, p3);
}

void Shader::SetUniformVec2(int pIndex, const float* pValues) {
    const int l = CachedWriteLocation(pIndex, pValues, 2 * sizeof(float));
    if (l != -1)
        glUniform2fvARB(l, 1, pValues);
}

void Shader::SetUniformVec3(int pIndex, const float* pValues) {
    const int l = CachedWriteLocation(pIndex, pValues, 3 * sizeof(float));
    if (l != -1)
        glUniform3fvARB(l, 1, pValues);
}

void Shader::SetUniformVec4(int pIndex, const float* pValues) {
    const int l = CachedWriteLocation(pIndex, pValues, 4 * sizeof(float));
    if (l != -1)
        glUniform4fvARB(l, 1, pValues);
}

void Shader::SetUniformFloatArray(int pIndex, int pComponents, int pCount, const float* pValues) {
    const int l = WriteLocation(pIndex);
    if (l == -1)
        return;
    switch (pComponents) {
    case 1: glUniform1fvARB(l, pCount, pValues); break;
    case 2: glUniform2fvARB(l, pCount, pValues); break;
    case 3: glUniform3fvARB(l, pCount, pValues); break;
    case 4: glUniform4fvARB(l, pCount, pValues); break;
    default: break;
    }
}

void Shader::SetUniformMatrix(int pIndex, int pSize, bool pTranspose, const float* pValues) {
    // Transposed uploads and sizes outside 2 to 4 bypass the cache. A 4x4 float matrix is 64 bytes
    // and just fits.
    const bool plain = !pTranspose && pSize >= 2 && pSize <= 4;
    const int l = plain ? CachedWriteLocation(pIndex, pValues, static_cast<size_t>(pSize * pSize) * sizeof(float))
                        : WriteLocation(pIndex);
    if (l == -1)
        return;
    const GLboolean transpose = pTranspose ? GL_TRUE : GL_FALSE;
    switch (pSize) {
    case 2: glUniformMatrix2fvARB(l, 1, transpose, pValues); break;
    case 3: glUniformMatrix3fvARB(l, 1, transpose, pValues); break;
    case 4: glUniformMatrix4fvARB(l, 1, transpose, pValues); break;
    default: break;
    }
}

// Bindable-uniform buffers -------------------------------------------------------------

void Shader::CheckUniformForBuffer(unsigned pIndex) const {
    // Both checks run before the callers index the tables with pIndex.
    if (pIndex >= _UniformLocations.size())
        throw NyException("Shader Error:: Number " + std::to_string(pIndex) + " for Uniform is out of Range",
                          "renderer::Shader");
    if (_UniformLocations[pIndex] == -1)
        throw NyException("Shader Error::Uniform " + std::to_string(pIndex) + " was not found in Shader Context",
                          "renderer::Shader");
}

void Shader::CreateUniformBuffer(unsigned pIndex, int pSize, unsigned pUsage) {
    CheckUniformForBuffer(pIndex);
    // Any value other than -1, including the -2 of an attached outside buffer, refuses a second
    // buffer.
    if (_UniformBufferIndices[pIndex] != -1)
        throw NyException("Shader Error::The Uniform " + std::to_string(pIndex) + " has already an buffer",
                          "renderer::Shader");
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_UNIFORM_BUFFER_EXT, buffer);
    // Allocates pSize bytes without filling them; UpdateUniformBuffer writes the contents.
    glBufferData(GL_UNIFORM_BUFFER_EXT, pSize, nullptr, pUsage);
    glBindBuffer(GL_UNIFORM_BUFFER_EXT, 0);
    // Without the EXT entry point the buffer is still created and recorded but never tied to the
    // program.
    if (glUniformBufferEXT)
        glUniformBufferEXT(_Program, _UniformLocations[pIndex], buffer);
    _UniformBuffers.push_back(UniformBufferInfo{pSize, pUsage, buffer});
    // Records the position of the new entry; entries are never removed, so earlier positions stay
    // valid.
    _UniformBufferIndices[pIndex] = static_cast<int>(_UniformBuffers.size()) - 1;
}

void Shader::UpdateUniformBuffer(unsigned pIndex, int pOffset, int pSize, const void* pData) {
    CheckUniformForBuffer(pIndex);
    const int entry = _UniformBufferIndices[pIndex];
    const std::string tooLarge = "Shader Error::Datenmenge für Uniform " + std::to_string(pIndex) + " zu groß";
    // A uniform without a buffer of the shader's own has no room for any data.
    if (entry < 0)
        throw NyException(tooLarge, "renderer::Shader");
    const UniformBufferInfo& info = _UniformBuffers[static_cast<size_t>(entry)];
    // Offset and size are added as unsigned. For example, offset 60 and size 8 on a 64-byte buffer
    // give 68 > 64, which throws.
    if (static_cast<unsigned>(pOffset) + static_cast<unsigned>(pSize) > static_cast<unsigned>(info.size))
        throw NyException(tooLarge, "renderer::Shader");
    // The buffer is unbound again after the write, as it is after creation.
    glBindBuffer(GL_UNIFORM_BUFFER_EXT, info.buffer);
    glBufferSubData(GL_UNIFORM_BUFFER_EXT, pOffset, pSize, pData);
    glBindBuffer(GL_UNIFORM_BUFFER_EXT, 0);
}

void Shader::AttachUniformBuffer(unsigned pIndex, UniformBuffer* pBuffer) {
    CheckUniformForBuffer(pIndex);
    if (glUniformBufferEXT)
        glUniformBufferEXT(_Program, _UniformLocations[pIndex], pBuffer->_Buffer);
    // -2 marks an outside buffer: CreateUniformBuffer then refuses, and UpdateUniformBuffer throws
    // because the entry is below 0.
    _UniformBufferIndices[pIndex] = -2;
}

UniformBuffer::UniformBuffer(int pSize, const void* pData) : _Buffer(0), _Size(pSize) {
    glGenBuffers(1, &_Buffer);
    glBindBuffer(GL_UNIFORM_BUFFER_EXT, _Buffer);
    // Filled once from pData at creation, with GL_STATIC_READ as the usage hint.
    glBufferData(GL_UNIFORM_BUFFER_EXT, pSize, pData, GL_STATIC_READ);
    glBindBuffer(GL_UNIFORM_BUFFER_EXT, 0);
}

// Deletes the GL buffer that this object generated.
UniformBuffer::~UniformBuffer() { glDeleteBuffers(1, &_Buffer); }

}  // namespace renderer
