// SPDX-License-Identifier: MIT
#include "scene/SceneObjects.h"

#include <algorithm>
#include <numbers>

#include "scene/CBrepObj.h"

namespace q8 {

namespace {

// Reads three doubles and divides them by scale; callers pass 1.0 for directions, which must not
// be scaled.
bool ReadPoint(SceneSource& file, double scale, Point3d& p) {
    if (!file.read(p.x) || !file.read(p.y) || !file.read(p.z)) return false;
    p = p / scale;
    return true;
}

}  // namespace

// Gives null for kinds that carry no item data, and AddChild then adds nothing for them.
std::unique_ptr<CZovObj> MakeSceneObject(int kind) {
    switch (kind) {
        case kKindPoint:
            return std::make_unique<CPointObj>();
        case kKindLine:
            return std::make_unique<CLineObj>();
        case kKindArc:
            return std::make_unique<CArcObj>();
        case kKindCircle:
            return std::make_unique<CCircleObj>();
        case kKindSpline:
            return std::make_unique<CSplineObj>();
        case kKindFrame:
            return std::make_unique<CFrameObj>();
        case kKindBrep:
            return std::make_unique<CBrepObj>();
        case kKindText:
            return std::make_unique<CTextObj>();
        case kKindDimension:
            return std::make_unique<CDimObj>();
        case kKindSurface:
            return std::make_unique<CSurfObj>();
        case kKindInsert:
            return std::make_unique<CInsertObj>();
        default:
            return nullptr;
    }
}

// Codes 0 to 9 give 1, 35 gives 4, and 90 or more is capped at 10.
int LineWidthFromCode(uint8_t code) {
    return std::min(code / 10 + 1, 10);
}

// The same steps starting at 3: code 0 gives 3, 25 gives 5, and 70 or more gives 10.
int PointSizeFromCode(uint8_t code) {
    return std::min(code / 10 + 3, 10);
}

bool CStrokeObj::ReadStroke(SceneSource& file) {
    uint8_t code = 0;
    if (!file.read(style_) || !file.read(code)) return false;
    width_ = LineWidthFromCode(code);
    return true;
}

// Styles past the end of the table give 0.
uint16_t LineStipplePattern(uint8_t style) {
    static constexpr uint16_t kPatterns[] = {0, 0x6DB6, 0xEEEE, 0x3F3E, 0x3FCF, 0x1F27, 0x1FCF, 0x7F9F};
    return style < std::size(kPatterns) ? kPatterns[style] : 0;
}

bool CPointObj::ReadData(SceneSource& file, double scale) {
    uint8_t code = 0;
    if (!file.read(code) || !ReadPoint(file, scale, point_)) return false;
    pointSize_ = PointSizeFromCode(code);
    InheritHiddenFlag();
    return true;
}

bool CLineObj::ReadData(SceneSource& file, double scale) {
    if (!ReadStroke(file) || !ReadPoint(file, scale, start_) || !ReadPoint(file, scale, end_)) return false;
    InheritHiddenFlag();
    return true;
}

// The order in the file is stroke, radius, an unscaled direction, the points, then the start and
// sweep angles in radians.
bool CArcObj::ReadData(SceneSource& file, double scale) {
    double start = 0.0, sweep = 0.0;
    if (!ReadStroke(file) || !file.read(radius_) || !ReadPoint(file, 1.0, direction_)) return false;
    for (Point3d& p : points_)
        if (!ReadPoint(file, scale, p)) return false;
    if (!file.read(start) || !file.read(sweep)) return false;
    radius_ /= scale;
    // Radians become degrees, and the start is turned back by 90: a start of π/2 becomes 0
    // degrees.
    startDegrees_ = start * 180.0 / std::numbers::pi - 90.0;
    sweepDegrees_ = sweep * 180.0 / std::numbers::pi;
    InheritHiddenFlag();
    return true;
}

bool CCircleObj::ReadData(SceneSource& file, double scale) {
    if (!ReadStroke(file) || !file.read(radius_) || !ReadPoint(file, 1.0, direction_) ||
        !ReadPoint(file, scale, centre_))
        return false;
    radius_ /= scale;
    InheritHiddenFlag();
    return true;
}

// Only text kind 1 carries data; every other kind reads just the kind byte.
bool CTextObj::ReadData(SceneSource& file, double scale) {
    if (!file.read(textKind_)) return false;
    if (textKind_ == 1) {
        int32_t length = 0;
        if (!file.read(parameters_.data(), parameters_.size()) || !file.read(height_) || !file.read(length))
            return false;
        // The length comes from the file: it must fit in what is left.
        if (length < 0 || static_cast<std::size_t>(length) > file.remaining()) return false;
        text_.resize(static_cast<std::size_t>(length));
        file.read(text_.data(), text_.size());
        // The height is divided by the scale like every length.
        height_ /= scale;
    }
    InheritHiddenFlag();
    return true;
}

// Reads one value, which is not scaled.
bool CIntDataObj::ReadData(SceneSource& file, double /*scale*/) {
    if (!file.read(value_)) return false;
    InheritHiddenFlag();
    return true;
}

}  // namespace q8
