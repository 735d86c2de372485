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
typedef RendererLib::Call Call;

namespace {

// RenderSliceSetActive, RenderSliceSetPostProcessing and RenderGroupSetDataHolding:
// (owner, boolean) into the payload's fields pOwner and pSwitch. pArg2 is the text of the
// boolean check, null for the generated one.
template <typename Payload, typename Owner, typename Switch>
int SendSwitch(const Call& pCall, Owner pOwner, Switch pSwitch, const char* pArg2 = nullptr) {
    pCall.CountExpecting(2);
    pCall.Arg(1, Number);
    pCall.Arg(2, Boolean, pArg2);
    pCall.Send([&](Payload& pMsg) {
        pMsg.*pOwner = pCall.Int(1);
        pMsg.*pSwitch = pCall.Bool(2);
    });
    return 0;
}

// AddRenderGroup and AddRenderCall: (owner) and the new id.
template <typename Payload, typename Owner>
int SendAdd(const Call& pCall, Owner pOwner) {
    pCall.CountNamed(1, Texts::AddCount);
    pCall.ArgNamed(1, Number, Texts::AddArg1);
    int id = -1;
    pCall.Send([&](Payload& pMsg) {
        pMsg.*pOwner = pCall.Int(1);
        pMsg._Id = &id;
    });
    return pCall.Push(id);
}

// The render-call setters taking two ids, after their checks.
template <typename Payload, typename Field>
int SendCallPair(const Call& pCall, Field pField) {
    pCall.Send([&](Payload& pMsg) {
        pMsg._RenderCall = pCall.Int(1);
        pMsg.*pField = pCall.Int(2);
    });
    return 0;
}

// Reading the value of an override from argument 3, by the payload's value type.
void ReadValue(lua_State* pState, int& pValue) { pValue = ToInt(pState, 3); }
void ReadValue(lua_State* pState, float& pValue) { pValue = ToFloat(pState, 3); }
void ReadValue(lua_State* pState, Vec2& pValue) {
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
    for (int i = 0; i < 9; ++i)
        pValue.m[i] = f[i];
}
void ReadValue(lua_State* pState, Mat4& pValue) {
    const float* f = ToMat4(pState, 3);
    for (int i = 0; i < 16; ++i)
        pValue.m[i] = f[i];
}

// One of the fourteen override functions: (owner, shaderConstant, value). The value is
// copied into the message, so later changes of the Lua value leave the override alone.
template <typename Payload, typename Owner>
int SendOverride(const Call& pCall, ArgKind pKind, Owner pOwner) {
    pCall.Count(3);
    pCall.ArgsNamed(1, 2, Number, Texts::OverrideOwner);
    pCall.Arg(3, pKind);
    pCall.Send([&](Payload& pMsg) {
        pMsg.*pOwner = pCall.Int(1);
        pMsg._Constant = pCall.Int(2);
        ReadValue(pCall.State(), pMsg._Value);
    });
    return 0;
}

}  // namespace

// ---- Render slices ----

int RendererLib::RenderSliceSetActive(const Call& pCall) {
    typedef msgr::MsgRenderSliceSetActive M;
    return SendSwitch<M>(pCall, &M::_RenderSlice, &M::_Active, Texts::SliceSetActiveArg2);
}

int RendererLib::RenderSliceSetPostProcessing(const Call& pCall) {
    typedef msgr::MsgRenderSliceSetPostProcessing M;
    return SendSwitch<M>(pCall, &M::_RenderSlice, &M::_PostProcessing, Texts::SliceSetPostProcessingArg2);
}

// ---- Render groups ----

int RendererLib::AddRenderGroup(const Call& pCall) {
    return SendAdd<msgr::MsgAddRenderGroup>(pCall, &msgr::MsgAddRenderGroup::_RenderSlice);
}

int RendererLib::RenderGroupSetRendertarget(const Call& pCall) {
    pCall.Count(2);
    pCall.Args(1, 2, Number);
    pCall.Send([&](msgr::MsgRenderGroupSetRendertarget& pMsg) {
        pMsg._RenderGroup = pCall.Int(1);
        pMsg._Rendertarget = pCall.Int(2);
    });
    return 0;
}

int RendererLib::RenderGroupSetDataHolding(const Call& pCall) {
    typedef msgr::MsgRenderGroupSetDataHolding M;
    return SendSwitch<M>(pCall, &M::_RenderGroup, &M::_DataHolding);
}

