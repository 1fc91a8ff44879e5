// SPDX-License-Identifier: MIT
#include "formats/ForeignReader.h"

#include <assimp/BaseImporter.h>
#include <assimp/config.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <assimp/Importer.hpp>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "formats/StlReader.h"
#include "formats/WrlReader.h"
#include "platform/FileBytes.h"
#include "platform/MessageFormat.h"

namespace q8 {

namespace {

constexpr const char* kTooManyTrianglesFormat = "слишком много треугольников: %1";

// Scenes are kept in millimetres; glTF and VRML are in metres, and the
// COLLADA reader brings a file's own unit to metres.
double UnitScaleOf(const std::string& extension) {
    return extension == "gltf" || extension == "glb" || extension == "dae" || extension == "wrl" ? 1000.0
                                                                                                 : 1.0;
}

// glTF and VRML have y up, as the importer leaves COLLADA too; scenes have z up.
bool HasYUp(const std::string& extension) {
    return extension == "gltf" || extension == "glb" || extension == "dae" || extension == "wrl";
}

// Turns the model from y up to z up: (x, y, z) becomes (x, -z, y), the
// inverse of what the glTF export does.
void TurnYUpToZUp(ForeignNode& root) {
    constexpr std::array<double, 16> turn{1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};  // column-major
    const std::array<double, 16> m = root.transform;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += turn[k * 4 + row] * m[column * 4 + k];
            root.transform[column * 4 + row] = sum;
        }
}

// The bytes of one file for the importer, held in memory.
class BytesStream : public Assimp::IOStream {
  public:
    explicit BytesStream(std::span<const uint8_t> bytes, FileBytes owned = {})
        : owned_(std::move(owned)), bytes_(bytes) {}

    std::size_t Read(void* buffer, std::size_t size, std::size_t count) override {
        if (size == 0) return 0;
        const std::size_t n = std::min(count, (bytes_.size() - pos_) / size);
        std::memcpy(buffer, bytes_.data() + pos_, n * size);
        pos_ += n * size;
        return n;
    }
    std::size_t Write(const void*, std::size_t, std::size_t) override { return 0; }
    aiReturn Seek(std::size_t offset, aiOrigin origin) override {
        const std::size_t base = origin == aiOrigin_SET ? 0 : origin == aiOrigin_CUR ? pos_ : bytes_.size();
        if (offset > bytes_.size() - base) return aiReturn_FAILURE;
        pos_ = base + offset;
        return aiReturn_SUCCESS;
    }
    std::size_t Tell() const override { return pos_; }
    std::size_t FileSize() const override { return bytes_.size(); }
    void Flush() override {}

  private:
    FileBytes owned_;
    std::span<const uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// The importer's files: the model itself from memory, and the files it names
// (materials, buffers) only from the model's folder and below it, each no
// larger than the limit.
class FolderFiles : public Assimp::IOSystem {
  public:
    FolderFiles(std::string mainName, std::span<const uint8_t> main, std::string folder, std::size_t maxBytes)
        : mainName_(std::move(mainName)), main_(main), folder_(std::move(folder)), maxBytes_(maxBytes) {}

    bool Exists(const char* file) const override { return file == mainName_ || !Resolve(file).empty(); }
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* file, const char* mode) override {
        if (std::strchr(mode, 'w') != nullptr) return nullptr;
        if (file == mainName_) return new BytesStream(main_);
        const std::string path = Resolve(file);
        FileBytes bytes;
        if (path.empty() || !ReadModelFile(path, maxBytes_, bytes)) return nullptr;
        const std::span<const uint8_t> view = bytes.bytes();
        return new BytesStream(view, std::move(bytes));
    }
    void Close(Assimp::IOStream* stream) override { delete stream; }

    // The path of a name the model gives, within the folder; empty for none.
    std::string Resolve(const std::string& name) const {
        if (folder_.empty() || name.empty()) return {};
        std::string relative = name;
        std::replace(relative.begin(), relative.end(), '\\', '/');
        const std::filesystem::path path(relative);
        if (path.is_absolute()) return {};
        for (const auto& part : path)
            if (part == "..") return {};
        std::error_code error;
        const std::filesystem::path full = std::filesystem::path(folder_) / path;
        return std::filesystem::is_regular_file(full, error) ? full.string() : std::string();
    }

