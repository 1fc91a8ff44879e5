// SPDX-License-Identifier: MIT
// The ray-traced photo of a scene at 1024x768, as the photo window makes it:
// the copy of the scene, Embree's build, the first pass and the time to a
// number of passes (samples a pixel), with the rays a second. Each run starts
// a fresh tracer; the medians are printed with the load of the machine.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DocumentSetup.h"
#include "app/CQ8OrviDoc.h"
#include "photo/PhotoTracer.h"
#include "platform/EglSurface.h"
#include "platform/FileBytes.h"
#include "scene/SceneReader.h"
#include "view/CQ8OrviView.h"

namespace {

using namespace q8;
using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1024, kHeight = 768;

// Wall-clock seconds since the given time.
double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Processor seconds of the whole process so far, all threads.
double CpuSeconds() {
    // RUSAGE_SELF adds up the user and system time of every thread, so comparing it with wall time
    // shows how many cores the work used.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Takes a copy so that sorting leaves the caller's vector alone. With an even count it picks the
// upper of the two middle values. runs is at least 1, so the vector is never empty.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void PrintLoad(const char* when) {
    double load[3] = {};
    // getloadavg returns how many samples it filled in, and the line is printed only when all
    // three are there.
    if (getloadavg(load, 3) == 3) std::printf("load %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: photo_bench SCENE.q8l [PASSES (16)] [RUNS (3)]\n");
        return 2;
    }
    // Text that is not a number reads as 0 and is raised to 1.
    const int passes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 16;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    HeadlessPlatform platform;
    const PreferSettings settings = PreferSettings::Read(platform);
    ProgramValues values;
    CQ8OrviDoc doc;
    FileBytes file;
    if (!ReadSceneFile(argv[1], file)) return 1;
    EglSurface surface(kWidth, kHeight);
    CQ8OrviView view(doc, platform, settings);
    // The document is connected to the view before the scene is initialised from the file bytes.
    doc.Connect(platform, values, &view, false);
    SceneSource source(file.bytes());
    doc.SetPathName(argv[1]);
    if (!view.InitScene(source, 1, &surface, kWidth, kHeight)) return 1;
    std::string error;
    if (!PrepareDocument(doc, platform, {}, false, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    PrintLoad("before");
    std::vector<double> copies, builds, buildCpu, firsts, totals, totalCpu, rates;
    std::size_t triangles = 0, lamps = 0;
    // Every run copies the scene again and builds a new tracer, so the copy and the build are
    // timed each time. triangles and lamps keep the values of the last run.
    for (int run = 0; run < runs; ++run) {
        auto start = Clock::now();
        // Only this call is timed as the copy of the scene.
        std::shared_ptr<const PhotoScene> scene = view.TakePhotoScene(kWidth, kHeight);
        copies.push_back(Seconds(start));
        triangles = scene->opaque.TriangleCount() + scene->seeThrough.TriangleCount();
        lamps = scene->lamps.size();
        start = Clock::now();
        double cpu = CpuSeconds();
        // The constructor does the build, timed in wall and processor seconds.
        PhotoTracer tracer(scene);
        builds.push_back(Seconds(start));
        buildCpu.push_back(CpuSeconds() - cpu);
        if (!tracer.Ready()) {
            std::fprintf(stderr, "%s\n", tracer.Error().c_str());
            return 1;
        }
        // stop is never set, so each pass runs to its end.
        const std::atomic<bool> stop{false};
        start = Clock::now();
        cpu = CpuSeconds();
        tracer.RenderPass(stop);
        firsts.push_back(Seconds(start));
        while (tracer.Passes() < passes) tracer.RenderPass(stop);
        totals.push_back(Seconds(start));
        totalCpu.push_back(CpuSeconds() - cpu);
        // The rate divides every ray by the total time, first pass included.
        rates.push_back(static_cast<double>(tracer.Rays()) / totals.back());
    }
    PrintLoad("after");
    std::printf("%zu triangles, %zu lamps, %dx%d, %d passes, %d runs (medians)\n", triangles, lamps, kWidth,
                kHeight, passes, runs);
    // Each median is taken on its own, so the printed figures can come from different runs.
    std::printf("copy of the scene   %8.3f s\n", Median(copies));
    std::printf("Embree build        %8.3f s (%.3f s of processor time)\n", Median(builds), Median(buildCpu));
    std::printf("first pass          %8.3f s\n", Median(firsts));
    std::printf("all passes          %8.3f s (%.3f s of processor time)\n", Median(totals), Median(totalCpu));
    std::printf("rays a second       %8.2f M\n", Median(rates) / 1e6);
    return 0;
}
