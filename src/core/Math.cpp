/*
 * Implements the Vec4 and IVec3 members and the matrix products, determinants, inverses,
 * transpose, normal matrix and axis turn on flat float arrays, where column c, row r sits at 4c +
 * r (3c + r for Mat3). Determinants expand by cofactors along column 0 through Submatrix. Both
 * inverses divide the adjugate by the determinant and fall back to the identity below
 * InverseThreshold. ComputeNormalMatrix is built on Inverse and Transpose.
 */
#include "core/Math.h"

#include <cmath>

// ---- Vector types ----

Vec4::Vec4(const IVec4& p)
    : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)), z(static_cast<float>(p.z)),
      w(static_cast<float>(p.w)) {}

Vec4::Vec4(const IVec3& p, float pW)
    : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)), z(static_cast<float>(p.z)), w(pW) {}

float Vec4::Length() const {
    return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                                        static_cast<double>(z) * z));
}

// The three-component length divides w as well: (3, 0, 4, 1) becomes (0.6, 0, 0.8, 0.2).
void Vec4::Normalize() {
    float length = Length();
    if (length != 0.0f) {  // a NaN length divides as well
        x /= length;
        y /= length;
        z /= length;
        w /= length;
    }
}

float Vec4::Dot(const Vec4& p) const { return x * p.x + y * p.y + z * p.z; }

Vec4 Vec4::Cross(const Vec4& p) const {
    return Vec4(y * p.z - z * p.y, z * p.x - x * p.z, x * p.y - y * p.x, 1.0f);
}

// Each component is truncated toward zero: 2.7 gives 2, and -2.7 gives -2.
IVec3::IVec3(const Vec3& p)
    : x(static_cast<int>(p.x)), y(static_cast<int>(p.y)), z(static_cast<int>(p.z)) {}

// ---- Products ----

Mat4 Mat4Multiply(const Mat4& pA, const Mat4& pB) {
    // Column i of the result is pB applied to column i of pA, which is why pA acts first.
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += pA[4 * i + k] * pB[4 * k + j];
            r[4 * i + j] = sum;
        }
    return r;
}

// Row r of pM is read from elements r, 4 + r, 8 + r and 12 + r. With translation (5, 0, 0) in
// 12..14, (1, 2, 3, 1) becomes (6, 2, 3, 1), while a w of 0 ignores the translation.
Vec4 Mat4Transform(const Mat4& pM, const Vec4& pV) {
    float out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = pM[r] * pV.x + pM[4 + r] * pV.y + pM[8 + r] * pV.z + pM[12 + r] * pV.w;
    return Vec4(out[0], out[1], out[2], out[3]);
}

// ---- Identities, minors, determinants, inverses ----

namespace {
// The threshold is absolute: a uniform scale by 0.1 (determinant 0.001) still inverts, but a scale
// by 0.05 (determinant 0.000125) gives the identity.
const float InverseThreshold = 0.0005f;
}

Mat4 Mat4Identity() {
    Mat4 r{};
    r[0] = r[5] = r[10] = r[15] = 1.0f;
    return r;
}

Mat3 Mat3Identity() {
    Mat3 r{};
    r[0] = r[4] = r[8] = 1.0f;
    return r;
}

// a picks the column and b the row, each stepping over the dropped one: with pJ 1, b = 0, 1, 2
// reads rows 0, 2, 3.
Mat3 Submatrix(const Mat4& pM, int pI, int pJ) {
    Mat3 r;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            r[3 * a + b] = pM[4 * (a + (a >= pI ? 1 : 0)) + (b + (b >= pJ ? 1 : 0))];
    return r;
}

float Determinant(const Mat3& a) {
    return a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6]) +
           a[2] * (a[3] * a[7] - a[4] * a[6]);
}

float Determinant(const Mat4& pM) {
    float d = 0.0f;
    for (int i = 0; i < 4; ++i) {
        float term = pM[i] * Determinant(Submatrix(pM, 0, i));
        d += (i % 2 == 0) ? term : -term;
    }
    return d;
}

// Submatrix(pM, c, i) drops column c and row i. Row c, column i of the result is therefore the
// cofactor of row i, column c divided by d, which is the adjugate.
Mat4 Inverse(const Mat4& pM) {
    float d = Determinant(pM);
    if (std::fabs(d) < InverseThreshold)
        return Mat4Identity();
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c) {
            float minor = Determinant(Submatrix(pM, c, i));
            r[4 * i + c] = ((i + c) % 2 == 0 ? minor : -minor) / d;
        }
    return r;
}

Mat3 Inverse(const Mat3& a) {
    float d = Determinant(a);
    if (std::fabs(d) < InverseThreshold)
        return Mat3Identity();
    Mat3 r;
    r[0] = (a[4] * a[8] - a[5] * a[7]) / d;
    r[1] = (a[2] * a[7] - a[1] * a[8]) / d;
    r[2] = (a[1] * a[5] - a[2] * a[4]) / d;
    r[3] = (a[5] * a[6] - a[3] * a[8]) / d;
    r[4] = (a[0] * a[8] - a[2] * a[6]) / d;
    r[5] = (a[2] * a[3] - a[0] * a[5]) / d;
    r[6] = (a[3] * a[7] - a[4] * a[6]) / d;
    r[7] = (a[1] * a[6] - a[0] * a[7]) / d;
    r[8] = (a[0] * a[4] - a[1] * a[3]) / d;
    return r;
}

Mat4 Transpose(const Mat4& pM) {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[4 * i + j] = pM[4 * j + i];
    return r;
}

// Zeroing row 3 of columns 0..2 and the translation leaves a block matrix whose inverse is the 3x3
// inverse. A uniform scale by 2 gives 0.5 on the diagonal, with no renormalising.
Mat3 ComputeNormalMatrix(const Mat4& pM) {
    Mat4 m = pM;
    m[3] = m[7] = m[11] = 0.0f;
    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
    Mat4 t = Transpose(Inverse(m));
    Mat3 r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r[3 * c + row] = t[4 * c + row];
    return r;
}

// Column 1 takes column 2, and column 2 takes column 1 negated. From the identity this sends y to
// (0, 0, 1) and z to (0, -1, 0).
Mat4 Right2Left(const Mat4& pM) {
    Mat4 r = pM;
    for (int k = 0; k < 4; ++k) {
        r[4 + k] = pM[8 + k];
        r[8 + k] = -pM[4 + k];
    }
    return r;
}
