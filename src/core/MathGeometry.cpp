// Quaternions, triangles, planes and direction rotation.
#include <algorithm>
#include <cmath>

#include "core/Math.h"

namespace {

const double TwoPi = 6.283185307179586;

// Rounding can push a ratio meant to lie in [-1, 1] just outside it; acos would give NaN.
double SafeAcos(double pV) { return std::acos(std::min(1.0, std::max(-1.0, pV))); }

Vec3 Sub(const Vec3& pA, const Vec3& pB) { return Vec3{pA.x - pB.x, pA.y - pB.y, pA.z - pB.z}; }

}  // namespace

// ---- Quaternions ----

Vec4 QuaternionNormalize(const Vec4& pQ) {
    float length = static_cast<float>(std::sqrt(static_cast<double>(pQ.x) * pQ.x + static_cast<double>(pQ.y) * pQ.y +
                                                static_cast<double>(pQ.z) * pQ.z + static_cast<double>(pQ.w) * pQ.w));
    if (length == 0.0f)
        return Vec4(0.0f, 0.0f, 0.0f, 0.0f);
    return Vec4(pQ.x / length, pQ.y / length, pQ.z / length, pQ.w / length);
}

// Half the angle goes into the sine and cosine: axis (0, 0, 1) with π gives (0, 0, 1, about 0).
Vec4 QuaternionFromAxisAngle(const Vec3& pAxis, float pRadians) {
    float s = static_cast<float>(std::sin(pRadians * 0.5));
    float c = static_cast<float>(std::cos(pRadians * 0.5));
    return Vec4(s * pAxis.x, s * pAxis.y, s * pAxis.z, c);
}

