// SPDX-License-Identifier: MIT
// Fuzz entry for the record-file library: the input becomes a record file,
// whose records are walked to the end with ReadNextRecord; then its preview
// picture goes to a bitmap and value entries are rewritten. The library opens
// only paths, so each input is written to a temporary folder. Built with
// clang's libFuzzer (-DQ8_BUILD_FUZZ=ON, clang); without the fuzzer the same
// file is a replay tool: `record_file_fuzz FILE...` runs each input once.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "q82.h"

namespace {

// Enough calls for any record file a fuzzer makes; a walk that would go on
// longer is a fault the fuzzer should see as a timeout anyway.
constexpr int kMaxRecords = 100000;

// In memory where the system offers it: every bitmap written is synced.
const std::string& Folder() {
    static const std::string folder = [] {
        char inMemory[] = "/dev/shm/q8-record-fuzz-XXXXXX";
        char onDisk[] = "/tmp/q8-record-fuzz-XXXXXX";
        const char* made = mkdtemp(inMemory);
        if (made == nullptr) made = mkdtemp(onDisk);
        if (made == nullptr) std::abort();
        return std::string(made);
    }();
    return folder;
}

void WalkRecords(const char* file) {
    char nameA[] = "A", nameB[] = "B", nameC[] = "C";
    char* names[] = {nameA, nameB, nameC};
    const int16_t types[] = {0, 1, 2};
    const int16_t lengths[] = {40, 0, 0};
    char text[41] = {};
    char* strings[] = {text, nullptr, nullptr};
    double numbers[3] = {};
    int16_t items[3] = {};
    int16_t maxrlen = 0, oem = 0, version = 0;
    int32_t attrSeek = 0, recordSeek = 0;
    for (int n = 0; n < kMaxRecords; ++n) {
        if (ReadNextRecord(file, &maxrlen, &oem, &version, &attrSeek, &recordSeek, 3, names, types, lengths,
                           strings, numbers, items) != 1)
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string file = Folder() + "/m.q8";
    const std::string bitmap = Folder() + "/m.bmp";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    WalkRecords(file.c_str());
    CreateQ8BMP(file.c_str(), bitmap.c_str());
    // A value entry lies inside the file, so the file's size bounds its length.
    const std::vector<char> value(size + 1, 'Z');
    for (int32_t id = 1; id <= 8; ++id) ReWriteItemID(file.c_str(), id, value.data());
    return 0;
}

#include "ReplayMain.h"
