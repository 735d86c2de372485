/*
 * Registers each call, draws it and empties it between frames. The constructor resets a new call,
 * so it starts empty and not handed out; the destructor removes its id. Use checks, applies state,
 * overrides and textures, draws, then lifts the overrides.
 */
#include "renderer/RenderCall.h"

#include "core/NyException.h"
#include "renderer/StateObject.h"
#include "renderer/resources/RendererTexts.h"
#include "renderer/resources/Shader.h"
#include "renderer/resources/ShaderConstant.h"
#include "renderer/resources/VertexBuffer.h"

namespace renderer {

ObjectRegistry<RenderCall> RenderCall::Registry;

RenderCall::RenderCall()
    : _HandedOut(false), vertexBuffer(_HandedOut), shader(_HandedOut), stateObject(_HandedOut), textures(_HandedOut),
      textureUnits(_HandedOut), hasRange(_HandedOut), rangeFirst(0), rangeCount(0), overrides(_HandedOut), id(-1) {
    id = Registry.Add(this);
    Reset();
}

RenderCall::~RenderCall() { Registry.Remove(id); }

// rangeFirst and rangeCount are plain ints, so this guards them itself; Reset clears only
// hasRange, which decides whether they are read.
void RenderCall::SetRange(int pFirst, int pCount) {
    if (!_HandedOut)
        return;
    hasRange = true;
    rangeFirst = pFirst;
    rangeCount = pCount;
}

// Both lists are pooled on the same flag, so they grow together and BindTextures pairs them by
// index.
void RenderCall::AddTexture(Texture2D* pTexture, int pUnit) {
    textures.push_back(pTexture);
    textureUnits.push_back(pUnit);
}

void RenderCall::Check() const {
    if (!vertexBuffer)
        throw NyException(RendererTexts::CallWithoutVertexBuffer, RendererTexts::WhereRenderCallUse);
    if (!shader)
        throw NyException(RendererTexts::CallWithoutShader, RendererTexts::WhereRenderCallUse);
}

void RenderCall::Use() {
    Check();
    if (stateObject)
        stateObject->Apply();
    for (const ShaderConstantOverride& o : overrides)
        o.constant->Override(o.value);
    BindTextures();
    shader->BindVertexBuffer(vertexBuffer);
    shader->Use();
    if (hasRange)
        vertexBuffer->DrawRange(rangeFirst, rangeCount);
    else
        vertexBuffer->Draw();
    // Lifting, not restoring: the group re-applies its own value for a shared constant afterwards
    // (RenderGroup::ApplyOverridesOf).
    for (const ShaderConstantOverride& o : overrides)
        o.constant->_Overridden = false;
}

void RenderCall::Reset() {
    _HandedOut = false;
    hasRange.Clear();
    overrides.clear();
    shader.Clear();
    vertexBuffer.Clear();
    stateObject.Clear();
    textures.clear();
    textureUnits.clear();
}

}  // namespace renderer
