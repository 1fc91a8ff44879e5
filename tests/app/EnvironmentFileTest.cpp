// SPDX-License-Identifier: MIT
// Environment files: their byte layout, the round trip, and what reading refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "LoadedScene.h"
#include "SceneWriter.h"
#include "app/EnvironmentFile.h"

namespace q8 {
namespace {

using test::Bytes;
using test::LampSpec;
using test::LoadedScene;
using test::SceneWriter;

// Checks the environment file codec. EncodeEnvironment writes the scene header with its own
// signature, the view-settings and options blocks, 112 bytes per lamp, a 256-byte tail that starts
// with two name lengths, and then the library and picture names. ParseEnvironment checks bytes
// against a scene header, and ApplyEnvironment copies a parsed environment into SceneData. SetUp
// loads the three-lamp scene from ThreeLamps, so every check runs against that scene's header
// stamp. The fixed part is 36 + 288 + 60 = 384 bytes; with three lamps and 15 + 7 name bytes, a
// file is 384 + 336 + 256 + 22 = 998 bytes.
constexpr std::size_t kFixedSize = 36 + 288 + 60;

SceneWriter ThreeLamps() {
    SceneWriter w;
    w.corner1 = {4, 0, 0};               // scale 4
    w.pictureName = "\xD4\xEE\xED.jpg";  // "Фон.jpg"
    // With scale 4, the document holds file positions divided by four, so the first lamp's
    // position {4, 8, 12} becomes {1, 2, 3} and its target {1, 2, 3} becomes {0.25, 0.5, 0.75}.
    w.lamps = {LampSpec{.off = 1,
                        .extra = 77,
                        .cutoff = 30,
                        .range = 2.5,
                        .w = 1,
                        .position = {4, 8, 12},
                        .target = {1, 2, 3},
                        .colour = 0x00336699},
               LampSpec{.cutoff = 90, .w = 0, .position = {-4, 0, 4}, .colour = 0x00FF0000},
               LampSpec{.range = 0.5, .position = {0, 0, 40}}};
    w.renderFlags = kRenderAmbient;
    return w;
}

class EnvironmentFileTest : public ::testing::Test {
  protected:
    // An ASSERT in SetUp ends the test before its body runs if the scene does not load.
    void SetUp() override { ASSERT_TRUE(scene.load(ThreeLamps().bytes())); }
    Bytes Encode(const SceneData& data, const std::string& library = {}) {
        Bytes out;
        EXPECT_EQ(EncodeEnvironment(data, library, out), EnvironmentResult::Ok);
        return out;
    }
    // Parsing against the loaded scene's own header makes the stamp match unless a case changes
    // it.
    EnvironmentResult Parse(const Bytes& bytes, Environment& out) {
        return ParseEnvironment(bytes, scene.doc.header, out);
    }
    LoadedScene scene;
};

TEST_F(EnvironmentFileTest, LayoutFollowsTheSceneBlocks) {
    // The library name is 15 bytes long and the picture name 7.
    const Bytes bytes = Encode(scene.doc, "C:\\lib\\wood.iml");
    ASSERT_EQ(bytes.size(), kFixedSize + 3 * 112 + 256 + 15 + 7);
    // Eleven bytes include the terminating zero of the ten-character signature.
    EXPECT_EQ(std::memcmp(bytes.data(), "Q8ORVI_ENV", 11), 0);
    // The stamp and the rest of the header stay the scene's.
    EXPECT_TRUE(std::equal(bytes.begin() + 11, bytes.begin() + 36, scene.doc.header.bytes.begin() + 11));
    EXPECT_TRUE(std::equal(bytes.begin() + 36, bytes.begin() + 324, scene.doc.viewSettings.bytes.begin()));
    EXPECT_TRUE(std::equal(bytes.begin() + 324, bytes.begin() + 384, scene.doc.options.bytes.begin()));

    // The first lamp in file units, exactly as the scene file holds it.
    const Bytes lamp = SceneWriter::lampBlock(ThreeLamps().lamps[0]);
    EXPECT_TRUE(std::equal(lamp.begin(), lamp.end(), bytes.begin() + 384));

    // The tail starts after the fixed part and the three lamps: 384 + 336 = 720.
    const std::size_t tail = kFixedSize + 3 * 112;
    int32_t lengths[2];
    // The two int32 lengths hold the library name first and then the picture name.
    std::memcpy(lengths, bytes.data() + tail, sizeof lengths);
    EXPECT_EQ(lengths[0], 15);
    EXPECT_EQ(lengths[1], 7);
    EXPECT_TRUE(
        std::all_of(bytes.begin() + tail + 8, bytes.begin() + tail + 256, [](uint8_t b) { return b == 0; }));
    // The names follow the 256-byte tail back to back, library first, with no separator.
    EXPECT_EQ(std::string(bytes.end() - 22, bytes.end()), "C:\\lib\\wood.iml\xD4\xEE\xED.jpg");
}

// Parsing and applying a file this scene wrote leaves every encoded byte the same, including the
// lamp's extra value.
TEST_F(EnvironmentFileTest, ReadingBackWhatWasWrittenChangesNothing) {
    const Bytes before = Encode(scene.doc);
    Environment env;
    ASSERT_EQ(Parse(before, env), EnvironmentResult::Ok);
    ApplyEnvironment(env, scene.doc);
    EXPECT_EQ(Encode(scene.doc), before);
    const COpenGLLamp& lamp = scene.doc.lamps[0];
    EXPECT_FALSE(lamp.IsOn());
    EXPECT_EQ(lamp.Extra(), 77);
    EXPECT_EQ(lamp.Position(), (Vec4f{1.f, 2.f, 3.f, 1.f}));
    EXPECT_EQ(lamp.Target(), (Vec4f{0.25f, 0.5f, 0.75f, 1.f}));
    EXPECT_EQ(scene.doc.backgroundPictureName, "\xD4\xEE\xED.jpg");
}

// The scene's three lamps become two: lamp count 2, and position {0, 4, 0} at scale 4 becomes {0,
// 1, 0}. The third lamp keeps its values, ambient 255 reads as 1.0 with a zero fourth component,
// and the empty picture name clears the background.
TEST_F(EnvironmentFileTest, TwoLampsIntoASceneWithThreeLeaveTheThirdAlone) {
    SceneWriter two = ThreeLamps();
    two.lamps = {LampSpec{.position = {0, 4, 0}, .colour = 0x000000FF}, LampSpec{.off = 1}};
    two.ambient = {255, 0, 0};
    two.pictureName.clear();
    LoadedScene other;
    ASSERT_TRUE(other.load(two.bytes()));

    const COpenGLLamp third = scene.doc.lamps[2];
    Environment env;
    ASSERT_EQ(Parse(Encode(other.doc), env), EnvironmentResult::Ok);
    ApplyEnvironment(env, scene.doc);
    EXPECT_EQ(scene.doc.options.lampCount(), 2);
    EXPECT_EQ(scene.doc.lamps[0].Position(), (Vec4f{0.f, 1.f, 0.f, 1.f}));
    EXPECT_EQ(scene.doc.lamps[0].ColourRef(), 0xFF);
    EXPECT_FALSE(scene.doc.lamps[1].IsOn());
    EXPECT_EQ(scene.doc.lamps[2].Position(), third.Position());
    EXPECT_EQ(scene.doc.lamps[2].AttenuationRange(), third.AttenuationRange());
    EXPECT_EQ(scene.doc.ambient, (Vec4f{1.f, 0.f, 0.f, 0.f}));
    EXPECT_EQ(scene.doc.backgroundPictureName, "");
}

TEST_F(EnvironmentFileTest, FilesTheViewerWouldNotApplyAreRefused) {
    const Bytes good = Encode(scene.doc, "lib.iml");
    const std::size_t tail = kFixedSize + 3 * 112;
    // Overwrites one int32 at the given offset in a copy of the good file.
    const auto with = [&good](std::size_t at, int32_t value) {
        Bytes b = good;
        std::memcpy(b.data() + at, &value, sizeof value);
        return b;
    };
    Bytes otherSignature = good;
    otherSignature[9] = 'X';
    Bytes otherStamp = good;
    // Byte 20 lies in the header past the signature, where the stamp is compared.
    otherStamp[20] ^= 1;
    Bytes unterminated = good;
    // Byte 10 is the signature's terminating zero.
    unterminated[10] = '!';
    const struct {
        const char* what;
        Bytes bytes;
        EnvironmentResult expected;
    } cases[] = {
        {"empty", {}, EnvironmentResult::CutShort},
        {"header only", Bytes(good.begin(), good.begin() + 36), EnvironmentResult::CutShort},
        {"in the second lamp", Bytes(good.begin(), good.begin() + kFixedSize + 150),
         EnvironmentResult::CutShort},
        {"in the tail lengths", Bytes(good.begin(), good.begin() + tail + 100), EnvironmentResult::CutShort},
        {"in the library name", Bytes(good.begin(), good.end() - 10), EnvironmentResult::CutShort},
        {"one byte short", Bytes(good.begin(), good.end() - 1), EnvironmentResult::CutShort},
        {"signature", otherSignature, EnvironmentResult::WrongSignature},
        {"signature without its terminator", unterminated, EnvironmentResult::WrongSignature},
        {"stamp", otherStamp, EnvironmentResult::OtherScene},
        {"seven lamps", with(324 + 56, 7), EnvironmentResult::BadLampCount},
        {"negative lamp count", with(324 + 56, -1), EnvironmentResult::BadLampCount},
        {"library name of 624 bytes", with(tail, 624), EnvironmentResult::NameTooLong},
        {"negative picture name length", with(tail + 4, -5), EnvironmentResult::NameTooLong},
    };
    // Offset 324 + 56 = 380 is the lamp count inside the options block; 624 is one past the
    // longest accepted name.
    const Bytes before = Encode(scene.doc);
    for (const auto& c : cases) {
        Environment env;
        EXPECT_EQ(Parse(c.bytes, env), c.expected) << c.what;
    }
    // Refusals happen before anything is applied: the document is as it was.
    EXPECT_EQ(Encode(scene.doc), before);

    // The largest names a reader takes are read.
    Bytes longest = with(tail, 623);
    // The good names are dropped and 623 bytes of library name are appended, with the picture
    // length set to zero so the lengths match the bytes.
    longest.resize(tail + 256);
    longest.insert(longest.end(), 623, 'n');
    std::memset(longest.data() + tail + 4, 0, 4);
    Environment env;
    EXPECT_EQ(Parse(longest, env), EnvironmentResult::Ok);
    EXPECT_EQ(env.libraryName.size(), 623u);
}

// Writing applies the same name limit as reading and leaves the old file as it was. A missing
// folder gives CannotWrite, and a missing file gives CannotRead. The final count of 1 shows that
// no other file stays in the folder.
TEST_F(EnvironmentFileTest, WritingRefusesWhatReadingWouldAndKeepsTheOldFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("q8env-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "scene.env").string();
    std::ofstream(path, std::ios::binary) << "old";
    const auto content = [&path] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    EXPECT_EQ(WriteEnvironmentFile(path, scene.doc, std::string(624, 'l')), EnvironmentResult::NameTooLong);
    EXPECT_EQ(content(), "old");
    EXPECT_EQ(WriteEnvironmentFile((dir / "missing" / "x.env").string(), scene.doc, ""),
              EnvironmentResult::CannotWrite);

    ASSERT_EQ(WriteEnvironmentFile(path, scene.doc, "lib.iml"), EnvironmentResult::Ok);
    Environment env;
    EXPECT_EQ(ReadEnvironmentFile(path, scene.doc.header, env), EnvironmentResult::Ok);
    EXPECT_EQ(env.libraryName, "lib.iml");
    EXPECT_EQ(ReadEnvironmentFile((dir / "none.env").string(), scene.doc.header, env),
              EnvironmentResult::CannotRead);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace q8
