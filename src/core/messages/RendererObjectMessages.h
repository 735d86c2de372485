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

// "DeleteStateObject".
class MsgDeleteStateObject : public Message {
public:
    int _StateObject = -1;
};

// "StateObjectSetDepthTest".
class MsgStateObjectSetDepthTest : public Message {
public:
    int _StateObject = -1;
    bool _On = false;
};

// "StateObjectSetDepthWrite".
class MsgStateObjectSetDepthWrite : public Message {
public:
    int _StateObject = -1;
    bool _On = false;
};

// "StateObjectSetDepthFunc": an OpenGL compare function.
class MsgStateObjectSetDepthFunc : public Message {
public:
    int _StateObject = -1;
    int _Func = 0;
};

// "StateObjectSetColorWrite".
class MsgStateObjectSetColorWrite : public Message {
public:
    int _StateObject = -1;
    bool _On = false;
};

// "StateObjectSetBlending".
class MsgStateObjectSetBlending : public Message {
public:
    int _StateObject = -1;
    bool _On = false;
};

// "StateObjectSetBlendFunc": OpenGL source and destination factors.
class MsgStateObjectSetBlendFunc : public Message {
public:
    int _StateObject = -1;
    int _Source = 0;
    int _Destination = 0;
};

// "StateObjectSetStencilTest".
class MsgStateObjectSetStencilTest : public Message {
public:
    int _StateObject = -1;
    bool _On = false;
};

// "StateObjectSetStencilFunc": compare function, reference value and mask.
class MsgStateObjectSetStencilFunc : public Message {
public:
    int _StateObject = -1;
    int _Func = 0;
    int _Ref = 0;
    int _Mask = 0;
};

// "StateObjectSetStencilOp": operations on stencil fail, depth fail and pass.
class MsgStateObjectSetStencilOp : public Message {
public:
    int _StateObject = -1;
    int _StencilFail = 0;
    int _DepthFail = 0;
    int _Pass = 0;
};

// "StateObjectSetStencilMask": the stencil write mask.
class MsgStateObjectSetStencilMask : public Message {
public:
    int _StateObject = -1;
    int _Mask = 0;
};

// "StateObjectSetCullFace": the OpenGL face to cull.
class MsgStateObjectSetCullFace : public Message {
public:
    int _StateObject = -1;
    int _Face = 0;
};

// ---- Models ----

// "NewModel": out, the id of a new model.
class MsgNewModel : public Message {
public:
    int* _Id = nullptr;
};

// "DeleteModel".
class MsgDeleteModel : public Message {
public:
    int _Model = -1;
};

// "ModelLoadFile".
class MsgModelLoadFile : public Message {
public:
    int _Model = -1;
    std::string _Path;
};

// "ModelDraw": out, the id of the render call made with the model's shader and textures.
class MsgModelDraw : public Message {
public:
    int _Model = -1;
    int _StateObject = -1;
    int _RenderGroup = -1;
    int* _RenderCall = nullptr;
};

// "ModelDrawManual": out, the id of the render call made with the given shader.
class MsgModelDrawManual : public Message {
public:
    int _Model = -1;
    int _StateObject = -1;
    int _Shader = -1;
    int _RenderGroup = -1;
    int* _RenderCall = nullptr;
};

// "ModelAddTexture".
class MsgModelAddTexture : public Message {
public:
    int _Model = -1;
    int _Texture = -1;
    int _TextureUnit = 0;
};

// "ModelResetTextures".
class MsgModelResetTextures : public Message {
public:
    int _Model = -1;
};

// "ModelSetShader".
class MsgModelSetShader : public Message {
public:
    int _Model = -1;
    int _Shader = -1;
};

// ---- Cameras ----

// "NewCamera": out, the id of a new camera.
class MsgNewCamera : public Message {
public:
    int* _Id = nullptr;
};

// "DeleteCamera".
class MsgDeleteCamera : public Message {
public:
    int _Camera = -1;
};

// "CameraSetFrom": the eye position (x, y, z, w).
class MsgCameraSetFrom : public Message {
public:
    int _Camera = -1;
    Vec4 _From;
};

// "CameraSetTo": the target point (x, y, z, w).
class MsgCameraSetTo : public Message {
public:
    int _Camera = -1;
    Vec4 _To;
};

// "CameraSetRotation": rotation about the view direction, in degrees.
class MsgCameraSetRotation : public Message {
public:
    int _Camera = -1;
    float _Rotation = 0.0f;
};

// "CameraGetFrom": out, four floats receive the eye position.
class MsgCameraGetFrom : public Message {
public:
    int _Camera = -1;
    float* _From = nullptr;
};

// "CameraGetTo": out, four floats receive the target point.
class MsgCameraGetTo : public Message {
public:
    int _Camera = -1;
    float* _To = nullptr;
};

// "CameraGetRotation": out, the rotation in degrees.
class MsgCameraGetRotation : public Message {
public:
    int _Camera = -1;
    float* _Rotation = nullptr;
};

// "CameraGetCameraMatrix": out, sixteen floats receive the camera matrix (Mat4 order).
class MsgCameraGetCameraMatrix : public Message {
public:
    int _Camera = -1;
    float* _Matrix = nullptr;
};

// "CameraRecalc".
class MsgCameraRecalc : public Message {
public:
    int _Camera = -1;
};

}  // namespace msgr
