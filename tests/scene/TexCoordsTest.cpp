// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/NodeRecord.h"
#include "scene/TexCoords.h"

namespace q8 {
namespace {

// Used to recompute the cylindrical mapping's expected angle in double precision, the same way the
// mapping code is expected to.
constexpr double kPi = std::numbers::pi;

class MakeTexCoordsTest : public ::testing::Test {
  protected:
    NodeRecord record;
    // Within each vertex the three coordinates differ, so a wrong axis choice puts a visibly
    // different number into a u or v slot.
    Point3f vertices[3] = {{1, 2, 3}, {4, 5, 6}, {-1, 0.5, 2}};
    Point3f normals[3] = {};
    float out[6] = {};

    // Every output slot starts at -7 before each test, so NothingWrittenWithoutMaterial can tell a
    // slot that was never written.
    void SetUp() override { std::fill(std::begin(out), std::end(out), -7.f); }
    // Only the first normal is set, and the material is forced to 1, because a material of 0 or
    // below leaves the output untouched (see the last test).
    void run(Point3f normal, int flags, double scale = 1.0) {
        normals[0] = normal;
        record.material = 1;
        record.flags = flags;
        MakeTexCoords(1, record, vertices, normals, out, scale);
    }
};

TEST_F(MakeTexCoordsTest, PlanarTakesTheDominantAxisTiesToTheLater) {
    struct Case {
        Point3f normal;
        int u, v;  // coordinate indices 0 x, 1 y, 2 z
    };
    // The axis with the largest absolute normal component is dropped, and the other two become u
    // and v. On a tie the later axis is dropped: {1,1,0} drops y and gives (x,z); {1,1,1} drops z
    // and gives (x,y).
    const Case cases[] = {
        {{1, 0.5, 0.5}, 1, 2},        {{1, 1, 0}, 0, 2}, {{0, 1, 1}, 0, 1},
        {{-0.1f, 0.2f, -0.9f}, 0, 1}, {{1, 1, 1}, 0, 1},
    };
    // The output holds two floats per vertex, u then v, so vertex k fills out[2k] and out[2k+1].
    for (const Case& c : cases) {
        run(c.normal, 0);
        for (int k = 0; k < 3; ++k) {
            const float xyz[3] = {vertices[k].x, vertices[k].y, vertices[k].z};
            EXPECT_FLOAT_EQ(out[2 * k], xyz[c.u]);
            EXPECT_FLOAT_EQ(out[2 * k + 1], xyz[c.v]);
        }
    }
}

TEST_F(MakeTexCoordsTest, FlagBitsChooseTheMappingAndScaleGivesFileUnits) {
    // Bit 1 wins over the cylindrical and spherical bits.
    run({0, 0, 1}, kFlagPlanarMapping | kFlagCylindricalMapping | kFlagSphericalMapping, 2.0);
    // With scale 2.0, vertex 0 (1,2,3) becomes (2,4,6). A +z normal keeps x and y, so the planar
    // result is u=2 and v=4.
    EXPECT_FLOAT_EQ(out[0], 2.f);
    EXPECT_FLOAT_EQ(out[1], 4.f);

    // Without bit 1, the cylindrical bit outranks the spherical bit. u is
    // (asin(y/r)+pi/2)/(2pi)*360 with r=sqrt(x^2+y^2), which lies in 0..180, and v is the scaled
    // z, 6.
    run({0, 0, 1}, kFlagCylindricalMapping | kFlagSphericalMapping, 2.0);
    const double x = 2, y = 4, z = 6;
    EXPECT_FLOAT_EQ(
        out[0], static_cast<float>((std::asin(y / std::sqrt(x * x + y * y)) + kPi / 2) / (2 * kPi) * 360.0));
    EXPECT_FLOAT_EQ(out[1], static_cast<float>(z));

    // Spherical mapping: u is asin(z/|p|)*180 over the full length, and v is acos(y/r)*180 over
    // the xy length, both taken on the scaled point (2,4,6).
    run({0, 0, 1}, kFlagSphericalMapping, 2.0);
    EXPECT_FLOAT_EQ(out[0], static_cast<float>(std::asin(z / std::sqrt(x * x + y * y + z * z)) * 180.0));
    EXPECT_FLOAT_EQ(out[1], static_cast<float>(std::acos(y / std::sqrt(x * x + y * y)) * 180.0));
}

TEST_F(MakeTexCoordsTest, NothingWrittenWithoutMaterial) {
    normals[0] = {0, 0, 1};
    // A zero material and a negative material both count as no material.
    for (int material : {0, -3}) {
        record.material = material;
        MakeTexCoords(1, record, vertices, normals, out, 1.0);
        for (float value : out) EXPECT_EQ(value, -7.f);
    }
}

}  // namespace
}  // namespace q8
