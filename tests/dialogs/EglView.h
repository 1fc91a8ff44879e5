// SPDX-License-Identifier: MIT
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "RecordingPlatform.h"
#include "SceneWriter.h"
#include "app/CQ8OrviDoc.h"
#include "platform/EglSurface.h"
#include "view/CQ8OrviView.h"
#include "view/ViewContext.h"

namespace q8::test {

// A scene view set up on an off-screen EGL surface, as the application
// sets one up on its window.
class EglView {
  public:
    EglView(const Bytes& scene, int width, int height, PreferSettings settings = {})
        : surface(width, height), view(doc, platform, settings) {
        SceneSource source(scene);
        ready = view.InitScene(source, 1, &surface, width, height) == 1;
    }

    // The colour at (x, y) of the last frame, rows top-down.
    std::array<int, 3> Pixel(int x, int y) const {
        const RgbaImage& image = surface.Image();
        const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
    }
    void Draw() { ViewContext(view)->DrawFrame(true); }

    RecordingPlatform platform;
    CQ8OrviDoc doc;
    EglSurface surface;
    CQ8OrviView view;
    bool ready = false;
};

inline Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace q8::test