  private:
    std::string mainName_;
    std::span<const uint8_t> main_;
    std::string folder_;
    std::size_t maxBytes_;
};

// The importer's PLY reader loops for ever on a header that never ends, and
// sizes its arrays by the header's counts: every count must be within the
// limits and no larger than the bytes after the header (each element takes
// at least one), so that no count asks for more memory than the file holds.
bool CheckPly(std::span<const uint8_t> bytes, const ForeignLimits& limits, std::string& why) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                                std::min<std::size_t>(bytes.size(), 1 << 16));
    // The header ends at a line that is "end_header" and nothing else: the
    // importer does not take a longer word for it.
    std::vector<std::string_view> lines;
    std::size_t at = 0, body = std::string_view::npos;
    while (at < text.size()) {
        const std::size_t newline = text.find('\n', at);
        if (newline == std::string_view::npos) break;
        std::string_view line = text.substr(at, newline - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = newline + 1;
        if (line == "end_header") {
            body = bytes.size() - at;
            break;
        }
        lines.push_back(line);
    }
    if (body == std::string_view::npos) {
        why = "заголовок PLY не закончен";
        return false;
    }
    for (const std::string_view line : lines) {
        std::istringstream words{std::string(line)};
        std::string keyword, name, count;
        if (!(words >> keyword) || keyword != "element") continue;
        words >> name >> count;
        const bool digits =
            !count.empty() && count.size() < 20 &&
            std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; });
        const uint64_t n = digits ? std::stoull(count) : UINT64_MAX;
        const uint64_t limit = name == "face" ? limits.maxTriangles : limits.maxVertices;
        if (n > body || n > limit) {
            why = "в заголовке PLY элементов больше, чем в файле";
            return false;
        }
    }
    return true;
}

