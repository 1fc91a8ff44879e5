// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace q8 {

// An RGBA picture, rows top-down.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The step of setting up a rendering context that failed.
enum class GlSetupStep { Ok, ChoosePixelFormat, SetPixelFormat, CreateContext, MakeCurrent };

// Where a view's OpenGL context draws: a window (the host makes the context
// current for its paints and presents by swapping) or an off-screen bitmap
// (frames are read back into an RGBA image that the host copies to the
// window or a file). GL work outside the host's paints makes the context
// current for its own scope only, through GlCurrent.
class IGlSurface {
  public:
    virtual ~IGlSurface() = default;

    // Sets up the context; the step that failed, or Ok.
    virtual GlSetupStep Setup() = 0;
    // Bits per pixel of the screen the surface shows on.
    virtual int ColourDepth() const = 0;
    virtual bool MakeCurrent() = 0;
    virtual void DoneCurrent() = 0;
    virtual bool IsCurrent() const = 0;
    // Bitmap mode resizes its off-screen buffer; a window follows its host.
    virtual bool Resize(int width, int height) = 0;
    // Ends a frame: swap for a window, read back for a bitmap.
    virtual void Present() = 0;
    virtual bool IsBitmap() const = 0;
    // The picture the view shows, for a view that freezes while a dialog runs
    // and for copies of it.
    virtual RgbaImage Snapshot() const = 0;
};

}  // namespace q8
