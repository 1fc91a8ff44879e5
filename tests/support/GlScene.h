// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "RecordingPlatform.h"
#include "SceneWriter.h"
#include "app/CQ8OrviDoc.h"
#include "navigation/CRRotator.h"
#include "platform/EglSurface.h"
#include "render/COpenGL.h"

namespace q8::test {

using Rgb = std::array<int, 3>;

// A scene written by a SceneWriter, opened on an off-screen EGL surface the
// way a view opens it, ready to draw and pick.
class GlScene {
  public:
    explicit GlScene(const SceneWriter& writer, int width = 160, int height = 120,
                     PreferSettings settings = {})
        : bytes_(writer.bytes()),
          width_(width),
          height_(height),
          surface_(std::make_unique<EglSurface>(width, height)),
          gl_(platform, settings) {
        SceneSource source(bytes_);
        created_ = gl_.Create(source, surface_.get(), &doc);
        if (!created_) return;
        gl_.Resize(width, height, true);
        rotator_.SetCamera(&doc);
        doc.extents.setUp({0, 0, 1});
        gl_.SetRotator(&rotator_);
    }

    bool created() const { return created_; }
    COpenGL& gl() { return gl_; }
    CRRotator& rotator() { return rotator_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void draw() { gl_.DrawFrame(true); }
    // Loses the context the way a window host does when it reparents the
    // view, and goes on in a new one.
    bool recreateContext() {
        gl_.ReleaseGlResources();
        surface_ =
            std::make_unique<EglSurface>(width_, height_);  // the old context goes with the old surface
        if (!gl_.AttachSurface(surface_.get())) return false;
        gl_.Resize(width_, height_, true);
        return true;
    }
    // The colour at (x, y), image rows top-down.
    Rgb pixel(int x, int y) const {
        const RgbaImage& image = surface_->Image();
        const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
    }
    const RgbaImage& image() const { return surface_->Image(); }

    RecordingPlatform platform;
    CQ8OrviDoc doc;

  private:
    std::vector<uint8_t> bytes_;
    int width_;
    int height_;
    std::unique_ptr<EglSurface> surface_;
    COpenGL gl_;
    CRRotator rotator_;
    bool created_ = false;
};

// A scene in scale 1 (file units are scene units) whose camera looks along
// +y at the origin from five units away.
inline SceneWriter FacingStage(int32_t background) {
    SceneWriter w;
    w.corner0 = {0, 0, 0};
    w.corner1 = {1, 0, 0};
    w.eye = {0, -5, 0};
    w.target = {0, 0, 0};
    w.viewAngleTangent = 0.5;
    w.background = background;
    return w;
}

// Colours equal within a small tolerance (rounding in the software rasteriser).
inline ::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 2) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << actual[0] << "," << actual[1] << "," << actual[2] << ") expected ("
                   << expected[0] << "," << expected[1] << "," << expected[2] << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace q8::test
