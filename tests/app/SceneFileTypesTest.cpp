// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/SceneFileTypes.h"

namespace q8 {
namespace {

// LowerNameSuffix takes the text after the last dot of the final path component, lowercased, so
// dots in folder names never count. IsOpenableFile accepts a path only when that whole suffix is
// one of the model types, in any case.
TEST(SceneFileTypesTest, ExtensionsAndTheOpenFilter) {
    EXPECT_EQ(LowerNameSuffix("/a.b/room.Q8L"), "q8l");
    EXPECT_EQ(LowerNameSuffix("/a.b/room"), "");
    EXPECT_EQ(LowerNameSuffix("room."), "");
    EXPECT_EQ(LowerNameSuffix("/a/.Q8L"), "q8l");  // a leading dot counts, unlike in a model's extension
    EXPECT_EQ(SceneOpenFilter(),
              "файлы Q8L|*q8l|файлы STL|*stl|файлы WRL|*wrl|Все модели|"
              "*q8l;*stl;*obj;*ply;*gltf;*glb;*3mf;*dae;*fbx;*3ds;*wrl||");
    for (const char* path : {"a.q8l", "b/c.STL", "d.obj", "e.glb", "f.wrl", "g.3MF"})
        EXPECT_TRUE(IsOpenableFile(path)) << path;
    // A library index, a doubled suffix ending in txt, a bare word spelled like an extension and
    // an image are all refused.
    for (const char* path : {"a.iml", "b.stl.txt", "stl", "d.png"})
        EXPECT_FALSE(IsOpenableFile(path)) << path;
}

}  // namespace
}  // namespace q8
