// SPDX-License-Identifier: MIT
// Fuzz entry for the VRML reader, with limits low enough that an accepted
// input stays quick to build. Built with clang's libFuzzer (-DQ8_BUILD_FUZZ=ON,
// clang); without the fuzzer the same file is a replay tool:
// `wrl_reader_fuzz FILE...` reads each input once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/WrlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    q8::ForeignLimits limits;
    limits.maxTriangles = 1'000'000;
    limits.maxVertices = 1'000'000;
    limits.maxNodes = 100'000;
    q8::ForeignModel model;
    std::string why;
    q8::ReadWrl({data, size}, "/models", limits, model, why);
    return 0;
}

#include "ReplayMain.h"
