// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>

#include "LibraryWriter.h"
#include "materials/COrviMaterial.h"
#include "materials/LibraryFiles.h"
#include "render/FitTextureSize.h"

namespace q8 {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::LibraryWriter;
using test::MaterialSpec;
using Rgb = std::array<uint8_t, 3>;

// Colours of the solid test pictures; they are compared with a tolerance because JPEG coding
// shifts them slightly.
constexpr Rgb kRed{220, 20, 30};
constexpr Rgb kGreen{30, 200, 40};

// Expected messages, compared byte for byte. In the not-found and missing-file messages, the line
// break comes before the path the tests append.
constexpr const char* kNotFound = "Библиотека материалов не найдена!\r\n";
constexpr const char* kBadMaterialIndex = "Неверныйй формат библиотеки материалов!";
constexpr const char* kBadPictureIndex = "Неправильный формат библиотеки материалов!";
constexpr const char* kMissingFile = "Библиотеке материалов нехватает файла:\r\n";

// Material 1 plain, 2 with picture 1 (red 8 x 8), 3 an empty slot, 4 with
// picture 2 (green 16 x 8).
LibraryWriter FourMaterials() {
    // Materials are numbered from 0 in the order listed, while picture numbers start at 1 for the
    // first entry of pictures. state -1 writes an empty slot.
    LibraryWriter w;
    w.materials = {
        {.ambient = {.1f, .2f, .3f},
         .diffuse = {.4f, .5f, .6f},
         .specular = {.7f, .8f, .9f},
         .emission = {.01f, .02f, .03f},
         .repeatLengthU = 2.f,
         .repeatLengthV = 3.f,
         .shiftU = .25f,
         .shiftV = .5f,
         .shininess = 40.f,
         .transparency = .5f},
        {.picture = 1},
        {.state = -1},
        {.picture = 2},
    };
    w.pictures = {{test::SolidJpeg(8, 8, kRed)}, {test::SolidJpeg(16, 8, kGreen)}};
    return w;
}

class MaterialLibrary : public ::testing::Test {
  protected:
    // The folder name includes the process id and the test's name so that concurrent runs and
    // separate tests never share files; TearDown removes it.
    fs::path dir =
        fs::temp_directory_path() / ("q8-materials-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string base = (dir / "wood").string();
    LibraryWriter writer = FourMaterials();
    std::vector<TextureSize> fitted;  // sizes handed to the fitter
    // The fitter callback records each picture's size when it is fitted, which lets the tests
    // count decodes and see the sizes.
    COrviMaterial library{[this](RgbPicture& p) { fitted.push_back({p.width, p.height}); }};

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Writes all four library files under base and opens them by the .iml name; OpenLibrary
    // returns 1 on success and 0 otherwise.
    int save_and_open() {
        writer.save(base);
        return library.OpenLibrary(base + ".iml");
    }
};

void ExpectColourNear(const RgbPicture& picture, Rgb expected) {
    // Samples the centre pixel, away from edges where JPEG blocks are most likely to smear colour.
    const uint8_t* p = picture.pixel(picture.width / 2, picture.height / 2);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], expected[c], 6);
}

TEST_F(MaterialLibrary, OpeningReadsBothIndexesAsStored) {
    ASSERT_EQ(save_and_open(), 1);
    EXPECT_EQ(library.IndexFileName(), base + ".iml");
    EXPECT_EQ(library.MaterialCount(), 4);
    EXPECT_EQ(library.PictureCount(), 2);
    EXPECT_TRUE(library.MaterialIndex()[2].isEmptySlot());
    EXPECT_FALSE(library.MaterialIndex()[3].isEmptySlot());
    // The second picture's offset into .lbl equals the size of the first stream, since the writer
    // stores the streams back to back.
    EXPECT_EQ(library.PictureIndex()[1].offset(), static_cast<int32_t>(writer.pictures[0].jpeg.size()));

    // Headers and records are kept byte for byte, uninterpreted bytes included.
    const Bytes iml = writer.indexOfMaterials();
    const Bytes ibl = writer.indexOfPictures();
    // The .iml header takes 88 bytes and records 40 bytes each, so record 1 spans bytes 128 to
    // 168. The .ibl header takes 24 bytes and its record 0 spans 24 to 80.
    EXPECT_TRUE(std::equal(iml.begin(), iml.begin() + 88, library.MaterialHeader().bytes.begin()));
    EXPECT_TRUE(
        std::equal(iml.begin() + 88 + 40, iml.begin() + 88 + 80, library.MaterialIndex()[1].bytes.begin()));
    EXPECT_TRUE(std::equal(ibl.begin(), ibl.begin() + 24, library.PictureHeader().bytes.begin()));
    EXPECT_TRUE(std::equal(ibl.begin() + 24, ibl.begin() + 80, library.PictureIndex()[0].bytes.begin()));
    // Nothing is loaded yet.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(library.Material(i), nullptr);
}

