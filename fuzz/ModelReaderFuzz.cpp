// SPDX-License-Identifier: MIT
// Fuzz entry for the models of other programs: the first byte picks the
// format (its place in kForeignModelExtensions), the rest is the file, read
// through Assimp and built into a scene. Without the fuzzer the same file is
// a replay tool: `model_reader_fuzz FILE...` reads each file once.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "formats/ForeignReader.h"
#include "formats/ForeignScene.h"
#include "platform/FileBytes.h"
#include "render/CFeDrawer.h"
#include "scene/SceneData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t formats = std::size(q8::kForeignModelExtensions);
    const std::string extension = q8::kForeignModelExtensions[data[0] % formats];
    // Small limits keep a fuzzed count from spending the run's memory.
    q8::ForeignLimits limits;
    limits.maxTriangles = limits.maxVertices = 1'000'000;
    limits.maxNodes = 10'000;
    q8::ForeignModel model;
    std::string why;
    if (!q8::ReadForeignModelBytes({data + 1, size - 1}, extension, "", limits, model, why)) return 0;
    q8::SceneData doc;
    q8::CFeDrawer drawer(&doc);
    q8::BuildForeignScene(model, limits, doc, drawer.Root(), why);
    return 0;
}

#include "ReplayMain.h"