// Not commutative: swapping the arguments changes the result unless the vector parts are parallel.
Vec4 QuaternionMultiply(const Vec4& a, const Vec4& b) {
    return Vec4(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

Vec4 QuaternionConjugate(const Vec4& pQ) { return Vec4(-pQ.x, -pQ.y, -pQ.z, pQ.w); }

// The off-diagonal signs give the transposed rotation. For 90° about z, q = (0, 0, 0.707, 0.707)
// yields column 0 = (0, -1, 0), the same as RotationMatrixXYZ(0, 0, 90). The diagonal form 1 -
// 2(...) holds only for unit quaternions.
Mat4 QuaternionToMatrix(const Vec4& q) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Mat4 m{};
    m[0] = 1.0f - 2.0f * (y * y + z * z);
    m[1] = 2.0f * (x * y - w * z);
    m[2] = 2.0f * (x * z + y * w);
    m[4] = 2.0f * (x * y + w * z);
    m[5] = 1.0f - 2.0f * (z * z + x * x);
    m[6] = 2.0f * (y * z - x * w);
    m[8] = 2.0f * (x * z - y * w);
    m[9] = 2.0f * (x * w + y * z);
    m[10] = 1.0f - 2.0f * (x * x + y * y);
    m[15] = 1.0f;
    return m;
}

// ---- Triangles ----

Vec4 TriangleNormal(const Vec3& pP0, const Vec3& pP1, const Vec3& pP2) {
    // (P0 - P1) x (P0 - P2) equals (P1 - P0) x (P2 - P0). Points (0,0,0), (1,0,0), (0,1,0) give
    // (0, 0, 1).
    Vec3 a = Sub(pP0, pP1), b = Sub(pP0, pP2);
    Vec4 n(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 1.0f);
    float length = n.Length();
    if (length != 0.0f) {
        n.x /= length;
        n.y /= length;
        n.z /= length;
    }
    return n;
}

Vec4 TriangleTangent(const Vec3& pP0, const Vec3& pP1, const Vec3& pP2,
                     const Vec2& pT0, const Vec2& pT1, const Vec2& pT2) {
    Vec3 e1 = Sub(pP1, pP0), e2 = Sub(pP2, pP0);
    float du1 = pT1.x - pT0.x, dv1 = pT1.y - pT0.y, du2 = pT2.x - pT0.x, dv2 = pT2.y - pT0.y;
    // Dividing by the absolute value keeps the numerator's direction whatever the orientation of
    // the texture coordinates. Positions (0,0,0), (1,0,0), (0,1,0) with (u, v) (0,0), (1,0), (0,1)
    // give tangent (1, 0, 0) and binormal (0, 1, 0).
    float r = std::fabs(du1 * dv2 - dv1 * du2);
    return Vec4((e1.x * dv2 - e2.x * dv1) / r, (e1.y * dv2 - e2.y * dv1) / r, (e1.z * dv2 - e2.z * dv1) / r,
                1.0f);
}

Vec4 TriangleBinormal(const Vec3& pP0, const Vec3& pP1, const Vec3& pP2,
                      const Vec2& pT0, const Vec2& pT1, const Vec2& pT2) {
    Vec3 e1 = Sub(pP1, pP0), e2 = Sub(pP2, pP0);
    float du1 = pT1.x - pT0.x, dv1 = pT1.y - pT0.y, du2 = pT2.x - pT0.x, dv2 = pT2.y - pT0.y;
    float r = std::fabs(du1 * dv2 - dv1 * du2);
    return Vec4((e2.x * du1 - e1.x * du2) / r, (e2.y * du1 - e1.y * du2) / r, (e2.z * du1 - e1.z * du2) / r,
                1.0f);
}

// ---- Planes ----

float PlaneDistance(const Vec4& pPlane, const Vec3& pPoint) {
    // Here the offset is added, while PlaneIntersection reads w as the right-hand side of normal ·
    // p = w. The value is a true distance only for a unit normal.
    return pPlane.x * pPoint.x + pPlane.y * pPoint.y + pPlane.z * pPoint.z + pPlane.w;
}

Vec4 PlaneIntersection(const Vec4& pF, const Vec4& pG, const Vec4& pH) {
    // Rows F, G, H stored column by column: element 3c + r is column c of row r.
    auto det = [](const Vec3& c0, const Vec3& c1, const Vec3& c2) {
        Mat3 m{{c0.x, c0.y, c0.z, c1.x, c1.y, c1.z, c2.x, c2.y, c2.z}};
        return Determinant(m);
    };
    Vec3 cx{pF.x, pG.x, pH.x}, cy{pF.y, pG.y, pH.y}, cz{pF.z, pG.z, pH.z}, cw{pF.w, pG.w, pH.w};
    // This is Cramer's rule, and d is compared with exactly 0, so nearly parallel normals give
    // very large coordinates. F (1,0,0,2), G (0,1,0,3), H (0,0,1,4) give (2, 3, 4, 1).
    float d = det(cx, cy, cz);
    if (d == 0.0f)
        return Vec4(0.0f, 0.0f, 0.0f, 0.0f);
    return Vec4(det(cw, cy, cz) / d, det(cx, cw, cz) / d, det(cx, cy, cw) / d, 1.0f);
}

// ---- Direction rotation ----

Vec4 RotateDirection(float pX, float pY, float pZ, float pRadians) {
    // Azimuth is the angle of (x, y) in [0, 2π): (0, -1) gives 2π - π/2. With x = y = 0 it stays
    // 0.
    double azimuth = 0.0;
    float h = static_cast<float>(std::sqrt(static_cast<double>(pX) * pX + static_cast<double>(pY) * pY));
    if (h != 0.0f)
        azimuth = pY >= 0.0f ? SafeAcos(pX / h) : TwoPi - SafeAcos(pX / h);

    // acos of h / l lies in [0, π/2], so z and -z give the same elevation.
    double elevation = 0.0;
    float l = static_cast<float>(std::sqrt(static_cast<double>(h) * h + static_cast<double>(pZ) * pZ));
    if (l != 0.0f)
        elevation = SafeAcos(h / l);

    // The method starts from (u, s, c) = (0, sin, cos) of the angle and tilts u and c by the
    // elevation. It then turns the (u, s) pair about z by adding the azimuth to its polar angle.
    // Traced: (1, 0, 0) with 0 gives (0, 0, 1), and with π/2 gives (0, 1, 0).
    double s = std::sin(pRadians), c = std::cos(pRadians), u = 0.0;
    if (elevation != 0.0) {
        u = std::sin(elevation) * c;
        c = c * std::cos(elevation);
    }
    if (azimuth != 0.0) {
        // When u and s are both 0 the pair has no angle and is left as it is.
        float r = static_cast<float>(std::sqrt(u * u + s * s));
        if (r != 0.0f) {
            float phi = static_cast<float>(s >= 0.0 ? SafeAcos(u / r) + azimuth : TwoPi - SafeAcos(u / r) + azimuth);
            u = r * std::cos(phi);
            s = r * std::sin(phi);
        }
    }
    Vec4 v(static_cast<float>(u), static_cast<float>(s), static_cast<float>(c), 1.0f);
    float length = v.Length();
    if (length != 0.0f) {
        v.x /= length;
        v.y /= length;
        v.z /= length;
    }
    return v;
}
