// SPDX-License-Identifier: MIT
// The room sample rendered as `q8l render` renders it, against the picture
// the viewer drew when it was right. Any change in what a frame shows (a
// material, a lamp, the camera, the order of the passes) shows here. The
// picture is made by the tool itself, as users make it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/PngDecoder.h"
#include "platform/FileBytes.h"

namespace q8 {
namespace {

// The picture in a PNG file; empty when it cannot be read.
RgbPicture ReadPng(const std::string& path) {
    FileBytes file;
    if (!ReadWholeFile(path, file)) return {};
    return DecodePng(file.bytes(), 4096 * 4096);
}

// The software rasteriser may round an edge pixel differently from one build
// to the next; anything more is a change of the picture.
constexpr int kChannelTolerance = 3;
constexpr int kOutliersAllowed = 0;

TEST(RoomPicture, MatchesTheStoredPicture) {
    const std::string expectedPath = Q8_BASELINE_DIR "/room-320x240.png";
    const std::filesystem::path actualPath = Q8_ACTUAL_DIR "/room-320x240.actual.png";
    std::filesystem::remove(actualPath);
    const std::string render = std::string(Q8L_BINARY) + " render '" Q8_SAMPLE_DIR "/room.q8l' -o '" +
                               actualPath.string() + "' --size 320x240";
    ASSERT_EQ(std::system(render.c_str()), 0);

    const RgbPicture expected = ReadPng(expectedPath), actual = ReadPng(actualPath.string());
    ASSERT_FALSE(expected.empty()) << "cannot read " << expectedPath;
    ASSERT_FALSE(actual.empty()) << "cannot read " << actualPath;
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    int outliers = 0, largest = 0;
    for (std::size_t i = 0; i < actual.byteCount(); i += 3) {
        int difference = 0;
        for (std::size_t c = 0; c < 3; ++c)
            difference = std::max(difference, std::abs(actual.pixels[i + c] - expected.pixels[i + c]));
        largest = std::max(largest, difference);
        if (difference > kChannelTolerance) ++outliers;
    }
    EXPECT_LE(outliers, kOutliersAllowed)
        << "pixels off by more than " << kChannelTolerance << " (largest difference " << largest
        << "); the picture drawn is " << actualPath.string() << ", the stored one " << expectedPath;
    if (!HasFailure()) std::filesystem::remove(actualPath);
}

}  // namespace
}  // namespace q8
