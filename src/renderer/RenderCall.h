#pragma once
// One draw: vertex buffer, shader, optional state object, textures with their units, an
// optional vertex range and overrides of shader constants valid for this draw only.
// Calls are pooled by their render group and keep their id across frames. A call holds what is
// set on it only while its group has handed it out in the current frame (HandedOut): anything
// set through a pointer or id kept from an earlier frame before that is dropped at once
// (PooledField.h), so a call the frame did not hand out never refers to anything.
#include <vector>

#include "core/ObjectRegistry.h"
#include "renderer/PooledField.h"
#include "renderer/PooledList.h"
#include "renderer/ShaderConstantOverride.h"

namespace renderer {

class VertexBuffer;
class Shader;
class StateObject;
class Texture2D;

class RenderCall {
    friend class RenderGroup;  // hands calls out (HandOut)
    bool _HandedOut;           // first: the fields below refer to it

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
    // Empties the call; it is no longer handed out.
    void Reset();

    // Whether the group has handed the call out in this frame (until Reset).
    bool HandedOut() const { return _HandedOut; }

    PooledField<VertexBuffer*> vertexBuffer;
    PooledField<Shader*> shader;
    PooledField<StateObject*> stateObject;
    PooledList<Texture2D*> textures;
    PooledList<int> textureUnits;
    PooledField<bool> hasRange;
    int rangeFirst;
    int rangeCount;
    PooledList<ShaderConstantOverride> overrides;
    int id;

    static ObjectRegistry<RenderCall> Registry;

private:
    void HandOut() { _HandedOut = true; }
    void BindTextures();
};

}  // namespace renderer
