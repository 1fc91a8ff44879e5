// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>

namespace q8 {

// 256 display lists of extruded outline glyphs, one per CP1251 code (0..254
// filled), in em units (em height 1), each followed by its advance. Built
// from the font fontconfig gives for "Arial:bold" the first time the lists
// are asked for; that and destruction need the owning context to be current.
class GlyphFont {
  public:
    static constexpr int kGlyphCount = 256;
    static constexpr double kExtrusion = 0.02;

    GlyphFont() = default;
    ~GlyphFont();
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    // The first of the 256 lists (0 when no lists could be made).
    unsigned ListBase();
    // The run's width in em, as its lists advance.
    double Width(const std::string& cp1251);
    // Deletes the lists; the next ListBase() builds them again.
    void Release();

  private:
    void Build();

    std::array<double, kGlyphCount> advances_{};
    unsigned base_ = 0;
    bool built_ = false;
};

}  // namespace q8
