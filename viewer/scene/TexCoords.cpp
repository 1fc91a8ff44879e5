// SPDX-License-Identifier: MIT
#include "scene/TexCoords.h"

#include <cmath>
#include <numbers>

#include "scene/NodeRecord.h"

namespace q8 {

void MakeTexCoords(int triangleCount, const NodeRecord& record, const Point3f* vertices,
                   const Point3f* normals, float* out, double scale) {
    // A record with no material (0 or below) leaves `out` untouched.
    if (record.material <= 0) return;
    enum class Mapping { Planar, Cylindrical, Spherical };
    const int flags = record.flags;
    // If several mapping bits are set, planar wins over cylindrical and cylindrical over
    // spherical; with no bit set, the mapping is planar.
    const Mapping mapping = (flags & kFlagPlanarMapping)        ? Mapping::Planar
                            : (flags & kFlagCylindricalMapping) ? Mapping::Cylindrical
                            : (flags & kFlagSphericalMapping)   ? Mapping::Spherical
                                                                : Mapping::Planar;
    const double pi = std::numbers::pi;
    for (int t = 0; t < triangleCount; ++t) {
        // The first corner's normal picks the planar axis for the whole triangle. Ties fall to the
        // later axis: n = (0.7, 0.7, 0) gives axis 1.
        const Point3f& n = normals[3 * t];
        int axis = 2;
        if (mapping == Mapping::Planar) {
            if (std::fabs(n.x) > std::fabs(n.y) && std::fabs(n.x) > std::fabs(n.z))
                axis = 0;
            else if (std::fabs(n.y) > std::fabs(n.z))
                axis = 1;
        }
        for (int corner = 0; corner < 3; ++corner) {
            const Point3f& p = vertices[3 * t + corner];
            // Vertices are multiplied back into file units before mapping.
            const double x = scale * p.x, y = scale * p.y, z = scale * p.z;
            double u = 0.0, v = 0.0;
            switch (mapping) {
                case Mapping::Planar:
                    // Axis 0 projects onto (y, z), axis 1 onto (x, z) and axis 2 onto (x, y).
                    u = axis == 0 ? y : x;
                    v = axis == 2 ? y : z;
                    break;
                case Mapping::Cylindrical:
                    // Example: the point (1, 0, z) gives asin(0) = 0, so u = (π/2)/(2π)·360 = 90.
                    u = (std::asin(y / std::sqrt(x * x + y * y)) + pi / 2) / (2 * pi) * 360.0;
                    v = z;
                    break;
                case Mapping::Spherical:
                    u = std::asin(z / std::sqrt(x * x + y * y + z * z)) * 180.0;
                    v = std::acos(y / std::sqrt(x * x + y * y)) * 180.0;
                    break;
            }
            // `out` holds six floats per triangle: a (u, v) pair for each corner.
            out[6 * t + 2 * corner] = static_cast<float>(u);
            out[6 * t + 2 * corner + 1] = static_cast<float>(v);
        }
    }
}

}  // namespace q8
