// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "LibraryWriter.h"
#include "pictures/JpegDecoder.h"

namespace q8 {
namespace {

using test::Bytes;
using Rgb = std::array<uint8_t, 3>;

// The three colours differ by far more than the tolerance of 6 that ExpectColour allows, so one
// band cannot pass for another.
constexpr Rgb kRed{220, 20, 30};
constexpr Rgb kBlue{20, 40, 210};
constexpr Rgb kGreen{30, 200, 40};

// Each channel may be off by up to 6, which absorbs the loss of JPEG compression.
void ExpectColour(const RgbPicture& picture, int x, int y, Rgb expected) {
    const uint8_t* p = picture.pixel(x, y);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(p[c], expected[c], 6) << "pixel " << x << "," << y << " channel " << c;
}

// The offset of the first `marker` (0xFF, marker) in a stream.
std::size_t MarkerOffset(const Bytes& jpeg, uint8_t marker) {
    // Stops one byte short so that jpeg[i + 1] stays in range. A stream of fewer than two bytes
    // goes straight to the throw.
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
    }
    // The exception escapes the test body, and gtest reports it as a failure of that test.
    throw std::runtime_error("marker not found");
}

TEST(JpegDecoder, DecodesRowsBottomUp) {
    // The band given first, red, is expected at the top row (y 7) and blue at row 0, so the
    // decoder stores the bottom row first.
    const RgbPicture picture = DecodeJpeg(test::TwoBandJpeg(16, 8, kRed, kBlue));
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.width, 16);
    EXPECT_EQ(picture.height, 8);
    ExpectColour(picture, 0, 0, kBlue);  // row 0 is the bottom of the picture
    ExpectColour(picture, 15, 7, kRed);
}

TEST(JpegDecoder, IgnoresBytesAfterTheStream) {
    // The two streams are joined, and only the first, green, may be decoded: the decoder stops at
    // the first stream's end.
    Bytes bytes = test::SolidJpeg(8, 8, kGreen);
    const Bytes second = test::SolidJpeg(8, 8, kRed);
    bytes.insert(bytes.end(), second.begin(), second.end());
    const RgbPicture picture = DecodeJpeg(bytes);
    ASSERT_FALSE(picture.empty());
    ExpectColour(picture, 4, 4, kGreen);
}

TEST(JpegDecoder, BadStreamsGiveNoPicture) {
    const Bytes good = test::TwoBandJpeg(32, 32, kRed, kBlue);
    const std::size_t scan = MarkerOffset(good, 0xDA);   // start of scan
    const std::size_t frame = MarkerOffset(good, 0xC0);  // baseline frame header

    Bytes endInScan = good;  // an end marker in the middle of the picture's data
    // Overwrites two bytes halfway between the scan header and the end with 0xFF 0xD9, the
    // end-of-image marker.
    endInScan[scan + (good.size() - scan) / 2] = 0xFF;
    endInScan[scan + (good.size() - scan) / 2 + 1] = 0xD9;
    Bytes huge = good;  // 60000 x 60000 pixels claimed by the frame header
    // After 0xFF 0xC0 come a two-byte length and a one-byte precision, so the height is at +5 and
    // the width at +7, each big-endian. 0xEA60 is 60000.
    for (const std::size_t at : {frame + 5, frame + 7}) {
        huge[at] = 0xEA;
        huge[at + 1] = 0x60;
    }
    Bytes zeroWidth = good;
    std::fill_n(zeroWidth.begin() + static_cast<std::ptrdiff_t>(frame + 7), 2, uint8_t{0});

    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"not a JPEG", Bytes(200, 0x5A)},
        {"only the start marker", Bytes(good.begin(), good.begin() + 2)},
        {"cut before the scan", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(scan))},
        {"cut inside the scan",
         Bytes(good.begin(), good.end() - static_cast<std::ptrdiff_t>((good.size() - scan) / 2))},
        {"end marker inside the scan", endInScan},
        {"too many pixels", huge},
        {"zero width", zeroWidth},
    };
    // Every case, from empty input to an absurd size, must give an empty picture rather than a
    // partial one.
    for (const auto& c : cases) {
        EXPECT_TRUE(DecodeJpeg(c.bytes).empty()) << c.name;
    }
}

