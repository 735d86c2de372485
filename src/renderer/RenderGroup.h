#pragma once
// One pass inside a render slice: where it draws (its init function), what it clears first,
// the shader-constant overrides valid for all of its calls, and its render calls in order.
// Groups are pooled by their slice and keep their id across frames.
#include <vector>

#include "core/ObjectRegistry.h"
#include "renderer/ShaderConstantOverride.h"

namespace renderer {

class OpenGL;
class RenderCall;
class Rendertarget;

class RenderGroup {
public:
    explicit RenderGroup(OpenGL* pOwner);
    ~RenderGroup();
    RenderGroup(const RenderGroup&) = delete;
    RenderGroup& operator=(const RenderGroup&) = delete;

    RenderCall* AddRenderCall();
    void AddRendertargetBinding(int pTextureIndex, int pTextureUnit);
    void SetRendertarget(Rendertarget* pTarget);
    void SetPostProcessing();
    void SetLastPostProcessing();
    void Render();
    void Reset();
    void CheckCalls();

    // Init functions: bind the group's target and the data-holding textures.
    void InitDefault();
    void InitRendertarget();
    void InitPostProcessing();
    void InitLastPostProcessing();

    std::vector<RenderCall*> renderCalls;
    std::vector<RendertargetBinding> rendertargetBindings;
    unsigned usedCalls;
    OpenGL* owner;
    Rendertarget* target;
    bool postProcessing;
    bool dataHolding;
    bool clearColor;
    bool clearDepth;
    bool clearStencil;
    std::vector<ShaderConstantOverride> overrides;
    void (RenderGroup::*init)();
    int id;

    static ObjectRegistry<RenderGroup> Registry;

private:
    void ApplyOverridesOf(const RenderCall& pCall);
};

}  // namespace renderer
