// SPDX-License-Identifier: MIT
#include "scene/COpenGLLamp.h"

namespace q8 {

// The colour word holds red in its low byte, then green, then blue: 0x0000FF gives (1, 0, 0,
// alpha).
Vec4f ColourFromRef(int32_t c, float alpha) {
    return {static_cast<float>(c & 0xFF) / 255.f, static_cast<float>((c >> 8) & 0xFF) / 255.f,
            static_cast<float>((c >> 16) & 0xFF) / 255.f, alpha};
}

int32_t ColourToRef(float r, float g, float b) {
    // Truncates rather than rounds, so 0.5 becomes 127, and keeps only the low byte, so a channel
    // above 1 wraps: 1.2 gives 306 & 0xFF = 50.
    const auto part = [](float v) { return static_cast<int32_t>(v * 255.f) & 0xFF; };
    return part(r) | part(g) << 8 | part(b) << 16;
}

void COpenGLLamp::SetColourRef(int32_t c) {
    colour_ = ColourFromRef(c, 1.f);
}

int32_t COpenGLLamp::ColourRef() const {
    return ColourToRef(colour_[0], colour_[1], colour_[2]);
}

// This and SpecularVector fill the same scratch member and return a reference to it, so a
// reference from one is overwritten by the next call of either.
const Vec4f& COpenGLLamp::DiffuseVector() {
    lightScratch_ = {colour_[0] * diffuse_, colour_[1] * diffuse_, colour_[2] * diffuse_, 1.f};
    return lightScratch_;
}

const Vec4f& COpenGLLamp::SpecularVector() {
    lightScratch_ = {colour_[0] * specular_, colour_[1] * specular_, colour_[2] * specular_, 1.f};
    return lightScratch_;
}

// The direction from the lamp's position to its target; its w is taken from the target.
const Vec4f& COpenGLLamp::SpotDirection() {
    directionScratch_ = {target_[0] - position_[0], target_[1] - position_[1], target_[2] - position_[2],
                         target_[3]};
    return directionScratch_;
}

// Positions and target are divided by the scale, but the shared w is not; a range of 0 is stored
// as 1.
void COpenGLLamp::FromRecord(const LampRecord& record, double scale) {
    const Point3d p = record.position();
    const Point3d t = record.target();
    const auto f = [scale](double v) { return static_cast<float>(v / scale); };
    const float w = static_cast<float>(record.w());
    SetOff(record.off());
    extra_ = record.extra();
    cutoff_ = record.cutoff();
    SetColourRef(record.colour());
    diffuse_ = static_cast<float>(record.diffuse());
    specular_ = static_cast<float>(record.specular());
    position_ = {f(p.x), f(p.y), f(p.z), w};
    target_ = {f(t.x), f(t.y), f(t.z), w};
    size_ = static_cast<float>(record.size());
    range_ = record.range() == 0.0 ? 1.0 : record.range();
}

// Starts from an empty record, so fields not written stay at their defaults. Positions are
// multiplied back by the scale, w is truncated to an int and the colour goes through ColourRef, so
// values may not come back exactly as read.
void COpenGLLamp::ToRecord(LampRecord& out, double scale) const {
    out = LampRecord{};
    using O = LampRecord::Offset;
    out.set<int32_t>(O::kOff, IsOn() ? 0 : 1);
    out.set<int32_t>(O::kExtra, extra_);
    out.set<int32_t>(O::kCutoff, cutoff_);
    out.set<double>(O::kRange, range_);
    out.set<int32_t>(O::kW, static_cast<int32_t>(position_[3]));
    out.set(O::kPosition, Point3d{position_[0] * scale, position_[1] * scale, position_[2] * scale});
    out.set(O::kTarget, Point3d{target_[0] * scale, target_[1] * scale, target_[2] * scale});
    out.set<int32_t>(O::kColour, ColourRef());
    out.set<double>(O::kDiffuse, diffuse_);
    out.set<double>(O::kSpecular, specular_);
    out.set<double>(O::kSize, size_);
}

}  // namespace q8
