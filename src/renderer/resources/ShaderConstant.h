#pragma once
// A shader constant supplies the value of one uniform. It is bound to external storage,
// normally a global variable's, and uploads whatever that storage holds when its shader
// becomes current. A render group or call can override the value while it draws.
//
//   ShaderConstantVec4 color;
//   color.Set(globalStorage);          // bind to the global's four floats
//   shader->AddConstant(0, &color);    // uploaded at every Shader::Use that makes it current
//   color.Override(red);               // own value until _Overridden is cleared
#include "core/ObjectRegistry.h"

namespace renderer {

class Shader;

class ShaderConstant {
public:
    virtual ~ShaderConstant();
    ShaderConstant(const ShaderConstant&) = delete;
    ShaderConstant& operator=(const ShaderConstant&) = delete;

    // Uploads the current value to that uniform of that shader and remembers both.
    virtual void Apply(int pUniformIndex, Shader* pShader) = 0;
    // Binds the constant to external storage (while overridden: replaces the override value).
    virtual void Set(void* pValue) = 0;
    // Takes a value of its own until _Overridden is cleared.
    virtual void Override(const void* pValue) = 0;
    // Uploads again to the remembered shader and uniform.
    virtual void Reapply() = 0;

    Shader* _Shader;
    int _UniformIndex;
    bool _Overridden;
    bool _Changed;
    int _Id;

    static ObjectRegistry<ShaderConstant> Registry;

protected:
    explicit ShaderConstant(bool pChanged);
};

}  // namespace renderer