// The importer's archive reader stops the program on a damaged entry, so a
// 3MF package is checked whole first: every entry of its directory must
// unpack to its stated size and checksum.
bool CheckArchive(std::span<const uint8_t> bytes, const ForeignLimits& limits, std::string& why) {
    why = "архив 3MF повреждён";
    const auto get16 = [&](std::size_t at) {
        return at + 2 <= bytes.size() ? static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8) : 0xFFFFFFFFu;
    };
    const auto get32 = [&](std::size_t at) {
        uint32_t v = 0;
        if (at + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    if (bytes.size() < 22) return false;
    std::size_t end = bytes.size() - 22;
    const std::size_t lowest = bytes.size() > 22 + 65535 ? bytes.size() - 22 - 65535 : 0;
    while (get32(end) != 0x06054b50) {
        if (end == lowest) return false;
        --end;
    }
    const uint32_t entries = get16(end + 10);
    std::size_t at = get32(end + 16);
    uint64_t total = 0;
    for (uint32_t e = 0; e < entries; ++e) {
        if (get32(at) != 0x02014b50) return false;
        const uint32_t method = get16(at + 10), crc = get32(at + 16), packed = get32(at + 20),
                       size = get32(at + 24), nameLength = get16(at + 28);
        const std::size_t local = get32(at + 42);
        at += 46 + nameLength + get16(at + 30) + get16(at + 32);
        total += size;
        if (get32(local) != 0x04034b50 || total > limits.maxFileBytes) return false;
        const std::size_t data = local + 30 + get16(local + 26) + get16(local + 28);
        if (data > bytes.size() || packed > bytes.size() - data) return false;
        std::vector<uint8_t> out(size);
        uLongf length = size;
        if (method == 0) {
            if (packed != size) return false;
            std::memcpy(out.data(), bytes.data() + data, size);
        } else if (method == 8) {
            z_stream z{};
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
            z.next_in = const_cast<Bytef*>(bytes.data() + data);
            z.avail_in = packed;
            z.next_out = out.data();
            z.avail_out = size;
            const int result = inflate(&z, Z_FINISH);
            length = z.total_out;
            inflateEnd(&z);
            if (result != Z_STREAM_END) return false;
        } else {
            return false;
        }
        if (length != size || crc32(0, out.data(), size) != crc) return false;
    }
    why.clear();
    return entries > 0;
}

std::array<float, 4> Colour(const aiColor4D& c) {
    return {c.r, c.g, c.b, c.a};
}

void ConvertMaterial(const aiScene& scene, const aiMaterial& in, const FolderFiles& files,
                     ForeignMaterial& out) {
    aiString name;
    if (in.Get(AI_MATKEY_NAME, name) == AI_SUCCESS) out.name = name.C_Str();
    aiColor4D diffuse;
    if (in.Get(AI_MATKEY_COLOR_DIFFUSE, diffuse) == AI_SUCCESS) out.diffuse = Colour(diffuse);
    // Readers give transparency either as the colour's alpha or as opacity.
    float opacity = 1.f;
    if (in.Get(AI_MATKEY_OPACITY, opacity) == AI_SUCCESS && opacity >= 0.f && opacity < out.diffuse[3])
        out.diffuse[3] = opacity;
    for (float& c : out.diffuse)
        if (!(c >= 0.f)) c = 0.f;  // NaN too
    for (float& c : out.diffuse) c = std::min(c, 1.f);
    aiColor4D emissive;
    if (in.Get(AI_MATKEY_COLOR_EMISSIVE, emissive) == AI_SUCCESS)
        out.emissive = {std::clamp(emissive.r, 0.f, 1.f), std::clamp(emissive.g, 0.f, 1.f),
                        std::clamp(emissive.b, 0.f, 1.f)};
    int twoSided = 0;
    if (in.Get(AI_MATKEY_TWOSIDED, twoSided) == AI_SUCCESS) out.twoSided = twoSided != 0;

    aiString texture;
    if (in.GetTexture(aiTextureType_DIFFUSE, 0, &texture) != AI_SUCCESS &&
        in.GetTexture(aiTextureType_BASE_COLOR, 0, &texture) != AI_SUCCESS)
        return;
    if (const aiTexture* embedded = scene.GetEmbeddedTexture(texture.C_Str())) {
        // Only encoded pictures (PNG, JPEG) are taken; a height marks raw texels.
        if (embedded->mHeight == 0 && embedded->pcData != nullptr) {
            const auto* data = reinterpret_cast<const uint8_t*>(embedded->pcData);
            out.embeddedTexture.assign(data, data + embedded->mWidth);
        }
        return;
    }
    const std::string path = files.Resolve(texture.C_Str());
    if (!path.empty()) out.texturePath = std::filesystem::absolute(path).string();
}

bool ConvertMesh(const aiMesh& in, unsigned materialCount, ForeignMesh& out, std::string& why) {
    out.name = in.mName.C_Str();
    if (in.mMaterialIndex < materialCount) out.material = static_cast<int>(in.mMaterialIndex);
    const std::size_t n = in.mNumVertices;
    if (in.mVertices == nullptr && n != 0) {
        why = "у сетки нет вершин";
        return false;
    }
    out.positions.resize(3 * n);
    for (std::size_t v = 0; v < n; ++v) {
        out.positions[3 * v] = in.mVertices[v].x;
        out.positions[3 * v + 1] = in.mVertices[v].y;
        out.positions[3 * v + 2] = in.mVertices[v].z;
    }
    if (in.mNormals != nullptr) {
        out.normals.resize(3 * n);
        for (std::size_t v = 0; v < n; ++v) {
            out.normals[3 * v] = in.mNormals[v].x;
            out.normals[3 * v + 1] = in.mNormals[v].y;
            out.normals[3 * v + 2] = in.mNormals[v].z;
        }
    }
    if (in.mTextureCoords[0] != nullptr) {
        out.texCoords.resize(2 * n);
        for (std::size_t v = 0; v < n; ++v) {
            out.texCoords[2 * v] = in.mTextureCoords[0][v].x;
            out.texCoords[2 * v + 1] = in.mTextureCoords[0][v].y;
        }
    }
    if (in.mColors[0] != nullptr) {
        out.colours.resize(4 * n);
        for (std::size_t v = 0; v < n; ++v) {
            const aiColor4D& c = in.mColors[0][v];
            out.colours[4 * v] = c.r;
            out.colours[4 * v + 1] = c.g;
            out.colours[4 * v + 2] = c.b;
            out.colours[4 * v + 3] = c.a;
        }
    }
    // Polygons are cut into fans here rather than by the importer's own
    // step, which stops the program on faces it does not expect.
    for (unsigned f = 0; f < in.mNumFaces; ++f) {
        const aiFace& face = in.mFaces[f];
        if (face.mNumIndices < 3 || face.mIndices == nullptr) continue;  // points and lines
        for (unsigned k = 0; k < face.mNumIndices; ++k)
            if (face.mIndices[k] >= n) {
                why = "номер вершины вне сетки";
                return false;
            }
        for (unsigned k = 1; k + 1 < face.mNumIndices; ++k)
            out.indices.insert(out.indices.end(), {face.mIndices[0], face.mIndices[k], face.mIndices[k + 1]});
    }
    return true;
}

struct NodeBudget {
    const ForeignLimits& limits;
    unsigned meshCount;
    std::size_t nodes = 0;
};

bool ConvertNode(const aiNode& in, int depth, NodeBudget& budget, ForeignNode& out, std::string& why) {
    if (++budget.nodes > budget.limits.maxNodes || depth > budget.limits.maxNodeDepth) {
        why = "слишком много или слишком глубоко вложенных узлов";
        return false;
    }
    out.name = in.mName.C_Str();
    const aiMatrix4x4& m = in.mTransformation;
    const float* rows = &m.a1;  // row by row
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.transform[static_cast<std::size_t>(4 * c + r)] = rows[4 * r + c];
    for (unsigned i = 0; i < in.mNumMeshes; ++i) {
        if (in.mMeshes[i] >= budget.meshCount) {
            why = "узел ссылается на несуществующую сетку";
            return false;
        }
        out.meshes.push_back(static_cast<int>(in.mMeshes[i]));
    }
    out.children.resize(in.mChildren != nullptr ? in.mNumChildren : 0);
    for (std::size_t i = 0; i < out.children.size(); ++i)
        if (in.mChildren[i] == nullptr ||
            !ConvertNode(*in.mChildren[i], depth + 1, budget, out.children[i], why))
            return false;
    return true;
}

bool ConvertScene(const aiScene& scene, const FolderFiles& files, const ForeignLimits& limits,
                  ForeignModel& model, std::string& why) {
    std::size_t vertices = 0, triangles = 0;
    for (unsigned i = 0; i < scene.mNumMeshes; ++i) {
        vertices += scene.mMeshes[i]->mNumVertices;
        triangles += scene.mMeshes[i]->mNumFaces;
    }
    if (vertices > limits.maxVertices || triangles > limits.maxTriangles) {
        why = FormatMessage(kTooManyTrianglesFormat, {std::to_string(triangles)});
        if (triangles <= limits.maxTriangles) why = "слишком много вершин";
        return false;
    }
    model.materials.resize(scene.mNumMaterials);
    for (unsigned i = 0; i < scene.mNumMaterials; ++i)
        ConvertMaterial(scene, *scene.mMaterials[i], files, model.materials[i]);
    model.meshes.resize(scene.mNumMeshes);
    for (unsigned i = 0; i < scene.mNumMeshes; ++i)
        if (!ConvertMesh(*scene.mMeshes[i], scene.mNumMaterials, model.meshes[i], why)) return false;
    if (std::all_of(model.meshes.begin(), model.meshes.end(),
                    [](const ForeignMesh& m) { return m.indices.empty(); })) {
        why = "в модели нет треугольников";
        return false;
    }
    NodeBudget budget{limits, scene.mNumMeshes};
    if (scene.mRootNode == nullptr) {
        why = "в файле нет дерева узлов";
        return false;
    }
    return ConvertNode(*scene.mRootNode, 0, budget, model.root, why);
}

// What follows "Error:" and the like in the importer's message, on one line.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text.empty() ? std::string("формат не распознан") : text;
}

