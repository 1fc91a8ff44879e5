// SPDX-License-Identifier: MIT
// Writes a small seed corpus for each fuzz target, made by the same writers
// the tests use: `make-fuzz-seeds FOLDER` fills FOLDER/<target>/.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LibraryWriter.h"
#include "ModelFixtures.h"
#include "SceneWriter.h"
#include "app/EnvironmentFile.h"
#include "formats/ForeignReader.h"
#include "navigation/ViewpointFile.h"
#include "support/RecordFileWriter.h"

using namespace q8;
using namespace q8::test;

namespace {

namespace fs = std::filesystem;

// Two scene files: one from a writer left as constructed, and one with a corner, a library name,
// one lamp and a single brep item with one face, added after group(2).
void WriteSceneSeeds(const fs::path& folder) {
    SceneWriter empty;
    empty.save((folder / "empty.q8l").string());

    SceneWriter box;
    box.corner1 = {1, 1, 1};
    box.libraryName = "wood.iml";
    box.lamps = {{.off = 1, .cutoff = 30, .colour = 0x0000FF}};
    NodeRecord body = MakeRecord(8, kKindBrep);
    body.faceCount = 1;
    body.material = 1;
    box.group(2);
    box.item(body, BrepData({BoxFace({-1, -1, -1}, {1, 1, 1})}));
    box.save((folder / "box.q8l").string());
}

// The library target cuts one input into the four files by three lengths.
void WriteLibrarySeed(const fs::path& path, const LibraryWriter& w) {
    // The order must match the library target's cut: the first three files get length prefixes,
    // and whatever follows the third cut becomes the fourth, so pictureData needs no length of its
    // own.
    const std::vector<Bytes> files = {w.indexOfMaterials(), w.indexOfPictures(), w.materialParameters(),
                                      w.pictureData()};
    Bytes input;
    // Each length goes out low byte first, as the target's memcpy into a uint32_t reads it on a
    // little-endian host: 300 becomes 2C 01 00 00. Every length here is at most the bytes still
    // left, so the target's length % (rest.size() + 1) leaves it unchanged and the input is cut
    // exactly where the seed put the boundaries.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto length = static_cast<uint32_t>(files[i].size());
        for (int b = 0; b < 4; ++b) input.push_back(static_cast<uint8_t>(length >> (8 * b)));
    }
    for (const Bytes& file : files) input.insert(input.end(), file.begin(), file.end());
    WriteFile(path.string(), input);
}

void WriteLibrarySeeds(const fs::path& folder) {
    LibraryWriter two;
    // Three materials over two pictures: the first and third name pictures 1 and 2, and the middle
    // one sets only .state.
    two.materials = {{.picture = 1}, {.state = -1}, {.picture = 2}};
    two.pictures = {{SolidJpeg(8, 8, {200, 20, 30})}, {TwoBandJpeg(16, 8, {20, 200, 30}, {0, 0, 255})}};
    WriteLibrarySeed(folder / "two-pictures", two);

    LibraryWriter large;
    large.materials = {{.picture = 1}};
    // One 300 by 200 picture, larger than either picture of the first seed.
    large.pictures = {{SolidJpeg(300, 200, {90, 90, 90})}};
    WriteLibrarySeed(folder / "scaled-picture", large);
}

void WriteViewpointSeeds(const fs::path& folder) {
    ViewpointList list;
    const LensState lens{.fieldOfView = 45, .nearDistance = 0.1, .farDistance = 100};
    // one.lvp is written before the two RememberViewpoint calls, so it holds the list after
    // RecordInitialViewpoint alone, and three.lvp holds it after all three calls.
    RecordInitialViewpoint(list, {0, -5, 0}, {0, 0, 0}, {0, 0, 1}, lens);
    WriteViewpointFile((folder / "one.lvp").string(), list);
    RememberViewpoint(list, {1, -5, 2}, {0, 0, 0}, {0, 0, 1}, lens);
    RememberViewpoint(list, {3, 3, 3}, {0, 1, 0}, {0, 0, 1}, lens);
    WriteViewpointFile((folder / "three.lvp").string(), list);
}

void WriteRecordSeeds(const fs::path& folder) {
    using namespace q82test;
    RecordFile plain;
    // Attribute A has type 0 and two string values, attribute B has type 1 and one number.
    plain.attributes = {{"A", 0, {str("A-100"), str("B-200")}}, {"B", 1, {num(10.0)}}};
    plain.records = {{{1, 2}, {4, 5}}, {{1, 3}}};
    plain.write((folder / "plain.q8").string());

    // Starts from plain's attributes and records and adds a title, a picture block of one repeated
    // byte and the Oem encoding, so the record target's CreateQ8BMP call has a picture to read.
    RecordFile pictured = plain;
    pictured.title = "T";
    pictured.picture = std::vector<uint8_t>(1144, 0x5A);
    pictured.encoding = Encoding::Oem;
    pictured.write((folder / "picture-oem.q8").string());
}

void WriteEnvironmentSeeds(const fs::path& folder) {
    SceneData scene;
    // The environment target copies each input's leading bytes into its scene header before
    // parsing; here the seeds are encoded from a scene whose header starts with
    // kEnvironmentSignature.
    std::memcpy(scene.header.bytes.data(), kEnvironmentSignature, sizeof kEnvironmentSignature);
    // Gives scene.env for the empty library name and scene-library.env for wood.iml; an encoding
    // that does not return Ok writes no file.
    for (const char* library : {"", "wood.iml"}) {
        std::vector<uint8_t> bytes;
        if (EncodeEnvironment(scene, library, bytes) == EnvironmentResult::Ok)
            WriteFile((folder / (std::string("scene") + (*library ? "-library" : "") + ".env")).string(),
                      bytes);
    }
}