// The base is the opened name cut at the last dot of the file name alone, never at a dot in a
// folder. So "lib/wood.v2.lml" gives "lib/wood.v2", and any of the four extensions leads to the
// same .iml.
TEST_F(MaterialLibrary, TheBasePathEndsAtTheLastDotOfTheFileName) {
    const struct {
        const char* base;    // relative to the test folder
        const char* opened;  // the name handed to OpenLibrary
    } cases[] = {
        {"lib/wood", "lib/wood.iml"},         {"lib/wood", "lib/wood.lbl"},
        {"lib/wood", "lib/wood.hie"},  // any extension names the base
        {"my.libs/wood", "my.libs/wood.iml"}, {".config/q8/wood", ".config/q8/wood.ibl"},
        {"lib/wood.v2", "lib/wood.v2.lml"},
    };
    for (const auto& c : cases) {
        const fs::path libraryBase = dir / c.base;
        fs::create_directories(libraryBase.parent_path());
        writer.save(libraryBase.string());
        COrviMaterial opened([](RgbPicture&) {});
        EXPECT_EQ(opened.Open((dir / c.opened).string()), LibraryResult::Ok) << c.opened;
        EXPECT_EQ(opened.IndexFileName(), libraryBase.string() + ".iml");
    }
}

// The only dot is in the folder name, so the path has no extension. Open reports that with an
// empty message and OpenLibrary returns 0.
TEST_F(MaterialLibrary, APathWithoutAnExtensionFailsSilently) {
    fs::create_directories(dir / "my.libs");
    writer.save((dir / "my.libs" / "wood").string());
    const LibraryResult result = library.Open((dir / "my.libs" / "wood").string());
    EXPECT_EQ(result, LibraryResult::NoExtension);
    EXPECT_EQ(library.OpenFailureMessage(result), "");
    EXPECT_EQ(library.OpenLibrary((dir / "my.libs" / "wood").string()), 0);
}

// Each case saves a fresh library, spoils one part and opens it through the .lbl name. The
// messages show the check order: .iml, then .ibl, then .lml before .lbl, which is why removing
// both reports .lml.
TEST_F(MaterialLibrary, EachFailureOfTheFilesIsReportedOnce) {
    const auto removeFile = [](const char* extension) {
        return [=](LibraryWriter&, const std::string& b) { fs::remove(b + extension); };
    };
    const auto replaceFile = [](const char* extension, Bytes bytes) {
        return [=](LibraryWriter&, const std::string& b) { test::WriteFile(b + extension, bytes); };
    };
    const std::string b = base;
    const struct {
        const char* name;
        std::function<void(LibraryWriter&, const std::string&)> spoil;
        std::string message;
    } cases[] = {
        {"no .iml", removeFile(".iml"), kNotFound + b + ".iml"},
        {"short .iml", replaceFile(".iml", Bytes(87, 0)), kBadMaterialIndex},
        {"foreign material magic",
         [](LibraryWriter& w, const std::string& path) {
             w.materialMagic = "ORVIMAT_V2.0";
             w.save(path);
         },
         kBadMaterialIndex},
        {"material magic not ended",
         [](LibraryWriter& w, const std::string& path) {
             // The magic is refused if anything follows it, not only when it names another
             // version.
             w.materialMagic = "ORVIMAT_V1.0X";
             w.save(path);
         },
         kBadMaterialIndex},
        {"no .ibl", removeFile(".ibl"), kMissingFile + b + ".ibl"},
        {"short .ibl", replaceFile(".ibl", Bytes(23, 0)), kBadPictureIndex},
        {"material magic in .ibl",
         [](LibraryWriter& w, const std::string& path) {
             w.pictureMagic = "ORVIMAT_V1.0";
             w.save(path);
         },
         kBadPictureIndex},
        {"no .lml", removeFile(".lml"), kMissingFile + b + ".lml"},
        {"no .lbl", removeFile(".lbl"), kMissingFile + b + ".lbl"},
        {"neither .lml nor .lbl",
         [](LibraryWriter&, const std::string& path) {
             fs::remove(path + ".lml");
             fs::remove(path + ".lbl");
         },
         kMissingFile + b + ".lml"},
    };
    for (const auto& c : cases) {
        LibraryWriter w = FourMaterials();
        w.save(base);
        c.spoil(w, base);
        COrviMaterial failed([](RgbPicture&) {});
        const LibraryResult result = failed.Open(base + ".lbl");
        EXPECT_NE(result, LibraryResult::Ok) << c.name;
        EXPECT_EQ(failed.OpenFailureMessage(result), c.message) << c.name;
        EXPECT_EQ(failed.OpenLibrary(base + ".lbl"), 0) << c.name;
    }
}

