/*
 * Each Upload passes the constant's value to the matching Shader setter, using the shader and
 * uniform index that Apply stored just before. The 4x4 constant also gives its matrix to the
 * derived matrices.
 */
#include "renderer/resources/ShaderConstantValues.h"

#include "renderer/resources/Shader.h"

namespace renderer {

void ShaderConstantInt::Upload(const int* p) { _Shader->SetUniformInt(_UniformIndex, *p); }
void ShaderConstantFloat::Upload(const float* p) { _Shader->SetUniformFloat(_UniformIndex, *p); }
void ShaderConstantVec2::Upload(const float* p) { _Shader->SetUniformVec2(_UniformIndex, p); }
void ShaderConstantVec3::Upload(const float* p) { _Shader->SetUniformVec3(_UniformIndex, p); }
void ShaderConstantVec4::Upload(const float* p) { _Shader->SetUniformVec4(_UniformIndex, p); }
void ShaderConstantMat3::Upload(const float* p) { _Shader->SetUniformMatrix(_UniformIndex, 3, false, p); }
void ShaderConstantMat4::Upload(const float* p) { _Shader->SetUniformMatrix(_UniformIndex, 4, false, p); }

const float* ShaderConstantMat4::GetMatrix() {
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // An override wins over the bound storage. Unbound and not overridden, the constant answers
    // with the identity, so a derived matrix that reads it always gets 16 valid floats.
    if (_Overridden)
        return _OverrideValue.data();
    return _Value ? _Value : identity;
}

// Uploads _Count items of four ints each, so p must hold 4 * _Count ints, the size of the override
// copy.
void ShaderConstantInt4Array::Upload(const int* p) { _Shader->SetUniformIntArray(_UniformIndex, 4, _Count, p); }
void ShaderConstantVec3Array::Upload(const float* p) {
    _Shader->SetUniformFloatArray(_UniformIndex, 3, _Count, p);
}
void ShaderConstantVec4Array::Upload(const float* p) {
    _Shader->SetUniformFloatArray(_UniformIndex, 4, _Count, p);
}

}  // namespace renderer
