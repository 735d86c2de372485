#include "renderer/Camera.h"

#include <cmath>
#include <cstdio>

#include "core/NyException.h"
#include "core/RegularFile.h"
#include "renderer/resources/RendererTexts.h"

namespace renderer {

namespace {

const double Pi = 3.141592653589793;

// Writes or reads the fields of the camera record in file order.
template <class F, class P>
void EachRecordField(P& pCamera, F pAction) {
    pAction(&pCamera._From.x, 4);
    pAction(&pCamera._To.x, 4);
    pAction(&pCamera._Up.x, 4);
    pAction(&pCamera._Direction.x, 4);
    pAction(&pCamera._Rotation, 1);
}

}  // namespace

ObjectRegistry<Camera> Camera::Registry;

Camera::Camera() : _Matrix(Mat4Identity()), _Rotation(0.0f), _Dirty(true), _Id(-1) { _Id = Registry.Add(this); }

Camera::~Camera() { Registry.Remove(_Id); }

void Camera::SetRotation(float pDegrees) {
    if (!std::isfinite(pDegrees))
        throw NyException(RendererTexts::RotationNotFinite, RendererTexts::WhereCameraSetRotation);
    // The same as adding 360 while below 0 and then subtracting 360 while above 360, without
    // a loop whose length grows with the value.
    double degrees = pDegrees;
    if (degrees < 0.0) {
        degrees = std::fmod(degrees, 360.0);
        if (degrees < 0.0)
            degrees += 360.0;
    } else if (degrees > 360.0) {
        degrees = std::fmod(degrees, 360.0);
        if (degrees == 0.0)
            degrees = 360.0;
    }
    if (degrees == 0.0)
        degrees = 0.0;  // whole turns below zero leave no negative zero
    _Rotation = static_cast<float>(degrees / 180.0 * Pi);
    _Dirty = true;
}

float Camera::GetRotation() const { return static_cast<float>(_Rotation / Pi * 180.0); }

void Camera::Recalc() {
    if (!_Dirty)
        return;
    Vec4 d = _To - _From;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length != 0.0f) {
        d.x /= length;
        d.y /= length;
        d.z /= length;
        d.w /= length;
    }
    _Direction = d;

    if (d.z == 1.0f || d.z == -1.0f) {
        _Up = Vec4(1.0f, 0.0f, 0.0f, 1.0f);
    } else {
        // s = (0, 0, 1) x d, then up = d x s: the part of +Z perpendicular to the view.
        Vec4 s(-d.y, d.x, 0.0f, 0.0f);
        const float sLength = std::sqrt(s.x * s.x + s.y * s.y);
        if (sLength != 0.0f) {
            s.x /= sLength;
            s.y /= sLength;
        }
        _Up = Vec4(d.y * s.z - d.z * s.y, d.z * s.x - d.x * s.z, d.x * s.y - d.y * s.x, 1.0f);
    }

    if (_Rotation != 0.0f) {
        Vec4 q = QuaternionFromAxisAngle(Vec3{d.x, d.y, d.z}, _Rotation);
        q = QuaternionNormalize(q);
        _Up = Mat4Transform(QuaternionToMatrix(q), _Up);
    }

    _Matrix = LookAtMatrix(_From, _To, _Up);
    _Dirty = false;
}

void Camera::SaveToFile(const std::string& pPath) const {
    FILE* file = std::fopen(pPath.c_str(), "wb");
    if (!file)
        return;
    EachRecordField(*this, [file](const float* pValues, size_t pCount) { std::fwrite(pValues, sizeof(float), pCount, file); });
    std::fclose(file);
}

void Camera::LoadFromFile(const std::string& pPath) {
    // Only a regular file is read (a FIFO would block the frame).
    sys::RegularFile regular;
    if (regular.Open(pPath, uint64_t(1) << 20) != sys::FileError::None)
        return;
    FILE* file = regular.Handle();
    // A short file leaves the fields it does not reach as they were.
    EachRecordField(*this, [file](float* pValues, size_t pCount) {
        float read[4];
        const size_t got = std::fread(read, sizeof(float), pCount, file);
        for (size_t i = 0; i < got; ++i)
            pValues[i] = read[i];
    });
    _Dirty = true;
}

}  // namespace renderer
