#pragma once
// Plain records held by render groups and render calls.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace renderer {

class ShaderConstant;

// One override of a shader constant: the value in the layout the constant's Override reads
// (an int or a float in the first word, 2, 3 or 4 floats, 9 or 16 floats column-major).
struct ShaderConstantOverride {
    ShaderConstant* constant;
    uint32_t value[16];
};

// An override of pConstant holding the first pCount (at most 16) of pValues, the rest zero.
inline ShaderConstantOverride MakeOverride(ShaderConstant* pConstant, const float* pValues, size_t pCount) {
    ShaderConstantOverride o;
    std::memset(o.value, 0, sizeof(o.value));
    std::memcpy(o.value, pValues, pCount * sizeof(float));
    o.constant = pConstant;
    return o;
}

// A texture of the data-holding render target that a group binds before it draws.
struct RendertargetBinding {
    int textureIndex;  // colour texture index, -1 for the depth texture
    int textureUnit;
};

}  // namespace renderer
