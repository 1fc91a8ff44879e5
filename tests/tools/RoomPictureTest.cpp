// SPDX-License-Identifier: MIT
// The room sample rendered as `q8l render` renders it, against the picture
// the viewer drew when it was right. Any change in what a frame shows (a
// material, a lamp, the camera, the order of the passes) shows here. The
// picture is made by the tool itself, as users make it.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace q8 {
namespace {

struct Picture {
    unsigned width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// The picture in a PNG file as 8-bit RGB; empty when it cannot be read.
Picture ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return picture;
    }
    return {image.width, image.height, std::move(rgb)};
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

    const Picture expected = ReadPng(expectedPath), actual = ReadPng(actualPath.string());
    ASSERT_FALSE(expected.rgb.empty()) << "cannot read " << expectedPath;
    ASSERT_FALSE(actual.rgb.empty()) << "cannot read " << actualPath;
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    int outliers = 0, largest = 0;
    for (std::size_t i = 0; i < actual.rgb.size(); i += 3) {
        int difference = 0;
        for (std::size_t c = 0; c < 3; ++c)
            difference = std::max(difference, std::abs(actual.rgb[i + c] - expected.rgb[i + c]));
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
