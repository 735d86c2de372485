#include "renderer/RenderSlice.h"

#include "renderer/RenderGroup.h"

namespace renderer {

RenderSlice::RenderSlice(OpenGL* pOwner)
    : _UsedGroups(0), _Owner(pOwner), _PostProcessing(false), _Active(true), _LastReset{0, 0} {}

RenderSlice::~RenderSlice() {
    for (RenderGroup* group : _RenderGroups)
        delete group;
}

RenderGroup* RenderSlice::AddRenderGroup() {
    boost::mutex::scoped_lock lock(_Mutex);
    if (_RenderGroups.size() <= _UsedGroups)
        _RenderGroups.push_back(new RenderGroup(_Owner));
    // A pooled group not handed out holds nothing: whatever was set on it through a kept id
    // before now was dropped.
    RenderGroup* group = _RenderGroups[_UsedGroups++];
    group->HandOut();
    return group;
}

void RenderSlice::Render() {
    if (_UsedGroups == 0 || !_Active)
        return;
    for (unsigned i = 0; i < _UsedGroups; ++i)
        _RenderGroups[i]->Render();
}

// The groups handed out this frame and their calls: the others hold nothing, since what is set
// through a kept id on a group or call not handed out is dropped at once. So after this reset no
// group or call refers to anything (the objects deleted in the frame go right after it), at a
// cost that follows the frame's use, however large the pools have grown.
void RenderSlice::Reset() {
    _LastReset = ResetCount{_UsedGroups, 0};
    for (unsigned i = 0; i < _UsedGroups; ++i) {
        _LastReset.calls += _RenderGroups[i]->UsedCalls();
        _RenderGroups[i]->Reset();
    }
    _UsedGroups = 0;
}

void RenderSlice::MarkLastPostProcessing() {
    for (unsigned i = _UsedGroups; i-- > 0;) {
        RenderGroup* group = _RenderGroups[i];
        if (group->PostProcessing() || group->DataHolding()) {
            group->SetLastPostProcessing();
            return;
        }
    }
}

}  // namespace renderer
