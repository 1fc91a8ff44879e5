// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "math/CMatrix.h"

namespace q8 {
namespace {

constexpr double kPi = std::numbers::pi;
const Matrix4d kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Column-major product, matching how the tests index a matrix: element (row, column) sits at index
// 4 * column + row, so r = a * b. It only serves to check that m times its computed inverse gives
// the identity.
Matrix4d Multiply(const Matrix4d& a, const Matrix4d& b) {
    Matrix4d r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) r[4 * c + row] += a[4 * k + row] * b[4 * c + k];
    return r;
}

// Transpose moves the file's translation from 3, 7, 11 to 12, 13, 14, and the bottom row 0, 0, 0,
// 1 lands in 3, 7, 11, 15. DivideTranslation then divides just those three entries: 30 / 3 = 10,
// 60 / 3 = 20, 90 / 3 = 30.
TEST(CMatrix, TransposeAndDivideTranslationBringFileOrderIntoColumnOrder) {
    // File order: rows, translation in 3, 7, 11.
    Matrix4d m{1, 0, 0, 30, 0, 1, 0, 60, 0, 0, 1, 90, 0, 0, 0, 1};
    const CMatrix math;
    math.Transpose(m);
    math.DivideTranslation(m, 3.0);
    EXPECT_DOUBLE_EQ(m[12], 10);
    EXPECT_DOUBLE_EQ(m[13], 20);
    EXPECT_DOUBLE_EQ(m[14], 30);
    EXPECT_DOUBLE_EQ(m[3], 0);
}

TEST(CMatrix, TransformPointWorksInPlace) {
    // Columns are (0,1,0), (-1,0,0), (0,0,2) and translation (5,6,7), so (1,2,3) goes to (-2 + 5,
    // 1 + 6, 2·3 + 7) = (3, 7, 13).
    const Matrix4d m{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 5, 6, 7, 1};  // rotate 90 about z, scale z, move
    const CMatrix math;
    Point3d p{1, 2, 3}, separate;
    // The first call writes to a separate point, and the second uses p as both input and output.
    // Equal results show the in-place call does not read coordinates it has already overwritten.
    math.TransformPoint(m, p, separate);
    math.TransformPoint(m, p, p);
    EXPECT_DOUBLE_EQ(p.x, separate.x);
    EXPECT_DOUBLE_EQ(p.y, separate.y);
    EXPECT_DOUBLE_EQ(p.z, separate.z);
    EXPECT_DOUBLE_EQ(p.x, 5 - 2);
    EXPECT_DOUBLE_EQ(p.y, 6 + 1);
    EXPECT_DOUBLE_EQ(p.z, 7 + 6);
}

TEST(CMatrix, InvertGivesTheInverseOfGeneralAndPivotingMatrices) {
    const CMatrix math;
    Matrix4d inv{};
    // Invert returns 1 when it finds an inverse and 0 when the matrix is singular.
    ASSERT_EQ(math.Invert(kIdentity, inv), 1);
    EXPECT_EQ(inv, kIdentity);

    // Zero on the diagonal forces row and column exchanges.
    const Matrix4d cases[] = {
        {0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0, 4, 0, 0, 5, 0},
        {2, 1, 0, 0, -1, 3, 1, 0, 0.5, 0, 4, 0, 7, -3, 2, 1},
        {0, 0, 1, 0, 1e-3, 5, 0, 0, 9, 1, 1, 0, 1, 2, 3, 1},
    };
    // No exact inverse is compared, only m * inv against the identity to 1e-12. This covers every
    // pivoting path without hand-derived inverses.
    for (const Matrix4d& m : cases) {
        ASSERT_EQ(math.Invert(m, inv), 1);
        const Matrix4d product = Multiply(m, inv);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], kIdentity[i], 1e-12) << "element " << i;
    }
}

TEST(CMatrix, InvertReportsSingularMatrices) {
    const CMatrix math;
    Matrix4d inv{};
    // Clearing element (2,2) of the identity leaves column 2 all zero, which is as singular as the
    // all-zero matrix that follows.
    Matrix4d zeroColumn = kIdentity;
    zeroColumn[4 * 2 + 2] = 0;
    EXPECT_EQ(math.Invert(zeroColumn, inv), 0);
    EXPECT_EQ(math.Invert(Matrix4d{}, inv), 0);
}

// Angles are measured from +x towards +y and always lie in [0, 2π). A negative atan-style angle
// gains 2π: (1, -1) gives -π/4 + 2π = 1.75π, and (-1, -1e-9) gives π + 1e-9.
TEST(CMatrix, PlaneAngle) {
    const CMatrix math;
    struct Case {
        double x, y, expected;
    };
    const Case cases[] = {
        {1, 0, 0},          {1, -1e-9, 0},       {0, 1, kPi / 2},         {-1, 0, kPi},
        {0, -1, 1.5 * kPi}, {1, -1, 1.75 * kPi}, {-1, -1e-9, kPi + 1e-9},
    };
    for (const Case& c : cases) {
        const double a = math.PlaneAngle(c.x, c.y);
        EXPECT_NEAR(a, c.expected, 1e-12) << c.x << "," << c.y;
        EXPECT_GE(a, 0.0);
        EXPECT_LT(a, 2 * kPi);
    }
    // An angle a hair below zero snaps to exactly 0 rather than coming back as a value just under
    // 2π.
    EXPECT_EQ(math.PlaneAngle(1, -1e-9), 0.0);  // exactly zero, not just below 2*pi
}

