// renderer library: models, cameras and the developer overlays.
#include "core/Math.h"
#include "script/CustomType.h"
#include "script/api/LibSupport.h"
#include "script/api/RendererLib.h"
#include "script/api/RendererLibTexts.h"

namespace lua {

using namespace api;

namespace {

// A function taking one id (argument 1) that the payload's field pField receives.
template <typename Payload, typename Field>
int SendId(lua_State* pState, RendererLib::SignalIndex pSignal, const char* pCount, const char* pArg1,
           const char* pException, Field pField) {
    CheckCount(pState, 1, pCount);
    CheckArg(pState, 1, Number, pArg1);
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pException,
                  [&](Payload& m) { m.*pField = ToInt(pState, 1); });
    return 0;
}

// A function without arguments that returns the id its handler writes.
template <typename Payload, typename Field>
int SendNew(lua_State* pState, RendererLib::SignalIndex pSignal, const char* pCount, const char* pException,
            Field pField) {
    CheckCount(pState, 0, pCount);
    int id = -1;
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pException, [&](Payload& m) { m.*pField = &id; });
    lua_pushnumber(pState, id);
    return 1;
}

// CameraGetFrom, CameraGetTo and CameraGetCameraMatrix: the value is pushed first (with
// the closure's upvalue as metatable) and the handler writes into its floats. When the
// handler raises, the value stays unreferenced and the collector frees it.
template <typename Payload, typename Field>
int GetCameraValue(lua_State* pState, RendererLib::SignalIndex pSignal, const rtext::CameraTexts& pTexts,
                   Field pField, bool pMatrix) {
    CheckCount(pState, 1, pTexts.Count);
    CheckArg(pState, 1, Number, pTexts.Arg1);
    msgr::Signal* signal = RendererLib::Signal(pState, pSignal);
    float* floats = pMatrix ? PushMat4(pState, Mat4{}, lua_upvalueindex(1))->m
                            : &PushVec4(pState, Vec4(0.0f, 0.0f, 0.0f, 0.0f), lua_upvalueindex(1))->x;
    Send<Payload>(pState, signal, pTexts.Exception, [&](Payload& m) {
        m._Camera = ToInt(pState, 1);
        m.*pField = floats;
    });
    return 1;
}

// A camera setter taking (camera, vec4).
template <typename Payload, typename Field>
int SetCameraVec4(lua_State* pState, RendererLib::SignalIndex pSignal, const rtext::CameraTexts& pTexts,
                  Field pField) {
    CheckCount(pState, 2, pTexts.Count);
    CheckArg(pState, 1, Number, pTexts.Arg1);
    CheckArg(pState, 2, Vec4Arg, pTexts.Arg2);
    const float* v = ToVec4(pState, 2);
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pTexts.Exception, [&](Payload& m) {
        m._Camera = ToInt(pState, 1);
        m.*pField = Vec4(v[0], v[1], v[2], v[3]);
    });
    return 0;
}

// DrawFps and DrawProfiler: one boolean.
template <typename Payload>
int SendShow(lua_State* pState, RendererLib::SignalIndex pSignal, const char* pCount, const char* pArg1,
             const char* pException) {
    CheckCount(pState, 1, pCount);
    CheckArg(pState, 1, Boolean, pArg1);
    Send<Payload>(pState, RendererLib::Signal(pState, pSignal), pException,
                  [&](Payload& m) { m._Show = ToBool(pState, 1); });
    return 0;
}

}  // namespace

// ---- Models ----

int RendererLib::NewModel(lua_State* pState) {
    return SendNew<msgr::MsgNewModel>(pState, SigNewModel, rtext::NewModelCount, rtext::NewModelException,
                                      &msgr::MsgNewModel::_Id);
}

int RendererLib::DeleteModel(lua_State* pState) {
    return SendId<msgr::MsgDeleteModel>(pState, SigDeleteModel, rtext::DeleteModelCount, rtext::DeleteModelArg1,
                                        rtext::DeleteModelException, &msgr::MsgDeleteModel::_Model);
}

