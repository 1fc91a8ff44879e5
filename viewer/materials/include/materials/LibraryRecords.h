// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "scene/ByteBlock.h"
#include "scene/RgbPicture.h"

namespace q8 {

// Records of the four library files, kept byte for byte as read; fields are
// read by offset. Bytes the viewer does not interpret stay as they were.

using MaterialColour = std::array<float, 3>;  // R, G, B in 0..1

// A header whose magic is a NUL-terminated text of 13 bytes and whose record
// count follows at offset 20.
template <std::size_t N>
struct LibraryHeader : ByteBlock<N> {
    static constexpr std::size_t kMagicSize = 13;
    // The magic compares as a C string: the text must end at byte 12.
    bool hasMagic(const char (&magic)[kMagicSize]) const {
        return std::memcmp(this->bytes.data(), magic, kMagicSize) == 0;
    }
    int32_t count() const { return this->template get<int32_t>(20); }
};

// 88 bytes at the start of ".iml".
struct MAT_LIB_HEADER : LibraryHeader<88> {
    static constexpr char kMagic[kMagicSize] = "ORVIMAT_V1.0";
};

// 24 bytes at the start of ".ibl".
struct PIC_LIB_HEADER : LibraryHeader<24> {
    static constexpr char kMagic[kMagicSize] = "ORVIJPG_V1.0";
};

// 116 bytes per material in ".lml".
struct MAT_PARAM : ByteBlock<116> {
    MaterialColour ambient() const { return get<MaterialColour>(0); }
    MaterialColour diffuse() const { return get<MaterialColour>(12); }
    MaterialColour specular() const { return get<MaterialColour>(24); }
    MaterialColour emission() const { return get<MaterialColour>(36); }
    // Texture repeat lengths and shifts along U and V.
    float repeatLengthU() const { return get<float>(48); }
    float repeatLengthV() const { return get<float>(52); }
    float shiftU() const { return get<float>(56); }
    float shiftV() const { return get<float>(60); }
    float shininess() const { return get<float>(64); }
    // 0 opaque; above 0 the material belongs to the transparent pass.
    float transparency() const { return get<float>(68); }
    // 1-based into the picture index; 0 (or less) for no picture.
    int32_t pictureNumber() const { return get<int32_t>(104); }
};

// 40 bytes per material in ".iml". The file's pointer slot (offset 36) is
// meaningless here; the loaded parameters are kept beside the record.
struct MAT_IDX : ByteBlock<40> {
    static constexpr int32_t kEmptySlot = -1;
    int32_t state() const { return get<int32_t>(32); }
    bool isEmptySlot() const { return state() == kEmptySlot; }

    std::unique_ptr<MAT_PARAM> param;  // null until loaded
};

// 56 bytes per picture in ".ibl". The file's size and pointer slots (44 to
// 55) are meaningless here; the decoded picture is kept beside the record.
struct PIC_IDX : ByteBlock<56> {
    // Where the picture's JPEG stream begins in ".lbl".
    int32_t offset() const { return get<int32_t>(32); }

    RgbPicture picture;         // empty until decoded
    bool decodeFailed = false;  // a stream that failed once is not read again
};

}  // namespace q8
