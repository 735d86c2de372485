#pragma once
// Plain records held by render groups and render calls.
#include <cstdint>

namespace renderer {

class ShaderConstant;

// One override of a shader constant: the value in the layout the constant's Override reads
// (an int or a float in the first word, 2, 3 or 4 floats, 9 or 16 floats column-major).
struct ShaderConstantOverride {
    ShaderConstant* constant;
    uint32_t value[16];
};

// A texture of the data-holding render target that a group binds before it draws.
struct RendertargetBinding {
    int textureIndex;  // colour texture index, -1 for the depth texture
    int textureUnit;
};

}  // namespace renderer
