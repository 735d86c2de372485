#pragma once
// A numbered layer of the frame. Producers take pooled render groups from it during a frame;
// the renderer draws them in order and resets the slice for the next frame.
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

    std::vector<RenderGroup*> renderGroups;
    unsigned usedGroups;
    boost::mutex mutex;
    OpenGL* owner;
    bool postProcessing;
    bool active;
};

}  // namespace renderer
