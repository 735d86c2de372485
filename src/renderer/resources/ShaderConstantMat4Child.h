#pragma once
// 4x4 matrix constants that others can derive from (GetMatrix), and the three derived
// matrices. A derived matrix computes its value from its parents at every Apply and
// Reapply, writes it into its target storage (the global it stands for) and uploads it;
// it keeps _Changed set for life and refuses overrides.
#include "renderer/resources/ShaderConstant.h"

namespace renderer {

class ShaderConstantMat4Child : public ShaderConstant {
public:
    // 16 floats, column-major.
    virtual const float* GetMatrix() = 0;

protected:
    explicit ShaderConstantMat4Child(bool pChanged) : ShaderConstant(pChanged) {}
};

// Base of the derived matrices: the target storage and the refused override.
template <class pBase, int pSize>
class ShaderConstantDerived : public pBase {
public:
    void Set(void* pValue) override { _Target = static_cast<float*>(pValue); }
    void Override(const void*) override;
    void Reapply() override {
        if (this->_Shader)
            this->Apply(this->_UniformIndex, this->_Shader);
    }

    float* _Target;

protected:
    explicit ShaderConstantDerived(const char* pWhere) : pBase(true), _Target(nullptr), _Where(pWhere) {}
    // Writes the value into _Target and uploads it to the given shader and uniform.
    void Store(const float* pValue, int pUniformIndex, Shader* pShader);

    const char* _Where;
};

// ModelViewMatrix: Mat4Multiply(_ParentA, _ParentB), i.e. B times A.
class ShaderConstantMat4ChildMul : public ShaderConstantDerived<ShaderConstantMat4Child, 16> {
public:
    ShaderConstantMat4ChildMul();
    void Apply(int pUniformIndex, Shader* pShader) override;
    const float* GetMatrix() override;

    ShaderConstantMat4Child* _ParentA;
    ShaderConstantMat4Child* _ParentB;
};

// InverseProjectionMatrix: Inverse(_Parent).
class ShaderConstantMat4ChildInverse : public ShaderConstantDerived<ShaderConstantMat4Child, 16> {
public:
    ShaderConstantMat4ChildInverse();
    void Apply(int pUniformIndex, Shader* pShader) override;
    const float* GetMatrix() override;

    ShaderConstantMat4Child* _Parent;
};

// NormalMatrix: ComputeNormalMatrix(_Parent), a 3x3 value.
class ShaderConstantMat4ChildNormal : public ShaderConstantDerived<ShaderConstant, 9> {
public:
    ShaderConstantMat4ChildNormal();
    void Apply(int pUniformIndex, Shader* pShader) override;

    ShaderConstantMat4Child* _Parent;
};

}  // namespace renderer
