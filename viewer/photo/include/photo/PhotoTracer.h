// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "photo/PhotoScene.h"
#include "platform/GlSurface.h"

namespace q8 {

// The ray-traced picture of a scene copy, made progressively: each pass adds
// one sample to every pixel, placed by a low-discrepancy sequence, so that
// after any number of passes the average is a correct, ever cleaner picture.
// The rays are Embree's; the lighting follows the view's lamps, with
// shadows, soft where a lamp has a size, and ambient light as occlusion.
class PhotoTracer {
  public:
    // Builds the ray-tracing scene; raising `stop` (when given) ends the build
    // early, and the tracer is then not ready. `threads` 0 takes every core.
    explicit PhotoTracer(std::shared_ptr<const PhotoScene> scene, int threads = 0,
                         const std::atomic<bool>* stop = nullptr);
    ~PhotoTracer();
    PhotoTracer(const PhotoTracer&) = delete;
    PhotoTracer& operator=(const PhotoTracer&) = delete;

    // False when the ray-tracing scene could not be built; Error() says why.
    bool Ready() const { return scene_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Adds one sample to every pixel on all threads. False, with the
    // picture as it was, when `stop` is raised before the pass is through.
    bool RenderPass(const std::atomic<bool>& stop);
    int Passes() const { return passes_; }
    // The average of the passes so far (the background before the first).
    RgbaImage Image() const;
    // Rays cast by the completed passes, for measuring.
    uint64_t Rays() const { return rays_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    struct Impl;
    void RenderRows(int firstRow, int lastRow, const std::atomic<bool>& stop, uint64_t& raysCast);

    std::shared_ptr<const PhotoScene> photo_;
    std::unique_ptr<Impl> impl_;
    void* scene_ = nullptr;  // the Embree scene
    std::string error_;
    int threads_ = 1;
    int width_ = 0, height_ = 0;
    int passes_ = 0;
    uint64_t rays_ = 0;
    std::vector<float> sum_;   // RGB per pixel over the passes
    std::vector<float> pass_;  // the pass under way
};

}  // namespace q8
