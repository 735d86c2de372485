// renderer library: render slices, render groups, render calls, their shader-constant
// overrides, the screen quad and the look-up of shader constants by name.
#include "core/Math.h"
#include "script/CustomType.h"
#include "script/api/LibSupport.h"
#include "script/api/RendererLib.h"
#include "script/api/RendererLibTexts.h"

namespace lua {

using namespace api;

namespace {

// RenderSliceSetActive, RenderSliceSetPostProcessing and RenderGroupSetDataHolding:
// (owner, boolean) into the payload's fields pOwner and pSwitch.
template <typename Payload, typename Owner, typename Switch>
int SendSwitch(lua_State* pState, RendererLib::SignalIndex pSignal, const RendererLibTexts::SwitchTexts& pTexts, Owner pOwner,
               Switch pSwitch) {
    CheckCount(pState, 2, pTexts.Count);
    CheckArg(pState, 1, Number, pTexts.Arg1);
    CheckArg(pState, 2, Boolean, pTexts.Arg2);
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pTexts.Exception, [&](Payload& m) {
        m.*pOwner = ToInt(pState, 1);
        m.*pSwitch = ToBool(pState, 2);
    });
    return 0;
}

// AddRenderGroup and AddRenderCall: (owner) and the new id.
template <typename Payload, typename Owner>
int SendAdd(lua_State* pState, RendererLib::SignalIndex pSignal, const RendererLibTexts::IdTexts& pTexts, Owner pOwner) {
    CheckCount(pState, 1, pTexts.Count);
    CheckArg(pState, 1, Number, pTexts.Arg1);
    int id = -1;
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pTexts.Exception, [&](Payload& m) {
        m.*pOwner = ToInt(pState, 1);
        m._Id = &id;
    });
    lua_pushnumber(pState, id);
    return 1;
}

// The render-call setters taking two ids.
template <typename Payload, typename Field>
int SendCallPair(lua_State* pState, RendererLib::SignalIndex pSignal, const RendererLibTexts::PairTexts& pTexts, Field pField) {
    CheckCount(pState, 2, pTexts.Count);
    CheckArg(pState, 1, Number, pTexts.Args);
    CheckArg(pState, 2, Number, pTexts.Args);
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pTexts.Exception, [&](Payload& m) {
        m._RenderCall = ToInt(pState, 1);
        m.*pField = ToInt(pState, 2);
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
int SendOverride(lua_State* pState, RendererLib::SignalIndex pSignal, const RendererLibTexts::OverrideTexts& pTexts,
                 ArgKind pKind, Owner pOwner) {
    CheckCount(pState, 3, pTexts.Count);
    CheckArg(pState, 1, Number, pTexts.Owner);
    CheckArg(pState, 2, Number, pTexts.Owner);
    CheckArg(pState, 3, pKind, pTexts.Value);
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pTexts.Exception, [&](Payload& m) {
        m.*pOwner = ToInt(pState, 1);
        m._Constant = ToInt(pState, 2);
        ReadValue(pState, m._Value);
    });
    return 0;
}

}  // namespace

// ---- Render slices ----

int RendererLib::RenderSliceSetActive(lua_State* pState) {
    typedef msgr::MsgRenderSliceSetActive M;
    return SendSwitch<M>(pState, SigRenderSliceSetActive, RendererLibTexts::RenderSliceSetActive, &M::_RenderSlice, &M::_Active);
}

int RendererLib::RenderSliceSetPostProcessing(lua_State* pState) {
    typedef msgr::MsgRenderSliceSetPostProcessing M;
    return SendSwitch<M>(pState, SigRenderSliceSetPostProcessing, RendererLibTexts::RenderSliceSetPostProcessing,
                         &M::_RenderSlice, &M::_PostProcessing);
}

// ---- Render groups ----

int RendererLib::AddRenderGroup(lua_State* pState) {
    return SendAdd<msgr::MsgAddRenderGroup>(pState, SigAddRenderGroup, RendererLibTexts::AddRenderGroup,
                                            &msgr::MsgAddRenderGroup::_RenderSlice);
}

