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

RenderGroup* FindGroup(int pId, const char* pWhere) {
    return Lookup(RenderGroup::Registry, pId, RendererTexts::InvalidRenderGroupId, pWhere);
}

RenderCall* FindCall(int pId, const char* pWhere) {
    return Lookup(RenderCall::Registry, pId, RendererTexts::InvalidRenderCallId, pWhere);
}

// Appends a zeroed record holding pBytes of the value and then the constant.
void AppendOverride(std::vector<ShaderConstantOverride>& pList, ShaderConstant* pConstant, const void* pValue,
                    size_t pBytes) {
    pList.emplace_back();
    ShaderConstantOverride& record = pList.back();
    std::memset(&record, 0, sizeof(record));
    std::memcpy(record.value, pValue, pBytes);
    record.constant = pConstant;
}

template <class M>
void OverrideCall(msgr::MessagePtr* pMsg, const char* pWhere) {
    M* payload = Payload<M>(pMsg);
    RenderCall* call = FindCall(payload->_RenderCall, pWhere);
    ShaderConstant* constant =
        Lookup(ShaderConstant::Registry, payload->_Constant, RendererTexts::InvalidShaderConstantId, pWhere);
    AppendOverride(call->overrides, constant, &payload->_Value, sizeof(payload->_Value));
}

template <class M>
void OverrideGroup(msgr::MessagePtr* pMsg, const char* pWhere) {
    M* payload = Payload<M>(pMsg);
    RenderGroup* group = FindGroup(payload->_RenderGroup, pWhere);
    ShaderConstant* constant =
        Lookup(ShaderConstant::Registry, payload->_Constant, RendererTexts::InvalidShaderConstantId, pWhere);
    AppendOverride(group->Overrides(), constant, &payload->_Value, sizeof(payload->_Value));
}

}  // namespace

// The GUI, the console display and the profiler overlay draw into slices 3 to 5 by index:
// those stay. A count that could only come from a negative number is refused too.
void OpenGL::DoRenderSliceSetNum(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoRenderSliceSetNum";
    const unsigned count = Payload<msgr::MsgRenderSliceSetNum>(pMsg)->_Count;
    if (count < RendererTexts::MinRenderSlices)
        throw NyException(RendererTexts::TooFewRenderSlices, where);
    if (count > RendererTexts::MaxRenderSlices)
        throw NyException(RendererTexts::TooManyRenderSlices, where);
    SetNumRenderSlices(count);
}

void OpenGL::DoRenderSliceSetActive(msgr::MessagePtr* pMsg) {
    msgr::MsgRenderSliceSetActive* payload = Payload<msgr::MsgRenderSliceSetActive>(pMsg);
    if (!IsValidRenderSlice(payload->_RenderSlice))
        throw NyException(RendererTexts::InvalidRenderSliceId, "renderer::OpenGL::DoRenderSliceSetActive");
    renderSlices[static_cast<size_t>(payload->_RenderSlice)]->SetActive(payload->_Active);
}

void OpenGL::DoAddRenderGroup(msgr::MessagePtr* pMsg) {
    msgr::MsgAddRenderGroup* payload = Payload<msgr::MsgAddRenderGroup>(pMsg);
    if (!IsValidRenderSlice(payload->_RenderSlice))
        throw NyException(RendererTexts::InvalidRenderSliceId, "renderer::OpenGL::DoAddRenderGroup");
    *payload->_Id = renderSlices[static_cast<size_t>(payload->_RenderSlice)]->AddRenderGroup()->Id();
}

void OpenGL::DoRenderGroupSetClear(msgr::MessagePtr* pMsg) {
    msgr::MsgRenderGroupSetClear* payload = Payload<msgr::MsgRenderGroupSetClear>(pMsg);
    RenderGroup* group = FindGroup(payload->_RenderGroup, "renderer::OpenGL::DoRenderGroupSetClear");
    group->SetClearDepth(payload->_ClearDepth);
    group->SetClearColor(payload->_ClearColor);
    group->SetClearStencil(payload->_ClearStencil);
}

void OpenGL::DoAddRenderCall(msgr::MessagePtr* pMsg) {
    msgr::MsgAddRenderCall* payload = Payload<msgr::MsgAddRenderCall>(pMsg);
    RenderGroup* group = FindGroup(payload->_RenderGroup, "renderer::OpenGL::DoAddRenderCall");
    *payload->_Id = group->AddRenderCall()->id;
}

void OpenGL::DoRenderCallSetVertexBuffer(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoRenderCallSetVertexBuffer";
    msgr::MsgRenderCallSetVertexBuffer* payload = Payload<msgr::MsgRenderCallSetVertexBuffer>(pMsg);
    RenderCall* call = FindCall(payload->_RenderCall, where);
    call->vertexBuffer = Lookup(VertexBuffer::Registry, payload->_VertexBuffer, RendererTexts::InvalidVertexBufferId, where);
}

