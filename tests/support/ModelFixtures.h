// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace q8::test {

// Unit cubes (corner at the origin, twelve triangles) in the formats of
// other programs, written into `folder`; each returns the model's path.
// The colour is given as 0..255 red, green, blue.
struct CubeColour {
    int r = 255, g = 0, b = 0;
};
std::string WriteBinaryStl(const std::string& folder, const std::string& name = "cube.stl");
std::string WriteAsciiStl(const std::string& folder);
std::string WriteObj(const std::string& folder, CubeColour colour = {});
// An OBJ whose material's diffuse map is a PNG picture all of `picture`'s colour,
// with a white diffuse colour.
std::string WriteTexturedObj(const std::string& folder, CubeColour picture);
// A PLY whose corners carry the colour.
std::string WritePly(const std::string& folder, CubeColour colour = {});
// glTF with its buffer inline; the same as one binary .glb file.
std::string WriteGltf(const std::string& folder, CubeColour colour = {});
std::string WriteGlb(const std::string& folder, CubeColour colour = {});
// A glTF whose base colour is a PNG file beside it.
std::string WriteTexturedGltf(const std::string& folder, CubeColour picture);
std::string Write3mf(const std::string& folder, CubeColour colour = {});
std::string WriteDae(const std::string& folder, CubeColour colour = {});
std::string WriteWrl(const std::string& folder, CubeColour colour = {});

// Writes bytes to a file.
void WriteFile(const std::string& path, const std::string& bytes);
// A `side` x `side` PNG all of one colour.
std::string SolidPng(int side, CubeColour colour);

}  // namespace q8::test
