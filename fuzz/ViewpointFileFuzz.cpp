// SPDX-License-Identifier: MIT
// Fuzz entry for the viewpoint file reader. Built with clang's libFuzzer
// (-DQ8_BUILD_FUZZ=ON, clang); without the fuzzer the same file is a replay
// tool: `viewpoint_file_fuzz FILE...` parses each file once.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "navigation/ViewpointFile.h"
#include "platform/FileBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    q8::ViewpointList list;
    q8::ParseViewpointFile({data, size}, list);
    return 0;
}

#include "ReplayMain.h"
