// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

namespace q8 {

struct Point3d {
    double x = 0.0, y = 0.0, z = 0.0;
};

// Component-wise, in the order written: a + b adds a's parts first.
inline Point3d operator+(const Point3d& a, const Point3d& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Point3d operator-(const Point3d& a, const Point3d& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Point3d operator-(const Point3d& a) {
    return {-a.x, -a.y, -a.z};
}
inline Point3d operator*(const Point3d& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline Point3d operator/(const Point3d& a, double s) {
    return {a.x / s, a.y / s, a.z / s};
}
inline Point3d& operator+=(Point3d& a, const Point3d& b) {
    return a = a + b;
}
inline Point3d& operator-=(Point3d& a, const Point3d& b) {
    return a = a - b;
}

inline double Dot(const Point3d& a, const Point3d& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Point3d Cross(const Point3d& a, const Point3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const Point3d& a) {
    return std::sqrt(Dot(a, a));
}

// Drawing data: GL takes single precision, and half the bytes load and draw faster.
struct Point3f {
    float x = 0.f, y = 0.f, z = 0.f;
};

inline Point3f ToFloat(const Point3d& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

}  // namespace q8
