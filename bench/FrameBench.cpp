// SPDX-License-Identifier: MIT
// Frame times of one scene at 1024x768, as a whole process for the comparison
// script: steady frames of the viewer (the bodies drawn from where the
// renderer suits, or always from buffer objects), the same frames while a
// left-button drag turns the view (thinning as set), the minimal program's
// frames (with back faces culled, two-sided as the viewer draws two-sided
// bodies, or also lit with the scene's lamp, ambient light and first
// material), or only reading the file into fresh memory (the floor of any
// load).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "MinimalRenderer.h"
#include "app/CQ8OrviDoc.h"
#include "platform/EglSurface.h"
#include "platform/FileBytes.h"
#include "platform/HeadlessPlatform.h"
#include "render/CFeDrawer.h"
#include "view/CQ8OrviView.h"
#include "view/ViewContext.h"

namespace {

using namespace q8;
using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1024, kHeight = 768;

// Reports the left button held, as the desktop host does during a drag.
struct DragPlatform : HeadlessPlatform {
    bool dragging = false;
    bool UserIsInteracting() override { return dragging; }
};

double MillisecondsSince(Clock::time_point start, int frames) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

int RunViewer(const char* path, bool drag, BodyStorage storage, int frames) {
    DragPlatform platform;
    const PreferSettings settings = PreferSettings::Read(platform);
    CQ8OrviDoc doc;
    FileBytes file;
    if (!ReadWholeFile(path, file)) return 1;
    EglSurface surface(kWidth, kHeight);
    CQ8OrviView view(doc, platform, settings);
    SceneSource source(file.bytes());
    if (!view.InitScene(source, 1, &surface, kWidth, kHeight)) return 1;
    ViewContext(view)->SetBodyStorage(storage);
    // The second frame uploads the buffer objects: both come before the clock.
    view.Paint();
    ViewContext(view)->DrawFrame(true);
    if (!drag) {
        const auto start = Clock::now();
        for (int i = 0; i < frames; ++i) ViewContext(view)->DrawFrame(true);
        std::printf("%.3f\n", MillisecondsSince(start, frames));
        return 0;
    }
    // Small steps to the right, a frame after each, as mouse moves arrive.
    int x = kWidth / 2;
    const int y = kHeight / 2;
    platform.dragging = true;
    view.LeftDown(x, y, 1);
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        x += 4;
        view.MouseMove(x, y, 1);
        view.Paint();
    }
    const double ms = MillisecondsSince(start, frames);
    view.LeftUp(x, y, 0);
    platform.dragging = false;
    std::printf("%.3f\n", ms);
    return 0;
}

int RunMinimal(const char* path, bench::MinimalLighting lighting, int frames) {
    CQ8OrviDoc doc;
    CFeDrawer drawer(&doc);
    if (!doc.ReadScene(path, drawer)) return 1;
    bench::Minimal minimal(drawer.Root(), doc, kWidth, kHeight, lighting);
    if (!minimal.ok) return 1;
    minimal.Frame();
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) minimal.Frame();
    std::printf("%.3f\n", MillisecondsSince(start, frames));
    return 0;
}

}  // namespace

// Prints milliseconds per frame.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: frame_bench SCENE.q8l "
                     "steady|steady-buffers|drag|minimal|minimal-two-sided|minimal-as-scene|read FRAMES\n");
        return 2;
    }
    if (std::strcmp(argv[2], "read") == 0) {
        FileBytes file;
        return ReadWholeFile(argv[1], file) ? 0 : 1;
    }
    const int frames = std::max(1, std::atoi(argv[3]));
    using bench::MinimalLighting;
    if (std::strcmp(argv[2], "minimal") == 0) return RunMinimal(argv[1], MinimalLighting::OneSided, frames);
    if (std::strcmp(argv[2], "minimal-two-sided") == 0)
        return RunMinimal(argv[1], MinimalLighting::TwoSided, frames);
    if (std::strcmp(argv[2], "minimal-as-scene") == 0)
        return RunMinimal(argv[1], MinimalLighting::AsTheScene, frames);
    if (std::strcmp(argv[2], "steady") == 0)
        return RunViewer(argv[1], false, BodyStorage::AsTheRendererSuits, frames);
    if (std::strcmp(argv[2], "steady-buffers") == 0)
        return RunViewer(argv[1], false, BodyStorage::BufferObjects, frames);
    if (std::strcmp(argv[2], "drag") == 0)
        return RunViewer(argv[1], true, BodyStorage::AsTheRendererSuits, frames);
    return 2;
}