int RendererLib::RenderGroupSetRendertarget(lua_State* pState) {
    CheckCount(pState, 2, RendererLibTexts::GroupSetTargetCount);
    CheckArgsNumbered(pState, 1, 2, Number, RendererLibTexts::GroupSetTargetNumbers);
    Send<msgr::MsgRenderGroupSetRendertarget>(pState, Signal(pState, SigRenderGroupSetRendertarget),
                                              RendererLibTexts::GroupSetTargetException,
                                              [&](msgr::MsgRenderGroupSetRendertarget& m) {
                                                  m._RenderGroup = ToInt(pState, 1);
                                                  m._Rendertarget = ToInt(pState, 2);
                                              });
    return 0;
}

int RendererLib::RenderGroupSetDataHolding(lua_State* pState) {
    typedef msgr::MsgRenderGroupSetDataHolding M;
    return SendSwitch<M>(pState, SigRenderGroupSetDataHolding, RendererLibTexts::RenderGroupSetDataHolding, &M::_RenderGroup,
                         &M::_DataHolding);
}

int RendererLib::RenderGroupSetPostProcessingRendertarget(lua_State* pState) {
    const RendererLibTexts::IdTexts& t = RendererLibTexts::RenderGroupSetPostProcessingRendertarget;
    CheckCount(pState, 1, t.Count);
    CheckArg(pState, 1, Number, t.Arg1);
    Send<msgr::MsgRenderGroupSetPostProcessingRendertarget>(
        pState, Signal(pState, SigRenderGroupSetPostProcessingRendertarget), t.Exception,
        [&](msgr::MsgRenderGroupSetPostProcessingRendertarget& m) { m._RenderGroup = ToInt(pState, 1); });
    return 0;
}

int RendererLib::RenderGroupAddRendertargetBinding(lua_State* pState) {
    CheckCount(pState, 3, RendererLibTexts::GroupBindingCount);
    CheckArgsNumbered(pState, 1, 3, Number, RendererLibTexts::GroupBindingNumbers);
    Send<msgr::MsgRenderGroupAddRendertargetBinding>(pState, Signal(pState, SigRenderGroupAddRendertargetBinding),
                                                     RendererLibTexts::GroupBindingException,
                                                     [&](msgr::MsgRenderGroupAddRendertargetBinding& m) {
                                                         m._RenderGroup = ToInt(pState, 1);
                                                         m._TextureIndex = ToInt(pState, 2);
                                                         m._TextureUnit = ToInt(pState, 3);
                                                     });
    return 0;
}

int RendererLib::RenderGroupSetClear(lua_State* pState) {
    CheckCount(pState, 4, RendererLibTexts::GroupSetClearCount);
    CheckArg(pState, 1, Number, RendererLibTexts::GroupSetClearArg1);
    CheckArgsNumbered(pState, 2, 4, Boolean, RendererLibTexts::GroupSetClearBooleans);
    Send<msgr::MsgRenderGroupSetClear>(pState, Signal(pState, SigRenderGroupSetClear), RendererLibTexts::GroupSetClearException,
                                       [&](msgr::MsgRenderGroupSetClear& m) {
                                           m._RenderGroup = ToInt(pState, 1);
                                           m._ClearDepth = ToBool(pState, 2);
                                           m._ClearColor = ToBool(pState, 3);
                                           m._ClearStencil = ToBool(pState, 4);
                                       });
    return 0;
}

// ---- Render calls ----

int RendererLib::AddRenderCall(lua_State* pState) {
    return SendAdd<msgr::MsgAddRenderCall>(pState, SigAddRenderCall, RendererLibTexts::AddRenderCall,
                                           &msgr::MsgAddRenderCall::_RenderGroup);
}

int RendererLib::RenderCallSetVertexBuffer(lua_State* pState) {
    return SendCallPair<msgr::MsgRenderCallSetVertexBuffer>(pState, SigRenderCallSetVertexBuffer,
                                                            RendererLibTexts::RenderCallSetVertexBuffer,
                                                            &msgr::MsgRenderCallSetVertexBuffer::_VertexBuffer);
}

int RendererLib::RenderCallSetShader(lua_State* pState) {
    return SendCallPair<msgr::MsgRenderCallSetShader>(pState, SigRenderCallSetShader, RendererLibTexts::RenderCallSetShader,
                                                      &msgr::MsgRenderCallSetShader::_Shader);
}