// Every format but VRML: the STL, PLY and 3MF checks, then the importer.
bool ReadWithAssimp(std::span<const uint8_t> bytes, const std::string& extension, const std::string& folder,
                    const ForeignLimits& limits, ForeignModel& model, std::string& why) {
    if (extension == "stl") {
        const StlLayout layout = CheckStl(bytes, limits, why);
        if (layout == StlLayout::Bad) return false;
        if (layout == StlLayout::Binary) {
            ReadBinaryStl(bytes, model);
            if (!model.meshes[0].indices.empty()) return true;
            why = "в модели нет треугольников";
            return false;
        }
    }
    if (extension == "ply" && !CheckPly(bytes, limits, why)) return false;
    if (extension == "3mf" && !CheckArchive(bytes, limits, why)) return false;
    try {
        // Only the readers of the file's own format may take it: another one,
        // probing the bytes when those refuse, would meet input the checks
        // above never saw (the PLY reader loops for ever on a header that
        // never ends). Unregistered readers are ours to delete, after the
        // importer is gone.
        std::vector<std::unique_ptr<Assimp::BaseImporter>> others;
        Assimp::Importer importer;
        for (std::size_t i = importer.GetImporterCount(); i-- > 0;) {
            Assimp::BaseImporter* reader = importer.GetImporter(i);
            std::set<std::string> extensions;
            reader->GetExtensionList(extensions);
            if (extensions.count(extension) == 0 && importer.UnregisterLoader(reader) == AI_SUCCESS)
                others.emplace_back(reader);
        }
        const std::string mainName = "model." + extension;
        auto* files = new FolderFiles(mainName, bytes, folder, limits.maxFileBytes);
        importer.SetIOHandler(files);  // the importer owns it
        importer.SetPropertyBool(AI_CONFIG_IMPORT_FBX_READ_ANIMATIONS, false);
        importer.SetPropertyBool(AI_CONFIG_IMPORT_REMOVE_EMPTY_BONES, true);
        // No post-processing: its steps stop the program on input they do not
        // expect, and the conversion does what is needed of them.
        const aiScene* scene = importer.ReadFile(mainName, 0);
        if (scene == nullptr) {
            why = OneLine(importer.GetErrorString());
            return false;
        }
        if (!ConvertScene(*scene, *files, limits, model, why)) return false;
    } catch (const std::bad_alloc&) {
        why = "не хватает памяти";
        return false;
    } catch (const std::exception& error) {
        why = OneLine(error.what());
        return false;
    }
    return true;
}

}  // namespace

