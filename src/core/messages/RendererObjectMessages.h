#pragma once
// Payloads of the state-object, model and camera messages. OpenGL enumeration values are
// passed as they are.
#include <string>

#include "core/Math.h"
#include "core/Message.h"

namespace msgr {

// ---- State objects ----

// "NewStateObject": out, the id of a new state object.
class MsgNewStateObject : public Message {
public:
    int* _Id = nullptr;
};
NY_MESSAGE(MsgNewStateObject, "NewStateObject");

// "DeleteStateObject".
class MsgDeleteStateObject : public Message {
public:
    int _StateObject = -1;
};
NY_MESSAGE(MsgDeleteStateObject, "DeleteStateObject");

// "StateObjectSetDepthTest".
class MsgStateObjectSetDepthTest : public Message {
public:
    int _StateObject = -1;
    bool _On = false;
};
NY_MESSAGE(MsgStateObjectSetDepthTest, "StateObjectSetDepthTest");

// "StateObjectSetDepthWrite".
class MsgStateObjectSetDepthWrite : public Message {
public:
    int _StateObject = -1;
    bool _On = false;
};
NY_MESSAGE(MsgStateObjectSetDepthWrite, "StateObjectSetDepthWrite");

// "StateObjectSetDepthFunc": an OpenGL compare function.
class MsgStateObjectSetDepthFunc : public Message {
public:
    int _StateObject = -1;
    int _Func = 0;
};
NY_MESSAGE(MsgStateObjectSetDepthFunc, "StateObjectSetDepthFunc");

// "StateObjectSetColorWrite".
class MsgStateObjectSetColorWrite : public Message {
public:
    int _StateObject = -1;
    bool _On = false;
};
NY_MESSAGE(MsgStateObjectSetColorWrite, "StateObjectSetColorWrite");

// "StateObjectSetBlending".
class MsgStateObjectSetBlending : public Message {
public:
    int _StateObject = -1;
    bool _On = false;
};
NY_MESSAGE(MsgStateObjectSetBlending, "StateObjectSetBlending");

// "StateObjectSetBlendFunc": OpenGL source and destination factors.
class MsgStateObjectSetBlendFunc : public Message {
public:
    int _StateObject = -1;
    int _Source = 0;
    int _Destination = 0;
};
NY_MESSAGE(MsgStateObjectSetBlendFunc, "StateObjectSetBlendFunc");

// "StateObjectSetStencilTest".
class MsgStateObjectSetStencilTest : public Message {
public:
    int _StateObject = -1;
    bool _On = false;
};
NY_MESSAGE(MsgStateObjectSetStencilTest, "StateObjectSetStencilTest");

// "StateObjectSetStencilFunc": compare function, reference value and mask.
class MsgStateObjectSetStencilFunc : public Message {
public:
    int _StateObject = -1;
    int _Func = 0;
    int _Ref = 0;
    int _Mask = 0;
};
NY_MESSAGE(MsgStateObjectSetStencilFunc, "StateObjectSetStencilFunc");

// "StateObjectSetStencilOp": operations on stencil fail, depth fail and pass.
class MsgStateObjectSetStencilOp : public Message {
public:
    int _StateObject = -1;
    int _StencilFail = 0;
    int _DepthFail = 0;
    int _Pass = 0;
};
NY_MESSAGE(MsgStateObjectSetStencilOp, "StateObjectSetStencilOp");

// "StateObjectSetStencilMask": the stencil write mask.
class MsgStateObjectSetStencilMask : public Message {
public:
    int _StateObject = -1;
    int _Mask = 0;
};
NY_MESSAGE(MsgStateObjectSetStencilMask, "StateObjectSetStencilMask");

// "StateObjectSetCullFace": the OpenGL face to cull.
class MsgStateObjectSetCullFace : public Message {
public:
    int _StateObject = -1;
    int _Face = 0;
};
NY_MESSAGE(MsgStateObjectSetCullFace, "StateObjectSetCullFace");

// ---- Models ----

// "NewModel": out, the id of a new model.
class MsgNewModel : public Message {
public:
    int* _Id = nullptr;
};
NY_MESSAGE(MsgNewModel, "NewModel");

// "DeleteModel".
class MsgDeleteModel : public Message {
public:
    int _Model = -1;
};
NY_MESSAGE(MsgDeleteModel, "DeleteModel");

// "ModelLoadFile".
class MsgModelLoadFile : public Message {
public:
    int _Model = -1;
    std::string _Path;
};
NY_MESSAGE(MsgModelLoadFile, "ModelLoadFile");

// "ModelDraw": out, the id of the render call made with the model's shader and textures.
class MsgModelDraw : public Message {
public:
    int _Model = -1;
    int _StateObject = -1;
    int _RenderGroup = -1;
    int* _RenderCall = nullptr;
};
NY_MESSAGE(MsgModelDraw, "ModelDraw");

// "ModelDrawManual": out, the id of the render call made with the given shader.
class MsgModelDrawManual : public Message {
public:
    int _Model = -1;
    int _StateObject = -1;
    int _Shader = -1;
    int _RenderGroup = -1;
    int* _RenderCall = nullptr;
};
NY_MESSAGE(MsgModelDrawManual, "ModelDrawManual");

// "ModelAddTexture".
class MsgModelAddTexture : public Message {
public:
    int _Model = -1;
    int _Texture = -1;
    int _TextureUnit = 0;
};
NY_MESSAGE(MsgModelAddTexture, "ModelAddTexture");

// "ModelResetTextures".
class MsgModelResetTextures : public Message {
public:
    int _Model = -1;
};
NY_MESSAGE(MsgModelResetTextures, "ModelResetTextures");

// "ModelSetShader".
class MsgModelSetShader : public Message {
public:
    int _Model = -1;
    int _Shader = -1;
};
NY_MESSAGE(MsgModelSetShader, "ModelSetShader");

// ---- Cameras ----

// "NewCamera": out, the id of a new camera.
class MsgNewCamera : public Message {
public:
    int* _Id = nullptr;
};
NY_MESSAGE(MsgNewCamera, "NewCamera");

// "DeleteCamera".
class MsgDeleteCamera : public Message {
public:
    int _Camera = -1;
};
NY_MESSAGE(MsgDeleteCamera, "DeleteCamera");

// "CameraSetFrom": the eye position (x, y, z, w).
class MsgCameraSetFrom : public Message {
public:
    int _Camera = -1;
    Vec4 _From;
};
NY_MESSAGE(MsgCameraSetFrom, "CameraSetFrom");

// "CameraSetTo": the target point (x, y, z, w).
class MsgCameraSetTo : public Message {
public:
    int _Camera = -1;
    Vec4 _To;
};
NY_MESSAGE(MsgCameraSetTo, "CameraSetTo");

// "CameraSetRotation": rotation about the view direction, in degrees.
class MsgCameraSetRotation : public Message {
public:
    int _Camera = -1;
    float _Rotation = 0.0f;
};
NY_MESSAGE(MsgCameraSetRotation, "CameraSetRotation");

// "CameraGetFrom": out, four floats receive the eye position.
class MsgCameraGetFrom : public Message {
public:
    int _Camera = -1;
    float* _From = nullptr;
};
NY_MESSAGE(MsgCameraGetFrom, "CameraGetFrom");

// "CameraGetTo": out, four floats receive the target point.
class MsgCameraGetTo : public Message {
public:
    int _Camera = -1;
    float* _To = nullptr;
};
NY_MESSAGE(MsgCameraGetTo, "CameraGetTo");

// "CameraGetRotation": out, the rotation in degrees.
class MsgCameraGetRotation : public Message {
public:
    int _Camera = -1;
    float* _Rotation = nullptr;
};
NY_MESSAGE(MsgCameraGetRotation, "CameraGetRotation");

// "CameraGetCameraMatrix": out, sixteen floats receive the camera matrix (Mat4 order).
class MsgCameraGetCameraMatrix : public Message {
public:
    int _Camera = -1;
    float* _Matrix = nullptr;
};
NY_MESSAGE(MsgCameraGetCameraMatrix, "CameraGetCameraMatrix");

// "CameraRecalc".
class MsgCameraRecalc : public Message {
public:
    int _Camera = -1;
};
NY_MESSAGE(MsgCameraRecalc, "CameraRecalc");

}  // namespace msgr
