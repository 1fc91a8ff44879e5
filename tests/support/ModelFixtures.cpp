// SPDX-License-Identifier: MIT
#include "ModelFixtures.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace q8::test {

namespace {

// The corners of the unit cube: 0 to 3 form the z=0 face counterclockwise seen from above, and 4
// to 7 repeat them at z=1.
constexpr std::array<std::array<float, 3>, 8> kCorners{
    {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
// Two triangles per face, 36 indices in all. Each is wound counterclockwise seen from outside:
// {0,2,1} gives the normal (0,0,-1) on the bottom, and {4,5,6} gives (0,0,1) on the top.
constexpr std::array<std::array<uint16_t, 3>, 12> kTriangles{{{0, 2, 1},
                                                              {0, 3, 2},
                                                              {4, 5, 6},
                                                              {4, 6, 7},
                                                              {0, 1, 5},
                                                              {0, 5, 4},
                                                              {1, 2, 6},
                                                              {1, 6, 5},
                                                              {2, 3, 7},
                                                              {2, 7, 6},
                                                              {3, 0, 4},
                                                              {3, 4, 7}}};
// A texture coordinate per corner: a solid picture needs no better.
constexpr std::array<std::array<float, 2>, 8> kUv{
    {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}};

template <class T>
void Put(std::string& out, T value) {
    // Appends the value's in-memory bytes: 4 for a float or uint32_t, 2 for a uint16_t. These byte
    // counts fix every size and offset computed below.
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

// Default stream formatting prints at most six significant digits in short form, so 1.0f prints
// "1" and 0.5f prints "0.5".
std::string Float(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Scales a 0..255 channel to 0..1: 255 gives "1" and 51 gives "0.2".
std::string Unit(int c) {
    return Float(static_cast<float>(c) / 255.f);
}

// Standard Base64: every three input bytes become four digits, and a final group of one or two
// bytes is padded with '='. The untextured 168-byte buffer makes 56 full groups, so 224 digits and
// no padding.
std::string Base64(const std::string& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The first byte of the group goes into bits 16 to 23 of a 24-bit group; missing bytes
        // stay zero.
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// Positions, then indices, then (with `uv`) texture coordinates.
std::string GltfBuffer(bool uv) {
    // Positions take 8*3*4 = 96 bytes and indices 36*2 = 72 bytes; texture coordinates add 8*2*4 =
    // 64. That gives 168 or 232 bytes, the offsets and lengths the bufferViews in GltfJson
    // declare.
    std::string b;
    for (const auto& c : kCorners)
        for (float v : c) Put(b, v);
    for (const auto& t : kTriangles)
        for (uint16_t i : t) Put(b, i);
    if (uv)
        for (const auto& c : kUv)
            for (float v : c) Put(b, v);
    return b;
}

std::string GltfJson(CubeColour colour, const std::string& bufferUri, std::size_t bufferSize,
                     const std::string& picture) {
    // An empty picture name means an untextured cube. A textured cube gets a white base colour
    // factor, so the texture's colour shows unscaled.
    const bool textured = !picture.empty();
    std::ostringstream j;
    j << R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
      << R"("nodes":[{"name":"cube","mesh":0}],)"
      << R"("meshes":[{"name":"box","primitives":[{"attributes":{"POSITION":0)"
      << (textured ? R"(,"TEXCOORD_0":2)" : "") << R"(},"indices":1,"material":0}]}],)"
      << R"("materials":[{"name":"paint","pbrMetallicRoughness":{"baseColorFactor":[)"
      << (textured ? "1,1,1" : Unit(colour.r) + "," + Unit(colour.g) + "," + Unit(colour.b)) << ",1]"
      << (textured ? R"(,"baseColorTexture":{"index":0})" : "") << R"(,"metallicFactor":0}}],)";
    if (textured) j << R"("textures":[{"source":0}],"images":[{"uri":")" << picture << R"("}],)";
    // An empty buffer URI omits "uri", which in glTF makes the buffer the binary chunk of a GLB
    // file, as WriteGlb uses it.
    j << R"("buffers":[{"byteLength":)" << bufferSize
      << (bufferUri.empty() ? "" : R"(,"uri":")" + bufferUri + "\"") << "}],"
      << R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":96},)"
      << R"({"buffer":0,"byteOffset":96,"byteLength":72})"
      << (textured ? R"(,{"buffer":0,"byteOffset":168,"byteLength":64})" : "") << "],"
      << R"("accessors":[{"bufferView":0,"componentType":5126,"count":8,"type":"VEC3","min":[0,0,0],"max":[1,1,1]},)"
      << R"({"bufferView":1,"componentType":5123,"count":36,"type":"SCALAR"})"
      << (textured ? R"(,{"bufferView":2,"componentType":5126,"count":8,"type":"VEC2"})" : "") << "]}";
    return j.str();
}

// A ZIP archive of stored (uncompressed) entries.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Local headers and data accumulate in `out`, while the matching central-directory records
    // build up in `directory` and are appended after the last entry.
    std::string out, directory;
    for (const auto& [name, data] : entries) {
        // zlib's CRC-32 seeded with 0 gives the checksum ZIP records for each entry.
        const auto crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        // This entry's local header starts here; the central record stores the offset so a reader
        // can find the entry.
        const auto offset = static_cast<uint32_t>(out.size());
        const auto size = static_cast<uint32_t>(data.size());
        const auto nameSize = static_cast<uint16_t>(name.size());
        // Local file header: version needed 20, flags 0, method 0 (stored), then the time and date
        // fields. The compressed and uncompressed sizes are equal because nothing is compressed.
        Put(out, uint32_t{0x04034b50});
        Put(out, uint16_t{20});
        Put(out, uint16_t{0});
        Put(out, uint16_t{0});
        Put(out, uint16_t{0});
        Put(out, uint16_t{0x21});
        Put(out, crc);
        Put(out, size);
        Put(out, size);
        Put(out, nameSize);
        Put(out, uint16_t{0});
        out += name + data;
        // The central-directory record repeats the local header's fields after a "version made by"
        // field.
        Put(directory, uint32_t{0x02014b50});
        Put(directory, uint16_t{20});
        Put(directory, uint16_t{20});
        Put(directory, uint16_t{0});
        Put(directory, uint16_t{0});
        Put(directory, uint16_t{0});
        Put(directory, uint16_t{0x21});
        Put(directory, crc);
        Put(directory, size);
        Put(directory, size);
        Put(directory, nameSize);
        // The extra-field length, comment length, starting disk and internal attributes are all
        // zero, followed by a 32-bit zero for the external attributes.
        for (int i = 0; i < 4; ++i) Put(directory, uint16_t{0});
        Put(directory, uint32_t{0});
        Put(directory, offset);
        directory += name;
    }
    // The end-of-central-directory record: disk numbers 0, the entry count twice, the directory's
    // size and offset, and a zero comment length.
    const auto directoryOffset = static_cast<uint32_t>(out.size());
    out += directory;
    Put(out, uint32_t{0x06054b50});
    Put(out, uint16_t{0});
    Put(out, uint16_t{0});
    Put(out, static_cast<uint16_t>(entries.size()));
    Put(out, static_cast<uint16_t>(entries.size()));
    Put(out, static_cast<uint32_t>(directory.size()));
    Put(out, directoryOffset);
    Put(out, uint16_t{0});
    return out;
}

// OBJ indices are 1-based, hence i+1. The texture coordinate index equals the vertex index because
// kUv holds one entry per corner. The "mtllib" line names cube.mtl, so callers write the material
// file under that name.
std::string ObjText(const std::string& material, bool uv) {
    std::ostringstream o;
    o << "mtllib cube.mtl\no cube\n";
    for (const auto& c : kCorners) o << "v " << c[0] << ' ' << c[1] << ' ' << c[2] << '\n';
    if (uv)
        for (const auto& t : kUv) o << "vt " << t[0] << ' ' << t[1] << '\n';
    o << "usemtl " << material << '\n';
    for (const auto& t : kTriangles) {
        o << 'f';
        for (uint16_t i : t) {
            o << ' ' << i + 1;
            if (uv) o << '/' << i + 1;
        }
        o << '\n';
    }
    return o.str();
}

}  // namespace

void WriteFile(const std::string& path, const std::string& bytes) {
    // An output file stream opened without app truncates by default, so an existing file is
    // replaced.
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Builds an RGB PNG of side by side pixels, all one colour.
std::string SolidPng(int side, CubeColour colour) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(side);
    image.height = static_cast<png_uint_32>(side);
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels;
    for (int i = 0; i < side * side; ++i)
        pixels.insert(pixels.end(), {static_cast<uint8_t>(colour.r), static_cast<uint8_t>(colour.g),
                                     static_cast<uint8_t>(colour.b)});
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only reports the size needed. The second call encodes into a
    // buffer of that size, and resize trims to the bytes actually written.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error("cannot encode PNG");
    out.resize(size);
    return out;
}

std::string WriteBinaryStl(const std::string& folder, const std::string& name) {
    // An 80-byte zero header, then the triangle count. Each triangle takes 12 floats and a 2-byte
    // attribute, 50 bytes, so the file has 80 + 4 + 12*50 = 684 bytes.
    std::string b(80, '\0');
    Put(b, static_cast<uint32_t>(kTriangles.size()));
    for (const auto& t : kTriangles) {
        for (int i = 0; i < 3; ++i) Put(b, 0.f);  // no normal: the reader computes it
        for (uint16_t i : t)
            for (float v : kCorners[i]) Put(b, v);
        Put(b, uint16_t{0});
    }
    WriteFile(Join(folder, name), b);
    return Join(folder, name);
}

std::string WriteAsciiStl(const std::string& folder) {
    std::ostringstream s;
    s << "solid cube\n";
    for (const auto& t : kTriangles) {
        // Each facet's normal is written as zero, leaving the reader to compute it from the
        // vertices.
        s << " facet normal 0 0 0\n  outer loop\n";
        for (uint16_t i : t)
            s << "   vertex " << kCorners[i][0] << ' ' << kCorners[i][1] << ' ' << kCorners[i][2] << '\n';
        s << "  endloop\n endfacet\n";
    }
    s << "endsolid cube\n";
    WriteFile(Join(folder, "ascii.stl"), s.str());
    return Join(folder, "ascii.stl");
}

std::string WriteObj(const std::string& folder, CubeColour colour) {
    // The material's diffuse colour comes from the cube colour; the OBJ refers to it by the name
    // "paint".
    WriteFile(Join(folder, "cube.mtl"),
              "newmtl paint\nKd " + Unit(colour.r) + " " + Unit(colour.g) + " " + Unit(colour.b) + "\n");
    WriteFile(Join(folder, "cube.obj"), ObjText("paint", false));
    return Join(folder, "cube.obj");
}

std::string WriteTexturedObj(const std::string& folder, CubeColour picture) {
    // An 8x8 picture of the given colour. The material keeps Kd at 1 1 1 so the texture's colour
    // is what shows.
    WriteFile(Join(folder, "paint.png"), SolidPng(8, picture));
    WriteFile(Join(folder, "cube.mtl"), "newmtl paint\nKd 1 1 1\nmap_Kd paint.png\n");
    WriteFile(Join(folder, "cube.obj"), ObjText("paint", true));
    return Join(folder, "cube.obj");
}

std::string WritePly(const std::string& folder, CubeColour colour) {
    std::ostringstream s;
    s << "ply\nformat ascii 1.0\nelement vertex 8\nproperty float x\nproperty float y\nproperty float z\n"
         "property uchar red\nproperty uchar green\nproperty uchar blue\nelement face 12\n"
         "property list uchar int vertex_indices\nend_header\n";
    // Vertex colours are written as plain 0..255 integers to match the uchar properties. Faces are
    // 0-based lists that start with their count, 3.
    for (const auto& c : kCorners)
        s << c[0] << ' ' << c[1] << ' ' << c[2] << ' ' << colour.r << ' ' << colour.g << ' ' << colour.b
          << '\n';
    for (const auto& t : kTriangles) s << "3 " << t[0] << ' ' << t[1] << ' ' << t[2] << '\n';
    WriteFile(Join(folder, "cube.ply"), s.str());
    return Join(folder, "cube.ply");
}

std::string WriteGltf(const std::string& folder, CubeColour colour) {
    // The buffer is embedded as a Base64 data URI, so the .gltf file stands alone.
    const std::string buffer = GltfBuffer(false);
    WriteFile(Join(folder, "cube.gltf"),
              GltfJson(colour, "data:application/octet-stream;base64," + Base64(buffer), buffer.size(), ""));
    return Join(folder, "cube.gltf");
}

std::string WriteTexturedGltf(const std::string& folder, CubeColour picture) {
    // The textured variant keeps its buffer and picture as separate files beside the .gltf. The
    // colour passed is unused because a textured material is white.
    const std::string buffer = GltfBuffer(true);
    WriteFile(Join(folder, "cube.bin"), buffer);
    WriteFile(Join(folder, "paint.png"), SolidPng(8, picture));
    WriteFile(Join(folder, "textured.gltf"), GltfJson({}, "cube.bin", buffer.size(), "paint.png"));
    return Join(folder, "textured.gltf");
}

std::string WriteGlb(const std::string& folder, CubeColour colour) {
    std::string bin = GltfBuffer(false);
    std::string json = GltfJson(colour, "", bin.size(), "");
    while (json.size() % 4 != 0) json += ' ';
    while (bin.size() % 4 != 0) bin += '\0';
    std::string glb = "glTF";
    Put(glb, uint32_t{2});
    // The total length counts the 12-byte file header, then an 8-byte length-and-type header per
    // chunk plus each chunk's padded data.
    Put(glb, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    Put(glb, static_cast<uint32_t>(json.size()));
    glb += "JSON" + json;
    Put(glb, static_cast<uint32_t>(bin.size()));
    glb += std::string("BIN\0", 4) + bin;
    WriteFile(Join(folder, "cube.glb"), glb);
    return Join(folder, "cube.glb");
}

std::string Write3mf(const std::string& folder, CubeColour colour) {
    char hex[8];
    // Six hex digits plus the NUL fill the 8-byte buffer; "FF" is appended after the call as the
    // alpha of the display colour.
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", colour.r, colour.g, colour.b);
    std::ostringstream m;
    m << R"(<?xml version="1.0" encoding="UTF-8"?>)"
      << R"(<model unit="millimeter" xml:lang="en-US" xmlns="http://schemas.microsoft.com/3dmanufacturing/core/2015/02">)"
      << R"(<resources><basematerials id="1"><base name="paint" displaycolor="#)" << hex
      << R"(FF"/></basematerials>)"
      << R"(<object id="2" name="cube" type="model" pid="1" pindex="0"><mesh><vertices>)";
    for (const auto& c : kCorners)
        m << "<vertex x=\"" << c[0] << "\" y=\"" << c[1] << "\" z=\"" << c[2] << "\"/>";
    m << "</vertices><triangles>";
    for (const auto& t : kTriangles)
        m << "<triangle v1=\"" << t[0] << "\" v2=\"" << t[1] << "\" v3=\"" << t[2] << "\"/>";
    m << R"(</triangles></mesh></object></resources><build><item objectid="2"/></build></model>)";
    const std::string types =
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="model" ContentType="application/vnd.ms-package.3dmanufacturing-3dmodel+xml"/></Types>)";
    // The relationship target names the same path as the "3D/3dmodel.model" entry in the archive,
    // so the package's model part can be found.
    const std::string rels =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Target="/3D/3dmodel.model" Id="rel0" Type="http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel"/></Relationships>)";
    WriteFile(Join(folder, "cube.3mf"),
              Zip({{"[Content_Types].xml", types}, {"_rels/.rels", rels}, {"3D/3dmodel.model", m.str()}}));
    return Join(folder, "cube.3mf");
}

std::string WriteDae(const std::string& folder, CubeColour colour) {
    std::ostringstream d;
    // The float_array holds 24 numbers, 8 corners of 3. With a single VERTEX input at offset 0,
    // <p> lists one index per triangle corner, 36 in all.
    d << R"(<?xml version="1.0" encoding="utf-8"?>)"
      << R"(<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">)"
      << R"(<asset><unit meter="0.001" name="millimeter"/><up_axis>Z_UP</up_axis></asset>)"
      << R"(<library_effects><effect id="e"><profile_COMMON><technique sid="t"><lambert><diffuse><color>)"
      << Unit(colour.r) << ' ' << Unit(colour.g) << ' ' << Unit(colour.b) << " 1"
      << R"(</color></diffuse></lambert></technique></profile_COMMON></effect></library_effects>)"
      << R"(<library_materials><material id="m" name="paint"><instance_effect url="#e"/></material></library_materials>)"
      << R"(<library_geometries><geometry id="g" name="box"><mesh><source id="p"><float_array id="pa" count="24">)";
    for (const auto& c : kCorners) d << c[0] << ' ' << c[1] << ' ' << c[2] << ' ';
    d << R"(</float_array><technique_common><accessor source="#pa" count="8" stride="3">)"
      << R"(<param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>)"
      << R"(</accessor></technique_common></source><vertices id="v"><input semantic="POSITION" source="#p"/></vertices>)"
      << R"(<triangles material="mat" count="12"><input semantic="VERTEX" source="#v" offset="0"/><p>)";
    for (const auto& t : kTriangles) d << t[0] << ' ' << t[1] << ' ' << t[2] << ' ';
    d << R"(</p></triangles></mesh></geometry></library_geometries>)"
      << R"(<library_visual_scenes><visual_scene id="s"><node id="cube" name="cube"><instance_geometry url="#g">)"
      << R"(<bind_material><technique_common><instance_material symbol="mat" target="#m"/></technique_common>)"
      << R"(</bind_material></instance_geometry></node></visual_scene></library_visual_scenes>)"
      << R"(<scene><instance_visual_scene url="#s"/></scene></COLLADA>)";
    WriteFile(Join(folder, "cube.dae"), d.str());
    return Join(folder, "cube.dae");
}

std::string WriteWrl(const std::string& folder, CubeColour colour) {
    std::ostringstream w;
    // In an IndexedFaceSet, -1 closes each face, and the indices are 0-based into the point list.
    w << "#VRML V2.0 utf8\nDEF cube Transform { children [ Shape {\n"
      << "  appearance Appearance { material Material { diffuseColor " << Unit(colour.r) << ' '
      << Unit(colour.g) << ' ' << Unit(colour.b)
      << " } }\n  geometry IndexedFaceSet {\n    coord Coordinate { point [";
    for (const auto& c : kCorners) w << c[0] << ' ' << c[1] << ' ' << c[2] << ", ";
    w << "] }\n    coordIndex [";
    for (const auto& t : kTriangles) w << t[0] << ' ' << t[1] << ' ' << t[2] << " -1 ";
    w << "] } } ] }\n";
    WriteFile(Join(folder, "cube.wrl"), w.str());
    return Join(folder, "cube.wrl");
}

}  // namespace q8::test