// VRML texts: the nodes the reader keeps, and the statements it passes over.
void WriteWrlSeeds(const fs::path& folder) {
    const struct {
        const char* name;
        const char* text;
    } seeds[] = {
        {"box.wrl",
         "#VRML V2.0 utf8\nShape { appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
         "geometry Box { size 1 2 3 } }\n"},
        {"faces.wrl",
         "#VRML V2.0 utf8\n# two squares sharing an appearance\n"
         "DEF Look Appearance { material Material { diffuseColor 0 0 1 transparency 0.5 emissiveColor 0 0.1 "
         "0 }\n"
         "  texture ImageTexture { url [\"http://x/a.png\" \"maps/a.png\"] } }\n"
         "DEF T Transform { translation 1 2 3 rotation 0 0 1 0.5 scale 2 2 2 scaleOrientation 1 0 0 0.2 "
         "center 1 1 1\n"
         "  children [ DEF S Shape { appearance USE Look geometry IndexedFaceSet { solid FALSE ccw FALSE\n"
         "    coord Coordinate { point [0 0 0, 1 0 0, 1 1 0, 0 1 0] } coordIndex [0 1 2 3 -1 3 2 1 -1]\n"
         "    normal Normal { vector [0 0 1, 0 0 -1] } normalIndex [0 0 0 0 -1 1 1 1 1 -1]\n"
         "    color Color { color [1 0 0, 0 1 0] } colorPerVertex FALSE colorIndex [0 1]\n"
         "    texCoord TextureCoordinate { point [0 0, 1 0, 1 1, 0 1] } texCoordIndex [0 1 2 3 -1 3 2 1 0 "
         "-1] } } ] }\n"
         "Transform { translation -1 0 0 children [ USE S USE T ] }\n"},
        {"skipped.wrl",
         "#VRML V2.0 utf8\nPROTO P [ field SFFloat f 1 ] { Group { children [] } }\n"
         "EXTERNPROTO E [ field SFVec3f v ] \"lib.wrl#E\"\n"
         "WorldInfo { title \"a { [ title\" info [\"x\" \"y\"] }\n"
         "Switch { whichChoice 0 choice [ LOD { level [ Group { children [ P { f 2 } ] } ] } ] }\n"
         "Collision { proxy DEF Hidden Shape { geometry Sphere {} } children USE Hidden }\n"
         "ROUTE A.b TO C.d\n"},
    };
    // Each text goes out byte for byte, without a terminating zero.
    for (const auto& seed : seeds) {
        const std::string text = seed.text;
        WriteFile((folder / seed.name).string(), Bytes(text.begin(), text.end()));
    }
}

// Each model of the tests' writers, behind the byte that picks its format.
void WriteModelSeeds(const fs::path& folder) {
    // The model writers put their files in a scratch folder inside the target's folder; it is
    // removed at the end, so only the .seed files stay in the corpus.
    const fs::path scratch = folder / "scratch";
    fs::create_directories(scratch);
    const std::string s = scratch.string();
    const std::string models[] = {WriteBinaryStl(s), WriteAsciiStl(s), WriteObj(s), WritePly(s), WriteGltf(s),
                                  WriteGlb(s),       Write3mf(s),      WriteDae(s), WriteWrl(s)};
    for (const std::string& model : models) {
        // The extension without its dot, e.g. "obj" for a path ending in ".obj", is looked up in
        // kForeignModelExtensions.
        const std::string extension = fs::path(model).extension().string().substr(1);
        const auto* at = std::find_if(std::begin(kForeignModelExtensions), std::end(kForeignModelExtensions),
                                      [&](const char* e) { return extension == e; });
        std::ifstream in(model, std::ios::binary);
        // The first byte is that entry's index, which the model target's data[0] % formats maps
        // back to the same extension; e.g. index 3 gives the byte 3.
        std::string bytes(1, static_cast<char>(at - std::begin(kForeignModelExtensions)));
        bytes.append(std::istreambuf_iterator<char>(in), {});
        WriteFile((folder / fs::path(model).filename()).string() + ".seed", bytes);
    }
    fs::remove_all(scratch);
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the corpus root, is taken; any other count returns 2 and writes
    // nothing.
    if (argc != 2) return 2;
    const fs::path root = argv[1];
    // Each subfolder is named after a fuzz binary, so FOLDER/<target>/ can be passed straight to
    // that target.
    const struct {
        const char* target;
        void (*write)(const fs::path&);
    } seeds[] = {
        {"scene_reader_fuzz", WriteSceneSeeds},           {"library_reader_fuzz", WriteLibrarySeeds},
        {"viewpoint_file_fuzz", WriteViewpointSeeds},     {"record_file_fuzz", WriteRecordSeeds},
        {"environment_file_fuzz", WriteEnvironmentSeeds}, {"wrl_reader_fuzz", WriteWrlSeeds},
        {"model_reader_fuzz", WriteModelSeeds},
    };
    for (const auto& s : seeds) {
        // The folder is made before its writer runs, so each writer can write into it directly.
        fs::create_directories(root / s.target);
        s.write(root / s.target);
    }
    return 0;
}
