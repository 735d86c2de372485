// renderer library: render slices, render groups, render calls, their shader-constant
// overrides, the screen quad and the look-up of shader constants by name.
#include "core/Math.h"
#include "script/CustomType.h"
#include "script/api/LibSupport.h"
#include "script/api/RendererLib.h"
#include "script/api/RendererLibTexts.h"

namespace lua {

using namespace api;
namespace Texts = RendererLibTexts;
// Call wraps one invocation of a library function. The helpers below take it by const reference
// and use it for every check, send and push.
typedef RendererLib::Call Call;

namespace {

// RenderSliceSetActive, RenderSliceSetPostProcessing and RenderGroupSetDataHolding:
// (owner, boolean) into the payload's fields pOwner and pSwitch. pArg2 is the text of the
// boolean check, null for the generated one.
template <typename Payload>
int SendSwitch(const Call& pCall, int Payload::*pOwner, bool Payload::*pSwitch, const char* pArg2 = nullptr) {
    // The checks run in this order, count first, and all of them run before the message is sent.
    pCall.CountExpecting(2);
    pCall.Arg(1, Number);
    pCall.Arg(2, Boolean, pArg2);
    // Argument 1 fills pOwner and argument 2 fills pSwitch. The member pointers let one body serve
    // three payload types whose field names differ: for RenderSliceSetActive, (3, true) sets
    // _RenderSlice=3 and _Active=true.
    pCall.SendArgs(pOwner, pSwitch);
    return 0;
}

// AddRenderGroup and AddRenderCall: (owner) and the new id.
template <typename Payload>
int SendAdd(const Call& pCall, int Payload::*pOwner) {
    pCall.CountNamed(1, Texts::AddCount);
    pCall.ArgNamed(1, Number, Texts::AddArg1);
    // -1 presets the out-field _Id, and argument 1 goes to pOwner. Push returns the id the handler
    // wrote, or -1 when it wrote none, and its result is the count of values returned to Lua.
    return pCall.Push(pCall.SendArgsFor(-1, &Payload::_Id, pOwner));
}

// The render-call setters taking two ids, after their checks.
template <typename Payload>
int SendCallPair(const Call& pCall, int Payload::*pField) {
    // Argument 1 fills _RenderCall and argument 2 fills the field chosen by pField. The count and
    // type checks stay with the callers because each caller uses its own error texts.
    pCall.SendArgs(&Payload::_RenderCall, pField);
    return 0;
}

// Reading the value of an override from argument 3, by the payload's value type.
void ReadValue(lua_State* pState, int& pValue) { pValue = ToInt(pState, 3); }
// Each overload reads argument 3, which SendOverride has already checked against the matching
// kind. Int and Float share the Number check and differ only in this conversion.
void ReadValue(lua_State* pState, float& pValue) { pValue = ToFloat(pState, 3); }
void ReadValue(lua_State* pState, Vec2& pValue) {
    // The floats are copied out at once into the payload's own Vec2, so the message holds its own
    // value.
    const float* f = ToVec2(pState, 3);
    pValue = Vec2{f[0], f[1]};
}
void ReadValue(lua_State* pState, Vec3& pValue) {
    const float* f = ToVec3(pState, 3);
    pValue = Vec3{f[0], f[1], f[2]};
}
void ReadValue(lua_State* pState, Vec4& pValue) {
    const float* f = ToVec4(pState, 3);
    pValue = Vec4(f[0], f[1], f[2], f[3]);
}
void ReadValue(lua_State* pState, Mat3& pValue) {
    const float* f = ToMat3(pState, 3);
    // All nine floats are copied index for index, in the order the Lua mat3 stores them, with no
    // transposition.
    for (int i = 0; i < 9; ++i)
        pValue.m[i] = f[i];
}
void ReadValue(lua_State* pState, Mat4& pValue) {
    // Sixteen floats are copied index for index, in the same way.
    const float* f = ToMat4(pState, 3);
    for (int i = 0; i < 16; ++i)
        pValue.m[i] = f[i];
}

// One of the fourteen override functions: (owner, shaderConstant, value). The value is
// copied into the message, so later changes of the Lua value leave the override alone.
template <typename Payload>
int SendOverride(const Call& pCall, ArgKind pKind, int Payload::*pOwner) {
    pCall.Count(3);
    // The owner and the constant id are checked together and share the OverrideOwner text.
    pCall.ArgsNamed(1, 2, Number, Texts::OverrideOwner);
    // pKind is the check for the payload's value type, given by the NY_OVERRIDE row.
    pCall.Arg(3, pKind);
    // The lambda fills the message before it goes out. The owner field chosen by pOwner gets
    // argument 1, _Constant gets argument 2, and the ReadValue overload picked by the type of
    // _Value reads argument 3.
    pCall.Send([&](Payload& pMsg) {
        pMsg.*pOwner = pCall.Int(1);
        pMsg._Constant = pCall.Int(2);
        ReadValue(pCall.State(), pMsg._Value);
    });
    return 0;
}

}  // namespace

// ---- Render slices ----

int RendererLib::RenderSliceSetActive(lua_State* pState) {
    const Call call(pState, FnRenderSliceSetActive);
    typedef msgr::MsgRenderSliceSetActive M;
    // The boolean check here uses a text of its own.
    return SendSwitch<M>(call, &M::_RenderSlice, &M::_Active, Texts::SliceSetActiveArg2);
}

int RendererLib::RenderSliceSetPostProcessing(lua_State* pState) {
    const Call call(pState, FnRenderSliceSetPostProcessing);
    typedef msgr::MsgRenderSliceSetPostProcessing M;
    return SendSwitch<M>(call, &M::_RenderSlice, &M::_PostProcessing, Texts::SliceSetPostProcessingArg2);
}

// ---- Render groups ----

int RendererLib::AddRenderGroup(lua_State* pState) {
    const Call call(pState, FnAddRenderGroup);
    // The render slice from argument 1 is the owner. For example, AddRenderGroup(0) returns the
    // new group's id, or -1 if the handler writes none.
    return SendAdd<msgr::MsgAddRenderGroup>(call, &msgr::MsgAddRenderGroup::_RenderSlice);
}

int RendererLib::RenderGroupSetRendertarget(lua_State* pState) {
    const Call call(pState, FnRenderGroupSetRendertarget);
    call.Count(2);
    call.Args(1, 2, Number);
    // Argument 1 goes to _RenderGroup and argument 2 goes to _Rendertarget.
    call.SendArgs(&msgr::MsgRenderGroupSetRendertarget::_RenderGroup, &msgr::MsgRenderGroupSetRendertarget::_Rendertarget);
    return 0;
}

int RendererLib::RenderGroupSetDataHolding(lua_State* pState) {
    const Call call(pState, FnRenderGroupSetDataHolding);
    typedef msgr::MsgRenderGroupSetDataHolding M;
    // No text is passed here, so the boolean check falls back to the generated one.
    return SendSwitch<M>(call, &M::_RenderGroup, &M::_DataHolding);
}

int RendererLib::RenderGroupSetPostProcessingRendertarget(lua_State* pState) {
    const Call call(pState, FnRenderGroupSetPostProcessingRendertarget);
    call.Count(1);
    call.Arg(1, Number);
    // The script passes only the group id, and no render target comes from the arguments.
    call.SendArgs(&msgr::MsgRenderGroupSetPostProcessingRendertarget::_RenderGroup);
    return 0;
}

int RendererLib::RenderGroupAddRendertargetBinding(lua_State* pState) {
    const Call call(pState, FnRenderGroupAddRendertargetBinding);
    call.Count(3);
    call.Args(1, 3, Number);
    typedef msgr::MsgRenderGroupAddRendertargetBinding M;
    // The arguments fill the fields in the order listed: (g, 0, 2) sends _RenderGroup=g,
    // _TextureIndex=0 and _TextureUnit=2.
    call.SendArgs(&M::_RenderGroup, &M::_TextureIndex, &M::_TextureUnit);
    return 0;
}

int RendererLib::RenderGroupSetClear(lua_State* pState) {
    const Call call(pState, FnRenderGroupSetClear);
    call.CountExpecting(4);
    call.Arg(1, Number);
    // Arguments 2 to 4 must all be booleans, and they fill depth, colour and stencil in that
    // order. So (g, true, false, false) sets only _ClearDepth.
    call.Args(2, 4, Boolean);
    typedef msgr::MsgRenderGroupSetClear M;
    call.SendArgs(&M::_RenderGroup, &M::_ClearDepth, &M::_ClearColor, &M::_ClearStencil);
    return 0;
}

// ---- Render calls ----

int RendererLib::AddRenderCall(lua_State* pState) {
    const Call call(pState, FnAddRenderCall);
    // The render group from argument 1 is the owner. The new call's id is returned, or -1 if the
    // handler writes none.
    return SendAdd<msgr::MsgAddRenderCall>(call, &msgr::MsgAddRenderCall::_RenderGroup);
}

int RendererLib::RenderCallSetVertexBuffer(lua_State* pState) {
    const Call call(pState, FnRenderCallSetVertexBuffer);
    // Both the count check and the type check of this function carry their own texts.
    call.Count(2, Texts::CallSetVertexBufferCount);
    call.Args(1, 2, Number, Texts::CallSetVertexBufferArgs);
    return SendCallPair<msgr::MsgRenderCallSetVertexBuffer>(call, &msgr::MsgRenderCallSetVertexBuffer::_VertexBuffer);
}

int RendererLib::RenderCallSetShader(lua_State* pState) {
    const Call call(pState, FnRenderCallSetShader);
    call.Count(2);
    // BothNumbers is shared with RenderCallSetStateObject and ModelSetShader.
    call.ArgsNamed(1, 2, Number, Texts::BothNumbers);
    return SendCallPair<msgr::MsgRenderCallSetShader>(call, &msgr::MsgRenderCallSetShader::_Shader);
}

int RendererLib::RenderCallSetStateObject(lua_State* pState) {
    const Call call(pState, FnRenderCallSetStateObject);
    call.Count(2);
    call.ArgsNamed(1, 2, Number, Texts::BothNumbers);
    // Argument 2 is the state object's id, which goes to _StateObject.
    return SendCallPair<msgr::MsgRenderCallSetStateObject>(call, &msgr::MsgRenderCallSetStateObject::_StateObject);
}

int RendererLib::RenderCallAddTexture(lua_State* pState) {
    const Call call(pState, FnRenderCallAddTexture);
    call.Count(3, Texts::CallAddTextureCount);
    call.Args(1, 3, Number, Texts::CallAddTextureArgs);
    typedef msgr::MsgRenderCallAddTexture M;
    // (call, texture, unit) fill the fields in the order listed.
    call.SendArgs(&M::_RenderCall, &M::_Texture, &M::_TextureUnit);
    return 0;
}

// ---- Screen quad and shader constants ----

int RendererLib::GetScreenQuad(lua_State* pState) {
    const Call call(pState, FnGetScreenQuad);
    call.Count(0);
    // The function takes no arguments and returns the screen quad's vertex buffer id, or -1 when
    // the handler writes none.
    return call.Push(call.SendArgsFor(-1, &msgr::MsgGetScreenQuad::_VertexBuffer));
}

int RendererLib::GetShaderConstant(lua_State* pState) {
    const Call call(pState, FnGetShaderConstant);
    call.Count(1);
    call.Arg(1, String, Texts::GetShaderConstantArg1);
    // _Id is the out-value preset to -1, and _Name takes the string from argument 1. A script
    // therefore sees -1 when the handler leaves _Id unset.
    return call.Push(call.SendArgsFor(-1, &msgr::MsgGetShaderConstant::_Id, &msgr::MsgGetShaderConstant::_Name));
}

// ---- Shader-constant overrides ----

#define NY_OVERRIDE(Owner, T, KIND)                                                     \
    int RendererLib::Owner##Override##T(lua_State* pState) {                            \
        typedef msgr::Msg##Owner##Override##T M;                                        \
        return SendOverride<M>(Call(pState, Fn##Owner##Override##T), KIND, &M::_##Owner); \
    }
// Each row defines one entry point. RenderCallOverrideVec3, for instance, sends
// MsgRenderCallOverrideVec3 with _RenderCall from argument 1 and checks argument 3 as Vec3Arg. The
// temporary Call lives until SendOverride returns.
NY_OVERRIDE(RenderGroup, Int, Number)
NY_OVERRIDE(RenderGroup, Float, Number)
NY_OVERRIDE(RenderGroup, Vec2, Vec2Arg)
NY_OVERRIDE(RenderGroup, Vec3, Vec3Arg)
NY_OVERRIDE(RenderGroup, Vec4, Vec4Arg)
NY_OVERRIDE(RenderGroup, Mat3, Mat3Arg)
NY_OVERRIDE(RenderGroup, Mat4, Mat4Arg)
NY_OVERRIDE(RenderCall, Int, Number)
NY_OVERRIDE(RenderCall, Float, Number)
NY_OVERRIDE(RenderCall, Vec2, Vec2Arg)
NY_OVERRIDE(RenderCall, Vec3, Vec3Arg)
NY_OVERRIDE(RenderCall, Vec4, Vec4Arg)
NY_OVERRIDE(RenderCall, Mat3, Mat3Arg)
NY_OVERRIDE(RenderCall, Mat4, Mat4Arg)
#undef NY_OVERRIDE

}  // namespace lua
