#pragma once
// One draw: vertex buffer, shader, optional state object, textures with their units, an
// optional vertex range and overrides of shader constants valid for this draw only.
// Calls are pooled by their render group and keep their id across frames.
#include <vector>

#include "core/ObjectRegistry.h"
#include "renderer/ShaderConstantOverride.h"

namespace renderer {

class VertexBuffer;
class Shader;
class StateObject;
class Texture2D;

class RenderCall {
public:
    RenderCall();
    ~RenderCall();
    RenderCall(const RenderCall&) = delete;
    RenderCall& operator=(const RenderCall&) = delete;

    void SetRange(int pFirst, int pCount);
    void AddTexture(Texture2D* pTexture, int pUnit);
    // Draws the call. Throws when the vertex buffer or the shader is missing.
    void Use();
    void Check() const;
    void Reset();

    VertexBuffer* vertexBuffer;
    Shader* shader;
    StateObject* stateObject;
    std::vector<Texture2D*> textures;
    std::vector<int> textureUnits;
    bool hasRange;
    int rangeFirst;
    int rangeCount;
    std::vector<ShaderConstantOverride> overrides;
    int id;

    static ObjectRegistry<RenderCall> Registry;

private:
    void BindTextures();
};

}  // namespace renderer
