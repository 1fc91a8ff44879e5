// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/SceneFileTypes.h"

namespace q8 {
namespace {

TEST(SceneFileTypesTest, ExtensionsAndTheOpenFilter) {
    EXPECT_EQ(LowerExtension("/a.b/room.Q8L"), "q8l");
    EXPECT_EQ(LowerExtension("/a.b/room"), "");
    EXPECT_EQ(LowerExtension("room."), "");
    EXPECT_EQ(SceneOpenFilter(), "файлы Q8L|*q8l|файлы STL|*stl|файлы WRL|*wrl||");
}

}  // namespace
}  // namespace q8