// The cases show a scale of n/8 being picked so that the shorter side still reaches neededSide:
// for 300x200 and 128, 5/8 would give 125, so 6/8 gives 225x150. For 1024, 1/8 gives exactly 128.
TEST(JpegDecoder, LargePicturesAreDecodedNoLargerThanNeeded) {
    const struct {
        int width, height, neededSide, expectedWidth, expectedHeight;
    } cases[] = {
        {1024, 1024, 128, 128, 128},  // 1/8
        {300, 200, 128, 225, 150},    // 6/8: the shorter side still reaches 128
        {100, 60, 128, 100, 60},      // smaller than needed: full size
        {1024, 512, 0, 1024, 512},    // no size given: full size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " for " << c.neededSide);
        const RgbPicture picture =
            DecodeJpeg(test::TwoBandJpeg(c.width, c.height, kRed, kBlue), c.neededSide);
        ASSERT_FALSE(picture.empty());
        EXPECT_EQ(picture.width, c.expectedWidth);
        EXPECT_EQ(picture.height, c.expectedHeight);
        // A quarter of the height is in the bottom (blue) band and three quarters in the top (red)
        // one, whatever the scale.
        ExpectColour(picture, picture.width / 2, picture.height / 4, kBlue);  // still bottom-up
        ExpectColour(picture, picture.width / 2, picture.height * 3 / 4, kRed);
    }
}

// One file holds two JPEG streams back to back: an 8x8 red one, then a 16x8 green one. The folder
// name carries the process id, and TearDown deletes the folder.
class JpegFile : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("q8-jpeg-" + std::to_string(::getpid()));
    std::string path = (dir / "two.bin").string();
    Bytes first = test::SolidJpeg(8, 8, kRed);
    Bytes second = test::SolidJpeg(16, 8, kGreen);

    void SetUp() override {
        std::filesystem::create_directories(dir);
        Bytes both = first;
        both.insert(both.end(), second.begin(), second.end());
        test::WriteFile(path, both);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(JpegFile, DecodesTheStreamAtAnOffset) {
    // first.size() is where the second stream starts, and a width of 16 shows that the second
    // stream was the one decoded.
    const RgbPicture picture = DecodeJpegFileAt(path, first.size());
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.width, 16);
    ExpectColour(picture, 3, 3, kGreen);

    // Without an offset, decoding starts at byte 0 and gives the red first stream.
    const RgbPicture whole = DecodeJpegFile(path);
    ASSERT_FALSE(whole.empty());
    ExpectColour(whole, 3, 3, kRed);
    // A bound that ends exactly at the stream's end is enough.
    EXPECT_FALSE(DecodeJpegFileAt(path, 0, first.size()).empty());
}

TEST_F(JpegFile, OffsetsAndBoundsOutsideTheStreamGiveNoPicture) {
    // An offset equal to the file size leaves nothing to decode. An offset of 1 lands one byte
    // into the first stream's start marker.
    EXPECT_TRUE(DecodeJpegFileAt(path, first.size() + second.size()).empty()) << "at the end";
    EXPECT_TRUE(DecodeJpegFileAt(path, uint64_t{1} << 40).empty()) << "far beyond the end";
    EXPECT_TRUE(DecodeJpegFileAt(path, 1).empty()) << "inside a stream";
    // A bound ten bytes short of the first stream's end cuts its data, so decoding fails rather
    // than yielding a partial picture.
    EXPECT_TRUE(DecodeJpegFileAt(path, 0, first.size() - 10).empty()) << "bound cuts the stream";
    EXPECT_TRUE(DecodeJpegFile((dir / "missing.jpg").string()).empty()) << "missing file";
    EXPECT_TRUE(DecodeJpegFile(dir.string()).empty()) << "a folder";
}

}  // namespace
}  // namespace q8
