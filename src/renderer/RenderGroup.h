#pragma once
// One pass inside a render slice: where it draws (its init function), what it clears first,
// the shader-constant overrides valid for all of its calls, and its render calls in order.
// Groups are pooled by their slice and keep their id across frames; a group pools its calls the
// same way (AddRenderCall hands a call out empty, Reset empties every pooled call).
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

    // The number of calls taken this frame, and the pooled call at pIndex: one taken this frame
    // below UsedCalls(), a reset one kept for reuse from there to the end of the pool, null
    // past the pool.
    unsigned UsedCalls() const { return _UsedCalls; }
    RenderCall* Call(unsigned pIndex) const {
        return pIndex < _RenderCalls.size() ? _RenderCalls[pIndex] : nullptr;
    }
    // The data-holding textures the group binds before drawing (AddRendertargetBinding).
    const std::vector<RendertargetBinding>& RendertargetBindings() const { return _RendertargetBindings; }
    // The target the group draws into: set by SetRendertarget or by the init function; null
    // for the screen.
    Rendertarget* Target() const { return _Target; }
    // Set by SetPostProcessing, cleared by Reset.
    bool PostProcessing() const { return _PostProcessing; }
    // A data-holding group's target is the source of the post-processing groups after it.
    bool DataHolding() const { return _DataHolding; }
    void SetDataHolding(bool pDataHolding) { _DataHolding = pDataHolding; }
    // What the group clears before its calls draw.
    bool ClearColor() const { return _ClearColor; }
    bool ClearDepth() const { return _ClearDepth; }
    bool ClearStencil() const { return _ClearStencil; }
    void SetClearColor(bool pClear) { _ClearColor = pClear; }
    void SetClearDepth(bool pClear) { _ClearDepth = pClear; }
    void SetClearStencil(bool pClear) { _ClearStencil = pClear; }
    // The shader-constant overrides valid for all of the group's calls, edited in place.
    std::vector<ShaderConstantOverride>& Overrides() { return _Overrides; }
    const std::vector<ShaderConstantOverride>& Overrides() const { return _Overrides; }
    // The init function Render calls first (one of the Init functions above).
    using InitFunction = void (RenderGroup::*)();
    InitFunction CurrentInit() const { return _Init; }
    int Id() const { return _Id; }

    static ObjectRegistry<RenderGroup> Registry;

private:
    void ApplyOverridesOf(const RenderCall& pCall);

    std::vector<RenderCall*> _RenderCalls;
    std::vector<RendertargetBinding> _RendertargetBindings;
    unsigned _UsedCalls;
    OpenGL* _Owner;
    Rendertarget* _Target;
    bool _PostProcessing;
    bool _DataHolding;
    bool _ClearColor;
    bool _ClearDepth;
    bool _ClearStencil;
    std::vector<ShaderConstantOverride> _Overrides;
    InitFunction _Init;
    int _Id;
};

}  // namespace renderer
