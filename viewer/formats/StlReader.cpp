// SPDX-License-Identifier: MIT
#include "formats/StlReader.h"

#include <cctype>
#include <cstring>

#include "platform/MessageFormat.h"

namespace q8 {

namespace {

constexpr std::size_t kHeaderSize = 84;
constexpr std::size_t kFacetSize = 50;
constexpr const char* kStlCountFormat = "в файле STL объявлено треугольников: %1, а размер файла иной";
constexpr const char* kTooManyTrianglesFormat = "слишком много треугольников: %1";

uint32_t FacetCount(std::span<const uint8_t> bytes) {
    uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, sizeof count);
    return count;
}

}  // namespace

StlLayout CheckStl(std::span<const uint8_t> bytes, const ForeignLimits& limits, std::string& why) {
    std::size_t start = 0;
    while (start < bytes.size() && std::isspace(bytes[start])) ++start;
    const bool text = bytes.size() - start >= 5 && std::memcmp(bytes.data() + start, "solid", 5) == 0;
    if (bytes.size() < kHeaderSize) {
        if (text) return StlLayout::Text;
        why = "файл STL короче заголовка";
        return StlLayout::Bad;
    }
    // Binary files may begin with "solid" too: the size tells them apart.
    const uint32_t count = FacetCount(bytes);
    if (kHeaderSize + uint64_t{count} * kFacetSize != bytes.size()) {
        if (text) return StlLayout::Text;
        why = FormatMessage(kStlCountFormat, {std::to_string(count)});
        return StlLayout::Bad;
    }
    if (count > limits.maxTriangles || 3 * uint64_t{count} > limits.maxVertices) {
        why = FormatMessage(kTooManyTrianglesFormat, {std::to_string(count)});
        return StlLayout::Bad;
    }
    return StlLayout::Binary;
}

void ReadBinaryStl(std::span<const uint8_t> bytes, ForeignModel& model) {
    const std::size_t count = FacetCount(bytes);
    ForeignMesh mesh;
    mesh.positions.resize(9 * count);
    mesh.normals.resize(9 * count);
    mesh.indices.resize(3 * count);
    const uint8_t* facet = bytes.data() + kHeaderSize;
    for (std::size_t t = 0; t < count; ++t, facet += kFacetSize) {
        float normal[3];
        std::memcpy(normal, facet, sizeof normal);
        std::memcpy(&mesh.positions[9 * t], facet + 12, 9 * sizeof(float));
        for (std::size_t k = 0; k < 3; ++k) {
            std::memcpy(&mesh.normals[9 * t + 3 * k], normal, sizeof normal);
            mesh.indices[3 * t + k] = static_cast<uint32_t>(3 * t + k);
        }
    }
    model.meshes.push_back(std::move(mesh));
    model.root.meshes = {0};
}

}  // namespace q8
