#pragma once
// A numbered layer of the frame. Producers take pooled render groups from it during a frame;
// the renderer draws them in order and resets the slice for the next frame.
// The slice offers: AddRenderGroup (the next pooled group, under the slice's mutex), Render,
// Reset and MarkLastPostProcessing for the renderer; its two switches (Active: drawn at all;
// PostProcessing: drawn into the post-processing chain); and a read-only view of the groups
// used this frame (UsedGroups, Group) and of what the last Reset emptied (LastReset) for tools
// and tests.
// A pooled group comes out of AddRenderGroup empty. What is set through a kept id on a group
// the slice has not handed out this frame, or on its calls, is dropped at once (RenderGroup.h):
// it is never drawn and refers to nothing. So Reset empties only the groups handed out, and after
// it no group refers to anything deleted before it.
#include <vector>

#include <boost/thread/mutex.hpp>

namespace renderer {

class OpenGL;
class RenderGroup;

class RenderSlice {
public:
    explicit RenderSlice(OpenGL* pOwner);
    ~RenderSlice();
    RenderSlice(const RenderSlice&) = delete;
    RenderSlice& operator=(const RenderSlice&) = delete;

    // The next group of this frame (under the slice's mutex).
    RenderGroup* AddRenderGroup();
    void Render();
    void Reset();
    void MarkLastPostProcessing();

    // Whether the slice is drawn at all; a reset keeps the flag.
    bool Active() const { return _Active; }
    void SetActive(bool pActive) { _Active = pActive; }
    // Whether the slice draws into the post-processing chain; a reset keeps the flag.
    bool PostProcessing() const { return _PostProcessing; }
    void SetPostProcessing(bool pPostProcessing) { _PostProcessing = pPostProcessing; }

    // The number of groups taken this frame.
    unsigned UsedGroups() const { return _UsedGroups; }
    // What the last Reset emptied: the groups and calls handed out in that frame.
    struct ResetCount {
        unsigned groups;
        unsigned calls;
    };
    ResetCount LastReset() const { return _LastReset; }
    // The pooled group at pIndex: one taken this frame below UsedGroups(), a reset one kept
    // for reuse from there to the end of the pool, null past the pool.
    RenderGroup* Group(unsigned pIndex) const {
        return pIndex < _RenderGroups.size() ? _RenderGroups[pIndex] : nullptr;
    }

private:
    std::vector<RenderGroup*> _RenderGroups;
    unsigned _UsedGroups;
    boost::mutex _Mutex;
    OpenGL* _Owner;
    bool _PostProcessing;
    bool _Active;
    ResetCount _LastReset;
};

}  // namespace renderer