void OpenGL::DoRenderCallSetShader(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoRenderCallSetShader";
    msgr::MsgRenderCallSetShader* payload = Payload<msgr::MsgRenderCallSetShader>(pMsg);
    RenderCall* call = FindCall(payload->_RenderCall, where);
    call->shader = Lookup(Shader::Registry, payload->_Shader, RendererTexts::InvalidShaderId, where);
}

void OpenGL::DoRenderCallSetStateObject(msgr::MessagePtr* pMsg) {
    const char* where = "renderer::OpenGL::DoRenderCallSetStateObject";
    msgr::MsgRenderCallSetStateObject* payload = Payload<msgr::MsgRenderCallSetStateObject>(pMsg);
    RenderCall* call = FindCall(payload->_RenderCall, where);
    call->stateObject = Lookup(StateObject::Registry, payload->_StateObject, RendererTexts::InvalidStateObjectId, where);
}

void OpenGL::DoRenderCallSetRange(msgr::MessagePtr* pMsg) {
    msgr::MsgRenderCallSetRange* payload = Payload<msgr::MsgRenderCallSetRange>(pMsg);
    FindCall(payload->_RenderCall, "renderer::OpenGL::DoRenderCallSetRange")->SetRange(payload->_First, payload->_Count);
}

void OpenGL::DoRenderCallOverrideInt(msgr::MessagePtr* pMsg) {
    OverrideCall<msgr::MsgRenderCallOverrideInt>(pMsg, "renderer::OpenGL::DoRenderCallOverrideInt");
}
void OpenGL::DoRenderCallOverrideFloat(msgr::MessagePtr* pMsg) {
    OverrideCall<msgr::MsgRenderCallOverrideFloat>(pMsg, "renderer::OpenGL::DoRenderCallOverrideFloat");
}
void OpenGL::DoRenderCallOverrideVec2(msgr::MessagePtr* pMsg) {
    OverrideCall<msgr::MsgRenderCallOverrideVec2>(pMsg, "renderer::OpenGL::DoRenderCallOverrideVec2");
}
void OpenGL::DoRenderCallOverrideVec3(msgr::MessagePtr* pMsg) {
    OverrideCall<msgr::MsgRenderCallOverrideVec3>(pMsg, "renderer::OpenGL::DoRenderCallOverrideVec3");
}
void OpenGL::DoRenderCallOverrideVec4(msgr::MessagePtr* pMsg) {
    OverrideCall<msgr::MsgRenderCallOverrideVec4>(pMsg, "renderer::OpenGL::DoRenderCallOverrideVec4");
}
void OpenGL::DoRenderCallOverrideMat3(msgr::MessagePtr* pMsg) {
    OverrideCall<msgr::MsgRenderCallOverrideMat3>(pMsg, "renderer::OpenGL::DoRenderCallOverrideMat3");
}
void OpenGL::DoRenderCallOverrideMat4(msgr::MessagePtr* pMsg) {
    OverrideCall<msgr::MsgRenderCallOverrideMat4>(pMsg, "renderer::OpenGL::DoRenderCallOverrideMat4");
}

void OpenGL::DoRenderGroupOverrideInt(msgr::MessagePtr* pMsg) {
    OverrideGroup<msgr::MsgRenderGroupOverrideInt>(pMsg, "renderer::OpenGL::DoRenderGroupOverrideInt");
}
void OpenGL::DoRenderGroupOverrideFloat(msgr::MessagePtr* pMsg) {
    OverrideGroup<msgr::MsgRenderGroupOverrideFloat>(pMsg, "renderer::OpenGL::DoRenderGroupOverrideFloat");
}
void OpenGL::DoRenderGroupOverrideVec2(msgr::MessagePtr* pMsg) {
    OverrideGroup<msgr::MsgRenderGroupOverrideVec2>(pMsg, "renderer::OpenGL::DoRenderGroupOverrideVec2");
}
void OpenGL::DoRenderGroupOverrideVec3(msgr::MessagePtr* pMsg) {
    OverrideGroup<msgr::MsgRenderGroupOverrideVec3>(pMsg, "renderer::OpenGL::DoRenderGroupOverrideVec3");
}
void OpenGL::DoRenderGroupOverrideVec4(msgr::MessagePtr* pMsg) {
    OverrideGroup<msgr::MsgRenderGroupOverrideVec4>(pMsg, "renderer::OpenGL::DoRenderGroupOverrideVec4");
}
void OpenGL::DoRenderGroupOverrideMat3(msgr::MessagePtr* pMsg) {
    OverrideGroup<msgr::MsgRenderGroupOverrideMat3>(pMsg, "renderer::OpenGL::DoRenderGroupOverrideMat3");
}
void OpenGL::DoRenderGroupOverrideMat4(msgr::MessagePtr* pMsg) {
    OverrideGroup<msgr::MsgRenderGroupOverrideMat4>(pMsg, "renderer::OpenGL::DoRenderGroupOverrideMat4");
}

}  // namespace renderer
