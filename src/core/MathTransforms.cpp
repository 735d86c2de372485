// Rotation, translation, scale, perspective and look-at matrices.
#include <cmath>

#include "core/Math.h"

namespace {
const double Pi = 3.141592653589793;
}

Mat4 RotationMatrixXYZ(const Vec3& pDegrees) { return RotationMatrixXYZ(pDegrees.x, pDegrees.y, pDegrees.z); }

Mat4 RotationMatrixXYZ(float pX, float pY, float pZ) {
    // Sines and cosines of the angles themselves: with them the element formulas below turn
    // about z by -z, then about y by -y, then about x by -x (x axis to -y for z = 90).
    double ax = pX / 180.0 * Pi, ay = pY / 180.0 * Pi, az = pZ / 180.0 * Pi;
    float cx = static_cast<float>(std::cos(ax)), sx = static_cast<float>(std::sin(ax));
    float cy = static_cast<float>(std::cos(ay)), sy = static_cast<float>(std::sin(ay));
    float cz = static_cast<float>(std::cos(az)), sz = static_cast<float>(std::sin(az));
    Mat4 m{};
    m[0] = cy * cz;
    m[1] = sx * sy * cz - cx * sz;
    m[2] = cx * sy * cz + sx * sz;
    m[4] = cy * sz;
    m[5] = cx * cz + sx * sy * sz;
    m[6] = cx * sy * sz - sx * cz;
    m[8] = -sy;
    m[9] = sx * cy;
    m[10] = cx * cy;
    m[15] = 1.0f;
    return m;
}

// The vectors become rows, so transforming v gives (pA · v, pB · v, pC · v), its coordinates along
// the three vectors.
Mat4 RotationMatrix(const Vec3& pA, const Vec3& pB, const Vec3& pC) {
    Mat4 m{};
    m[0] = pA.x;
    m[4] = pA.y;
    m[8] = pA.z;
    m[1] = pB.x;
    m[5] = pB.y;
    m[9] = pB.z;
    m[2] = pC.x;
    m[6] = pC.y;
    m[10] = pC.z;
    m[15] = 1.0f;
    return m;
}

// A w other than 1 also scales the result's w: with w 2, the origin (0, 0, 0, 1) goes to (x, y, z,
// 2).
Mat4 TranslationMatrix(const Vec4& pT) {
    Mat4 m = Mat4Identity();
    m[12] = pT.x;
    m[13] = pT.y;
    m[14] = pT.z;
    m[15] = pT.w;
    return m;
}

Mat4 TranslationMatrix(float pX, float pY, float pZ) { return TranslationMatrix(Vec4(pX, pY, pZ, 1.0f)); }

Mat4 ScaleMatrix(const Vec3& pS) { return ScaleMatrix(pS.x, pS.y, pS.z); }

Mat4 ScaleMatrix(float pX, float pY, float pZ) {
    Mat4 m{};
    m[0] = pX;
    m[5] = pY;
    m[10] = pZ;
    m[15] = 1.0f;
    return m;
}

Mat4 PerspectiveMatrix(float pFovY, float pXScale, float pZNear, float pZFar) {
    double half = static_cast<float>(pFovY / 180.0 * Pi) * 0.5;
    double t = std::tan(half);
    Mat4 m{};
    m[0] = static_cast<float>(pXScale / t);
    m[5] = static_cast<float>(1.0 / t);
    m[10] = (pZNear + pZFar) / (pZNear - pZFar);
    m[11] = -1.0f;
    m[14] = 2.0f * pZNear * pZFar / (pZNear - pZFar);
    return m;
}

// f looks forward, s = f x up points to the side and t = s x f points up again. Rows s, t and -f
// with these offsets send the eye to the origin. Eye (0, 0, 5), target origin and up (0, 1, 0)
// give s (1, 0, 0), t (0, 1, 0) and m[14] -5. An up parallel to f leaves s and t zero.
Mat4 LookAtMatrix(const Vec4& pEye, const Vec4& pTarget, const Vec4& pUp) {
    Vec4 f = pTarget - pEye;
    f.Normalize();
    Vec4 u = pUp;
    u.Normalize();
    Vec4 s = f.Cross(u);
    s.Normalize();
    Vec4 t = s.Cross(f);
    Mat4 m{};
    m[0] = s.x;
    m[4] = s.y;
    m[8] = s.z;
    m[12] = -s.Dot(pEye);
    m[1] = t.x;
    m[5] = t.y;
    m[9] = t.z;
    m[13] = -t.Dot(pEye);
    m[2] = -f.x;
    m[6] = -f.y;
    m[10] = -f.z;
    m[14] = f.Dot(pEye);
    m[15] = 1.0f;
    return m;
}

// The w of 1 cancels in the subtraction, and Cross and Dot ignore w.
Mat4 LookAtMatrix(const Vec3& pEye, const Vec3& pTarget, const Vec4& pUp) {
    return LookAtMatrix(Vec4(pEye, 1.0f), Vec4(pTarget, 1.0f), pUp);
}