int RendererLib::ModelLoadFile(lua_State* pState) {
    CheckCount(pState, 2, rtext::ModelLoadFileCount);
    CheckArg(pState, 1, Number, rtext::ModelLoadFileArg1);
    CheckArg(pState, 2, String, rtext::ModelLoadFileArg2);
    Send<msgr::MsgModelLoadFile>(pState, Signal(pState, SigModelLoadFile), rtext::ModelLoadFileException,
                                 [&](msgr::MsgModelLoadFile& m) {
                                     m._Model = ToInt(pState, 1);
                                     m._Path = ToText(pState, 2);
                                 });
    return 0;
}

int RendererLib::ModelSetShader(lua_State* pState) {
    CheckCount(pState, 2, rtext::ModelSetShaderCount);
    CheckArg(pState, 1, Number, rtext::ModelSetShaderArgs);
    CheckArg(pState, 2, Number, rtext::ModelSetShaderArgs);
    Send<msgr::MsgModelSetShader>(pState, Signal(pState, SigModelSetShader), rtext::ModelSetShaderException,
                                  [&](msgr::MsgModelSetShader& m) {
                                      m._Model = ToInt(pState, 1);
                                      m._Shader = ToInt(pState, 2);
                                  });
    return 0;
}

int RendererLib::ModelResetTextures(lua_State* pState) {
    return SendId<msgr::MsgModelResetTextures>(pState, SigModelResetTextures, rtext::ModelResetTexturesCount,
                                               rtext::ModelResetTexturesArg1, rtext::ModelResetTexturesException,
                                               &msgr::MsgModelResetTextures::_Model);
}

int RendererLib::ModelAddTexture(lua_State* pState) {
    CheckCount(pState, 3, rtext::ModelAddTextureCount);
    for (int i = 1; i <= 3; ++i)
        CheckArg(pState, i, Number, rtext::ModelAddTextureArgs);
    if (ToInt(pState, 3) < 0)
        Fail(pState, rtext::ModelAddTextureUnit);
    Send<msgr::MsgModelAddTexture>(pState, Signal(pState, SigModelAddTexture), rtext::ModelAddTextureException,
                                   [&](msgr::MsgModelAddTexture& m) {
                                       m._Model = ToInt(pState, 1);
                                       m._Texture = ToInt(pState, 2);
                                       m._TextureUnit = ToInt(pState, 3);
                                   });
    return 0;
}

int RendererLib::ModelDraw(lua_State* pState) {
    CheckCount(pState, 3, rtext::ModelDrawCount);
    for (int i = 1; i <= 3; ++i)
        CheckArg(pState, i, Number, rtext::ModelDrawArgs);
    int call = -1;
    Send<msgr::MsgModelDraw>(pState, Signal(pState, SigModelDraw), rtext::ModelDrawException,
                             [&](msgr::MsgModelDraw& m) {
                                 m._Model = ToInt(pState, 1);
                                 m._StateObject = ToInt(pState, 2);
                                 m._RenderGroup = ToInt(pState, 3);
                                 m._RenderCall = &call;
                             });
    lua_pushnumber(pState, call);
    return 1;
}

int RendererLib::ModelDrawManual(lua_State* pState) {
    CheckCount(pState, 4, rtext::ModelDrawManualCount);
    for (int i = 1; i <= 4; ++i)
        CheckArg(pState, i, Number, rtext::ModelDrawManualArgs);
    int call = -1;
    Send<msgr::MsgModelDrawManual>(pState, Signal(pState, SigModelDrawManual), rtext::ModelDrawManualException,
                                   [&](msgr::MsgModelDrawManual& m) {
                                       m._Model = ToInt(pState, 1);
                                       m._Shader = ToInt(pState, 2);
                                       m._StateObject = ToInt(pState, 3);
                                       m._RenderGroup = ToInt(pState, 4);
                                       m._RenderCall = &call;
                                   });
    lua_pushnumber(pState, call);
    return 1;
}

// ---- Cameras ----

int RendererLib::NewCamera(lua_State* pState) {
    return SendNew<msgr::MsgNewCamera>(pState, SigNewCamera, rtext::NewCameraCount, rtext::NewCameraException,
                                       &msgr::MsgNewCamera::_Id);
}

