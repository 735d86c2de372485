/*
 * Computes each derived matrix from its parents at every Apply, writes it into its target storage
 * and uploads it to the shader. A parent left null counts as the identity, so a product with only
 * one parent set equals that parent's matrix. The two explicit instantiations cover the 4x4 and
 * the 3x3 result, the only sizes Store handles, and every override is refused with an exception.
 */
#include "renderer/resources/ShaderConstantMat4Child.h"

#include <cstring>

#include "core/Math.h"
#include "core/NyException.h"
#include "renderer/resources/RendererTexts.h"
#include "renderer/resources/Shader.h"

namespace renderer {

namespace {

const float Identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Copies the parent's 16 floats by value into a Mat4, or the identity when the parent is null.
Mat4 MatrixOf(ShaderConstantMat4Child* pParent) {
    Mat4 m;
    std::memcpy(m.m, pParent ? pParent->GetMatrix() : Identity, sizeof(m.m));
    return m;
}

}  // namespace

template <class pBase, int pSize>
void ShaderConstantDerived<pBase, pSize>::Override(const void*) {
    // Throws on every call; _Where carries the class name given by the derived constructor.
    throw NyException(text::CanNotBeOverridden, _Where);
}

template <class pBase, int pSize>
void ShaderConstantDerived<pBase, pSize>::Store(const float* pValue, int pUniformIndex, Shader* pShader) {
    this->_Shader = pShader;
    this->_UniformIndex = pUniformIndex;
    // With no target bound the value is only uploaded and is not written back anywhere.
    if (_Target)
        std::memcpy(_Target, pValue, pSize * sizeof(float));
    // pSize 16 gives a 4x4 upload and 9 a 3x3 one, never transposed.
    pShader->SetUniformMatrix(pUniformIndex, pSize == 16 ? 4 : 3, false, pValue);
}

template class ShaderConstantDerived<ShaderConstantMat4Child, 16>;
template class ShaderConstantDerived<ShaderConstant, 9>;

ShaderConstantMat4ChildMul::ShaderConstantMat4ChildMul()
    : ShaderConstantDerived("renderer::ShaderConstantMat4ChildMul"), _ParentA(nullptr), _ParentB(nullptr) {}

void ShaderConstantMat4ChildMul::Apply(int pUniformIndex, Shader* pShader) {
    // Reads the parents' GetMatrix at this moment, so it picks up whatever they hold now: their
    // override if set, or else their bound storage.
    const Mat4 product = Mat4Multiply(MatrixOf(_ParentA), MatrixOf(_ParentB));
    Store(product.m, pUniformIndex, pShader);
}

// Gives the value last written by Store, or the identity while no target is bound.
const float* ShaderConstantMat4ChildMul::GetMatrix() { return _Target ? _Target : Identity; }

ShaderConstantMat4ChildInverse::ShaderConstantMat4ChildInverse()
    : ShaderConstantDerived("renderer::ShaderConstantMat4ChildInverse"), _Parent(nullptr) {}

void ShaderConstantMat4ChildInverse::Apply(int pUniformIndex, Shader* pShader) {
    const Mat4 inverse = Inverse(MatrixOf(_Parent));
    Store(inverse.m, pUniformIndex, pShader);
}

const float* ShaderConstantMat4ChildInverse::GetMatrix() { return _Target ? _Target : Identity; }

ShaderConstantMat4ChildNormal::ShaderConstantMat4ChildNormal()
    : ShaderConstantDerived("renderer::ShaderConstantMat4ChildNormal"), _Parent(nullptr) {}

void ShaderConstantMat4ChildNormal::Apply(int pUniformIndex, Shader* pShader) {
    const Mat3 normal = ComputeNormalMatrix(MatrixOf(_Parent));
    Store(normal.m, pUniformIndex, pShader);
}

}  // namespace renderer
