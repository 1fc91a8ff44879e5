// SPDX-License-Identifier: MIT
// Loading the large sample scene, beside the floor for any reader: reading the
// same file into fresh memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/CQ8OrviDoc.h"
#include "platform/FileBytes.h"
#include "render/CFeDrawer.h"

namespace {

// The same sample the render benchmark opens.
const std::string kScene = std::string(Q8_SAMPLE_DIR) + "/large.q8l";

// The second field of /proc/self/statm is resident pages, which times the page size gives bytes.
// This works on Linux only.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void ReadIntoFreshMemory(benchmark::State& state) {
    std::size_t size = 0;
    // A new FileBytes each iteration, so every read lands in newly allocated memory, and
    // DoNotOptimize keeps the read from being dropped.
    for (auto _ : state) {
        q8::FileBytes file;
        if (!q8::ReadWholeFile(kScene, file)) state.SkipWithError("cannot read the large sample");
        size = file.size;
        benchmark::DoNotOptimize(file.data.get());
    }
    // Throughput uses the size of the last read for every iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void LoadScene(benchmark::State& state) {
    std::size_t size = 0;
    long long triangles = 0;
    std::size_t resident = 0;
    for (auto _ : state) {
        // Resident memory is taken before the document exists. The difference is read while the
        // loaded document is still alive, so it is what the load added.
        const std::size_t before = ResidentBytes();
        q8::CQ8OrviDoc doc;
        q8::CFeDrawer drawer(&doc);
        if (!doc.ReadScene(kScene, drawer)) state.SkipWithError("cannot load the large sample");
        state.PauseTiming();
        resident = ResidentBytes() - before;
        triangles = drawer.Root().TotalTriangles();
        state.ResumeTiming();
    }
    // The file size is measured once after the loop and used only for the bytes-per-second figure.
    std::FILE* f = std::fopen(kScene.c_str(), "rb");
    if (f != nullptr) {
        std::fseek(f, 0, SEEK_END);
        size = static_cast<std::size_t>(std::ftell(f));
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    state.counters["triangles"] = static_cast<double>(triangles);
    // Seconds per 1e9 triangles read as milliseconds per million.
    state.counters["ms_per_Mtri"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(triangles) / 1e9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Memory added per loaded triangle, from the last iteration.
    state.counters["resident_B_per_tri"] = static_cast<double>(resident) / static_cast<double>(triangles);
}

BENCHMARK(ReadIntoFreshMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
