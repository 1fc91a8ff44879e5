// SPDX-License-Identifier: MIT
#include "formats/MeshFiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "formats/ExportModel.h"
#include "formats/PngEncode.h"

namespace q8 {

namespace {

// Appends the value's bytes exactly as they lie in memory, with no padding or conversion; every
// binary field of the STL and PLY outputs goes through here.
template <class T>
void Put(std::vector<uint8_t>& out, T value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// Appends the characters without a terminator, so the PLY header and the binary body that follows
// share one buffer.
void PutText(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// Shortest text that reads back as the same float, whatever the locale.
std::string Number(float v) {
    char buf[32];
    // NaN and infinities are written as 0, so every number in the OBJ and MTL text is one a reader
    // can parse.
    const auto [end, error] = std::to_chars(buf, buf + sizeof buf, std::isfinite(v) ? v : 0.f);
    return error == std::errc{} ? std::string(buf, end) : std::string("0");
}

uint8_t ColourByte(float v) {
    // Clamps to 0..1, then rounds to nearest: 0.5 gives 127.5, which lround makes 128; 1.2 gives
    // 255 and -0.3 gives 0.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// Normal of the triangle whose three corners lie in p as nine floats x, y, z: the cross product of
// the two edges from the first corner, normalised. Corners (0,0,0), (1,0,0), (0,1,0) give edges
// (1,0,0) and (0,1,0) and the normal (0,0,1). The work is done in double; a degenerate or
// non-finite triangle yields a default Point3f.
Point3f FacetNormal(const float* p) {
    const double ax = p[3] - p[0], ay = p[4] - p[1], az = p[5] - p[2];
    const double bx = p[6] - p[0], by = p[7] - p[1], bz = p[8] - p[2];
    double n[3] = {ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // The negated test also catches a NaN length, which compares false with everything.
    if (!(length > 0) || !std::isfinite(length)) return {};
    return {static_cast<float>(n[0] / length), static_cast<float>(n[1] / length),
            static_cast<float>(n[2] / length)};
}

// The file name without folder or extension: "models/car.obj" gives "car".
std::string Stem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// A file in the same folder as path: Beside("models/car.obj", "car.mtl") gives "models/car.mtl".
std::string Beside(const std::string& path, const std::string& name) {
    return (std::filesystem::path(path).parent_path() / name).string();
}

}  // namespace

// No folder in the result, because the MTL names the picture relative to itself: "models/car.obj"
// with picture 2 gives "car_2.png".
std::string PictureFileName(const std::string& path, int pictureNumber) {
    return Stem(path) + "_" + std::to_string(pictureNumber) + ".png";
}

std::vector<uint8_t> StlBytes(const ExportModel& model) {
    std::vector<uint8_t> out;
    const std::size_t count = model.TriangleCount();
    // 80 header bytes and a 4-byte count, then 50 bytes a facet: twelve floats (normal and three
    // corners) and a 2-byte attribute.
    out.reserve(84 + 50 * count);
    // The characters past the literal are zero-filled, so all 80 bytes written are defined.
    char header[80] = "Q8Orvi binary STL";
    out.insert(out.end(), header, header + sizeof header);
    // The count comes from the model as a whole, while the loop below writes the facets mesh by
    // mesh; the two must agree for the file to be read back.
    Put(out, static_cast<uint32_t>(count));
    for (const ExportMesh& mesh : model.meshes) {
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            // positions holds nine floats per triangle, corners not shared between triangles.
            const float* p = mesh.positions.data() + 9 * t;
            const Point3f n = FacetNormal(p);
            Put(out, n.x);
            Put(out, n.y);
            Put(out, n.z);
            for (int k = 0; k < 9; ++k) Put(out, p[k]);
            // The attribute byte count, always written as zero.
            Put(out, uint16_t{0});
        }
    }
    return out;
}

std::vector<uint8_t> PlyBytes(const ExportModel& model) {
    const std::size_t triangles = model.TriangleCount();
    std::vector<uint8_t> out;
    // Each triangle corner becomes its own vertex, so the vertex count is three times the triangle
    // count and the face list needs no lookup.
    PutText(out,
            "ply\nformat binary_little_endian 1.0\ncomment Q8Orvi export, file units, z up\n"
            "element vertex " +
                std::to_string(3 * triangles) +
                "\nproperty float x\nproperty float y\nproperty float z\n"
                "property float nx\nproperty float ny\nproperty float nz\n"
                "property uchar red\nproperty uchar green\nproperty uchar blue\nproperty uchar alpha\n"
                "element face " +
                std::to_string(triangles) + "\nproperty list uchar uint vertex_indices\nend_header\n");
    // A vertex is six floats and four colour bytes, 28 bytes; a face is a count byte and three
    // 4-byte indices, 13 bytes.
    out.reserve(out.size() + triangles * (3 * 28 + 13));
    for (const ExportMesh& mesh : model.meshes) {
        // mesh.material indexes model.materials; every corner of a mesh gets that material's one
        // base colour.
        const auto& colour = model.materials[static_cast<std::size_t>(mesh.material)].baseColour;
        for (std::size_t c = 0; c < 3 * mesh.TriangleCount(); ++c) {
            for (int k = 0; k < 3; ++k) Put(out, mesh.positions[3 * c + static_cast<std::size_t>(k)]);
            for (int k = 0; k < 3; ++k) Put(out, mesh.normals[3 * c + static_cast<std::size_t>(k)]);
            // Each baseColour entry becomes one byte, in the order of the header's red, green,
            // blue and alpha properties.
            for (float v : colour) Put(out, ColourByte(v));
        }
    }
    // Vertices were written in triangle order across all meshes, so triangle t uses vertices 3t,
    // 3t+1 and 3t+2.
    for (std::size_t t = 0; t < triangles; ++t) {
        Put(out, uint8_t{3});
        for (uint32_t k = 0; k < 3; ++k) Put(out, static_cast<uint32_t>(3 * t + k));
    }
    return out;
}

std::vector<FileToSave> ObjFiles(const ExportModel& model, const std::string& path) {
    const std::string mtlName = Stem(path) + ".mtl";
    std::string obj = "# Q8Orvi export, file units, z up\nmtllib " + mtlName + "\n";
    std::string mtl = "# Q8Orvi export\n";
    std::vector<FileToSave> files;
    // The OBJ and MTL take slots 0 and 1 before any picture is appended; their bytes are filled in
    // only at the end, once the text is complete.
    files.push_back({path, {}});
    files.push_back({Beside(path, mtlName), {}});

    for (std::size_t i = 0; i < model.materials.size(); ++i) {
        const ExportMaterial& m = model.materials[i];
        const auto& c = m.baseColour;
        mtl += "\nnewmtl material" + std::to_string(i) + "\n";
        mtl += "Ka 0 0 0\n";  // the scene's ambient light is no part of a material
        mtl += "Kd " + Number(c[0]) + " " + Number(c[1]) + " " + Number(c[2]) + "\n";
        // Smoother materials get a brighter specular colour: roughness 0.25 gives Ks 0.75 in each
        // channel.
        const float specular = 1.f - m.roughness;
        mtl += "Ks " + Number(specular) + " " + Number(specular) + " " + Number(specular) + "\n";
        mtl +=
            "Ke " + Number(m.emissive[0]) + " " + Number(m.emissive[1]) + " " + Number(m.emissive[2]) + "\n";
        // Roughness turns into a Phong exponent: r 0.5 gives 2/0.25 - 2 = 6, r 1 gives 0; the
        // floor of 0.05 keeps r*r away from zero.
        const float r = std::max(m.roughness, 0.05f);
        mtl += "Ns " + Number(std::min(2.f / (r * r) - 2.f, 1000.f)) + "\n";
        // The base colour's fourth entry becomes the dissolve value d.
        mtl += "d " + Number(c[3]) + "\nillum 2\n";
        if (m.picture >= 0) {
            const int number = model.pictures[static_cast<std::size_t>(m.picture)].pictureNumber;
            // m.picture indexes model.pictures; the name is the same one under which the picture
            // file is saved beside the OBJ below.
            mtl += "map_Kd " + PictureFileName(path, number) + "\n";
        }
    }
    // A picture EncodePng cannot encode is left with empty bytes; ExportModelTo then refuses the
    // whole export.
    for (const ExportPicture& picture : model.pictures)
        files.push_back(
            {Beside(path, PictureFileName(path, picture.pictureNumber)), EncodePng(*picture.picture)});

    std::size_t corner = 1;  // OBJ counts from 1; positions, texture corners and normals alike
    std::size_t texCorner = 1;
    // Indices count across the whole file, so each mesh continues from where the previous one
    // stopped.
    for (const ExportMesh& mesh : model.meshes) {
        obj += "o " + std::to_string(mesh.id) + "\nusemtl material" + std::to_string(mesh.material) + "\n";
        const std::size_t corners = 3 * mesh.TriangleCount();
        for (std::size_t c = 0; c < corners; ++c)
            obj += "v " + Number(mesh.positions[3 * c]) + " " + Number(mesh.positions[3 * c + 1]) + " " +
                   Number(mesh.positions[3 * c + 2]) + "\n";
        for (std::size_t c = 0; c < corners; ++c)
            obj += "vn " + Number(mesh.normals[3 * c]) + " " + Number(mesh.normals[3 * c + 1]) + " " +
                   Number(mesh.normals[3 * c + 2]) + "\n";
        // vt lines exist only for textured meshes, which is why texCorner advances only for them.
        const bool textured = !mesh.texCoords.empty();
        if (textured)
            for (std::size_t c = 0; c < corners; ++c)
                obj += "vt " + Number(mesh.texCoords[2 * c]) + " " + Number(mesh.texCoords[2 * c + 1]) + "\n";
        for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
            obj += "f";
            for (std::size_t k = 0; k < 3; ++k) {
                const std::string v = std::to_string(corner + 3 * t + k);
                // A textured corner is written "v/t/v", an untextured one "v//v". After a first
                // mesh of two triangles, corner is 7, so the second mesh's first face starts "f
                // 7/".
                obj += " " + v + "/" + (textured ? std::to_string(texCorner + 3 * t + k) : std::string()) +
                       "/" + v;
            }
            obj += "\n";
        }
        corner += corners;
        if (textured) texCorner += corners;
    }
    // The OBJ text is copied into its slot only now, after every mesh has been appended.
    files[0].bytes.assign(obj.begin(), obj.end());
    files[1].bytes.assign(mtl.begin(), mtl.end());
    return files;
}

}  // namespace q8
