// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#include "math/CMatrix.h"

namespace q8 {

// Item kinds of the node stream.
enum ItemKind : int {
    kKindGroup = 0,
    kKindPoint = 1,
    kKindLine = 2,
    kKindArc = 3,
    kKindCircle = 4,
    kKindSpline = 5,
    kKindFrame = 6,
    kKindBrep = 7,
    kKindText = 10,
    kKindDimension = 11,
    kKindSurface = 12,
    kKindInsert = 14,
};

// Bits of NodeRecord::flags.
enum NodeFlags : int {
    kFlagHidden = 1 << 0,
    kFlagPlanarMapping = 1 << 1,
    kFlagCylindricalMapping = 1 << 2,
    kFlagSphericalMapping = 1 << 3,
    kFlagLinearFilter = 1 << 4,
    kFlagRepeatTexture = 1 << 5,
};

// Body types of NodeRecord::bodyType.
enum BodyType : int { kBodyOneSided = 0, kBodyNoTriangles = 1, kBodyTwoSided = 2 };

// The common header of every group and object. The first 204 bytes have the
// file's layout; only `transform` differs in memory (column order, scaled).
struct NodeRecord {
    int32_t id = 0;
    int32_t kind = 0;
    int32_t bodyType = 0;
    int32_t faceCount = 0;
    Matrix4d transform{};
    int32_t colour = 0;
    float diffuse = 0.f;
    float specular = 0.f;
    float transparency = 0.f;
    float emission = 0.f;
    int32_t material = 0;
    int32_t flags = 0;
    uint8_t reserved172[4]{};
    int32_t textureCombine = 0;
    uint8_t reserved180[4]{};
    float textureScaleU = 0.f;
    float textureScaleV = 0.f;
    float textureOffsetU = 0.f;
    float textureOffsetV = 0.f;
    float textureRotation = 0.f;

    bool hidden() const { return (flags & kFlagHidden) != 0; }
    void setHidden(bool on) { flags = on ? (flags | kFlagHidden) : (flags & ~kFlagHidden); }
};

inline constexpr std::size_t kNodeRecordSize = 204;

static_assert(offsetof(NodeRecord, transform) == 16);
static_assert(offsetof(NodeRecord, colour) == 144);
static_assert(offsetof(NodeRecord, material) == 164);
static_assert(offsetof(NodeRecord, flags) == 168);
static_assert(offsetof(NodeRecord, textureCombine) == 176);
static_assert(offsetof(NodeRecord, textureRotation) == 200);
static_assert(sizeof(NodeRecord) >= kNodeRecordSize);

// Brings a placement matrix read from the file (row order) into drawing form:
// column order, translation in scene units.
void ConvertTransform(Matrix4d& m, double scale);

}  // namespace q8
