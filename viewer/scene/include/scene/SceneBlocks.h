// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "math/CMatrix.h"
#include "scene/ByteBlock.h"

namespace q8 {

// ReadLamps refuses a lamp count above this.
inline constexpr int kMaxLamps = 6;
// ReadTailName refuses a name length above this.
inline constexpr int kMaxTailNameLength = 623;

// 36 bytes: signature text, identity stamp at 16, the rest carried unchanged.
struct SceneHeader : ByteBlock<36> {
    // The stamp takes header bytes 16 to 23.
    static constexpr std::size_t kStampOffset = 16;
    static constexpr std::size_t kStampSize = 8;
};

// 192 bytes: scene box (file units), scale, view-angle tangent and the camera
// state (eye, target, up held in scene units once loaded).
struct SceneExtents : ByteBlock<192> {
    // Corner 0 is at offset 0 and corner 1 at 24; each is three doubles (24 bytes, checked at the
    // end of this file).
    Point3d corner(int i) const { return get<Point3d>(i == 0 ? 0 : 24); }
    // This field follows the two corners, at bytes 48–51.
    int32_t loaded() const { return get<int32_t>(48); }
    void setLoaded(int32_t v) { set(48, v); }
    // The scale sits at offset 52, which is not aligned for a double; get and set use memcpy, so
    // this works.
    double scale() const { return get<double>(52); }
    void setScale(double v) { set(52, v); }
    double viewAngleTangent() const { return get<double>(80); }
    // Eye, target and up are three consecutive 24-byte points, at 96, 120 and 144.
    Point3d eye() const { return get<Point3d>(96); }
    void setEye(const Point3d& p) { set(96, p); }
    Point3d target() const { return get<Point3d>(120); }
    void setTarget(const Point3d& p) { set(120, p); }
    Point3d up() const { return get<Point3d>(144); }
    void setUp(const Point3d& p) { set(144, p); }
    int32_t mode() const { return get<int32_t>(168); }
    void setMode(int32_t v) { set(168, v); }
    int32_t pivot() const { return get<int32_t>(172); }
    void setPivot(int32_t v) { set(172, v); }
    int32_t angleStep() const { return get<int32_t>(176); }
    void setAngleStep(int32_t v) { set(176, v); }
    // It takes bytes 180–187, leaving the last 4 of the 192 uninterpreted.
    double linearStep() const { return get<double>(180); }
    void setLinearStep(double v) { set(180, v); }
};

// 288 bytes held verbatim.
struct ViewSettings : ByteBlock<288> {};

// Bits of SceneOptions::displayFilter().
enum DisplayFilterBits : int32_t { kFilterNoLampSymbols = 1 << 1, kFilterNoLines = 1 << 2 };
// Bits of SceneOptions::renderFlags().
enum RenderFlagBits : int32_t {
    kRenderTiledPicture = 1 << 1,
    kRenderOutlines = 1 << 2,
    kRenderSmoothLines = 1 << 3,
    kRenderAmbient = 1 << 4,
};

// 60 bytes of view options.
struct SceneOptions : ByteBlock<60> {
    int32_t background() const { return get<int32_t>(0); }
    // Red, green and blue bytes; the fourth byte is not part of the colour.
    int32_t ambientColour() const { return get<int32_t>(4) & 0xFFFFFF; }
    double pictureZoom() const { return get<double>(24); }
    int32_t pictureOffsetX() const { return get<int32_t>(32); }
    int32_t pictureOffsetY() const { return get<int32_t>(36); }
    void setPictureOffset(int32_t x, int32_t y) {
        set(32, x);
        set(36, y);
    }
    int32_t displayMode() const { return get<int32_t>(40); }
    int32_t displayFilter() const { return get<int32_t>(44); }
    int32_t renderFlags() const { return get<int32_t>(48); }
    // The last four bytes of the 60-byte block.
    int32_t lampCount() const { return get<int32_t>(56); }
    // Bit 0 of the display mode.
    bool showsHidden() const { return (displayMode() & 1) != 0; }
};

// 112 bytes per lamp.
struct LampRecord : ByteBlock<112> {
    // Position runs from 32 to 56 and target from 56 to 80. Diffuse, specular and size are doubles
    // at 88, 96 and 104, so size ends exactly at byte 112.
    enum Offset : std::size_t {
        kOff = 0,
        kExtra = 4,
        kCutoff = 8,
        kRange = 20,
        kW = 28,
        kPosition = 32,
        kTarget = 56,
        kColour = 84,
        kDiffuse = 88,
        kSpecular = 96,
        kSize = 104,
    };
    int32_t off() const { return get<int32_t>(kOff); }
    int32_t extra() const { return get<int32_t>(kExtra); }
    int32_t cutoff() const { return get<int32_t>(kCutoff); }
    double range() const { return get<double>(kRange); }
    int32_t w() const { return get<int32_t>(kW); }
    Point3d position() const { return get<Point3d>(kPosition); }
    Point3d target() const { return get<Point3d>(kTarget); }
    int32_t colour() const { return get<int32_t>(kColour); }
    double diffuse() const { return get<double>(kDiffuse); }
    double specular() const { return get<double>(kSpecular); }
    double size() const { return get<double>(kSize); }
};

// 256 bytes: lengths of the two tail names.
struct TailLengths : ByteBlock<256> {
    // The first two int32 values of the 256-byte block; the other bytes are not read.
    int32_t libraryNameLength() const { return get<int32_t>(0); }
    int32_t pictureNameLength() const { return get<int32_t>(4); }
};

// Every Point3d offset above assumes three packed doubles.
static_assert(sizeof(Point3d) == 24);

}  // namespace q8