// Stored counts larger than the files' content are cut down to the whole records present. Negative
// counts give zero, and smaller counts are kept. In each case, loading the first index past the
// count fails.
TEST_F(MaterialLibrary, CountsBeyondTheFilesKeepOnlyWholeRecords) {
    const struct {
        std::optional<int32_t> materials, pictures;
        int expectedMaterials, expectedPictures;
    } cases[] = {
        {5, 3, 4, 2},
        {INT32_MAX, INT32_MAX, 4, 2},
        {-1, INT32_MIN, 0, 0},
        {2, 1, 2, 1},
    };
    for (const auto& c : cases) {
        writer.materialCountOverride = c.materials;
        writer.pictureCountOverride = c.pictures;
        ASSERT_EQ(save_and_open(), 1);
        EXPECT_EQ(library.MaterialCount(), c.expectedMaterials) << *c.materials;
        EXPECT_EQ(library.PictureCount(), c.expectedPictures) << *c.pictures;
        EXPECT_EQ(library.LoadMaterial(c.expectedMaterials), 0);
    }
    // A record cut short by the end of the file is not a record.
    writer.materialCountOverride = std::nullopt;
    Bytes iml = writer.indexOfMaterials();
    // Dropping the last byte leaves four materials with the last one incomplete, so only three
    // count.
    iml.pop_back();
    test::WriteFile(base + ".iml", iml);
    ASSERT_EQ(library.OpenLibrary(base + ".iml"), 1);
    EXPECT_EQ(library.MaterialCount(), 3);
}

TEST_F(MaterialLibrary, LoadsMaterialParameters) {
    ASSERT_EQ(save_and_open(), 1);
    ASSERT_EQ(library.LoadMaterial(0), 1);
    // Pointer into the library's own storage, valid only after LoadMaterial has succeeded for that
    // index.
    const MAT_PARAM* m = library.Material(0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ambient(), (MaterialColour{.1f, .2f, .3f}));
    EXPECT_EQ(m->diffuse(), (MaterialColour{.4f, .5f, .6f}));
    EXPECT_EQ(m->specular(), (MaterialColour{.7f, .8f, .9f}));
    EXPECT_EQ(m->emission(), (MaterialColour{.01f, .02f, .03f}));
    EXPECT_EQ(m->repeatLengthU(), 2.f);
    EXPECT_EQ(m->repeatLengthV(), 3.f);
    EXPECT_EQ(m->shiftU(), .25f);
    EXPECT_EQ(m->shiftV(), .5f);
    EXPECT_EQ(m->shininess(), 40.f);
    EXPECT_EQ(m->transparency(), .5f);
    // A material without a picture reports picture number 0.
    EXPECT_EQ(m->pictureNumber(), 0);

    ASSERT_EQ(library.LoadMaterial(3), 1);
    EXPECT_EQ(library.Material(3)->pictureNumber(), 2);  // the fourth record of ".lml"
}

TEST_F(MaterialLibrary, MissingMaterialsAreNotLoaded) {
    ASSERT_EQ(save_and_open(), 1);
    for (const int i : {2, 4, 1000, -1, INT32_MIN}) {  // empty slot, beyond the library, negative
        EXPECT_EQ(library.LoadMaterial(i), 0) << i;
        EXPECT_EQ(library.LoadMaterialAndPicture(i), 0) << i;
        EXPECT_EQ(library.Material(i), nullptr) << i;
        EXPECT_EQ(library.MaterialPicture(i), nullptr) << i;
    }
    // A ".lml" file that ends inside material 2 holds only material 1.
    Bytes lml = writer.materialParameters();
    lml.resize(116 + 60);
    test::WriteFile(base + ".lml", lml);
    // The shortened .lml is read without reopening, because parameters are read from the file when
    // LoadMaterial is called. Material 0 had not been loaded before, so it comes from the cut
    // file.
    EXPECT_EQ(library.LoadMaterial(1), 0);
    EXPECT_EQ(library.LoadMaterial(0), 1);
    // And none at all once the file is gone.
    fs::remove(base + ".lml");
    EXPECT_EQ(library.LoadMaterial(3), 0);
}

