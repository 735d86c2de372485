// Handlers of the render-slice, render-group, render-call and override messages.
#include <cstring>

#include "core/messages/RenderGraphMessages.h"
#include "renderer/HandlerSupport.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"
#include "renderer/RenderSlice.h"
#include "renderer/resources/RendererTexts.h"
#include "renderer/resources/Shader.h"
#include "renderer/resources/ShaderConstant.h"
#include "renderer/resources/VertexBuffer.h"

namespace renderer {

namespace {

// Resolves a render-group id through RenderGroup::Registry, passing the invalid-group text and the
// handler name in pWhere to Lookup for its report on an id it does not know.
RenderGroup* FindGroup(int pId, const char* pWhere) {
    return Lookup(RenderGroup::Registry, pId, RendererTexts::InvalidRenderGroupId, pWhere);
}

// Resolves a render-call id the same way, through RenderCall::Registry and with the invalid-call
// text.
RenderCall* FindCall(int pId, const char* pWhere) {
    return Lookup(RenderCall::Registry, pId, RendererTexts::InvalidRenderCallId, pWhere);
}

// Appends a zeroed record holding pBytes of the value and then the constant (dropped by a group
// or call not handed out this frame).
void AppendOverride(PooledList<ShaderConstantOverride>& pList, ShaderConstant* pConstant, const void* pValue,
                    size_t pBytes) {
    ShaderConstantOverride record;
    // Zeroing the whole record first leaves every byte of value past pBytes at 0, so an int
    // override fills only sizeof(int) bytes and the rest holds zeros, not stack leftovers.
    std::memset(&record, 0, sizeof(record));
    // record.value must hold at least pBytes, and pBytes comes straight from sizeof of the
    // message's _Value, so it must fit the largest value type any override message carries.
    std::memcpy(record.value, pValue, pBytes);
    record.constant = pConstant;
    pList.push_back(record);
}

// This is the body shared by the seven call-override handlers. M must have _RenderCall, _Constant
// and _Value, and sizeof(_Value) sets how many bytes are copied: a Mat4 message copies its whole
// matrix, while an Int message copies only its int.
template <class M>
void OverrideCall(M& pMsg, const char* pWhere) {
    RenderCall* call = FindCall(pMsg._RenderCall, pWhere);
    // The constant is found by its registry id, not by name, and the record keeps the resolved
    // pointer rather than the id.
    ShaderConstant* constant =
        Lookup(ShaderConstant::Registry, pMsg._Constant, RendererTexts::InvalidShaderConstantId, pWhere);
    AppendOverride(call->overrides, constant, &pMsg._Value, sizeof(pMsg._Value));
}

// This does the same as OverrideCall for groups. The record goes into the list that Overrides()
// returns, and AppendOverride takes that list by non-const reference, so the append lands in the
// group itself.
template <class M>
void OverrideGroup(M& pMsg, const char* pWhere) {
    RenderGroup* group = FindGroup(pMsg._RenderGroup, pWhere);
    ShaderConstant* constant =
        Lookup(ShaderConstant::Registry, pMsg._Constant, RendererTexts::InvalidShaderConstantId, pWhere);
    AppendOverride(group->Overrides(), constant, &pMsg._Value, sizeof(pMsg._Value));
}

}  // namespace

// The GUI, the console display and the profiler overlay draw into slices 3 to 5 by index:
// those stay. A count that could only come from a negative number is refused too.
void OpenGL::DoRenderSliceSetNum(msgr::MsgRenderSliceSetNum& pMsg) {
    // where names this handler in either error raised below.
    const char* where = "renderer::OpenGL::DoRenderSliceSetNum";
    const unsigned count = pMsg._Count;
    if (count < RendererTexts::MinRenderSlices)
        throw NyException(RendererTexts::TooFewRenderSlices, where);
    if (count > RendererTexts::MaxRenderSlices)
        throw NyException(RendererTexts::TooManyRenderSlices, where);
    // This is reached only for counts from MinRenderSlices to MaxRenderSlices, both bounds
    // included.
    SetNumRenderSlices(count);
}

void OpenGL::DoRenderSliceSetActive(msgr::MsgRenderSliceSetActive& pMsg) {
    // The id is checked before it is cast to size_t and used as an index, so a negative or too
    // large id never reaches renderSlices.
    if (!IsValidRenderSlice(pMsg._RenderSlice))
        throw NyException(RendererTexts::InvalidRenderSliceId, "renderer::OpenGL::DoRenderSliceSetActive");
    renderSlices[static_cast<size_t>(pMsg._RenderSlice)]->SetActive(pMsg._Active);
}

// Adds a group to the given slice and writes the new group's id through the pointer the sender put
// in _Id. Later messages name the group by that id, which FindGroup resolves.
void OpenGL::DoAddRenderGroup(msgr::MsgAddRenderGroup& pMsg) {
    if (!IsValidRenderSlice(pMsg._RenderSlice))
        throw NyException(RendererTexts::InvalidRenderSliceId, "renderer::OpenGL::DoAddRenderGroup");
    *pMsg._Id = renderSlices[static_cast<size_t>(pMsg._RenderSlice)]->AddRenderGroup()->Id();
}

// A single message sets the depth, color and stencil clear values together.
void OpenGL::DoRenderGroupSetClear(msgr::MsgRenderGroupSetClear& pMsg) {
    RenderGroup* group = FindGroup(pMsg._RenderGroup, "renderer::OpenGL::DoRenderGroupSetClear");
    group->SetClearDepth(pMsg._ClearDepth);
    group->SetClearColor(pMsg._ClearColor);
    group->SetClearStencil(pMsg._ClearStencil);
}

// The new call belongs to the group it was added to, and its id is written back through _Id as a
// group's is.
void OpenGL::DoAddRenderCall(msgr::MsgAddRenderCall& pMsg) {
    RenderGroup* group = FindGroup(pMsg._RenderGroup, "renderer::OpenGL::DoAddRenderCall");
    *pMsg._Id = group->AddRenderCall()->id;
}

void OpenGL::DoRenderCallSetVertexBuffer(msgr::MsgRenderCallSetVertexBuffer& pMsg) {
    const char* where = "renderer::OpenGL::DoRenderCallSetVertexBuffer";
    RenderCall* call = FindCall(pMsg._RenderCall, where);
    // Stores the looked-up pointer in the call; a bad vertex-buffer id goes to Lookup with the
    // invalid-vertex-buffer text.
    call->vertexBuffer = Lookup(VertexBuffer::Registry, pMsg._VertexBuffer, RendererTexts::InvalidVertexBufferId, where);
}

void OpenGL::DoRenderCallSetShader(msgr::MsgRenderCallSetShader& pMsg) {
    const char* where = "renderer::OpenGL::DoRenderCallSetShader";
    RenderCall* call = FindCall(pMsg._RenderCall, where);
    call->shader = Lookup(Shader::Registry, pMsg._Shader, RendererTexts::InvalidShaderId, where);
}

void OpenGL::DoRenderCallSetStateObject(msgr::MsgRenderCallSetStateObject& pMsg) {
    const char* where = "renderer::OpenGL::DoRenderCallSetStateObject";
    RenderCall* call = FindCall(pMsg._RenderCall, where);
    call->stateObject = Lookup(StateObject::Registry, pMsg._StateObject, RendererTexts::InvalidStateObjectId, where);
}

// The first index and count are passed to SetRange as the message gives them, with no check here.
void OpenGL::DoRenderCallSetRange(msgr::MsgRenderCallSetRange& pMsg) {
    FindCall(pMsg._RenderCall, "renderer::OpenGL::DoRenderCallSetRange")->SetRange(pMsg._First, pMsg._Count);
}

// Each call-override handler only fixes the message type; the value's size follows from that type
// through OverrideCall.
void OpenGL::DoRenderCallOverrideInt(msgr::MsgRenderCallOverrideInt& pMsg) {
    OverrideCall<msgr::MsgRenderCallOverrideInt>(pMsg, "renderer::OpenGL::DoRenderCallOverrideInt");
}
void OpenGL::DoRenderCallOverrideFloat(msgr::MsgRenderCallOverrideFloat& pMsg) {
    OverrideCall<msgr::MsgRenderCallOverrideFloat>(pMsg, "renderer::OpenGL::DoRenderCallOverrideFloat");
}
void OpenGL::DoRenderCallOverrideVec2(msgr::MsgRenderCallOverrideVec2& pMsg) {
    OverrideCall<msgr::MsgRenderCallOverrideVec2>(pMsg, "renderer::OpenGL::DoRenderCallOverrideVec2");
}
void OpenGL::DoRenderCallOverrideVec3(msgr::MsgRenderCallOverrideVec3& pMsg) {
    OverrideCall<msgr::MsgRenderCallOverrideVec3>(pMsg, "renderer::OpenGL::DoRenderCallOverrideVec3");
}
void OpenGL::DoRenderCallOverrideVec4(msgr::MsgRenderCallOverrideVec4& pMsg) {
    OverrideCall<msgr::MsgRenderCallOverrideVec4>(pMsg, "renderer::OpenGL::DoRenderCallOverrideVec4");
}
void OpenGL::DoRenderCallOverrideMat3(msgr::MsgRenderCallOverrideMat3& pMsg) {
    OverrideCall<msgr::MsgRenderCallOverrideMat3>(pMsg, "renderer::OpenGL::DoRenderCallOverrideMat3");
}
void OpenGL::DoRenderCallOverrideMat4(msgr::MsgRenderCallOverrideMat4& pMsg) {
    OverrideCall<msgr::MsgRenderCallOverrideMat4>(pMsg, "renderer::OpenGL::DoRenderCallOverrideMat4");
}

// The group handlers mirror the call handlers but append to the group's override list instead.
void OpenGL::DoRenderGroupOverrideInt(msgr::MsgRenderGroupOverrideInt& pMsg) {
    OverrideGroup<msgr::MsgRenderGroupOverrideInt>(pMsg, "renderer::OpenGL::DoRenderGroupOverrideInt");
}
void OpenGL::DoRenderGroupOverrideFloat(msgr::MsgRenderGroupOverrideFloat& pMsg) {
    OverrideGroup<msgr::MsgRenderGroupOverrideFloat>(pMsg, "renderer::OpenGL::DoRenderGroupOverrideFloat");
}
void OpenGL::DoRenderGroupOverrideVec2(msgr::MsgRenderGroupOverrideVec2& pMsg) {
    OverrideGroup<msgr::MsgRenderGroupOverrideVec2>(pMsg, "renderer::OpenGL::DoRenderGroupOverrideVec2");
}
void OpenGL::DoRenderGroupOverrideVec3(msgr::MsgRenderGroupOverrideVec3& pMsg) {
    OverrideGroup<msgr::MsgRenderGroupOverrideVec3>(pMsg, "renderer::OpenGL::DoRenderGroupOverrideVec3");
}
void OpenGL::DoRenderGroupOverrideVec4(msgr::MsgRenderGroupOverrideVec4& pMsg) {
    OverrideGroup<msgr::MsgRenderGroupOverrideVec4>(pMsg, "renderer::OpenGL::DoRenderGroupOverrideVec4");
}
void OpenGL::DoRenderGroupOverrideMat3(msgr::MsgRenderGroupOverrideMat3& pMsg) {
    OverrideGroup<msgr::MsgRenderGroupOverrideMat3>(pMsg, "renderer::OpenGL::DoRenderGroupOverrideMat3");
}
void OpenGL::DoRenderGroupOverrideMat4(msgr::MsgRenderGroupOverrideMat4& pMsg) {
    OverrideGroup<msgr::MsgRenderGroupOverrideMat4>(pMsg, "renderer::OpenGL::DoRenderGroupOverrideMat4");
}

}  // namespace renderer
