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
template <typename Payload, typename Field>
int SendId(const Call& pCall, Field pField) {
    pCall.Arg(1, Number);
    pCall.Send([&](Payload& pMsg) { pMsg.*pField = pCall.Int(1); });
    return 0;
}

// A function without arguments that returns the id its handler writes, after its count check.
template <typename Payload>
int SendNew(const Call& pCall) {
    int id = -1;
    pCall.Send([&](Payload& pMsg) { pMsg._Id = &id; });
    return pCall.Push(id);
}

// CameraGetFrom, CameraGetTo and CameraGetCameraMatrix: the value is pushed first (with
// the closure's upvalue as metatable) and the handler writes into its floats. When the
// handler raises, the value stays unreferenced and the collector frees it.
template <typename Payload, typename Field>
int GetCameraValue(const Call& pCall, Field pField, bool pMatrix) {
    pCall.CountExpecting(1);
    pCall.Arg(1, Number);
    lua_State* state = pCall.State();
    float* floats = pMatrix ? PushMat4(state, Mat4{}, lua_upvalueindex(1))->m
                            : &PushVec4(state, Vec4(0.0f, 0.0f, 0.0f, 0.0f), lua_upvalueindex(1))->x;
    pCall.Send([&](Payload& pMsg) {
        pMsg._Camera = pCall.Int(1);
        pMsg.*pField = floats;
    });
    return 1;
}

// A camera setter taking (camera, vec4).
template <typename Payload, typename Field>
int SetCameraVec4(const Call& pCall, Field pField) {
    pCall.CountExpecting(2);
    pCall.Arg(1, Number);
    pCall.Arg(2, Vec4Arg);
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
    pCall.Send([&](Payload& pMsg) { pMsg._Show = pCall.Bool(1); });
    return 0;
}

}  // namespace

// ---- Models ----

int RendererLib::NewModel(const Call& pCall) {
    pCall.Count(0);
    return SendNew<msgr::MsgNewModel>(pCall);
}

int RendererLib::DeleteModel(const Call& pCall) {
    pCall.Count(1);
    return SendId<msgr::MsgDeleteModel>(pCall, &msgr::MsgDeleteModel::_Model);
}

int RendererLib::ModelLoadFile(const Call& pCall) {
    pCall.Count(2);
    pCall.Arg(1, Number);
    pCall.Arg(2, String);
    pCall.Send([&](msgr::MsgModelLoadFile& pMsg) {
        pMsg._Model = pCall.Int(1);
        pMsg._Path = pCall.Text(2);
    });
    return 0;
}

int RendererLib::ModelSetShader(const Call& pCall) {
    pCall.Count(2);
    pCall.ArgsNamed(1, 2, Number, Texts::BothNumbers);
    pCall.Send([&](msgr::MsgModelSetShader& pMsg) {
        pMsg._Model = pCall.Int(1);
        pMsg._Shader = pCall.Int(2);
    });
    return 0;
}

int RendererLib::ModelResetTextures(const Call& pCall) {
    pCall.Count(1);
    return SendId<msgr::MsgModelResetTextures>(pCall, &msgr::MsgModelResetTextures::_Model);
}

int RendererLib::ModelAddTexture(const Call& pCall) {
    pCall.Count(3);
    pCall.Args(1, 3, Number, Texts::ModelAddTextureArgs);
    pCall.Require(pCall.Int(3) >= 0, Texts::ModelAddTextureUnit);
    pCall.Send([&](msgr::MsgModelAddTexture& pMsg) {
        pMsg._Model = pCall.Int(1);
        pMsg._Texture = pCall.Int(2);
        pMsg._TextureUnit = pCall.Int(3);
    });
    return 0;
}

int RendererLib::ModelDraw(const Call& pCall) {
    pCall.Count(3);
    pCall.Args(1, 3, Number, Texts::ModelDrawArgs);
    int call = -1;
    pCall.Send([&](msgr::MsgModelDraw& pMsg) {
        pMsg._Model = pCall.Int(1);
        pMsg._StateObject = pCall.Int(2);
        pMsg._RenderGroup = pCall.Int(3);
        pMsg._RenderCall = &call;
    });
    return pCall.Push(call);
}

int RendererLib::ModelDrawManual(const Call& pCall) {
    pCall.Count(4);
    pCall.Args(1, 4, Number, Texts::ModelDrawManualArgs);
    int call = -1;
    pCall.Send([&](msgr::MsgModelDrawManual& pMsg) {
        pMsg._Model = pCall.Int(1);
        pMsg._Shader = pCall.Int(2);
        pMsg._StateObject = pCall.Int(3);
        pMsg._RenderGroup = pCall.Int(4);
        pMsg._RenderCall = &call;
    });
    return pCall.Push(call);
}

// ---- Cameras ----

int RendererLib::NewCamera(const Call& pCall) {
    pCall.CountExpecting(0);
    return SendNew<msgr::MsgNewCamera>(pCall);
}

int RendererLib::DeleteCamera(const Call& pCall) {
    pCall.CountExpecting(1);
    return SendId<msgr::MsgDeleteCamera>(pCall, &msgr::MsgDeleteCamera::_Camera);
}

int RendererLib::CameraRecalc(const Call& pCall) {
    pCall.CountExpecting(1);
    return SendId<msgr::MsgCameraRecalc>(pCall, &msgr::MsgCameraRecalc::_Camera);
}

int RendererLib::CameraSetFrom(const Call& pCall) {
    return SetCameraVec4<msgr::MsgCameraSetFrom>(pCall, &msgr::MsgCameraSetFrom::_From);
}

int RendererLib::CameraSetTo(const Call& pCall) {
    return SetCameraVec4<msgr::MsgCameraSetTo>(pCall, &msgr::MsgCameraSetTo::_To);
}

int RendererLib::CameraSetRotation(const Call& pCall) {
    pCall.CountExpecting(2);
    pCall.Args(1, 2, Number);
    pCall.Send([&](msgr::MsgCameraSetRotation& pMsg) {
        pMsg._Camera = pCall.Int(1);
        pMsg._Rotation = pCall.Float(2);
    });
    return 0;
}

int RendererLib::CameraGetRotation(const Call& pCall) {
    pCall.CountExpecting(1);
    pCall.Arg(1, Number);
    float degrees = 0.0f;
    pCall.Send([&](msgr::MsgCameraGetRotation& pMsg) {
        pMsg._Camera = pCall.Int(1);
        pMsg._Rotation = &degrees;
    });
    return pCall.Push(degrees);
}

int RendererLib::CameraGetFrom(const Call& pCall) {
    return GetCameraValue<msgr::MsgCameraGetFrom>(pCall, &msgr::MsgCameraGetFrom::_From, false);
}

int RendererLib::CameraGetTo(const Call& pCall) {
    return GetCameraValue<msgr::MsgCameraGetTo>(pCall, &msgr::MsgCameraGetTo::_To, false);
}

int RendererLib::CameraGetCameraMatrix(const Call& pCall) {
    return GetCameraValue<msgr::MsgCameraGetCameraMatrix>(pCall, &msgr::MsgCameraGetCameraMatrix::_Matrix, true);
}

// ---- Developer overlays ----

int RendererLib::DrawFps(const Call& pCall) { return SendShow<msgr::MsgSetDrawFps>(pCall); }

int RendererLib::DrawProfiler(const Call& pCall) { return SendShow<msgr::MsgSetDrawProfiler>(pCall); }

int RendererLib::ShowTextureDebugger(const Call& pCall) {
    pCall.CountExpecting(0);
    pCall.SendEmpty(SigShowTextureDebugger);
    return 0;
}

}  // namespace lua
