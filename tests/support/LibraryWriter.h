// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SceneWriter.h"

namespace q8::test {

// A JPEG stream of `width` x `height` pixels; `topDownRgb` holds three bytes
// per pixel, top row first. Encoded without chroma subsampling, so flat
// colours decode within a few levels.
Bytes EncodeJpeg(int width, int height, const Bytes& topDownRgb, int quality = 95);
// A picture of one colour.
Bytes SolidJpeg(int width, int height, std::array<uint8_t, 3> rgb);
// A picture whose upper half is `top` and lower half `bottom`.
Bytes TwoBandJpeg(int width, int height, std::array<uint8_t, 3> top, std::array<uint8_t, 3> bottom);

struct MaterialSpec {
    std::array<float, 3> ambient{0.2f, 0.2f, 0.2f};
    std::array<float, 3> diffuse{0.8f, 0.8f, 0.8f};
    std::array<float, 3> specular{0.f, 0.f, 0.f};
    std::array<float, 3> emission{0.f, 0.f, 0.f};
    float repeatLengthU = 1.f, repeatLengthV = 1.f;
    float shiftU = 0.f, shiftV = 0.f;
    float shininess = 10.f;
    float transparency = 0.f;
    int32_t picture = 0;  // 1-based picture number, 0 none
    int32_t state = 0;    // -1 marks an empty slot
};

struct PictureSpec {
    PictureSpec(Bytes stream, std::optional<int32_t> offset = std::nullopt)
        : jpeg(std::move(stream)), offsetOverride(offset) {}

    Bytes jpeg;                             // the stream appended to ".lbl"
    std::optional<int32_t> offsetOverride;  // another offset than the stream's (bad files)
};

// Writes the four files of a material library; every field has a sensible
// default so a test states only what it is about.
class LibraryWriter {
  public:
    std::vector<MaterialSpec> materials;
    std::vector<PictureSpec> pictures;
    // Magic texts (written into 13 bytes, NUL-padded) and count overrides for bad files.
    std::string materialMagic = "ORVIMAT_V1.0";
    std::string pictureMagic = "ORVIJPG_V1.0";
    std::optional<int32_t> materialCountOverride, pictureCountOverride;

    Bytes indexOfMaterials() const;    // ".iml"
    Bytes indexOfPictures() const;     // ".ibl"
    Bytes materialParameters() const;  // ".lml"
    Bytes pictureData() const;         // ".lbl"

    // Writes base + ".iml", ".ibl", ".lml" and ".lbl".
    void save(const std::string& basePath) const;
};

// Writes `bytes` to `path`, replacing the file.
void WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace q8::test