int RendererLib::RenderGroupSetPostProcessingRendertarget(const Call& pCall) {
    pCall.Count(1);
    pCall.Arg(1, Number);
    pCall.Send([&](msgr::MsgRenderGroupSetPostProcessingRendertarget& pMsg) { pMsg._RenderGroup = pCall.Int(1); });
    return 0;
}

int RendererLib::RenderGroupAddRendertargetBinding(const Call& pCall) {
    pCall.Count(3);
    pCall.Args(1, 3, Number);
    pCall.Send([&](msgr::MsgRenderGroupAddRendertargetBinding& pMsg) {
        pMsg._RenderGroup = pCall.Int(1);
        pMsg._TextureIndex = pCall.Int(2);
        pMsg._TextureUnit = pCall.Int(3);
    });
    return 0;
}

int RendererLib::RenderGroupSetClear(const Call& pCall) {
    pCall.CountExpecting(4);
    pCall.Arg(1, Number);
    pCall.Args(2, 4, Boolean);
    pCall.Send([&](msgr::MsgRenderGroupSetClear& pMsg) {
        pMsg._RenderGroup = pCall.Int(1);
        pMsg._ClearDepth = pCall.Bool(2);
        pMsg._ClearColor = pCall.Bool(3);
        pMsg._ClearStencil = pCall.Bool(4);
    });
    return 0;
}

// ---- Render calls ----

int RendererLib::AddRenderCall(const Call& pCall) {
    return SendAdd<msgr::MsgAddRenderCall>(pCall, &msgr::MsgAddRenderCall::_RenderGroup);
}

int RendererLib::RenderCallSetVertexBuffer(const Call& pCall) {
    pCall.Count(2, Texts::CallSetVertexBufferCount);
    pCall.Args(1, 2, Number, Texts::CallSetVertexBufferArgs);
    return SendCallPair<msgr::MsgRenderCallSetVertexBuffer>(pCall, &msgr::MsgRenderCallSetVertexBuffer::_VertexBuffer);
}

int RendererLib::RenderCallSetShader(const Call& pCall) {
    pCall.Count(2);
    pCall.ArgsNamed(1, 2, Number, Texts::BothNumbers);
    return SendCallPair<msgr::MsgRenderCallSetShader>(pCall, &msgr::MsgRenderCallSetShader::_Shader);
}

int RendererLib::RenderCallSetStateObject(const Call& pCall) {
    pCall.Count(2);
    pCall.ArgsNamed(1, 2, Number, Texts::BothNumbers);
    return SendCallPair<msgr::MsgRenderCallSetStateObject>(pCall, &msgr::MsgRenderCallSetStateObject::_StateObject);
}

int RendererLib::RenderCallAddTexture(const Call& pCall) {
    pCall.Count(3, Texts::CallAddTextureCount);
    pCall.Args(1, 3, Number, Texts::CallAddTextureArgs);
    pCall.Send([&](msgr::MsgRenderCallAddTexture& pMsg) {
        pMsg._RenderCall = pCall.Int(1);
        pMsg._Texture = pCall.Int(2);
        pMsg._TextureUnit = pCall.Int(3);
    });
    return 0;
}

// ---- Screen quad and shader constants ----

int RendererLib::GetScreenQuad(const Call& pCall) {
    pCall.Count(0);
    int id = -1;
    pCall.Send([&](msgr::MsgGetScreenQuad& pMsg) { pMsg._VertexBuffer = &id; });
    return pCall.Push(id);
}

int RendererLib::GetShaderConstant(const Call& pCall) {
    pCall.Count(1);
    pCall.Arg(1, String, Texts::GetShaderConstantArg1);
    int id = -1;
    pCall.Send([&](msgr::MsgGetShaderConstant& pMsg) {
        pMsg._Name = pCall.Text(1);
        pMsg._Id = &id;
    });
    return pCall.Push(id);
}

// ---- Shader-constant overrides ----

#define NY_OVERRIDE(Owner, T, KIND)                                                                      \
    int RendererLib::Owner##Override##T(const Call& pCall) {                                             \
        return SendOverride<msgr::Msg##Owner##Override##T>(pCall, KIND, &msgr::Msg##Owner##Override##T::_##Owner); \
    }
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
