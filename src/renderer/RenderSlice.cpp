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
    return _RenderGroups[_UsedGroups++];
}

void RenderSlice::Render() {
    if (_UsedGroups == 0 || !_Active)
        return;
    for (unsigned i = 0; i < _UsedGroups; ++i)
        _RenderGroups[i]->Render();
}

void RenderSlice::Reset() {
    for (unsigned i = 0; i < _UsedGroups; ++i)
        _RenderGroups[i]->Reset();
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
