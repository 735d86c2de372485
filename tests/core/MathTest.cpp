/*
 * Checks the matrix, vector, quaternion and geometry helpers against values worked out by hand.
 * Matrices are column-major float arrays. Mat4Multiply(a, b) applies a first and then b, and
 * Mat4Transform applies a matrix to a column vector. Near compares element by element within an
 * absolute tolerance and reports the first element that is off. The parameterised suites name each
 * case, so every row of a table becomes its own test.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Math.h"

namespace {

// Absolute tolerance for results of order one; checks that chain several products pass 1e-4
// instead.
const float Tol = 1e-5f;
const double Pi = 3.141592653589793;

// Fills m in index order, so the numbers are listed column by column (m[0..3] is the first
// column); values not given stay zero.
Mat4 M4(std::initializer_list<float> p) {
    Mat4 m{};
    int i = 0;
    for (float v : p)
        m[i++] = v;
    return m;
}

Mat3 M3(std::initializer_list<float> p) {
    Mat3 m{};
    int i = 0;
    for (float v : p)
        m[i++] = v;
    return m;
}

::testing::AssertionResult Near(const float* pA, const float* pB, int pN, float pTol = Tol) {
    // The negated comparison also fails when either value is NaN, which a plain greater-than test
    // would let pass.
    for (int i = 0; i < pN; ++i)
        if (!(std::fabs(pA[i] - pB[i]) <= pTol))
            return ::testing::AssertionFailure() << "element " << i << ": " << pA[i] << " vs " << pB[i];
    return ::testing::AssertionSuccess();
}
::testing::AssertionResult Near(const Mat4& pA, const Mat4& pB, float pTol = Tol) { return Near(pA.m, pB.m, 16, pTol); }
::testing::AssertionResult Near(const Mat3& pA, const Mat3& pB, float pTol = Tol) { return Near(pA.m, pB.m, 9, pTol); }
::testing::AssertionResult Near(const Vec4& pA, const Vec4& pB, float pTol = Tol) {
    // Copies the components into arrays so that the float-array form does the comparing.
    float a[4] = {pA.x, pA.y, pA.z, pA.w}, b[4] = {pB.x, pB.y, pB.z, pB.w};
    return Near(a, b, 4, pTol);
}

// A general invertible affine transform with rotation, non-uniform scale and translation.
Mat4 SomeTransform() {
    // Scales first, then rotates, then translates. Only the scale changes the volume, so the
    // determinant is 2 * 0.5 * 3 = 3.
    return Mat4Multiply(Mat4Multiply(ScaleMatrix(2.0f, 0.5f, 3.0f), RotationMatrixXYZ(30.0f, -45.0f, 60.0f)),
                        TranslationMatrix(1.0f, -2.0f, 3.0f));
}

}  // namespace

// ---- Products ----

TEST(MathProducts, MultiplyAppliesFirstArgumentFirst) {
    Mat4 a = SomeTransform();
    Mat4 b = Mat4Multiply(RotationMatrixXYZ(10.0f, 20.0f, 30.0f), PerspectiveMatrix(60.0f, 0.75f, 1.0f, 50.0f));
    Vec4 v(0.3f, -1.2f, 2.5f, 1.0f);
    // The product applied to v must equal applying a and then b, which pins down the order of
    // Mat4Multiply.
    EXPECT_TRUE(Near(Mat4Transform(Mat4Multiply(a, b), v), Mat4Transform(b, Mat4Transform(a, v)), 1e-4f));
}

TEST(MathProducts, TranslationThenRotationMovesOriginToMinusY) {
    // The origin first moves to (1, 0, 0); the 90 degree turn about z then takes x to -y.
    Mat4 m = Mat4Multiply(TranslationMatrix(1.0f, 0.0f, 0.0f), RotationMatrixXYZ(0.0f, 0.0f, 90.0f));
    EXPECT_TRUE(Near(Mat4Transform(m, Vec4(0, 0, 0, 1)), Vec4(0, -1, 0, 1)));
}

TEST(MathProducts, TransformUsesColumnMajorLayout) {
    Mat4 m = M4({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    // Component r is m[r] x + m[4 + r] y + m[8 + r] z + m[12 + r] w.
    EXPECT_TRUE(Near(Mat4Transform(m, Vec4(1, 0, 0, 0)), Vec4(1, 2, 3, 4)));
    // With all ones, each component is a row sum across the four columns, for example 1 + 5 + 9 +
    // 13 = 28.
    EXPECT_TRUE(Near(Mat4Transform(m, Vec4(1, 1, 1, 1)), Vec4(28, 32, 36, 40)));
}

// ---- Minors, determinants, inverses ----

TEST(MathMatrix, SubmatrixDropsColumnAndRow) {
    EXPECT_TRUE(Near(Submatrix(Mat4Identity(), 0, 0), Mat3Identity()));
    Mat4 m = M4({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    // The third argument drops column 3 (13..16) and the fourth drops row 3 (4, 8, 12), leaving
    // the rest in order.
    EXPECT_TRUE(Near(Submatrix(m, 3, 3), M3({1, 2, 3, 5, 6, 7, 9, 10, 11})));
    // Drops column 1 (5..8) and row 2 (3, 7, 11, 15).
    EXPECT_TRUE(Near(Submatrix(m, 1, 2), M3({1, 2, 4, 9, 10, 12, 13, 14, 16})));
}

TEST(MathMatrix, Determinants) {
    EXPECT_NEAR(Determinant(M3({2, 0, 0, 0, 3, 0, 0, 0, 4})), 24.0f, Tol);
    // Expanding the rows [1 2 3], [0 1 4], [5 6 0] along the first row gives 1*(-24) - 2*(-20) +
    // 3*(-5) = 1.
    EXPECT_NEAR(Determinant(M3({1, 2, 3, 0, 1, 4, 5, 6, 0})), 1.0f, Tol);
    EXPECT_NEAR(Determinant(ScaleMatrix(2.0f, 3.0f, 4.0f)), 24.0f, Tol);
    // Each column is the first column plus a multiple of (4, 4, 4, 4), so the columns are
    // dependent and the determinant is 0.
    EXPECT_NEAR(Determinant(M4({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})), 0.0f, Tol);
    // Rotation and translation keep the volume; the scales multiply it.
    EXPECT_NEAR(Determinant(SomeTransform()), 3.0f, 1e-4f);
}

struct InverseCase {
    const char* name;
    Mat4 m;
    Mat4 expected;
};

// Printed by name, so that test listings stay the same between builds.
void PrintTo(const InverseCase& p, std::ostream* os) { *os << p.name; }

class MathInverse : public ::testing::TestWithParam<InverseCase> {};

// Inverse returns the identity when the determinant is too small, which the singular and
// below-threshold cases expect.
TEST_P(MathInverse, Mat4) { EXPECT_TRUE(Near(Inverse(GetParam().m), GetParam().expected, 1e-4f)); }

// 0.1 cubed is 0.001, above the threshold, so that scale inverts to 10. A translation inverts by
// negation, and a rotation by its transpose.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathInverse,
    ::testing::Values(
        // Determinant 0.000125 lies below the absolute threshold 0.0005: identity, not a scale by 20.
        InverseCase{"ScaleBelowThreshold", ScaleMatrix(0.05f, 0.05f, 0.05f), Mat4Identity()},
        InverseCase{"ScaleAboveThreshold", ScaleMatrix(0.1f, 0.1f, 0.1f), ScaleMatrix(10.0f, 10.0f, 10.0f)},
        InverseCase{"Singular", M4({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), Mat4Identity()},
        InverseCase{"Translation", TranslationMatrix(1.0f, 2.0f, 3.0f), TranslationMatrix(-1.0f, -2.0f, -3.0f)},
        InverseCase{"Rotation", RotationMatrixXYZ(10.0f, 20.0f, 30.0f),
                    Transpose(RotationMatrixXYZ(10.0f, 20.0f, 30.0f))}),
    [](const ::testing::TestParamInfo<InverseCase>& p) { return std::string(p.param.name); });

TEST(MathMatrix, InverseOfGeneralMatrixGivesIdentityProduct) {
    Mat4 m = SomeTransform();
    EXPECT_TRUE(Near(Mat4Multiply(m, Inverse(m)), Mat4Identity(), 1e-4f));
    EXPECT_TRUE(Near(Mat4Multiply(Inverse(m), m), Mat4Identity(), 1e-4f));

    Mat3 a = M3({1, 2, 3, 0, 1, 4, 5, 6, 0});
    // Adjugate over a determinant of 1: the first entry is the minor 1*0 - 4*6 = -24.
    Mat3 expected = M3({-24, 18, 5, 20, -15, -4, -5, 4, 1});  // determinant 1
    EXPECT_TRUE(Near(Inverse(a), expected, 1e-4f));
    // 0.05 cubed is 0.000125, so the 3x3 inverse also falls back to the identity.
    EXPECT_TRUE(Near(Inverse(M3({0.05f, 0, 0, 0, 0.05f, 0, 0, 0, 0.05f})), Mat3Identity()));
}

TEST(MathMatrix, NormalMatrix) {
    // Translation does not reach the upper 3x3, so the normal matrix is the identity.
    EXPECT_TRUE(Near(ComputeNormalMatrix(TranslationMatrix(4.0f, -5.0f, 6.0f)), Mat3Identity()));
    // Acts as the inverse transpose of the upper 3x3, so the scales become 1/2, 1/4 and 1/8.
    EXPECT_TRUE(Near(ComputeNormalMatrix(ScaleMatrix(2.0f, 4.0f, 8.0f)), M3({0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 0.125f})));
    // A rotation with translation and a projection row: the normal matrix is the rotation itself.
    Mat4 m = Mat4Multiply(RotationMatrixXYZ(15.0f, 25.0f, 35.0f), TranslationMatrix(7.0f, 8.0f, 9.0f));
    // m[3] and m[7] lie in the last row, outside the upper 3x3 the normal matrix is built from.
    m[3] = 0.5f;
    m[7] = -0.25f;
    Mat4 r = RotationMatrixXYZ(15.0f, 25.0f, 35.0f);
    EXPECT_TRUE(Near(ComputeNormalMatrix(m), Submatrix(r, 3, 3)));
    // A nearly singular upper part falls back to the identity.
    EXPECT_TRUE(Near(ComputeNormalMatrix(ScaleMatrix(0.05f, 0.05f, 0.05f)), Mat3Identity()));
}

TEST(MathMatrix, TransposeAndRight2Left) {
    Mat4 m = M4({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    EXPECT_TRUE(Near(Transpose(m), M4({1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16})));
    // Right2Left moves column 2 into column 1 and puts the negated column 1 into column 2; columns
    // 0 and 3 stay.
    EXPECT_TRUE(Near(Right2Left(m), M4({1, 2, 3, 4, 9, 10, 11, 12, -5, -6, -7, -8, 13, 14, 15, 16})));
    // Right2Left applies y -> z before the matrix.
    Mat4 r = Right2Left(Mat4Identity());
    EXPECT_TRUE(Near(Mat4Transform(r, Vec4(0, 1, 0, 0)), Vec4(0, 0, 1, 0)));
    // and z goes to -y, a quarter turn about x.
    EXPECT_TRUE(Near(Mat4Transform(r, Vec4(0, 0, 1, 0)), Vec4(0, -1, 0, 0)));
}

// ---- Transforms ----

struct RotationCase {
    const char* name;
    Vec3 degrees;
    Vec4 in;
    Vec4 out;
};

// Printed by name, so that test listings stay the same between builds.
void PrintTo(const RotationCase& p, std::ostream* os) { *os << p.name; }

class MathRotation : public ::testing::TestWithParam<RotationCase> {};

// A positive angle turns clockwise seen from the positive axis: Z90 takes x to -y, Y90 takes z to
// -x, and X90 takes y to -z.
TEST_P(MathRotation, TurnsByNegatedAngles) {
    const RotationCase& c = GetParam();
    EXPECT_TRUE(Near(Mat4Transform(RotationMatrixXYZ(c.degrees), c.in), c.out));
    // The three-float overload must give the same matrix as the Vec3 overload.
    EXPECT_TRUE(Near(RotationMatrixXYZ(c.degrees.x, c.degrees.y, c.degrees.z), RotationMatrixXYZ(c.degrees)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MathRotation,
    ::testing::Values(RotationCase{"Zero", {0, 0, 0}, Vec4(1, 2, 3, 1), Vec4(1, 2, 3, 1)},
                      RotationCase{"Z90", {0, 0, 90}, Vec4(1, 0, 0, 0), Vec4(0, -1, 0, 0)},
                      RotationCase{"Y90", {0, 90, 0}, Vec4(0, 0, 1, 0), Vec4(-1, 0, 0, 0)},
                      RotationCase{"X90", {90, 0, 0}, Vec4(0, 1, 0, 0), Vec4(0, 0, -1, 0)},
                      RotationCase{"ZMinus90", {0, 0, -90}, Vec4(1, 0, 0, 1), Vec4(0, 1, 0, 1)},
                      // z first, then y: x -> -y -> -y (y turn keeps the y axis) ...
                      RotationCase{"Z90Y90", {0, 90, 90}, Vec4(1, 0, 0, 0), Vec4(0, -1, 0, 0)},
                      // ... and z -> z -> -x -> -x after x (x turn keeps the x axis).
                      RotationCase{"XYZ90", {90, 90, 90}, Vec4(0, 0, 1, 0), Vec4(-1, 0, 0, 0)}),
    [](const ::testing::TestParamInfo<RotationCase>& p) { return std::string(p.param.name); });

TEST(MathTransforms, RotationIsZThenYThenX) {
    Mat4 rx = RotationMatrixXYZ(20.0f, 0.0f, 0.0f), ry = RotationMatrixXYZ(0.0f, -35.0f, 0.0f),
         rz = RotationMatrixXYZ(0.0f, 0.0f, 50.0f);
    // In the apply-first-argument-first order, the combined rotation applies z, then y, then x.
    EXPECT_TRUE(Near(RotationMatrixXYZ(20.0f, -35.0f, 50.0f), Mat4Multiply(Mat4Multiply(rz, ry), rx)));
}

TEST(MathTransforms, RotationTranslationScale) {
    EXPECT_TRUE(Near(RotationMatrix(Vec3{1, 2, 3}, Vec3{4, 5, 6}, Vec3{7, 8, 9}),
                     M4({1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 9, 0, 0, 0, 0, 1})));
    EXPECT_TRUE(Near(TranslationMatrix(Vec4(1, 2, 3, 0)), M4({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 0})));
    EXPECT_TRUE(Near(TranslationMatrix(1, 2, 3), M4({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1})));
    EXPECT_TRUE(Near(ScaleMatrix(Vec3{2, 3, 4}), M4({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1})));
}

TEST(MathTransforms, Perspective) {
    // A 90 degree field gives 1/tan(45 degrees) = 1 in m[0] and m[5]. With near 1 and far 100,
    // m[10] = -(f+n)/(f-n) = -101/99, m[14] = -2fn/(f-n) = -200/99, and m[11] = -1 copies -z into
    // w.
    Mat4 p = PerspectiveMatrix(90.0f, 1.0f, 1.0f, 100.0f);
    Mat4 expected{};
    expected[0] = expected[5] = 1.0f;
    expected[10] = -101.0f / 99.0f;
    expected[11] = -1.0f;
    expected[14] = -200.0f / 99.0f;
    EXPECT_TRUE(Near(p, expected));
    EXPECT_EQ(p[15], 0.0f);

    // The near and far planes map to depths -1 and +1; xScale scales x against y.
    Mat4 q = PerspectiveMatrix(60.0f, 0.75f, 2.0f, 40.0f);
    // Points on the axis at z = -near and z = -far, in front of a view that looks down -z.
    Vec4 n = Mat4Transform(q, Vec4(0, 0, -2, 1)), f = Mat4Transform(q, Vec4(0, 0, -40, 1));
    EXPECT_NEAR(n.z / n.w, -1.0f, Tol);
    EXPECT_NEAR(f.z / f.w, 1.0f, Tol);
    EXPECT_NEAR(q[0] / q[5], 0.75f, Tol);
    // The angle is the full field, so half of 60 degrees gives 1/tan(pi/6), about 1.732.
    EXPECT_NEAR(q[5], 1.0 / std::tan(Pi / 6.0), Tol);
}

TEST(MathTransforms, LookAt) {
    // Eye at z = 5, looking at the origin with up along y: the view only shifts the world by -5
    // along z.
    EXPECT_TRUE(Near(LookAtMatrix(Vec4(0, 0, 5, 1), Vec4(0, 0, 0, 1), Vec4(0, 1, 0, 0)),
                     TranslationMatrix(0.0f, 0.0f, -5.0f)));

    Vec4 eye(3, 4, -2, 1), target(-1, 2, 6, 1), up(0, 3, 0, 0);
    Mat4 v = LookAtMatrix(eye, target, up);
    EXPECT_TRUE(Near(Mat4Transform(v, eye), Vec4(0, 0, 0, 1)));
    float distance = (target - eye).Length();
    // The target lies straight ahead, at its distance along -z.
    EXPECT_TRUE(Near(Mat4Transform(v, target), Vec4(0, 0, -distance, 1), 1e-4f));
    // The view's up direction keeps a positive y, and the rotation part is orthonormal.
    EXPECT_GT(Mat4Transform(v, Vec4(0, 1, 0, 0)).y, 0.0f);
    EXPECT_TRUE(Near(ComputeNormalMatrix(v), Submatrix(v, 3, 3)));
    // Only x, y and z of the arguments matter; the Vec3 form gives the same matrix.
    EXPECT_TRUE(Near(LookAtMatrix(Vec4(3, 4, -2, 7), Vec4(-1, 2, 6, -3), Vec4(0, 3, 0, 9)), v));
    EXPECT_TRUE(Near(LookAtMatrix(Vec3{3, 4, -2}, Vec3{-1, 2, 6}, up), v));
}

// ---- Quaternions ----

TEST(MathQuaternion, MatrixTurnsLikeRotationMatrix) {
    // The quaternion takes radians and RotationMatrixXYZ takes degrees. A quarter turn about z
    // takes x to -y in both, so they share one sense of turning.
    Mat4 q = QuaternionToMatrix(QuaternionFromAxisAngle(Vec3{0, 0, 1}, static_cast<float>(Pi / 2)));
    EXPECT_TRUE(Near(Mat4Transform(q, Vec4(1, 0, 0, 0)), Vec4(0, -1, 0, 0)));
    EXPECT_TRUE(Near(q, RotationMatrixXYZ(0.0f, 0.0f, 90.0f)));
    float r = static_cast<float>(37.0 / 180.0 * Pi);
    EXPECT_TRUE(Near(QuaternionToMatrix(QuaternionFromAxisAngle(Vec3{1, 0, 0}, r)), RotationMatrixXYZ(37.0f, 0, 0)));
    EXPECT_TRUE(Near(QuaternionToMatrix(QuaternionFromAxisAngle(Vec3{0, 1, 0}, r)), RotationMatrixXYZ(0, 37.0f, 0)));
}

TEST(MathQuaternion, MultiplyConjugateNormalize) {
    Vec4 a = QuaternionFromAxisAngle(Vec3{0.6f, 0.0f, 0.8f}, 1.1f);
    Vec4 b = QuaternionFromAxisAngle(Vec3{0.0f, 1.0f, 0.0f}, -0.4f);
    // The product's matrix applies a's matrix first, then b's.
    EXPECT_TRUE(Near(QuaternionToMatrix(QuaternionMultiply(a, b)),
                     Mat4Multiply(QuaternionToMatrix(a), QuaternionToMatrix(b))));
    // A unit quaternion times its conjugate is the identity quaternion, with w stored last.
    EXPECT_TRUE(Near(QuaternionMultiply(a, QuaternionConjugate(a)), Vec4(0, 0, 0, 1)));
    EXPECT_TRUE(Near(QuaternionMultiply(Vec4(1, 0, 0, 0), Vec4(0, 1, 0, 0)), Vec4(0, 0, 1, 0)));  // i j = k
    EXPECT_TRUE(Near(QuaternionConjugate(Vec4(1, 2, 3, 4)), Vec4(-1, -2, -3, 4)));
    // A zero quaternion comes back as zeros rather than being divided by a zero length.
    EXPECT_TRUE(Near(QuaternionNormalize(Vec4(0, 0, 0, 0)), Vec4(0, 0, 0, 0)));
    EXPECT_TRUE(Near(QuaternionNormalize(Vec4(1, 1, 1, 1)), Vec4(0.5f, 0.5f, 0.5f, 0.5f)));
    // The axis is not normalised.
    EXPECT_TRUE(Near(QuaternionFromAxisAngle(Vec3{2, 0, 0}, static_cast<float>(Pi)), Vec4(2, 0, 0, 0)));
}

// ---- Vectors ----

TEST(MathVector, NormalizeLengthDotCross) {
    Vec4 a(0, 0, 0, 5);
    // Normalize divides all four components by the length of x, y and z only, so a vector with
    // zero xyz is left as it is.
    a.Normalize();
    EXPECT_TRUE(Near(a, Vec4(0, 0, 0, 5)));
    Vec4 b(3, 0, 4, 1);
    // Length leaves out w: sqrt(9 + 16) = 5.
    EXPECT_FLOAT_EQ(b.Length(), 5.0f);
    b.Normalize();
    EXPECT_TRUE(Near(b, Vec4(0.6f, 0, 0.8f, 0.2f)));
    // Dot also leaves out w: 4 + 10 + 18 = 32.
    EXPECT_FLOAT_EQ(Vec4(1, 2, 3, 100).Dot(Vec4(4, 5, 6, 100)), 32.0f);
    // The cross product sets w to 1, whatever the inputs' w.
    EXPECT_TRUE(Near(Vec4(1, 0, 0, 7).Cross(Vec4(0, 1, 0, 7)), Vec4(0, 0, 1, 1)));
    EXPECT_TRUE(Near(Vec4(5, 6, 7, 8) - Vec4(1, 1, 1, 1), Vec4(4, 5, 6, 7)));
}

TEST(MathVector, Conversions) {
    // Converting to integers truncates towards zero: -1.7 gives -1, 1.7 gives 1 and 0.5 gives 0.
    IVec3 i(Vec3{-1.7f, 1.7f, 0.5f});
    EXPECT_EQ(i.x, -1);
    EXPECT_EQ(i.y, 1);
    EXPECT_EQ(i.z, 0);
    EXPECT_TRUE(Near(Vec4(IVec4{1, -2, 3, 4}), Vec4(1, -2, 3, 4)));
    EXPECT_TRUE(Near(Vec4(IVec3(5, 6, 7), 0.5f), Vec4(5, 6, 7, 0.5f)));
    EXPECT_TRUE(Near(Vec4(1.0f, Vec3{2, 3, 4}), Vec4(1, 2, 3, 4)));
    EXPECT_TRUE(Near(Vec4(Vec2{1, 2}, Vec2{3, 4}), Vec4(1, 2, 3, 4)));
}

// ---- Triangles, planes, directions ----

TEST(MathGeometry, Triangles) {
    Vec3 p0{0, 0, 0}, p1{2, 0, 0}, p2{0, 3, 0};
    // The normalised cross product of the edges from p0, with w = 1: x crossed with y gives +z.
    EXPECT_TRUE(Near(TriangleNormal(p0, p1, p2), Vec4(0, 0, 1, 1)));
    // Collinear points give a zero normal, not NaN.
    EXPECT_TRUE(Near(TriangleNormal(p0, p1, Vec3{4, 0, 0}), Vec4(0, 0, 0, 1)));  // degenerate
    // u runs along x (0..1 over 2 units), v along y (0..1 over 3 units).
    Vec2 t0{0, 0}, t1{1, 0}, t2{0, 1};
    // The tangent and binormal keep the lengths 2 and 3 per unit of texture coordinate; they are
    // not normalised.
    EXPECT_TRUE(Near(TriangleTangent(p0, p1, p2, t0, t1, t2), Vec4(2, 0, 0, 1)));
    EXPECT_TRUE(Near(TriangleBinormal(p0, p1, p2, t0, t1, t2), Vec4(0, 3, 0, 1)));
}

struct PlaneCase {
    const char* name;
    Vec4 f, g, h;
    Vec4 expected;
};

// Printed by name, so that test listings stay the same between builds.
void PrintTo(const PlaneCase& p, std::ostream* os) { *os << p.name; }

class MathPlaneIntersection : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(MathPlaneIntersection, Cramer) {
    const PlaneCase& c = GetParam();
    // Each plane (a, b, c, d) stands for a x + b y + c z = d. A solvable system gives w = 1, and
    // dependent normals give all zeros.
    Vec4 p = PlaneIntersection(c.f, c.g, c.h);
    EXPECT_TRUE(Near(p, c.expected, 1e-4f));
    // The all-zero failure results have no point to check against the planes.
    if (c.expected.w != 0.0f) {
        for (const Vec4& plane : {c.f, c.g, c.h})
            EXPECT_NEAR(plane.x * p.x + plane.y * p.y + plane.z * p.z, plane.w, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MathPlaneIntersection,
    ::testing::Values(PlaneCase{"Axes", Vec4(1, 0, 0, 1), Vec4(0, 1, 0, 2), Vec4(0, 0, 1, 3), Vec4(1, 2, 3, 1)},
                      PlaneCase{"Oblique", Vec4(1, 1, 0, 3), Vec4(0, 1, 1, 5), Vec4(1, 0, 1, 4), Vec4(1, 2, 3, 1)},
                      PlaneCase{"ParallelNormals", Vec4(0, 0, 1, 1), Vec4(0, 0, 1, 2), Vec4(1, 0, 0, 3),
                                Vec4(0, 0, 0, 0)},
                      PlaneCase{"DependentNormals", Vec4(1, 1, 0, 1), Vec4(0, 1, 1, 1), Vec4(1, 2, 1, 5),
                                Vec4(0, 0, 0, 0)}),
    [](const ::testing::TestParamInfo<PlaneCase>& p) { return std::string(p.param.name); });

TEST(MathGeometry, PlaneDistance) {
    // Returns a x + b y + c z + d: 7 - 2 = 5, and 1 + 2 + 3 + 4 = 10.
    EXPECT_FLOAT_EQ(PlaneDistance(Vec4(0, 0, 1, -2), Vec3{5, 6, 7}), 5.0f);
    EXPECT_FLOAT_EQ(PlaneDistance(Vec4(1, 2, 3, 4), Vec3{1, 1, 1}), 10.0f);
}

TEST(MathGeometry, RotateDirection) {
    // Azimuth and elevation 0: the angle turns (0, 0, 1) towards y.
    EXPECT_TRUE(Near(RotateDirection(1, 0, 0, 0.0f), Vec4(0, 0, 1, 1)));
    EXPECT_TRUE(Near(RotateDirection(1, 0, 0, static_cast<float>(Pi / 2)), Vec4(0, 1, 0, 1)));
    // With x and y both zero there is no horizontal direction, but the angle alone still gives (0,
    // 1, 0).
    EXPECT_TRUE(Near(RotateDirection(0, 0, 0, static_cast<float>(Pi / 2)), Vec4(0, 1, 0, 1)));

    // With angle 0 the ratio u / r is 1 up to rounding, which must not turn into NaN. (The
    // rounding of r to float moves the arc cosine near 1 by up to a few 1e-4.)
    for (int i = 1; i < 40; ++i)
        for (int j = 1; j < 40; ++j) {
            // y stays at least 0.22 and z at least 0.1, so h and l never vanish and the expected
            // values are finite.
            float x = i * 0.37f - 5.0f, y = j * 0.21f + 0.01f, z = (i * j % 7) * 0.3f + 0.1f;
            Vec4 r = RotateDirection(x, y, z, 0.0f);
            double h = std::sqrt(double(x) * x + double(y) * y), l = std::sqrt(h * h + double(z) * z);
            // At angle 0 the result is the horizontal unit direction (x/h, y/h) scaled by z/l,
            // with h/l as its z component, worked out in double.
            Vec4 expected(float(z / l * x / h), float(z / l * y / h), float(h / l), 1.0f);
            ASSERT_TRUE(Near(r, expected, 1e-3f)) << x << " " << y << " " << z;
        }
    for (float a = -3.0f; a <= 3.0f; a += 0.25f) {
        Vec4 r = RotateDirection(-2.0f, -1.0f, 0.5f, a);
        // Whatever the angle, the result keeps unit length.
        ASSERT_NEAR(r.Length(), 1.0f, 1e-5f) << a;
    }
}
