#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/NodeRecord.h"
#include "scene/TexCoords.h"

namespace q8 {
namespace {

constexpr double kPi = std::numbers::pi;

class MakeTexCoordsTest : public ::testing::Test {
  protected:
    NodeRecord record;
    Point3d vertices[3] = {{1, 2, 3}, {4, 5, 6}, {-1, 0.5, 2}};
    Point3d normals[3] = {};
    double out[6] = {};

    void SetUp() override { std::fill(std::begin(out), std::end(out), -7.0); }
    void run(Point3d normal, int flags, double scale = 1.0) {
        normals[0] = normal;
        record.material = 1;
        record.flags = flags;
        MakeTexCoords(1, record, vertices, normals, out, scale);
    }
};

TEST_F(MakeTexCoordsTest, PlanarTakesTheDominantAxisTiesToTheLater) {
    struct Case {
        Point3d normal;
        int u, v;  // coordinate indices 0 x, 1 y, 2 z
    };
    const Case cases[] = {
        {{1, 0.5, 0.5}, 1, 2},     {{1, 1, 0}, 0, 2}, {{0, 1, 1}, 0, 1},
        {{-0.1, 0.2, -0.9}, 0, 1}, {{1, 1, 1}, 0, 1},
    };
    for (const Case& c : cases) {
        run(c.normal, 0);
        for (int k = 0; k < 3; ++k) {
            const double xyz[3] = {vertices[k].x, vertices[k].y, vertices[k].z};
            EXPECT_DOUBLE_EQ(out[2 * k], xyz[c.u]);
            EXPECT_DOUBLE_EQ(out[2 * k + 1], xyz[c.v]);
        }
    }
}

TEST_F(MakeTexCoordsTest, FlagBitsChooseTheMappingAndScaleGivesFileUnits) {
    // Bit 1 wins over the cylindrical and spherical bits.
    run({0, 0, 1}, kFlagPlanarMapping | kFlagCylindricalMapping | kFlagSphericalMapping, 2.0);
    EXPECT_DOUBLE_EQ(out[0], 2.0);
    EXPECT_DOUBLE_EQ(out[1], 4.0);

    run({0, 0, 1}, kFlagCylindricalMapping | kFlagSphericalMapping, 2.0);
    const double x = 2, y = 4, z = 6;
    EXPECT_DOUBLE_EQ(out[0], (std::asin(y / std::sqrt(x * x + y * y)) + kPi / 2) / (2 * kPi) * 360.0);
    EXPECT_DOUBLE_EQ(out[1], z);

    run({0, 0, 1}, kFlagSphericalMapping, 2.0);
    EXPECT_DOUBLE_EQ(out[0], std::asin(z / std::sqrt(x * x + y * y + z * z)) * 180.0);
    EXPECT_DOUBLE_EQ(out[1], std::acos(y / std::sqrt(x * x + y * y)) * 180.0);
}

TEST_F(MakeTexCoordsTest, NothingWrittenWithoutMaterial) {
    normals[0] = {0, 0, 1};
    for (int material : {0, -3}) {
        record.material = material;
        MakeTexCoords(1, record, vertices, normals, out, 1.0);
        for (double value : out) EXPECT_EQ(value, -7.0);
    }
}

}  // namespace
}  // namespace q8
