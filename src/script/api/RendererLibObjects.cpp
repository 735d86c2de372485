// renderer library: models, cameras and the developer overlays.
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

// A function taking one id (argument 1) that the payload's field pField receives, after
// its count check.
template <typename Payload>
int SendId(const Call& pCall, int Payload::*pField) {
    // The callers run their count check before this. Argument 1 must be a number, and it fills
    // pField.
    pCall.Arg(1, Number);
    pCall.SendArgs(pField);
    return 0;
}

// CameraGetFrom, CameraGetTo and CameraGetCameraMatrix: the value is pushed first (with
// the closure's upvalue as metatable) and the handler writes into its floats. When the
// handler raises, the value stays unreferenced and the collector frees it.
template <typename Payload, typename Field>
int GetCameraValue(const Call& pCall, Field pField, bool pMatrix) {
    pCall.CountExpecting(1);
    pCall.Arg(1, Number);
    lua_State* state = pCall.State();
    // The value is pushed before the send so the handler can write straight into the Lua value's
    // floats. A vec4 starts at (0, 0, 0, 0).
    float* floats = pMatrix ? PushMat4(state, Mat4{}, lua_upvalueindex(1))->m
                            : &PushVec4(state, Vec4(0.0f, 0.0f, 0.0f, 0.0f), lua_upvalueindex(1))->x;
    // floats points into the userdata just pushed, which stays on the stack, and so stays alive,
    // while the handler writes into it.
    pCall.Send([&](Payload& pMsg) {
        pMsg._Camera = pCall.Int(1);
        pMsg.*pField = floats;
    });
    // There is one result: the pushed value. A vec4 reads (0, 0, 0, 0) if the handler writes
    // nothing.
    return 1;
}

// A camera setter taking (camera, vec4).
template <typename Payload, typename Field>
int SetCameraVec4(const Call& pCall, Field pField) {
    pCall.CountExpecting(2);
    pCall.Arg(1, Number);
    pCall.Arg(2, Vec4Arg);
    // The pointer is read only after the Vec4Arg check. Its four floats are copied into the
    // message inside Send, while argument 2 is still on the stack.
    const float* v = ToVec4(pCall.State(), 2);
    pCall.Send([&](Payload& pMsg) {
        pMsg._Camera = pCall.Int(1);
        pMsg.*pField = Vec4(v[0], v[1], v[2], v[3]);
    });
    return 0;
}

// DrawFps and DrawProfiler: one boolean.
template <typename Payload>
int SendShow(const Call& pCall) {
    pCall.Count(1);
    pCall.Arg(1, Boolean);
    // Argument 1 fills _Show.
    pCall.SendArgs(&Payload::_Show);
    return 0;
}

}  // namespace

// ---- Models ----

int RendererLib::NewModel(lua_State* pState) {
    const Call call(pState, FnNewModel);
    call.Count(0);
    // NewModel takes no arguments and returns the new model's id, or -1 if the handler writes
    // none.
    return call.Push(call.SendArgsFor(-1, &msgr::MsgNewModel::_Id));
}

int RendererLib::DeleteModel(lua_State* pState) {
    const Call call(pState, FnDeleteModel);
    call.Count(1);
    // The count is checked here, and SendId then checks the type and sends.
    return SendId<msgr::MsgDeleteModel>(call, &msgr::MsgDeleteModel::_Model);
}

int RendererLib::ModelLoadFile(lua_State* pState) {
    const Call call(pState, FnModelLoadFile);
    call.Count(2);
    call.Arg(1, Number);
    call.Arg(2, String);
    // Argument 1 fills _Model, and argument 2, the path string, fills _Path.
    call.SendArgs(&msgr::MsgModelLoadFile::_Model, &msgr::MsgModelLoadFile::_Path);
    return 0;
}

int RendererLib::ModelSetShader(lua_State* pState) {
    const Call call(pState, FnModelSetShader);
    call.Count(2);
    call.ArgsNamed(1, 2, Number, Texts::BothNumbers);
    call.SendArgs(&msgr::MsgModelSetShader::_Model, &msgr::MsgModelSetShader::_Shader);
    return 0;
}

int RendererLib::ModelResetTextures(lua_State* pState) {
    const Call call(pState, FnModelResetTextures);
    call.Count(1);
    return SendId<msgr::MsgModelResetTextures>(call, &msgr::MsgModelResetTextures::_Model);
}

int RendererLib::ModelAddTexture(lua_State* pState) {
    const Call call(pState, FnModelAddTexture);
    call.Count(3);
    call.Args(1, 3, Number, Texts::ModelAddTextureArgs);
    // This check runs after the type checks: (m, t, -1) fails with ModelAddTextureUnit, while (m,
    // t, 0) passes.
    call.Require(call.Int(3) >= 0, Texts::ModelAddTextureUnit);
    typedef msgr::MsgModelAddTexture M;
    call.SendArgs(&M::_Model, &M::_Texture, &M::_TextureUnit);
    return 0;
}