// A library opened once keeps the parameters and address from the first load; rewriting the file
// afterwards changes nothing already loaded.
TEST_F(MaterialLibrary, ParametersAreReadOnFirstUseOnly) {
    ASSERT_EQ(save_and_open(), 1);
    // Opening read nothing of ".lml": parameters written afterwards are the ones loaded.
    writer.materials[0].shininess = 77.f;
    writer.save(base);
    ASSERT_EQ(library.LoadMaterial(0), 1);
    const MAT_PARAM* bound = library.Material(0);
    EXPECT_EQ(bound->shininess(), 77.f);
    // Later calls keep the parameters (and their address) as first read.
    writer.materials[0].shininess = 5.f;
    writer.save(base);
    EXPECT_EQ(library.LoadMaterial(0), 1);
    EXPECT_EQ(library.Material(0), bound);
    EXPECT_EQ(bound->shininess(), 77.f);
}

// The pictures' colours are swapped after opening, so the red seen here proves .lbl is read on
// first use.
TEST_F(MaterialLibrary, PicturesAreDecodedAndFittedOnFirstUse) {
    ASSERT_EQ(save_and_open(), 1);
    // Opening read nothing of ".lbl": swap the two pictures' colours now.
    writer.pictures = {{test::SolidJpeg(8, 8, kGreen)}, {test::SolidJpeg(16, 8, kRed)}};
    writer.save(base);

    // Needs the material's parameters first, since they hold the picture number.
    EXPECT_EQ(library.LoadMaterialPicture(3), 0) << "parameters not loaded yet";
    ASSERT_EQ(library.LoadMaterialAndPicture(3), 1);
    const RgbPicture* picture = library.MaterialPicture(3);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 16);
    EXPECT_EQ(picture->height, 8);
    ExpectColourNear(*picture, kRed);
    EXPECT_EQ(fitted, (std::vector<TextureSize>{{16, 8}}));

    // Decoded once, however often asked.
    EXPECT_EQ(library.LoadMaterialPicture(3), 1);
    EXPECT_EQ(library.MaterialPicture(3), picture);
    EXPECT_EQ(fitted.size(), 1u);

    ASSERT_EQ(library.LoadMaterialAndPicture(1), 1);
    ExpectColourNear(*library.MaterialPicture(1), kGreen);
    // A material without a picture has none.
    ASSERT_EQ(library.LoadMaterialAndPicture(0), 1);
    EXPECT_EQ(library.MaterialPicture(0), nullptr);
    EXPECT_EQ(fitted.size(), 2u);
}

// Each broken picture still leaves the material loaded but without a picture. The fitter is never
// called, across all cases, even though the library is reopened each time. Corrupt keeps only its
// first two bytes, so it still starts like a JPEG.
TEST_F(MaterialLibrary, BadPicturesLeaveTheMaterialUntextured) {
    const Bytes green = test::SolidJpeg(16, 8, kGreen);
    const Bytes red = test::SolidJpeg(8, 8, kRed);
    Bytes corrupt = red;
    std::fill(corrupt.begin() + 2, corrupt.end(), uint8_t{0x33});
    const struct {
        const char* name;
        int32_t pictureNumber;
        std::vector<test::PictureSpec> pictures;
    } cases[] = {
        {"picture number beyond the index", 3, {{red}, {green}}},
        {"negative picture number", -1, {{red}, {green}}},
        {"offset beyond .lbl", 2, {{red}, {green, 1 << 20}}},
        {"offset at the end of .lbl", 2, {{red}, {green, static_cast<int32_t>(red.size() + green.size())}}},
        {"negative offset", 2, {{red}, {green, -8}}},
        {"corrupt stream", 2, {{red}, {corrupt}}},
        {"truncated stream", 2, {{red}, {Bytes(green.begin(), green.end() - 40)}}},
    };
    for (const auto& c : cases) {
        writer.materials[3].picture = c.pictureNumber;
        writer.pictures = c.pictures;
        ASSERT_EQ(save_and_open(), 1) << c.name;
        EXPECT_EQ(library.LoadMaterialAndPicture(3), 1) << c.name;
        EXPECT_NE(library.Material(3), nullptr) << c.name;
        EXPECT_EQ(library.LoadMaterialPicture(3), 0) << c.name;
        EXPECT_EQ(library.MaterialPicture(3), nullptr) << c.name;
    }
    EXPECT_TRUE(fitted.empty());
}

