// SPDX-License-Identifier: MIT
// Fuzz entry for the environment file reader: the input is checked against a
// scene whose header is the input's own first bytes (so that the identity
// check can pass), and applied to that scene when it is accepted. Built with
// clang's libFuzzer (-DQ8_BUILD_FUZZ=ON, clang); without the fuzzer the same
// file is a replay tool: `environment_file_fuzz FILE...` runs each input once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/EnvironmentFile.h"
#include "scene/SceneData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    q8::SceneData scene;
    std::memcpy(scene.header.bytes.data(), data, std::min(size, scene.header.bytes.size()));
    q8::Environment environment;
    if (q8::ParseEnvironment({data, size}, scene.header, environment) == q8::EnvironmentResult::Ok)
        q8::ApplyEnvironment(environment, scene);
    return 0;
}

#include "ReplayMain.h"