int RendererLib::ModelDraw(lua_State* pState) {
    const Call call(pState, FnModelDraw);
    call.Count(3);
    call.Args(1, 3, Number, Texts::ModelDrawArgs);
    typedef msgr::MsgModelDraw M;
    // _RenderCall is the out-value preset to -1. The arguments (model, stateObject, group) fill
    // the rest in the order listed.
    return call.Push(call.SendArgsFor(-1, &M::_RenderCall, &M::_Model, &M::_StateObject, &M::_RenderGroup));
}

int RendererLib::ModelDrawManual(lua_State* pState) {
    const Call call(pState, FnModelDrawManual);
    call.Count(4);
    call.Args(1, 4, Number, Texts::ModelDrawManualArgs);
    typedef msgr::MsgModelDrawManual M;  // argument 2 is the shader, although the state object comes first
    // The arguments (model, shader, stateObject, group) fill the fields after _RenderCall. Its -1
    // preset is returned when the handler writes no id.
    return call.Push(call.SendArgsFor(-1, &M::_RenderCall, &M::_Model, &M::_Shader, &M::_StateObject, &M::_RenderGroup));
}

// ---- Cameras ----

int RendererLib::NewCamera(lua_State* pState) {
    const Call call(pState, FnNewCamera);
    call.CountExpecting(0);
    // Returns the new camera's id, or -1 when the handler writes none.
    return call.Push(call.SendArgsFor(-1, &msgr::MsgNewCamera::_Id));
}

int RendererLib::DeleteCamera(lua_State* pState) {
    const Call call(pState, FnDeleteCamera);
    call.CountExpecting(1);
    return SendId<msgr::MsgDeleteCamera>(call, &msgr::MsgDeleteCamera::_Camera);
}

int RendererLib::CameraRecalc(lua_State* pState) {
    const Call call(pState, FnCameraRecalc);
    call.CountExpecting(1);
    return SendId<msgr::MsgCameraRecalc>(call, &msgr::MsgCameraRecalc::_Camera);
}

int RendererLib::CameraSetFrom(lua_State* pState) {
    const Call call(pState, FnCameraSetFrom);
    return SetCameraVec4<msgr::MsgCameraSetFrom>(call, &msgr::MsgCameraSetFrom::_From);
}

int RendererLib::CameraSetTo(lua_State* pState) {
    const Call call(pState, FnCameraSetTo);
    return SetCameraVec4<msgr::MsgCameraSetTo>(call, &msgr::MsgCameraSetTo::_To);
}

int RendererLib::CameraSetRotation(lua_State* pState) {
    const Call call(pState, FnCameraSetRotation);
    call.CountExpecting(2);
    call.Args(1, 2, Number);
    // Argument 1 fills _Camera, and argument 2, a number, fills _Rotation.
    call.SendArgs(&msgr::MsgCameraSetRotation::_Camera, &msgr::MsgCameraSetRotation::_Rotation);
    return 0;
}

int RendererLib::CameraGetRotation(lua_State* pState) {
    const Call call(pState, FnCameraGetRotation);
    call.CountExpecting(1);
    call.Arg(1, Number);
    typedef msgr::MsgCameraGetRotation M;
    // The preset is 0.0f, not -1, so a camera the handler leaves unwritten reads as rotation 0.
    // Argument 1 goes to _Camera.
    return call.Push(call.SendArgsFor(0.0f, &M::_Rotation, &M::_Camera));
}

int RendererLib::CameraGetFrom(lua_State* pState) {
    const Call call(pState, FnCameraGetFrom);
    // false picks a vec4 as the out-value.
    return GetCameraValue<msgr::MsgCameraGetFrom>(call, &msgr::MsgCameraGetFrom::_From, false);
}

int RendererLib::CameraGetTo(lua_State* pState) {
    const Call call(pState, FnCameraGetTo);
    return GetCameraValue<msgr::MsgCameraGetTo>(call, &msgr::MsgCameraGetTo::_To, false);
}

int RendererLib::CameraGetCameraMatrix(lua_State* pState) {
    const Call call(pState, FnCameraGetCameraMatrix);
    // true picks a mat4, whose sixteen floats the handler writes.
    return GetCameraValue<msgr::MsgCameraGetCameraMatrix>(call, &msgr::MsgCameraGetCameraMatrix::_Matrix, true);
}

// ---- Developer overlays ----

int RendererLib::DrawFps(lua_State* pState) {
    const Call call(pState, FnDrawFps);
    // SendShow does the count and type checks.
    return SendShow<msgr::MsgSetDrawFps>(call);
}

int RendererLib::DrawProfiler(lua_State* pState) {
    const Call call(pState, FnDrawProfiler);
    // This works the same way as DrawFps, but with the profiler message.
    return SendShow<msgr::MsgSetDrawProfiler>(call);
}

int RendererLib::ShowTextureDebugger(lua_State* pState) {
    const Call call(pState, FnShowTextureDebugger);
    call.CountExpecting(0);
    // SigShowTextureDebugger is the signal Init looked up, and nothing but the signal is sent.
    call.SendEmpty(SigShowTextureDebugger);
    return 0;
}

}  // namespace lua
