#include "renderer/RenderSlice.h"

#include "renderer/RenderGroup.h"

namespace renderer {

RenderSlice::RenderSlice(OpenGL* pOwner) : _UsedGroups(0), _Owner(pOwner), _PostProcessing(false), _Active(true) {}

RenderSlice::~RenderSlice() {
    for (RenderGroup* group : _RenderGroups)
        delete group;
}

RenderGroup* RenderSlice::AddRenderGroup() {
    boost::mutex::scoped_lock lock(_Mutex);
    if (_RenderGroups.size() <= _UsedGroups)
        _RenderGroups.push_back(new RenderGroup(_Owner));
    else
        // A script may have filled the pooled group through an id kept from an earlier frame
        // before the pool handed it out: the group starts this frame empty all the same.
        _RenderGroups[_UsedGroups]->Reset();
    return _RenderGroups[_UsedGroups++];
}

void RenderSlice::Render() {
    if (_UsedGroups == 0 || !_Active)
        return;
    for (unsigned i = 0; i < _UsedGroups; ++i)
        _RenderGroups[i]->Render();
}

// Every pooled group, not only this frame's: ids of groups the pool did not hand out this frame
// still name them, and what was set through such an id is neither drawn nor kept (the objects it
// pointed to may be destroyed right after this reset).
void RenderSlice::Reset() {
    for (RenderGroup* group : _RenderGroups)
        group->Reset();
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
