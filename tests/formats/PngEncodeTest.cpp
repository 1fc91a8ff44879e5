// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "TempDir.h"
#include "formats/PngEncode.h"
#include "pictures/PngDecoder.h"
#include "platform/FileBytes.h"

namespace q8 {
namespace {

constexpr uint64_t kMaxPixels = 1 << 20;

// Pixel (x, y) of a 3 x 2 test picture, top row y = 0: every byte differs.
std::array<uint8_t, 3> Colour(int x, int y) {
    const auto base = static_cast<uint8_t>(40 * (3 * y + x));
    return {base, static_cast<uint8_t>(base + 1), static_cast<uint8_t>(base + 2)};
}

// Expects `decoded` (bottom-up) to show the test picture upright.
void ExpectTestPicture(const RgbPicture& decoded) {
    ASSERT_EQ(decoded.width, 3);
    ASSERT_EQ(decoded.height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const uint8_t* p = decoded.pixel(x, 1 - y);
            EXPECT_EQ((std::array<uint8_t, 3>{p[0], p[1], p[2]}), Colour(x, y)) << x << "," << y;
        }
}

TEST(PngEncode, BothEncodersKeepEveryPixelTheRightWayUp) {
    // A library picture is stored bottom-up.
    RgbPicture picture;
    picture.width = 3;
    picture.height = 2;
    picture.pixels = AllocateUninitialised<uint8_t>(picture.byteCount());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const auto c = Colour(x, y);
            std::copy(c.begin(), c.end(), picture.pixels.get() + ((1 - y) * 3 + x) * 3);
        }
    const std::vector<uint8_t> encoded = EncodePng(picture);
    ExpectTestPicture(DecodePng(encoded, kMaxPixels));

    // A render is RGBA, top row first; its alpha is dropped.
    RgbaImage image{3, 2, {}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const auto c = Colour(x, y);
            image.pixels.insert(image.pixels.end(), {c[0], c[1], c[2], 0x7F});
        }
    test::TempDir dir;
    ASSERT_TRUE(WritePng(dir.file("render.png"), image));
    FileBytes file;
    ASSERT_TRUE(ReadWholeFile(dir.file("render.png"), file));
    ExpectTestPicture(DecodePng(file.bytes(), kMaxPixels));
}

TEST(PngEncode, NothingToEncodeOrNowhereToWriteFails) {
    EXPECT_TRUE(EncodePng(RgbPicture{}).empty());
    test::TempDir dir;
    EXPECT_FALSE(WritePng(dir.file("empty.png"), RgbaImage{}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.png")));
    EXPECT_FALSE(WritePng(dir.file("no/such/folder.png"), RgbaImage{1, 1, {1, 2, 3, 4}}));
}

}  // namespace
}  // namespace q8
