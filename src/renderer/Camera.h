#pragma once
// A camera: an eye position, a target point and a roll angle about the view direction,
// turned into a view matrix by Recalc. The world's up axis is +Z. Scripts drive cameras
// through the renderer's camera messages; the renderer itself does not read them while
// drawing. The renderer deletes the cameras still alive when it goes.
//
//   renderer::Camera* c = new renderer::Camera;
//   c->_From = Vec4(0, -10, 2, 1); c->_To = Vec4(0, 0, 0, 1); c->_Dirty = true;
//   c->SetRotation(90.0f);
//   c->Recalc();          // rebuilds _Direction, _Up and _Matrix when dirty
#include <string>

#include "core/Math.h"
#include "core/ObjectRegistry.h"

namespace renderer {

class Camera {
public:
    Camera();
    ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // The roll in degrees, brought into [0, 360] (360 stays 360, 720 gives 360, -360 gives 0,
    // 725 gives 5) and stored in radians. A value that is not finite is refused.
    void SetRotation(float pDegrees);
    // The roll in degrees.
    float GetRotation() const;
    // Rebuilds _Direction, _Up and _Matrix when the camera is dirty.
    void Recalc();
    // The 68-byte camera record: _From, _To, _Up, _Direction (4 floats each) and _Rotation.
    // A file that cannot be opened is skipped silently.
    void SaveToFile(const std::string& pPath) const;
    void LoadFromFile(const std::string& pPath);

    Vec4 _From;
    Vec4 _To;
    Vec4 _Up;
    Vec4 _Direction;
    Mat4 _Matrix;  // the identity until the first Recalc
    float _Rotation;  // radians, in [0, 2 pi]
    bool _Dirty;
    int _Id;

    static ObjectRegistry<Camera> Registry;
};

}  // namespace renderer
