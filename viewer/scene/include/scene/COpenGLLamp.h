// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "scene/SceneBlocks.h"

namespace q8 {

using Vec4f = std::array<float, 4>;

// One scene lamp; the defaults match OpenGL's light 0 with a white colour.
class COpenGLLamp {
  public:
    virtual ~COpenGLLamp() = default;

    bool IsOn() const { return off_ != 1; }
    void SetOff(int flag) { off_ = flag != 0 ? 1 : 0; }

    void SetColour(float r, float g, float b, float a) { colour_ = {r, g, b, a}; }
    void SetColourRef(int32_t c);
    int32_t ColourRef() const;
    const Vec4f& Colour() const { return colour_; }

    void SetPosition(float x, float y, float z, float w) { position_ = {x, y, z, w}; }
    const Vec4f& Position() const { return position_; }
    void SetTarget(float x, float y, float z, float w) { target_ = {x, y, z, w}; }
    const Vec4f& Target() const { return target_; }

    void SetDiffuse(float f) { diffuse_ = f; }
    double Diffuse() const { return diffuse_; }
    void SetSpecular(float f) { specular_ = f; }
    double Specular() const { return specular_; }

    int Cutoff() const { return cutoff_; }
    float Size() const { return size_; }
    double AttenuationRange() const { return range_; }
    int32_t Extra() const { return extra_; }
    // A headlight: its position is taken in the eye's space, so it moves with
    // the camera (the lamp of a model from another program; no file stores it).
    void SetAtEye(bool on) { atEye_ = on; }
    bool AtEye() const { return atEye_; }

    // Both write the same scratch vector: each result holds until the next call.
    const Vec4f& DiffuseVector();
    const Vec4f& SpecularVector();
    const Vec4f& SpotDirection();

    // Conversions to and from the scene file's lamp record; positions are
    // held in scene units, the record has file units.
    void FromRecord(const LampRecord& record, double scale);
    void ToRecord(LampRecord& out, double scale) const;

  private:
    int32_t off_ = 0;
    Vec4f colour_{1.f, 1.f, 1.f, 1.f};
    Vec4f lightScratch_{};
    float diffuse_ = 1.f;
    float specular_ = 1.f;
    Vec4f position_{0.f, 0.f, 1.f, 0.f};
    Vec4f target_{0.f, 0.f, 0.f, 0.f};
    Vec4f directionScratch_{0.f, 0.f, -1.f, 0.f};
    int32_t cutoff_ = 180;
    float size_ = 10.f;
    double range_ = 1.0;
    int32_t extra_ = 0;
    bool atEye_ = false;
};

// Windows colour value (red in bits 0-7) to floats 0..1 and back.
Vec4f ColourFromRef(int32_t c, float alpha);
int32_t ColourToRef(float r, float g, float b);

}  // namespace q8
