#include "renderer/RenderSlice.h"

#include "renderer/RenderGroup.h"

namespace renderer {

RenderSlice::RenderSlice(OpenGL* pOwner) : usedGroups(0), owner(pOwner), postProcessing(false), active(true) {}

RenderSlice::~RenderSlice() {
    for (RenderGroup* group : renderGroups)
        delete group;
}

RenderGroup* RenderSlice::AddRenderGroup() {
    boost::mutex::scoped_lock lock(mutex);
    if (renderGroups.size() <= usedGroups)
        renderGroups.push_back(new RenderGroup(owner));
    return renderGroups[usedGroups++];
}

void RenderSlice::Render() {
    if (usedGroups == 0 || !active)
        return;
    for (unsigned i = 0; i < usedGroups; ++i)
        renderGroups[i]->Render();
}

void RenderSlice::Reset() {
    for (unsigned i = 0; i < usedGroups; ++i)
        renderGroups[i]->Reset();
    usedGroups = 0;
}

void RenderSlice::MarkLastPostProcessing() {
    for (unsigned i = usedGroups; i-- > 0;) {
        RenderGroup* group = renderGroups[i];
        if (group->postProcessing || group->dataHolding) {
            group->SetLastPostProcessing();
            return;
        }
    }
}

}  // namespace renderer
