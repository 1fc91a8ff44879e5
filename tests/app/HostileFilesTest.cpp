// SPDX-License-Identifier: MIT
// Files a reader may meet on a user's machine that are not what their names
// promise: pipes and devices, and sparse files whose apparent size is huge.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "LibraryWriter.h"
#include "TempDir.h"
#include "materials/COrviMaterial.h"
#include "navigation/ViewpointFile.h"
#include "pictures/FileRange.h"
#include "pictures/JpegDecoder.h"
#include "platform/FileBytes.h"
#include "scene/SceneReader.h"

namespace q8 {
namespace {

using test::Bytes;
using test::TempDir;

constexpr uint64_t kTenGigabytes = uint64_t{10} << 30;

// Writes `bytes` and extends the file with a hole to `size` bytes: it takes
// no disk space, but every byte reads as zero.
void WriteSparse(const std::string& path, const Bytes& bytes, uint64_t size) {
    test::WriteFile(path, bytes);
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
}

TEST(HostileFiles, PipesAreRefusedWithoutWaitingForAWriter) {
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FileBytes bytes;
    ViewpointList viewpoints;
    // Each of these used to block in open() for ever.
    const std::vector<std::pair<const char*, std::function<bool()>>> readers = {
        {"whole file", [&] { return ReadWholeFile(fifo, bytes); }},
        {"scene file", [&] { return ReadSceneFile(fifo, bytes); }},
        {"file range", [&] { return ReadFileRange(fifo, 0, 10, bytes); }},
        {"presence check", [&] { return CanOpenFile(fifo); }},
        {"picture", [&] { return !DecodeJpegFile(fifo).empty(); }},
        {"viewpoints",
         [&] { return ReadViewpointFile(fifo, viewpoints) != ViewpointFileResult::CannotOpen; }},
    };
    for (const auto& [what, read] : readers) EXPECT_FALSE(read()) << what;

    // A library whose picture file is a pipe is reported like a missing one.
    test::LibraryWriter writer;
    writer.materials = {{.picture = 1}};
    writer.pictures = {{test::SolidJpeg(8, 8, {1, 2, 3})}};
    writer.save(dir.file("lib"));
    ASSERT_EQ(::unlink(dir.file("lib.lbl").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.file("lib.lbl").c_str(), 0600), 0);
    COrviMaterial library([](RgbPicture&) {});
    const LibraryResult result = library.Open(dir.file("lib.iml"));
    EXPECT_EQ(result, LibraryResult::NoPictures);
    EXPECT_NE(library.OpenFailureMessage(result).find("lib.lbl"), std::string::npos);
}

TEST(HostileFiles, TenGigabyteSparseFilesAreReadOnlyAsFarAsTheirDataGoes) {
    TempDir dir;
    const Bytes jpeg = test::SolidJpeg(16, 8, {200, 30, 40});

    // One picture at the start of a huge ".lbl", no later picture to bound it.
    test::LibraryWriter writer;
    writer.materials = {{.picture = 1}};
    writer.pictures = {{jpeg}};
    writer.save(dir.file("lib"));
    WriteSparse(dir.file("lib.lbl"), jpeg, kTenGigabytes);
    COrviMaterial library([](RgbPicture&) {});
    ASSERT_EQ(library.OpenLibrary(dir.file("lib.iml")), 1);
    ASSERT_EQ(library.LoadMaterialAndPicture(0), 1);
    ASSERT_NE(library.MaterialPicture(0), nullptr);
    EXPECT_EQ(library.MaterialPicture(0)->width, 16);

    // A background picture followed by a hole.
    WriteSparse(dir.file("back.jpg"), jpeg, kTenGigabytes);
    EXPECT_EQ(COrviMaterial::LoadBackgroundPicture(dir.file("back.jpg")).height, 8);

    // A scene file that is no scene is not read past its header.
    WriteSparse(dir.file("huge.q8l"), Bytes(36, 'x'), kTenGigabytes);
    FileBytes scene;
    ASSERT_TRUE(ReadSceneFile(dir.file("huge.q8l"), scene));
    EXPECT_EQ(scene.size, 36u);
}

TEST(HostileFiles, HugeCountsInSparseIndexFilesAreCapped) {
    TempDir dir;
    // A viewpoint file announcing 2^31 - 1 records over a 10 GB hole.
    Bytes header(kViewpointHeaderSize, 0);
    std::memcpy(header.data(), kViewpointMagic, sizeof kViewpointMagic);
    const int32_t count = INT32_MAX;
    std::memcpy(header.data() + 20, &count, sizeof count);
    WriteSparse(dir.file("many.lvp"), header, kTenGigabytes);
    ViewpointList viewpoints;
    ASSERT_EQ(ReadViewpointFile(dir.file("many.lvp"), viewpoints), ViewpointFileResult::Ok);
    EXPECT_EQ(viewpoints.size(), kMaxViewpoints);

    // Library indexes announcing 2^31 - 1 records over 10 GB holes.
    test::LibraryWriter writer;
    writer.materialCountOverride = INT32_MAX;
    writer.pictureCountOverride = INT32_MAX;
    writer.save(dir.file("lib"));
    WriteSparse(dir.file("lib.iml"), writer.indexOfMaterials(), kTenGigabytes);
    WriteSparse(dir.file("lib.ibl"), writer.indexOfPictures(), kTenGigabytes);
    COrviMaterial library([](RgbPicture&) {});
    ASSERT_EQ(library.OpenLibrary(dir.file("lib.iml")), 1);
    EXPECT_LT(library.MaterialCount(), 1 << 21);
    EXPECT_LT(library.PictureCount(), 1 << 21);
}

}  // namespace
}  // namespace q8
