// SPDX-License-Identifier: MIT
// Reading one IndexedFaceSet of a million triangles (a grid of 1000 × 500
// squares, each written as two triangles) from VRML text in memory: with
// flat normals made per face (creaseAngle 0, the default) and with the
// file's points shared (creaseAngle 1).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "formats/WrlReader.h"

namespace {

// The text holds (columns + 1) * (rows + 1) points; 1000 by 500 gives 501501. The z values come
// from (x * 7 + y * 13) % 100, scaled into 0 to 0.099.
std::string GridFile(int columns, int rows, const char* crease) {
    std::string text = "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet {\n";
    text += std::string("creaseAngle ") + crease + "\ncoord Coordinate { point [\n";
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x)
            text += std::to_string(x * 0.01) + " " + std::to_string(y * 0.01) + " " +
                    std::to_string(((x * 7 + y * 13) % 100) * 0.001) + ",\n";
    text += "] }\ncoordIndex [\n";
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            // The square's corners are a (lower left), b (right of a), c (above b) and d (above
            // a). It is written as triangles a b c and a c d, each ended by -1.
            const int a = y * (columns + 1) + x, b = a + 1, c = a + columns + 2, d = a + columns + 1;
            text += std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " -1 " +
                    std::to_string(a) + " " + std::to_string(c) + " " + std::to_string(d) + " -1\n";
        }
    text += "] } }\n";
    return text;
}

void ReadGrid(benchmark::State& state, const char* crease) {
    // The text is built once, outside the timed loop.
    const std::string text = GridFile(1000, 500, crease);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    std::size_t triangles = 0;
    for (auto _ : state) {
        // A new model each iteration, so every read starts empty.
        q8::ForeignModel model;
        std::string why;
        if (!q8::ReadWrl({bytes, text.size()}, "/tmp", {}, model, why)) state.SkipWithError(why.c_str());
        // The count is taken from the first mesh's index list, three indices to a triangle.
        triangles = model.meshes.empty() ? 0 : model.meshes[0].indices.size() / 3;
        benchmark::DoNotOptimize(model.meshes.data());
    }
    // Throughput is measured over the length of the VRML text.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["triangles"] = static_cast<double>(triangles);
}

void ReadFlatGrid(benchmark::State& state) {
    ReadGrid(state, "0");
}
void ReadSmoothGrid(benchmark::State& state) {
    ReadGrid(state, "1");
}

}  // namespace

// Both variants read the same grid and differ only in the creaseAngle text.
BENCHMARK(ReadFlatGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSmoothGrid)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
