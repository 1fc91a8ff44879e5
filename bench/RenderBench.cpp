// SPDX-License-Identifier: MIT
// Frames of the large sample at 1024x768 through the viewer's context, beside
// a minimal program that draws the same triangles from float client arrays
// with the same lights: the limit of this machine's software renderer.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "LibraryWriter.h"
#include "MinimalRenderer.h"
#include "app/CQ8OrviDoc.h"
#include "navigation/CRRotator.h"
#include "platform/EglSurface.h"
#include "platform/FileBytes.h"
#include "platform/HeadlessPlatform.h"
#include "render/COpenGL.h"
#include "render/GL.h"
#include "scene/CBrepObj.h"

namespace {

using namespace q8;

// Q8_SAMPLE_DIR is given at build time.
const std::string kScene = std::string(Q8_SAMPLE_DIR) + "/large.q8l";
constexpr int kWidth = 1024, kHeight = 768;

// A scene opened the way a view opens it, up to (not including) the first frame.
struct Viewer {
    // Members are built in the order declared, so platform exists before gl is given it and
    // surface exists before the constructor passes it to Create.
    HeadlessPlatform platform;
    CQ8OrviDoc doc;
    EglSurface surface{kWidth, kHeight};
    COpenGL gl{platform, PreferSettings{}};
    CRRotator rotator;
    bool ok = false;

    // ok stays false when the file cannot be read or Create fails.
    Viewer() {
        FileBytes file;
        if (!ReadWholeFile(kScene, file)) return;
        SceneSource source(file.bytes());
        ok = gl.Create(source, &surface, &doc);
    }
    // Kept apart from the constructor so that ViewerFirstFrame can time the steps after loading
    // and leave the load itself out.
    void Open() {
        gl.Resize(kWidth, kHeight, true);
        rotator.SetCamera(&doc);
        doc.extents.setUp({0, 0, 1});
        gl.SetRotator(&rotator);
    }
};

double PeakBytesPerTriangle(Viewer& v) {
    rusage usage{};
    // On Linux ru_maxrss is in kilobytes, hence the factor of 1024. It is the peak of the whole
    // process so far, earlier benchmarks included. The floor of one triangle avoids dividing by
    // zero.
    getrusage(RUSAGE_SELF, &usage);
    const auto triangles = static_cast<double>(std::max(1LL, v.gl.Drawer()->Root().TotalTriangles()));
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / triangles;
}

void ViewerFirstFrame(benchmark::State& state) {
    // Opening the scene and tearing it down are left out of the timing; only Open and the first
    // frame are timed.
    for (auto _ : state) {
        state.PauseTiming();
        auto v = std::make_unique<Viewer>();
        if (!v->ok) state.SkipWithError("cannot open the large sample");
        state.ResumeTiming();
        v->Open();
        v->gl.DrawFrame(true);
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
}

void ViewerFrame(benchmark::State& state) {
    Viewer v;
    if (!v.ok) state.SkipWithError("cannot open the large sample");
    v.Open();
    // A first frame before the loop, so one-time uploads stay out of the timed frames.
    v.gl.DrawFrame(true);
    for (auto _ : state) v.gl.DrawFrame(true);
    state.counters["peak_B_per_tri"] = PeakBytesPerTriangle(v);
}

void MinimalFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Viewer source;
        // The minimal program is fed the triangles and scene data of a viewer opened while timing
        // is paused; only its first Frame, with its readback, is timed.
        auto m = std::make_unique<bench::Minimal>(source.gl.Drawer()->Root(), source.doc, kWidth, kHeight);
        state.ResumeTiming();
        m->Frame();
        state.PauseTiming();
        m.reset();
        state.ResumeTiming();
    }
}

void MinimalFrame(benchmark::State& state) {
    Viewer source;
    bench::Minimal m(source.gl.Drawer()->Root(), source.doc, kWidth, kHeight);
    // A warm-up frame, as in ViewerFrame.
    m.Frame();
    for (auto _ : state) m.Frame();
}

// Every body of the large sample textured with one library picture.
void TexturedFrame(benchmark::State& state) {
    Viewer v;
    if (!v.ok) state.SkipWithError("cannot open the large sample");
    v.Open();
    // The library is written under this base name, and attaching then uses base + ".iml".
    const std::string base = "/tmp/q8-render-bench-library";
    test::LibraryWriter library;
    library.pictures = {test::PictureSpec(test::SolidJpeg(128, 128, {200, 150, 90}))};
    library.materials = {test::MaterialSpec{.repeatLengthU = 100, .repeatLengthV = 100, .picture = 1}};
    library.save(base);
    CZovNode& root = v.gl.Drawer()->Root();
    // Records with ids 1 to 100 are tried, and ids with no record are skipped. Each one found gets
    // material 1 with repeating, linearly filtered texture.
    for (int id = 1; id <= 100; ++id) {
        NodeRecord record;
        if (root.FindRecord(id, record) != kFound) continue;
        record.material = 1;
        record.flags |= kFlagRepeatTexture | kFlagLinearFilter;
        root.ReplaceRecord(id, record);
    }
    if (!v.doc.AttachLibrary(base + ".iml", v.platform, *v.gl.Drawer(), false))
        state.SkipWithError("cannot attach the library");
    // A first frame after attaching, before the timed frames.
    v.gl.DrawFrame(true);
    for (auto _ : state) v.gl.DrawFrame(true);
}

// Three iterations only, because each one opens the sample again. UseRealTime times the wall
// clock.
BENCHMARK(ViewerFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(MinimalFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// Three repetitions of five frames each, reported as aggregates only.
BENCHMARK(ViewerFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(MinimalFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(TexturedFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
