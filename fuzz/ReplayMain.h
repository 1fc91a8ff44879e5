#pragma once

// Without libFuzzer a fuzz target is a replay tool: it runs every file named
// on its command line through its entry once, so a crash file found by the
// fuzzer can be re-run under a debugger or the sanitizers.
#ifndef Q8_LIBFUZZER

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/FileBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        q8::FileBytes file;
        if (!q8::ReadWholeFile(argv[i], file)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        LLVMFuzzerTestOneInput(file.data.get(), file.size);
    }
    return 0;
}

#endif