int RendererLib::RenderCallSetStateObject(lua_State* pState) {
    return SendCallPair<msgr::MsgRenderCallSetStateObject>(pState, SigRenderCallSetStateObject,
                                                           RendererLibTexts::RenderCallSetStateObject,
                                                           &msgr::MsgRenderCallSetStateObject::_StateObject);
}

int RendererLib::RenderCallAddTexture(lua_State* pState) {
    CheckCount(pState, 3, RendererLibTexts::CallAddTextureCount);
    for (int i = 1; i <= 3; ++i)
        CheckArg(pState, i, Number, RendererLibTexts::CallAddTextureArgs);
    Send<msgr::MsgRenderCallAddTexture>(pState, Signal(pState, SigRenderCallAddTexture),
                                        RendererLibTexts::CallAddTextureException, [&](msgr::MsgRenderCallAddTexture& m) {
                                            m._RenderCall = ToInt(pState, 1);
                                            m._Texture = ToInt(pState, 2);
                                            m._TextureUnit = ToInt(pState, 3);
                                        });
    return 0;
}

// ---- Screen quad and shader constants ----

int RendererLib::GetScreenQuad(lua_State* pState) {
    CheckCount(pState, 0, RendererLibTexts::GetScreenQuadCount);
    int id = -1;
    Send<msgr::MsgGetScreenQuad>(pState, Signal(pState, SigGetScreenQuad), RendererLibTexts::GetScreenQuadException,
                                 [&](msgr::MsgGetScreenQuad& m) { m._VertexBuffer = &id; });
    lua_pushnumber(pState, id);
    return 1;
}

int RendererLib::GetShaderConstant(lua_State* pState) {
    CheckCount(pState, 1, RendererLibTexts::GetShaderConstantCount);
    CheckArg(pState, 1, String, RendererLibTexts::GetShaderConstantArg1);
    int id = -1;
    Send<msgr::MsgGetShaderConstant>(pState, Signal(pState, SigGetShaderConstant), RendererLibTexts::GetShaderConstantException,
                                     [&](msgr::MsgGetShaderConstant& m) {
                                         m._Name = ToText(pState, 1);
                                         m._Id = &id;
                                     });
    lua_pushnumber(pState, id);
    return 1;
}

// ---- Shader-constant overrides ----

#define NY_GROUP_OVERRIDE(T, KIND)                                                                               \
    int RendererLib::RenderGroupOverride##T(lua_State* pState) {                                                 \
        return SendOverride<msgr::MsgRenderGroupOverride##T>(pState, SigRenderGroupOverride##T,                  \
                                                             RendererLibTexts::RenderGroupOverride##T, KIND,                \
                                                             &msgr::MsgRenderGroupOverride##T::_RenderGroup);    \
    }
#define NY_CALL_OVERRIDE(T, KIND)                                                                               \
    int RendererLib::RenderCallOverride##T(lua_State* pState) {                                                 \
        return SendOverride<msgr::MsgRenderCallOverride##T>(pState, SigRenderCallOverride##T,                   \
                                                            RendererLibTexts::RenderCallOverride##T, KIND,                 \
                                                            &msgr::MsgRenderCallOverride##T::_RenderCall);      \
    }
NY_GROUP_OVERRIDE(Int, Number)
NY_GROUP_OVERRIDE(Float, Number)
NY_GROUP_OVERRIDE(Vec2, Vec2Arg)
NY_GROUP_OVERRIDE(Vec3, Vec3Arg)
NY_GROUP_OVERRIDE(Vec4, Vec4Arg)
NY_GROUP_OVERRIDE(Mat3, Mat3Arg)
NY_GROUP_OVERRIDE(Mat4, Mat4Arg)
NY_CALL_OVERRIDE(Int, Number)
NY_CALL_OVERRIDE(Float, Number)
NY_CALL_OVERRIDE(Vec2, Vec2Arg)
NY_CALL_OVERRIDE(Vec3, Vec3Arg)
NY_CALL_OVERRIDE(Vec4, Vec4Arg)
NY_CALL_OVERRIDE(Mat3, Mat3Arg)
NY_CALL_OVERRIDE(Mat4, Mat4Arg)
#undef NY_GROUP_OVERRIDE
#undef NY_CALL_OVERRIDE

}  // namespace lua
