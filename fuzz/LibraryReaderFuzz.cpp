// Fuzz entry for the material library reader. One input holds the four
// library files: three little-endian 32-bit lengths (taken modulo the bytes
// left) cut the rest into ".iml", ".ibl", ".lml" and ".lbl". Built with
// clang's libFuzzer (-DQ8_BUILD_FUZZ=ON, clang); without the fuzzer the same
// file is a replay tool: `library_reader_fuzz FILE...` runs each input once.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <span>
#include <string>

#include "materials/COrviMaterial.h"
#include "platform/FileBytes.h"
#include "platform/HeadlessPlatform.h"

namespace {

// Materials tried per input, so that huge announced counts stay quick.
constexpr int kMaxMaterialsTried = 64;

const std::string& BasePath() {
    static const std::string base = [] {
        char folder[] = "/tmp/q8-library-fuzz-XXXXXX";
        if (mkdtemp(folder) == nullptr) std::abort();
        return std::string(folder) + "/lib";
    }();
    return base;
}

void WritePart(const std::string& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 12) return 0;
    std::span<const uint8_t> rest(data + 12, size - 12);
    for (const char* extension : {".iml", ".ibl", ".lml"}) {
        uint32_t length = 0;
        std::memcpy(&length, data, sizeof length);
        data += sizeof length;
        const std::size_t cut = rest.empty() ? 0 : length % (rest.size() + 1);
        WritePart(BasePath() + extension, rest.first(cut));
        rest = rest.subspan(cut);
    }
    WritePart(BasePath() + ".lbl", rest);

    q8::HeadlessPlatform platform;
    q8::COrviMaterial library(platform, [](q8::RgbPicture&) {});
    if (library.OpenLibrary(BasePath() + ".iml") == 1) {
        for (int i = 0; i < std::min(library.MaterialCount(), kMaxMaterialsTried); ++i) {
            library.LoadMaterialAndPicture(i);
        }
    }
    return 0;
}

#include "ReplayMain.h"
