// SPDX-License-Identifier: MIT
// Fuzz entry for the material library reader, pictures included. One input
// holds the four library files: three little-endian 32-bit lengths (taken
// modulo the bytes left) cut the rest into ".iml", ".ibl", ".lml" and ".lbl",
// which the library reads from memory. Built with clang's libFuzzer
// (-DQ8_BUILD_FUZZ=ON, clang); without the fuzzer the same file is a replay
// tool: `library_reader_fuzz FILE...` runs each input once.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "materials/COrviMaterial.h"
#include "materials/LibraryFiles.h"

namespace {

// Materials tried per input, so that huge announced counts stay quick.
constexpr int kMaxMaterialsTried = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 12) return 0;
    std::span<const uint8_t> rest(data + 12, size - 12);
    std::array<std::span<const uint8_t>, 4> files;
    for (std::size_t i = 0; i < 3; ++i) {
        uint32_t length = 0;
        std::memcpy(&length, data + 4 * i, sizeof length);
        const std::size_t cut = length % (rest.size() + 1);
        files[i] = rest.first(cut);
        rest = rest.subspan(cut);
    }
    files[3] = rest;

    q8::COrviMaterial library([](q8::RgbPicture&) {});
    if (library.OpenLibrary("fuzz", std::make_unique<q8::MemoryLibraryFiles>(files)) == 1) {
        for (int i = 0; i < std::min(library.MaterialCount(), kMaxMaterialsTried); ++i) {
            library.LoadMaterialAndPicture(i);
        }
    }
    return 0;
}

#include "ReplayMain.h"
