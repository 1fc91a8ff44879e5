// SPDX-License-Identifier: MIT
// Fuzz entry for the scene reader. Built with clang's libFuzzer
// (-DQ8_BUILD_FUZZ=ON, clang); without the fuzzer the same file is a replay
// tool: `scene_reader_fuzz FILE...` loads each file once.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/FileBytes.h"
#include "render/CFeDrawer.h"
#include "scene/SceneData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    q8::SceneData doc;
    q8::CFeDrawer drawer(&doc);
    q8::SceneSource source({data, size});
    drawer.LoadScene(source);
    return 0;
}

#include "ReplayMain.h"