// Streams normally lie one after another, and reading stops at the next
// one's start; a record pointing into a stream must not spoil that stream.
TEST_F(MaterialLibrary, ARecordPointingIntoAStreamLeavesThatStreamWhole) {
    // The second record's offset lands halfway into the red stream.
    const Bytes red = test::SolidJpeg(8, 8, kRed);
    writer.pictures = {{red}, {test::SolidJpeg(16, 8, kGreen), static_cast<int32_t>(red.size() / 2)}};
    ASSERT_EQ(save_and_open(), 1);
    ASSERT_EQ(library.LoadMaterialAndPicture(1), 1);
    const RgbPicture* picture = library.MaterialPicture(1);
    ASSERT_NE(picture, nullptr);
    // Reading the first stream is not cut short at the bogus second offset, so the whole 8 x 8
    // picture decodes.
    EXPECT_EQ(picture->width, 8);
    ExpectColourNear(*picture, kRed);
    // The record that points into the middle of the stream has no picture there.
    ASSERT_EQ(library.LoadMaterialAndPicture(3), 1);
    EXPECT_EQ(library.MaterialPicture(3), nullptr);
    EXPECT_EQ(fitted, (std::vector<TextureSize>{{8, 8}}));
}

// A background picture bypasses the fitter and keeps its full size. A missing file gives an empty
// picture.
TEST_F(MaterialLibrary, BackgroundPicturesAreDecodedWhole) {
    const std::string path = (dir / "sky.jpg").string();
    test::WriteFile(path, test::TwoBandJpeg(40, 30, kRed, kGreen));
    const RgbPicture picture = COrviMaterial::LoadBackgroundPicture(path);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.width, 40);  // not fitted
    EXPECT_EQ(picture.height, 30);
    EXPECT_TRUE(COrviMaterial::LoadBackgroundPicture((dir / "none.jpg").string()).empty());
}

// The library files held in memory, counting the picture decodes.
class CountingFiles : public MemoryLibraryFiles {
  public:
    // Holds a reference to the caller's counter, which must outlive this object.
    CountingFiles(const std::array<std::span<const uint8_t>, 4>& files, int& decodes)
        : MemoryLibraryFiles(files), decodes_(decodes) {}
    RgbPicture DecodePicture(uint64_t offset, int neededSide) const override {
        ++decodes_;
        return MemoryLibraryFiles::DecodePicture(offset, neededSide);
    }

  private:
    int& decodes_;
};

// Materials 0 and 2 share broken picture 1, material 1 uses the large green picture, and material
// 3 uses broken picture 3. Two rounds over all four materials must still decode only three times:
// the second round and the shared picture reuse earlier results, broken ones included.
TEST(MaterialLibraryInMemory, EachPictureIsDecodedOnceFromItsOffsetAndAtTheSizeItIsDrawn) {
    LibraryWriter w;
    const Bytes good = test::SolidJpeg(8, 8, kRed);
    const Bytes broken(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    w.materials = {{.picture = 1}, {.picture = 2}, {.picture = 1}, {.picture = 3}};
    w.pictures = {{broken}, {test::SolidJpeg(1024, 512, kGreen)}, {broken}};
    const Bytes iml = w.indexOfMaterials(), ibl = w.indexOfPictures(), lml = w.materialParameters(),
                lbl = w.pictureData();
    int decodes = 0;
    std::vector<TextureSize> fitted;
    COrviMaterial library([&](RgbPicture& p) { fitted.push_back({p.width, p.height}); });
    ASSERT_EQ(
        library.OpenLibrary("mem", std::make_unique<CountingFiles>(
                                       std::array<std::span<const uint8_t>, 4>{iml, ibl, lml, lbl}, decodes)),
        1);
    // The second round exercises the cache: no counter change is expected from it.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < library.MaterialCount(); ++i) library.LoadMaterialAndPicture(i);
    // A broken picture is not decoded again, from its offset or from anywhere else.
    EXPECT_EQ(decodes, 3);
    EXPECT_EQ(library.MaterialPicture(0), nullptr);
    EXPECT_EQ(library.MaterialPicture(3), nullptr);
    // 1024 x 512 is decoded at a quarter, keeping the short side at 128 for the texture.
    EXPECT_EQ(fitted, (std::vector<TextureSize>{{256, 128}}));
}

}  // namespace
}  // namespace q8
