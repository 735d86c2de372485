/*
 * Keeps OpenGL's fixed-function state in step with state objects. Each StateObject registers
 * itself in Registry when constructed and keeps the returned id until ReleaseId or destruction.
 * Apply issues GL calls and records the values sent in Issued, and Current names the object
 * applied last. While Current is null, Apply sends every value; otherwise it sends only those that
 * differ from Issued.
 */
#include "renderer/StateObject.h"

#include <GL/glew.h>

namespace renderer {

// Null at start, so the first Apply sends every value.
StateObject* StateObject::Current = nullptr;
GlStateValues StateObject::Issued;
ObjectRegistry<StateObject> StateObject::Registry;

namespace {

void Enable(GLenum pCap, bool pOn) {
    if (pOn)
        glEnable(pCap);
    else
        glDisable(pCap);
}

GLboolean GlBool(bool p) { return p ? GL_TRUE : GL_FALSE; }

}  // namespace

StateObject::StateObject() { id = Registry.Add(this); }

StateObject::~StateObject() {
    // If this object is Current, Current is cleared, so the next Apply sends every value instead
    // of comparing with Issued.
    ReleaseId();
    if (Current == this)
        Current = nullptr;
}

void StateObject::ReleaseId() {
    // An id below 0 means the id was already given back, so ReleaseId followed by the destructor
    // removes the registry entry only once.
    if (id >= 0)
        Registry.Remove(id);
    id = -1;
}

void StateObject::CopyFrom(const StateObject& pOther) {
    // Assigns through the base type, so only the state values are copied and id and the registry
    // entry stay as they are.
    static_cast<GlStateValues&>(*this) = static_cast<const GlStateValues&>(pOther);
}

void StateObject::Apply() {
    // Compared with what GL last received, not with the live fields of Current: a setter
    // may have changed Current since it was applied.
    const bool all = Current == nullptr;
    // last refers to Issued itself, which is overwritten only after every comparison.
    const GlStateValues& last = Issued;
    if (all) {
        Enable(GL_DEPTH_TEST, depthTest);
        glDepthFunc(static_cast<GLenum>(depthFunc));
        glDepthMask(GlBool(depthWrite));
        Enable(GL_STENCIL_TEST, stencilTest);
        glStencilFunc(static_cast<GLenum>(stencilFunc), stencilRef, stencilFuncMask);
        glStencilOp(static_cast<GLenum>(stencilFail), static_cast<GLenum>(stencilDepthFail),
                    static_cast<GLenum>(stencilPass));
        glStencilMask(stencilWriteMask);
        glColorMask(GlBool(colorWrite), GlBool(colorWrite), GlBool(colorWrite), GlBool(colorWrite));
        Enable(GL_BLEND, blending);
        glBlendFunc(static_cast<GLenum>(blendSrc), static_cast<GLenum>(blendDst));
        glCullFace(static_cast<GLenum>(cullFace));
    } else {
        if (depthTest != last.depthTest)
            Enable(GL_DEPTH_TEST, depthTest);
        if (depthFunc != last.depthFunc)
            glDepthFunc(static_cast<GLenum>(depthFunc));
        if (depthWrite != last.depthWrite)
            glDepthMask(GlBool(depthWrite));
        if (colorWrite != last.colorWrite)
            glColorMask(GlBool(colorWrite), GlBool(colorWrite), GlBool(colorWrite), GlBool(colorWrite));
        if (stencilTest != last.stencilTest)
            Enable(GL_STENCIL_TEST, stencilTest);
        // Function, reference and mask share one GL call, so a change to any one of them sends all
        // three: changing stencilRef from 0 to 1 alone still calls glStencilFunc with the
        // unchanged function and mask.
        if (stencilFunc != last.stencilFunc || stencilRef != last.stencilRef ||
            stencilFuncMask != last.stencilFuncMask)
            glStencilFunc(static_cast<GLenum>(stencilFunc), stencilRef, stencilFuncMask);
        if (stencilFail != last.stencilFail || stencilDepthFail != last.stencilDepthFail ||
            stencilPass != last.stencilPass)
            glStencilOp(static_cast<GLenum>(stencilFail), static_cast<GLenum>(stencilDepthFail),
                        static_cast<GLenum>(stencilPass));
        if (stencilWriteMask != last.stencilWriteMask)
            glStencilMask(stencilWriteMask);
        if (blending != last.blending)
            Enable(GL_BLEND, blending);
        if (blendSrc != last.blendSrc || blendDst != last.blendDst)
            glBlendFunc(static_cast<GLenum>(blendSrc), static_cast<GLenum>(blendDst));
        if (cullFace != last.cullFace)
            glCullFace(static_cast<GLenum>(cullFace));
    }
    // Stores a copy, so a setter changing this object's fields later still differs from Issued at
    // its next Apply.
    Issued = *this;
    Current = this;
}

}  // namespace renderer
