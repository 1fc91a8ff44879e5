// SPDX-License-Identifier: MIT
#pragma once

// Without libFuzzer a fuzz target is a replay tool: it runs every file named
// on its command line (every file inside a named folder) through its entry
// once, so a crash file found by the fuzzer can be re-run under a debugger or
// the sanitizers, and folders of them kept as regression tests.
#ifndef Q8_LIBFUZZER

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        if (std::filesystem::is_directory(argv[i], error)) {
            for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
                if (entry.is_regular_file()) inputs.push_back(entry.path().string());
        } else {
            inputs.emplace_back(argv[i]);
        }
    }
    for (const std::string& input : inputs) {
        q8::FileBytes file;
        if (!q8::ReadWholeFile(input, file)) {
            std::fprintf(stderr, "cannot read %s\n", input.c_str());
            return 1;
        }
        LLVMFuzzerTestOneInput(file.data.get(), file.size);
    }
    std::fprintf(stderr, "%zu inputs ran\n", inputs.size());
    return 0;
}

#endif
