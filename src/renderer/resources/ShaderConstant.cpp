/*
 * Registers each shader constant in the shared registry when it is built and removes it by its id
 * when it is destroyed.
 */
#include "renderer/resources/ShaderConstant.h"

namespace renderer {

ObjectRegistry<ShaderConstant> ShaderConstant::Registry;

ShaderConstant::ShaderConstant(bool pChanged)
    : _Shader(nullptr), _UniformIndex(-1), _Overridden(false), _Changed(pChanged), _Id(-1) {
    _Id = Registry.Add(this);
}

ShaderConstant::~ShaderConstant() { Registry.Remove(_Id); }

}  // namespace renderer
