// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "render/FitTextureSize.h"

namespace q8 {
namespace {

TEST(FitTextureSize, SidesBecomePowersOfTwoUpToTheLimit) {
    const struct {
        int width, height, glMax;
        TextureSize fitted;
    } cases[] = {
        {300, 200, 4096, {128, 128}},  // both sides above the limit
        {100, 60, 4096, {128, 64}},    // rounded up
        {64, 64, 4096, {64, 64}},      // powers of two stay
        {128, 128, 4096, {128, 128}}, {129, 3, 4096, {128, 4}},
        {1, 1, 4096, {1, 1}},         {300, 40, 64, {64, 64}},  // a smaller GL limit wins
        {100, 60, 100, {64, 64}},  // a limit that is no power of two is never passed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FittedTextureSize(c.width, c.height, c.glMax), c.fitted)
            << c.width << " x " << c.height << " under " << c.glMax;
    }
}

TEST(FitTextureSize, WithoutAGlContextThePictureStays) {
    RgbPicture picture;
    picture.width = 3;
    picture.height = 5;
    picture.pixels = AllocateZeroed<uint8_t>(picture.byteCount());
    const uint8_t* before = picture.pixels.get();
    FitTextureSize(picture);
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 5);
    EXPECT_EQ(picture.pixels.get(), before);
}

}  // namespace
}  // namespace q8
