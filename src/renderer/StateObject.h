#pragma once
// A block of fixed-function OpenGL state. Applying one issues only the GL calls whose
// values differ from what was last issued, so runs of draws with equal state cost nothing.
//
//   renderer::StateObject blend;
//   blend.blending = true; blend.blendSrc = GL_SRC_ALPHA; blend.blendDst = GL_ONE_MINUS_SRC_ALPHA;
//   blend.Apply();
#include "core/ObjectRegistry.h"

namespace renderer {

// The state values a state object drives, with their initial values.
struct GlStateValues {
    bool depthTest = false;
    bool depthWrite = true;
    int depthFunc = 0x0201;  // GL_LESS
    bool colorWrite = true;
    bool stencilTest = false;
    int stencilFunc = 0x0207;  // GL_ALWAYS
    int stencilRef = 0;
    unsigned stencilFuncMask = 0xFFFFFFFFu;
    unsigned stencilWriteMask = 0xFFFFFFFFu;
    int stencilFail = 0x1E00;  // GL_KEEP
    int stencilDepthFail = 0x1E00;
    int stencilPass = 0x1E00;
    bool blending = false;
    int blendSrc = 1;  // GL_ONE
    int blendDst = 1;
    int cullFace = 0x0405;  // GL_BACK
};

class StateObject : public GlStateValues {
public:
    StateObject();
    ~StateObject();
    StateObject(const StateObject&) = delete;
    StateObject& operator=(const StateObject&) = delete;

    // Copies every state value; the id stays.
    void CopyFrom(const StateObject& pOther);
    // Makes OpenGL's state equal to this object's and makes it Current.
    void Apply();
    // Gives the id back at once (later look-ups fail) while the object itself lives on
    // until its owner deletes it.
    void ReleaseId();

    int id;

    // The state object applied last; null at start and after it is destroyed.
    static StateObject* Current;
    // The values OpenGL last received through Apply; meaningful while Current is not null.
    static GlStateValues Issued;
    static ObjectRegistry<StateObject> Registry;
};

}  // namespace renderer
