#pragma once
// One pass inside a render slice: where it draws (its init function), what it clears first,
// the shader-constant overrides valid for all of its calls, and its render calls in order.
// Groups are pooled by their slice and keep their id across frames; a group pools its calls the
// same way. A group holds what is set on it only while its slice has handed it out in the current
// frame (HandedOut); what is set through a pointer or id kept from an earlier frame before that
// is dropped at once. Such a group hands out no call either: AddRenderCall gives it its first
// pooled call, empty and not handed out. So a group or call the frame did not hand out never
// refers to anything, and Reset empties only the calls handed out.
#include <vector>

#include "core/ObjectRegistry.h"
#include "renderer/PooledList.h"
#include "renderer/ShaderConstantOverride.h"

namespace renderer {

class OpenGL;
class RenderCall;
class Rendertarget;

class RenderGroup {
    friend class RenderSlice;  // hands groups out (HandOut)
    bool _HandedOut;           // first: the override list refers to it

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
    // Empties the group and the calls it handed out; it is no longer handed out.
    void Reset();
    void CheckCalls();

    // Whether the slice has handed the group out in this frame (until Reset).
    bool HandedOut() const { return _HandedOut; }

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
    void SetDataHolding(bool pDataHolding) { _DataHolding = _HandedOut && pDataHolding; }
    // What the group clears before its calls draw.
    bool ClearColor() const { return _ClearColor; }
    bool ClearDepth() const { return _ClearDepth; }
    bool ClearStencil() const { return _ClearStencil; }
    void SetClearColor(bool pClear) { _ClearColor = _HandedOut && pClear; }
    void SetClearDepth(bool pClear) { _ClearDepth = _HandedOut && pClear; }
    void SetClearStencil(bool pClear) { _ClearStencil = _HandedOut && pClear; }
    // The shader-constant overrides valid for all of the group's calls, appended to in place.
    PooledList<ShaderConstantOverride>& Overrides() { return _Overrides; }
    const PooledList<ShaderConstantOverride>& Overrides() const { return _Overrides; }
    // The init function Render calls first (one of the Init functions above).
    using InitFunction = void (RenderGroup::*)();
    InitFunction CurrentInit() const { return _Init; }
    int Id() const { return _Id; }

    static ObjectRegistry<RenderGroup> Registry;

private:
    void HandOut() { _HandedOut = true; }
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
    PooledList<ShaderConstantOverride> _Overrides;
    InitFunction _Init;
    int _Id;
};

}  // namespace renderer
