// SPDX-License-Identifier: MIT
#include "formats/StlReader.h"

#include <cctype>
#include <cstring>

#include "platform/MessageFormat.h"

namespace q8 {

namespace {

constexpr std::size_t kHeaderSize = kStlHeaderBytes;
constexpr std::size_t kFacetSize = kStlFacetBytes;
constexpr const char* kStlCountFormat = "в файле STL объявлено треугольников: %1, а размер файла иной";
constexpr const char* kTooManyTrianglesFormat = "слишком много треугольников: %1";

}  // namespace

StlLayout CheckStl(std::span<const uint8_t> bytes, const ForeignLimits& limits, std::string& why) {
    std::size_t start = 0;
    while (start < bytes.size() && std::isspace(bytes[start])) ++start;
    const bool text = bytes.size() - start >= 5 && std::memcmp(bytes.data() + start, "solid", 5) == 0;
    // Too short to hold a binary header: text if it said "solid", otherwise bad.
    if (bytes.size() < kHeaderSize) {
        if (text) return StlLayout::Text;
        why = "файл STL короче заголовка";
        return StlLayout::Bad;
    }
    // Binary files may begin with "solid" too: the size tells them apart.
    const std::size_t count = BinaryStlTriangles(bytes);
    // The product is taken in 64 bits so a huge announced count cannot wrap around and seem to
    // match the size.
    if (kHeaderSize + uint64_t{count} * kFacetSize != bytes.size()) {
        if (text) return StlLayout::Text;
        why = FormatMessage(kStlCountFormat, {std::to_string(count)});
        return StlLayout::Bad;
    }
    // Each triangle has three separate corners, hence three times the count against maxVertices.
    if (count > limits.maxTriangles || 3 * uint64_t{count} > limits.maxVertices) {
        why = FormatMessage(kTooManyTrianglesFormat, {std::to_string(count)});
        return StlLayout::Bad;
    }
    return StlLayout::Binary;
}

// The same size and limit checks as CheckStl, made from the header alone and the file's total
// size.
bool IsSoundBinaryStl(std::span<const uint8_t> header, uint64_t size, const ForeignLimits& limits) {
    if (header.size() < kHeaderSize) return false;
    const uint64_t count = BinaryStlTriangles(header);
    return kHeaderSize + count * kFacetSize == size && count <= limits.maxTriangles &&
           3 * count <= limits.maxVertices;
}

// Expects bytes that CheckStl accepted as Binary, because the count read here sizes the vectors
// directly.
void ReadBinaryStl(std::span<const uint8_t> bytes, ForeignModel& model) {
    const std::size_t count = BinaryStlTriangles(bytes);
    ForeignMesh mesh;
    mesh.positions.resize(9 * count);
    mesh.normals.resize(9 * count);
    mesh.indices.resize(3 * count);
    for (std::size_t t = 0; t < count; ++t) {
        float facet[12];
        // facet receives the normal in its first three floats and the nine corner coordinates
        // after them.
        ReadStlFacet(bytes.data() + kHeaderSize + kFacetSize * t, facet);
        std::memcpy(&mesh.positions[9 * t], facet + 3, 9 * sizeof(float));
        for (std::size_t k = 0; k < 3; ++k) {
            // The facet's normal is repeated at each of its three corners.
            std::memcpy(&mesh.normals[9 * t + 3 * k], facet, 3 * sizeof(float));
            mesh.indices[3 * t + k] = static_cast<uint32_t>(3 * t + k);
        }
    }
    model.meshes.push_back(std::move(mesh));
    // The root names the mesh as index 0, so model is expected to hold no meshes beforehand.
    model.root.meshes = {0};
}

}  // namespace q8
