#pragma once
// Payloads of the render-graph messages: render slices (numbers 0 to 5), render groups and
// render calls with their shader-constant overrides. Override values are held in the
// payload itself, matrices in the column-major element order of Mat3 and Mat4.
#include <vector>

#include "core/Math.h"
#include "core/Message.h"

namespace msgr {

// ---- Render slices ----

// "RenderSliceSetNum": the number of render slices. Nothing in the engine sends it; the
// class matches what its handler reads.
class MsgRenderSliceSetNum : public Message {
public:
    unsigned _Count = 0;
};
NY_MESSAGE(MsgRenderSliceSetNum, "RenderSliceSetNum");

// "RenderSliceSetPostProcessing": marks a slice as holding post-processing passes.
class MsgRenderSliceSetPostProcessing : public Message {
public:
    int _RenderSlice = 0;
    bool _PostProcessing = false;
};
NY_MESSAGE(MsgRenderSliceSetPostProcessing, "RenderSliceSetPostProcessing");

// "RenderSliceSetActive".
class MsgRenderSliceSetActive : public Message {
public:
    int _RenderSlice = 0;
    bool _Active = false;
};
NY_MESSAGE(MsgRenderSliceSetActive, "RenderSliceSetActive");

// ---- Render groups ----

// "AddRenderGroup": out, the id of a new render group in a slice.
class MsgAddRenderGroup : public Message {
public:
    int _RenderSlice = 0;
    int* _Id = nullptr;
};
NY_MESSAGE(MsgAddRenderGroup, "AddRenderGroup");

// "RenderGroupSetRendertarget".
class MsgRenderGroupSetRendertarget : public Message {
public:
    int _RenderGroup = -1;
    int _Rendertarget = -1;
};
NY_MESSAGE(MsgRenderGroupSetRendertarget, "RenderGroupSetRendertarget");

// "RenderGroupSetDataHolding".
class MsgRenderGroupSetDataHolding : public Message {
public:
    int _RenderGroup = -1;
    bool _DataHolding = false;
};
NY_MESSAGE(MsgRenderGroupSetDataHolding, "RenderGroupSetDataHolding");

// "RenderGroupSetPostProcessingRendertarget".
class MsgRenderGroupSetPostProcessingRendertarget : public Message {
public:
    int _RenderGroup = -1;
};
NY_MESSAGE(MsgRenderGroupSetPostProcessingRendertarget, "RenderGroupSetPostProcessingRendertarget");

// "RenderGroupAddRendertargetBinding": binds texture _TextureIndex of the data-holding
// render target (-1: its depth texture) to a texture unit.
class MsgRenderGroupAddRendertargetBinding : public Message {
public:
    int _RenderGroup = -1;
    int _TextureIndex = 0;
    int _TextureUnit = 0;
};
NY_MESSAGE(MsgRenderGroupAddRendertargetBinding, "RenderGroupAddRendertargetBinding");

// "RenderGroupOverrideInt": overrides a shader constant for every call of a render group.
class MsgRenderGroupOverrideInt : public Message {
public:
    int _RenderGroup = -1;
    int _Constant = -1;
    int _Value = 0;
};
NY_MESSAGE(MsgRenderGroupOverrideInt, "RenderGroupOverrideInt");

// "RenderGroupOverrideFloat": overrides a shader constant for every call of a render group.
class MsgRenderGroupOverrideFloat : public Message {
public:
    int _RenderGroup = -1;
    int _Constant = -1;
    float _Value = 0.0f;
};
NY_MESSAGE(MsgRenderGroupOverrideFloat, "RenderGroupOverrideFloat");

// "RenderGroupOverrideVec2": overrides a shader constant for every call of a render group.
class MsgRenderGroupOverrideVec2 : public Message {
public:
    int _RenderGroup = -1;
    int _Constant = -1;
    Vec2 _Value{};
};
NY_MESSAGE(MsgRenderGroupOverrideVec2, "RenderGroupOverrideVec2");

// "RenderGroupOverrideVec3": overrides a shader constant for every call of a render group.
class MsgRenderGroupOverrideVec3 : public Message {
public:
    int _RenderGroup = -1;
    int _Constant = -1;
    Vec3 _Value{};
};
NY_MESSAGE(MsgRenderGroupOverrideVec3, "RenderGroupOverrideVec3");

// "RenderGroupOverrideVec4": overrides a shader constant for every call of a render group.
class MsgRenderGroupOverrideVec4 : public Message {
public:
    int _RenderGroup = -1;
    int _Constant = -1;
    Vec4 _Value;
};
NY_MESSAGE(MsgRenderGroupOverrideVec4, "RenderGroupOverrideVec4");

// "RenderGroupOverrideMat3": overrides a shader constant for every call of a render group.
class MsgRenderGroupOverrideMat3 : public Message {
public:
    int _RenderGroup = -1;
    int _Constant = -1;
    Mat3 _Value{};
};
NY_MESSAGE(MsgRenderGroupOverrideMat3, "RenderGroupOverrideMat3");

// "RenderGroupOverrideMat4": overrides a shader constant for every call of a render group.
class MsgRenderGroupOverrideMat4 : public Message {
public:
    int _RenderGroup = -1;
    int _Constant = -1;
    Mat4 _Value{};
};
NY_MESSAGE(MsgRenderGroupOverrideMat4, "RenderGroupOverrideMat4");

// "RenderGroupSetClear": clear flags in the order depth, colour, stencil (unlike
// "RendertargetSetClear").
class MsgRenderGroupSetClear : public Message {
public:
    int _RenderGroup = -1;
    bool _ClearDepth = false;
    bool _ClearColor = false;
    bool _ClearStencil = false;
};
NY_MESSAGE(MsgRenderGroupSetClear, "RenderGroupSetClear");

// ---- Render calls ----

// "AddRenderCall": out, the id of a new render call in a group.
class MsgAddRenderCall : public Message {
public:
    int _RenderGroup = -1;
    int* _Id = nullptr;
};
NY_MESSAGE(MsgAddRenderCall, "AddRenderCall");

// "RenderCallSetVertexBuffer".
class MsgRenderCallSetVertexBuffer : public Message {
public:
    int _RenderCall = -1;
    int _VertexBuffer = -1;
};
NY_MESSAGE(MsgRenderCallSetVertexBuffer, "RenderCallSetVertexBuffer");

// "RenderCallSetShader".
class MsgRenderCallSetShader : public Message {
public:
    int _RenderCall = -1;
    int _Shader = -1;
};
NY_MESSAGE(MsgRenderCallSetShader, "RenderCallSetShader");

// "RenderCallSetStateObject".
class MsgRenderCallSetStateObject : public Message {
public:
    int _RenderCall = -1;
    int _StateObject = -1;
};
NY_MESSAGE(MsgRenderCallSetStateObject, "RenderCallSetStateObject");

// "RenderCallSetRange": draws _Count vertices from _First. Nothing in the engine sends it;
// the class matches what its handler reads.
class MsgRenderCallSetRange : public Message {
public:
    int _RenderCall = -1;
    int _First = 0;
    int _Count = 0;
};
NY_MESSAGE(MsgRenderCallSetRange, "RenderCallSetRange");

// "RenderCallAddTexture".
class MsgRenderCallAddTexture : public Message {
public:
    int _RenderCall = -1;
    int _Texture = -1;
    int _TextureUnit = 0;
};
NY_MESSAGE(MsgRenderCallAddTexture, "RenderCallAddTexture");

// "RenderCallOverrideInt": overrides a shader constant for one render call.
class MsgRenderCallOverrideInt : public Message {
public:
    int _RenderCall = -1;
    int _Constant = -1;
    int _Value = 0;
};
NY_MESSAGE(MsgRenderCallOverrideInt, "RenderCallOverrideInt");

// "RenderCallOverrideFloat": overrides a shader constant for one render call.
class MsgRenderCallOverrideFloat : public Message {
public:
    int _RenderCall = -1;
    int _Constant = -1;
    float _Value = 0.0f;
};
NY_MESSAGE(MsgRenderCallOverrideFloat, "RenderCallOverrideFloat");

// "RenderCallOverrideVec2": overrides a shader constant for one render call.
class MsgRenderCallOverrideVec2 : public Message {
public:
    int _RenderCall = -1;
    int _Constant = -1;
    Vec2 _Value{};
};
NY_MESSAGE(MsgRenderCallOverrideVec2, "RenderCallOverrideVec2");

// "RenderCallOverrideVec3": overrides a shader constant for one render call.
class MsgRenderCallOverrideVec3 : public Message {
public:
    int _RenderCall = -1;
    int _Constant = -1;
    Vec3 _Value{};
};
NY_MESSAGE(MsgRenderCallOverrideVec3, "RenderCallOverrideVec3");

// "RenderCallOverrideVec4": overrides a shader constant for one render call.
class MsgRenderCallOverrideVec4 : public Message {
public:
    int _RenderCall = -1;
    int _Constant = -1;
    Vec4 _Value;
};
NY_MESSAGE(MsgRenderCallOverrideVec4, "RenderCallOverrideVec4");

// "RenderCallOverrideMat3": overrides a shader constant for one render call.
class MsgRenderCallOverrideMat3 : public Message {
public:
    int _RenderCall = -1;
    int _Constant = -1;
    Mat3 _Value{};
};
NY_MESSAGE(MsgRenderCallOverrideMat3, "RenderCallOverrideMat3");

// "RenderCallOverrideMat4": overrides a shader constant for one render call.
class MsgRenderCallOverrideMat4 : public Message {
public:
    int _RenderCall = -1;
    int _Constant = -1;
    Mat4 _Value{};
};
NY_MESSAGE(MsgRenderCallOverrideMat4, "RenderCallOverrideMat4");

}  // namespace msgr