bool ReadModelFile(const std::string& path, std::size_t maxBytes, FileBytes& out, bool* tooLarge) {
    const UniqueFd file = OpenRegularFile(path);
    FileBytes bytes;
    // One byte past the limit tells a file that is larger.
    if (!file || !ReadFileBytesAt(file.get(), 0, maxBytes + 1, bytes)) return false;
    if (bytes.size > maxBytes) {
        if (tooLarge != nullptr) *tooLarge = true;
        return false;
    }
    out = std::move(bytes);
    return true;
}

bool IsForeignModelExtension(const std::string& extension) {
    return std::any_of(std::begin(kForeignModelExtensions), std::end(kForeignModelExtensions),
                       [&](const char* e) { return extension == e; });
}

std::string ModelExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string ModelFolder(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

bool ReadForeignFile(const std::string& path, const ForeignLimits& limits, FileBytes& out, std::string& why) {
    bool tooLarge = false;
    if (ReadModelFile(path, limits.maxFileBytes, out, &tooLarge)) return true;
    why = tooLarge ? "файл слишком велик" : "файл не читается";
    return false;
}

bool ReadForeignModel(const std::string& path, const ForeignLimits& limits, ForeignModel& model,
                      std::string& why) {
    const std::string extension = ModelExtension(path);
    FileBytes bytes;
    if (!ReadForeignFile(path, limits, bytes, why)) return false;
    return ReadForeignModelBytes(bytes.bytes(), extension, ModelFolder(path), limits, model, why);
}

bool ReadForeignModelBytes(std::span<const uint8_t> bytes, const std::string& extension,
                           const std::string& folder, const ForeignLimits& limits, ForeignModel& model,
                           std::string& why) {
    model = ForeignModel{};
    if (!IsForeignModelExtension(extension)) {
        why = "формат не поддерживается";
        return false;
    }
    if (bytes.empty()) {
        why = "файл пуст";
        return false;
    }
    const bool read = extension == "wrl" ? ReadWrl(bytes, folder, limits, model, why)
                                         : ReadWithAssimp(bytes, extension, folder, limits, model, why);
    if (!read) return false;
    model.unitScale = UnitScaleOf(extension);
    if (HasYUp(extension)) TurnYUpToZUp(model.root);
    return true;
}

}  // namespace q8