TEST(CMatrix, NormalizeAndDirectionAngles) {
    const CMatrix math;
    Point3d tiny{1e-30, 0, 0};
    // A vector too short to normalize returns 0 and is left untouched. Otherwise each component is
    // divided by the length: (3,0,4) has length 5, giving 0.6 and 0.8.
    EXPECT_EQ(math.Normalize(tiny), 0);
    EXPECT_EQ(tiny.x, 1e-30);
    Point3d v{3, 0, 4};
    ASSERT_EQ(math.Normalize(v), 1);
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.z, 0.8);

    struct Case {
        Point3d v;
        double first, second;
    };
    const Case cases[] = {
        {{0, 0, -1}, -180, 180},
        {{1, 0, 0}, -90, -90},
        {{0, 0, 5}, 0, 180},
        {{0, 2, 0}, -90, -180},
    };
    for (const Case& c : cases) {
        // Both outputs start at 1, so the zero-vector case below shows they are overwritten with 0
        // even when the call fails.
        double first = 1, second = 1;
        ASSERT_EQ(math.DirectionAngles(c.v, first, second), 1);
        EXPECT_NEAR(first, c.first, 1e-9) << c.v.x << "," << c.v.y << "," << c.v.z;
        EXPECT_NEAR(second, c.second, 1e-9) << c.v.x << "," << c.v.y << "," << c.v.z;
    }
    double first = 1, second = 1;
    EXPECT_EQ(math.DirectionAngles({0, 0, 0}, first, second), 0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
}

TEST(CMatrix, CrossMayOverwriteAnInputAndDegenerateNormalsStayZero) {
    const CMatrix math;
    Point3d a{1, 0, 0};
    const Point3d b{0, 1, 0};
    // Cross returns its output pointer. Here the output aliases a, yet the result is still (1,0,0)
    // × (0,1,0) = (0,0,1).
    EXPECT_EQ(math.Cross(a, b, &a), &a);
    EXPECT_DOUBLE_EQ(a.z, 1);
    EXPECT_DOUBLE_EQ(a.x, 0);

    Point3d n{9, 9, 9};
    // Collinear points still report 1, but the normal is overwritten with zeros instead of keeping
    // the 9s.
    EXPECT_EQ(math.TriangleNormal({1, 1, 1}, {2, 2, 2}, {3, 3, 3}, n), 1);
    EXPECT_EQ(n.x, 0);
    EXPECT_EQ(n.y, 0);
    EXPECT_EQ(n.z, 0);
}

TEST(CMatrix, RotationTurnsRightHandedAndAZeroAxisTurnsNothing) {
    const CMatrix math;
    Matrix4d m;
    // A 90° turn about +z takes (1,0,5) to (0,1,5), counter-clockwise seen from +z. The axis
    // length of 2 is ignored and z is left exactly as it was.
    math.Rotation(90, {0, 0, 2}, m);  // the axis need not be a unit vector
    Point3d p;
    math.TransformPoint(m, {1, 0, 5}, p);
    EXPECT_NEAR(p.x, 0, 1e-15);
    EXPECT_NEAR(p.y, 1, 1e-15);
    EXPECT_EQ(p.z, 5);
    math.Rotation(30, {0, 0, 0}, m);
    EXPECT_EQ(m, kIdentity);
}

TEST(CMatrix, LookAtPutsTheEyeAtTheOriginLookingDownMinusZ) {
    const CMatrix math;
    Matrix4d m;
    // The eye maps to the origin and the target, 5 away along +y, maps to (0,0,-5). The point one
    // unit above the eye along up maps to (0,1,0).
    math.LookAt({1, 2, 3}, {1, 7, 3}, {0, 0, 1}, m);
    Point3d eye, target, above;
    math.TransformPoint(m, {1, 2, 3}, eye);
    math.TransformPoint(m, {1, 7, 3}, target);
    math.TransformPoint(m, {1, 2, 4}, above);
    for (const double v : {eye.x, eye.y, eye.z, target.x, target.y, above.x, above.z})
        EXPECT_NEAR(v, 0, 1e-15);
    EXPECT_NEAR(target.z, -5, 1e-15);
    EXPECT_NEAR(above.y, 1, 1e-15);
    Matrix4d inverse;
    // When the view direction is parallel to up, the matrix LookAt builds is one that Invert
    // rejects as singular.
    math.LookAt({0, 0, 0}, {0, 0, 1}, {0, 0, 1}, m);  // view along up: no horizon
    EXPECT_FALSE(math.Invert(m, inverse));
}

TEST(CMatrix, IsMirroring) {
    const CMatrix math;
    Matrix4d flipX = kIdentity;
    flipX[0] = -1;
    const Matrix4d rotate{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    Matrix4d flipTwo = kIdentity;
    flipTwo[0] = flipTwo[5] = -1;
    // Mirroring holds for an odd number of flipped axes. One flip gives 1, while a rotation with
    // translation and two flips (a 180° turn) give 0.
    EXPECT_EQ(math.IsMirroring(flipX), 1);
    EXPECT_EQ(math.IsMirroring(rotate), 0);
    EXPECT_EQ(math.IsMirroring(flipTwo), 0);
}

}  // namespace
}  // namespace q8
