#pragma once
// Single-precision vectors and matrices. Matrices are column-major: element 4c + r of a
// Mat4 is row r of column c, the translation lies in elements 12..14. Angles are degrees
// for rotations and the field of view, radians for quaternions.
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
