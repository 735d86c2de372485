#pragma once
// The value and array shader constants: each reads its value through a pointer to the
// bound storage, or from its own copy while overridden.
#include <cstring>
#include <vector>

#include "renderer/resources/ShaderConstant.h"
#include "renderer/resources/ShaderConstantMat4Child.h"

namespace renderer {

// Storage, override and upload logic shared by the value types. pBase is ShaderConstant,
// or ShaderConstantMat4Child for the 4x4 matrix; T the element type; pPerItem the elements
// of one item (one value or one array element).
template <class pBase, typename T, int pPerItem>
class ShaderConstantStored : public pBase {
public:
    void Set(void* pValue) override {
        if (this->_Overridden)
            std::memcpy(_OverrideValue.data(), pValue, _OverrideValue.size() * sizeof(T));
        else
            _Value = static_cast<T*>(pValue);
    }

    void Override(const void* pValue) override {
        std::memcpy(_OverrideValue.data(), pValue, _OverrideValue.size() * sizeof(T));
        this->_Overridden = true;
        this->_Changed = true;
    }

    void Apply(int pUniformIndex, Shader* pShader) override {
        this->_Shader = pShader;
        this->_UniformIndex = pUniformIndex;
        if (this->_Overridden) {
            Upload(_OverrideValue.data());
        } else {
            if (_Value)
                Upload(_Value);
            this->_Changed = false;
        }
    }

    void Reapply() override {
        if (this->_Shader)
            Apply(this->_UniformIndex, this->_Shader);
    }

    T* _Value;
    std::vector<T> _OverrideValue;

protected:
    explicit ShaderConstantStored(int pItems = 1)
        : pBase(false), _Value(nullptr), _OverrideValue(static_cast<size_t>(pItems) * pPerItem, T()) {}
    // Uploads pItems items from pData to the remembered shader and uniform.
    virtual void Upload(const T* pData) = 0;
};

class ShaderConstantInt : public ShaderConstantStored<ShaderConstant, int, 1> {
protected:
    void Upload(const int* pData) override;
};

class ShaderConstantFloat : public ShaderConstantStored<ShaderConstant, float, 1> {
protected:
    void Upload(const float* pData) override;
};

class ShaderConstantVec2 : public ShaderConstantStored<ShaderConstant, float, 2> {
protected:
    void Upload(const float* pData) override;
};

class ShaderConstantVec3 : public ShaderConstantStored<ShaderConstant, float, 3> {
protected:
    void Upload(const float* pData) override;
};

class ShaderConstantVec4 : public ShaderConstantStored<ShaderConstant, float, 4> {
protected:
    void Upload(const float* pData) override;
};

class ShaderConstantMat3 : public ShaderConstantStored<ShaderConstant, float, 9> {
protected:
    void Upload(const float* pData) override;
};

class ShaderConstantMat4 : public ShaderConstantStored<ShaderConstantMat4Child, float, 16> {
public:
    // The override while one is set, else the bound storage.
    const float* GetMatrix() override;

protected:
    void Upload(const float* pData) override;
};

class ShaderConstantInt4Array : public ShaderConstantStored<ShaderConstant, int, 4> {
public:
    explicit ShaderConstantInt4Array(int pCount) : ShaderConstantStored(pCount), _Count(pCount) {}
    int _Count;

protected:
    void Upload(const int* pData) override;
};

class ShaderConstantVec3Array : public ShaderConstantStored<ShaderConstant, float, 3> {
public:
    explicit ShaderConstantVec3Array(int pCount) : ShaderConstantStored(pCount), _Count(pCount) {}
    int _Count;

protected:
    void Upload(const float* pData) override;
};

class ShaderConstantVec4Array : public ShaderConstantStored<ShaderConstant, float, 4> {
public:
    explicit ShaderConstantVec4Array(int pCount) : ShaderConstantStored(pCount), _Count(pCount) {}
    int _Count;

protected:
    void Upload(const float* pData) override;
};

}  // namespace renderer
