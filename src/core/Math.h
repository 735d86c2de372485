#pragma once
// Single-precision vectors and matrices. Matrices are column-major: element 4c + r of a
// Mat4 is row r of column c (Mat3: 3c + r), the translation lies in elements 12..14.
// Angles are degrees for rotations and the field of view, radians for quaternions and
// RotateDirection. Quaternions are Vec4 (x, y, z vector part, w scalar part); planes are
// Vec4 (x, y, z normal, w offset). Nothing here allocates, keeps state or throws.
//
//   Mat4 mv = Mat4Multiply(view, model);
//   Vec4 p  = Mat4Transform(mv, Vec4(Vec3{1, 2, 3}, 1.0f));

struct Vec2 {
    float x, y;
};

struct Vec3 {
    float x, y, z;
};

struct IVec3;
struct IVec4;

struct Vec4 {
    float x, y, z, w;

    Vec4() : x(0), y(0), z(0), w(0) {}
    Vec4(float pX, float pY, float pZ, float pW) : x(pX), y(pY), z(pZ), w(pW) {}
    explicit Vec4(const IVec4& p);
    Vec4(const IVec3& p, float pW);
    Vec4(const Vec3& p, float pW) : x(p.x), y(p.y), z(p.z), w(pW) {}
    Vec4(float pX, const Vec3& pYZW) : x(pX), y(pYZW.x), z(pYZW.y), w(pYZW.z) {}
    Vec4(const Vec2& pXY, const Vec2& pZW) : x(pXY.x), y(pXY.y), z(pZW.x), w(pZW.y) {}

    Vec4 operator-(const Vec4& p) const { return Vec4(x - p.x, y - p.y, z - p.z, w - p.w); }
    float Length() const;
    void Normalize();
    float Dot(const Vec4& p) const;
    Vec4 Cross(const Vec4& p) const;
};

struct IVec3 {
    int x, y, z;
    IVec3() : x(0), y(0), z(0) {}
    IVec3(int pX, int pY, int pZ) : x(pX), y(pY), z(pZ) {}
    explicit IVec3(const Vec3& p);
};

struct IVec4 {
    int x, y, z, w;
};

struct Mat3 {
    float m[9];
    float& operator[](int i) { return m[i]; }
    const float& operator[](int i) const { return m[i]; }
};

struct Mat4 {
    float m[16];
    float& operator[](int i) { return m[i]; }
    const float& operator[](int i) const { return m[i]; }
};

// ---- Products ----

// The product that applies pA first and pB second (with column-major storage: pB * pA).
Mat4 Mat4Multiply(const Mat4& pA, const Mat4& pB);
// pM * pV.
Vec4 Mat4Transform(const Mat4& pM, const Vec4& pV);

// ---- Identities, minors, determinants, inverses ----

Mat4 Mat4Identity();
Mat3 Mat3Identity();
// Drops column pI and, within the remaining columns, row pJ.
Mat3 Submatrix(const Mat4& pM, int pI, int pJ);
float Determinant(const Mat3& pM);
float Determinant(const Mat4& pM);
// A matrix whose determinant is below 0.0005 in absolute value inverts to the identity.
Mat4 Inverse(const Mat4& pM);
Mat3 Inverse(const Mat3& pM);
Mat4 Transpose(const Mat4& pM);
// Transposed inverse of the upper-left 3x3 part (translation and projection removed).
Mat3 ComputeNormalMatrix(const Mat4& pM);
// pM after a quarter turn about x (y to z, z to -y).
Mat4 Right2Left(const Mat4& pM);

// ---- Transforms ----

// Turns about z by -z degrees, then about y by -y, then about x by -x.
Mat4 RotationMatrixXYZ(const Vec3& pDegrees);
Mat4 RotationMatrixXYZ(float pX, float pY, float pZ);
// The three vectors become the first three rows.
Mat4 RotationMatrix(const Vec3& pA, const Vec3& pB, const Vec3& pC);
// From a Vec4 the w component goes into element 15 as it is.
Mat4 TranslationMatrix(const Vec4& pT);
Mat4 TranslationMatrix(float pX, float pY, float pZ);
Mat4 ScaleMatrix(const Vec3& pS);
Mat4 ScaleMatrix(float pX, float pY, float pZ);
// Vertical field of view in degrees; pXScale is height / width for a window.
Mat4 PerspectiveMatrix(float pFovY, float pXScale, float pZNear, float pZFar);
// Maps pEye to the origin and pTarget onto -z, pUp upward. Only x, y, z are used.
Mat4 LookAtMatrix(const Vec4& pEye, const Vec4& pTarget, const Vec4& pUp);
Mat4 LookAtMatrix(const Vec3& pEye, const Vec3& pTarget, const Vec4& pUp);

// ---- Quaternions ----

// Divides by the four-component length; a zero quaternion stays (0, 0, 0, 0).
Vec4 QuaternionNormalize(const Vec4& pQ);
// The axis is not normalised.
Vec4 QuaternionFromAxisAngle(const Vec3& pAxis, float pRadians);
// Hamilton product pQ1 * pQ2.
Vec4 QuaternionMultiply(const Vec4& pQ1, const Vec4& pQ2);
Vec4 QuaternionConjugate(const Vec4& pQ);
// Turns vectors by the inverse of the rotation pQ stands for (same sense as RotationMatrixXYZ).
Mat4 QuaternionToMatrix(const Vec4& pQ);

// ---- Triangles and planes ----

// Unit normal of (P1 - P0) x (P2 - P0), w 1; (0, 0, 0, 1) for a degenerate triangle.
Vec4 TriangleNormal(const Vec3& pP0, const Vec3& pP1, const Vec3& pP2);
// Tangent and binormal from positions and texture coordinates (u, v), w 1, not normalised.
// A degenerate mapping gives infinite or NaN components.
Vec4 TriangleTangent(const Vec3& pP0, const Vec3& pP1, const Vec3& pP2,
                     const Vec2& pT0, const Vec2& pT1, const Vec2& pT2);
Vec4 TriangleBinormal(const Vec3& pP0, const Vec3& pP1, const Vec3& pP2,
                      const Vec2& pT0, const Vec2& pT1, const Vec2& pT2);
// normal . point + offset.
float PlaneDistance(const Vec4& pPlane, const Vec3& pPoint);
// The point p with F.xyz . p = F.w, G.xyz . p = G.w and H.xyz . p = H.w, w 1;
// (0, 0, 0, 0) when the normals are linearly dependent.
Vec4 PlaneIntersection(const Vec4& pF, const Vec4& pG, const Vec4& pH);
// The direction (x, y, z) turned by pRadians, normalised, w 1.
Vec4 RotateDirection(float pX, float pY, float pZ, float pRadians);