int RendererLib::DeleteCamera(lua_State* pState) {
    const rtext::CameraTexts& t = rtext::DeleteCamera;
    return SendId<msgr::MsgDeleteCamera>(pState, SigDeleteCamera, t.Count, t.Arg1, t.Exception,
                                         &msgr::MsgDeleteCamera::_Camera);
}

int RendererLib::CameraRecalc(lua_State* pState) {
    const rtext::CameraTexts& t = rtext::CameraRecalc;
    return SendId<msgr::MsgCameraRecalc>(pState, SigCameraRecalc, t.Count, t.Arg1, t.Exception,
                                         &msgr::MsgCameraRecalc::_Camera);
}

int RendererLib::CameraSetFrom(lua_State* pState) {
    return SetCameraVec4<msgr::MsgCameraSetFrom>(pState, SigCameraSetFrom, rtext::CameraSetFrom,
                                                 &msgr::MsgCameraSetFrom::_From);
}

int RendererLib::CameraSetTo(lua_State* pState) {
    return SetCameraVec4<msgr::MsgCameraSetTo>(pState, SigCameraSetTo, rtext::CameraSetTo, &msgr::MsgCameraSetTo::_To);
}

int RendererLib::CameraSetRotation(lua_State* pState) {
    const rtext::CameraTexts& t = rtext::CameraSetRotation;
    CheckCount(pState, 2, t.Count);
    CheckArg(pState, 1, Number, t.Arg1);
    CheckArg(pState, 2, Number, t.Arg2);
    Send<msgr::MsgCameraSetRotation>(pState, Signal(pState, SigCameraSetRotation), t.Exception,
                                     [&](msgr::MsgCameraSetRotation& m) {
                                         m._Camera = ToInt(pState, 1);
                                         m._Rotation = ToFloat(pState, 2);
                                     });
    return 0;
}

int RendererLib::CameraGetRotation(lua_State* pState) {
    const rtext::CameraTexts& t = rtext::CameraGetRotation;
    CheckCount(pState, 1, t.Count);
    CheckArg(pState, 1, Number, t.Arg1);
    float degrees = 0.0f;
    Send<msgr::MsgCameraGetRotation>(pState, Signal(pState, SigCameraGetRotation), t.Exception,
                                     [&](msgr::MsgCameraGetRotation& m) {
                                         m._Camera = ToInt(pState, 1);
                                         m._Rotation = &degrees;
                                     });
    lua_pushnumber(pState, degrees);
    return 1;
}

int RendererLib::CameraGetFrom(lua_State* pState) {
    return GetCameraValue<msgr::MsgCameraGetFrom>(pState, SigCameraGetFrom, rtext::CameraGetFrom,
                                                  &msgr::MsgCameraGetFrom::_From, false);
}

int RendererLib::CameraGetTo(lua_State* pState) {
    return GetCameraValue<msgr::MsgCameraGetTo>(pState, SigCameraGetTo, rtext::CameraGetTo,
                                                &msgr::MsgCameraGetTo::_To, false);
}

int RendererLib::CameraGetCameraMatrix(lua_State* pState) {
    return GetCameraValue<msgr::MsgCameraGetCameraMatrix>(pState, SigCameraGetCameraMatrix,
                                                          rtext::CameraGetCameraMatrix,
                                                          &msgr::MsgCameraGetCameraMatrix::_Matrix, true);
}

// ---- Developer overlays ----

int RendererLib::DrawFps(lua_State* pState) {
    return SendShow<msgr::MsgSetDrawFps>(pState, SigSetDrawFps, rtext::DrawFpsCount, rtext::DrawFpsArg1,
                                         rtext::DrawFpsException);
}

int RendererLib::DrawProfiler(lua_State* pState) {
    return SendShow<msgr::MsgSetDrawProfiler>(pState, SigSetDrawProfiler, rtext::DrawProfilerCount,
                                              rtext::DrawProfilerArg1, rtext::DrawProfilerException);
}

int RendererLib::ShowTextureDebugger(lua_State* pState) {
    CheckCount(pState, 0, rtext::ShowTextureDebuggerCount);
    SendEmpty(pState, Signal(pState, SigShowTextureDebugger), rtext::ShowTextureDebuggerException);
    return 0;
}

}  // namespace lua
