// SPDX-License-Identifier: MIT
#include "formats/GltfFiles.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

#include "formats/ExportModel.h"
#include "formats/MeshFiles.h"
#include "formats/PngEncode.h"
#include "formats/SceneExport.h"

namespace q8 {

namespace {

// Converts an ExportModel into glTF 2.0 files through tinygltf, returning the files to write
// rather than writing them. GltfBuilder fills one tinygltf model, adding meshes, pictures,
// materials, then nodes, lights and cameras, so that each later item can refer to earlier ones by
// index. All vertex data, and for a .glb also the PNG pictures, go into one shared buffer.
// GltfFiles then checks the buffer size and serialises the model either as one binary .glb or as
// .gltf JSON with a .bin file and PNG files beside it. Small helpers turn view directions into
// node rotations and file names into URI references.
constexpr const char* kLightsExtension = "KHR_lights_punctual";
constexpr const char* kTooLarge = "модель слишком велика для glTF";

using Quaternion = std::array<double, 4>;  // x, y, z, w

// The turn whose matrix has these columns (a right-handed orthonormal basis).
Quaternion FromBasis(const Point3d& x, const Point3d& y, const Point3d& z) {
    // Chooses the branch by the largest of the trace and the diagonal terms, so the divisor s
    // stays far from zero. For the identity basis the trace is 3, s = 0.5 / 2 = 0.25 and w = 0.25
    // / 0.25 = 1, giving {0, 0, 0, 1}.
    const double trace = x.x + y.y + z.z;
    Quaternion q;
    if (trace > 0) {
        const double s = 0.5 / std::sqrt(trace + 1.0);
        q = {(y.z - z.y) * s, (z.x - x.z) * s, (x.y - y.x) * s, 0.25 / s};
    } else if (x.x > y.y && x.x > z.z) {
        const double s = 2.0 * std::sqrt(1.0 + x.x - y.y - z.z);
        q = {0.25 * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        const double s = 2.0 * std::sqrt(1.0 + y.y - x.x - z.z);
        q = {(y.x + x.y) / s, 0.25 * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        const double s = 2.0 * std::sqrt(1.0 + z.z - x.x - y.y);
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25 * s, (x.y - y.x) / s};
    }
    // Renormalising removes the rounding left by the square roots, so the stored rotation is a
    // unit quaternion.
    const double n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    return {q[0] / n, q[1] / n, q[2] / n, q[3] / n};
}

Point3d Normalised(Point3d v) {
    // A vector that cannot be normalised comes back as all zeros, which callers test with IsZero.
    return CMatrix().Normalize(v) ? v : Point3d{};
}

bool IsZero(const Point3d& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

// The turn of a node that looks (along its -z) towards `forward` with `up`
// as near its +y as can be; false when `forward` has no direction.
bool LookingTurn(const Point3d& forward, Point3d up, Quaternion& out) {
    // A NaN or infinite component makes the sum non-finite, so one test covers all three
    // components.
    if (!std::isfinite(forward.x + forward.y + forward.z)) return false;
    // An unusable up falls back to the scene's +z.
    if (!std::isfinite(up.x + up.y + up.z)) up = {0, 0, 1};
    const Point3d f = Normalised(forward);
    if (IsZero(f)) return false;
    // The cross product is zero when forward and up are parallel.
    Point3d right = Normalised(Cross(f, up));
    if (IsZero(right)) {
        // Looking along the up direction: any other will do.
        up = std::fabs(f.z) < 0.9 ? Point3d{0, 0, 1} : Point3d{0, 1, 0};
        right = Normalised(Cross(f, up));
    }
    // right and f are unit length and perpendicular, so their cross is already a unit vector and
    // needs no normalising.
    const Point3d trueUp = Cross(right, f);
    // The third column is -f because a glTF node looks along its own -z.
    out = FromBasis(right, trueUp, -f);
    return true;
}

// A file name as a URI reference: unreserved bytes as they are, others escaped.
std::string UriOf(const std::string& name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri;
    for (const unsigned char c : name) {
        // Letters, digits and - _ . ~ pass through unchanged. Each other byte, including each byte
        // of a multi-byte character, becomes %XX, so "a b.png" becomes "a%20b.png".
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

class GltfBuilder {
  public:
    // Holds references to model and options, so both must outlive the builder. The single buffer
    // is created here so AddView can append to buffers[0] from the first call.
    GltfBuilder(const ExportModel& model, const ExportOptions& options) : model_(model), options_(options) {
        gltf_.asset.version = "2.0";
        gltf_.asset.generator = "Q8Orvi";
        gltf_.buffers.emplace_back();
    }

    void Build(const std::string& path, bool binary) {
        // Meshes come before materials and pictures before materials because meshes name materials
        // by index and TextureFor names pictures by index. Each list keeps the model's order, so
        // those indices match.
        for (const ExportMesh& mesh : model_.meshes) AddMesh(mesh);
        for (std::size_t i = 0; i < model_.pictures.size(); ++i) AddPicture(i, path, binary);
        for (const ExportMaterial& material : model_.materials) AddMaterial(material);

        tinygltf::Node root;
        root.name = "scene";
        // The scene's z up becomes glTF's y up: a quarter turn about x.
        root.rotation = {-std::numbers::sqrt2 / 2, 0, 0, std::numbers::sqrt2 / 2};
        // The root is node 0, and every top-level node, light and camera is attached under it.
        gltf_.nodes.push_back(root);
        for (const ExportNode& child : model_.root.children) Attach(0, AddNode(child));
        for (const ExportLight& light : model_.lights) Attach(0, AddLight(light));
        for (const ExportCamera& camera : model_.cameras)
            if (const int node = AddCamera(camera); node >= 0) Attach(0, node);

        tinygltf::Scene scene;
        scene.name = "scene";
        scene.nodes = {0};
        gltf_.scenes.push_back(scene);
        gltf_.defaultScene = 0;
    }

    tinygltf::Model& Model() { return gltf_; }
    std::vector<FileToSave>& Pictures() { return pictureFiles_; }

  private:
    std::vector<unsigned char>& Data() { return gltf_.buffers[0].data; }

    // A view of bytes appended to the buffer, aligned for floats.
    int AddView(const void* bytes, std::size_t size, int target) {
        auto& data = Data();
        // Pads the buffer to a multiple of 4 before the view starts, so a size of 6 grows to 8;
        // float accessors need 4-byte alignment.
        data.resize((data.size() + 3) / 4 * 4);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = size;
        view.target = target;
        const auto* p = static_cast<const unsigned char*>(bytes);
        data.insert(data.end(), p, p + size);
        gltf_.bufferViews.push_back(view);
        return static_cast<int>(gltf_.bufferViews.size() - 1);
    }

    int AddAccessor(const std::vector<float>& values, int components, int type, bool bounds) {
        tinygltf::Accessor accessor;
        accessor.bufferView =
            AddView(values.data(), values.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER);
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        accessor.type = type;
        // count is in elements, not floats: 9 floats with 3 components give 3 vertices.
        accessor.count = values.size() / static_cast<std::size_t>(components);
        if (bounds) {
            // Per-component bounds start at the opposite extremes and are narrowed by each value,
            // whose index modulo components picks the slot; glTF requires them on POSITION.
            accessor.minValues.assign(static_cast<std::size_t>(components),
                                      std::numeric_limits<double>::max());
            accessor.maxValues.assign(static_cast<std::size_t>(components),
                                      std::numeric_limits<double>::lowest());
            for (std::size_t i = 0; i < values.size(); ++i) {
                const auto k = i % static_cast<std::size_t>(components);
                accessor.minValues[k] = std::min(accessor.minValues[k], static_cast<double>(values[i]));
                accessor.maxValues[k] = std::max(accessor.maxValues[k], static_cast<double>(values[i]));
            }
        }
        gltf_.accessors.push_back(accessor);
        return static_cast<int>(gltf_.accessors.size() - 1);
    }

    void AddMesh(const ExportMesh& mesh) {
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = mesh.material;
        std::vector<float> positions = mesh.positions;
        // Only positions are scaled to metres; normals are directions and stay as they are.
        for (float& v : positions) v = static_cast<float>(v * options_.metresPerUnit);
        primitive.attributes["POSITION"] = AddAccessor(positions, 3, TINYGLTF_TYPE_VEC3, true);
        primitive.attributes["NORMAL"] = AddAccessor(mesh.normals, 3, TINYGLTF_TYPE_VEC3, false);
        if (!mesh.texCoords.empty()) {
            // glTF counts t down from the picture's top row.
            std::vector<float> uv = mesh.texCoords;
            // Only the odd indices, the t of each pair, are flipped, so 0.25 becomes 0.75.
            for (std::size_t i = 1; i < uv.size(); i += 2) uv[i] = 1.f - uv[i];
            primitive.attributes["TEXCOORD_0"] = AddAccessor(uv, 2, TINYGLTF_TYPE_VEC2, false);
        }
        tinygltf::Mesh m;
        // The mesh and node names carry the model's ids, not glTF indices.
        m.name = std::to_string(mesh.id);
        m.primitives.push_back(primitive);
        gltf_.meshes.push_back(m);
    }

    void AddPicture(std::size_t index, const std::string& path, bool binary) {
        const ExportPicture& picture = model_.pictures[index];
        std::vector<uint8_t> png = EncodePng(*picture.picture);
        tinygltf::Image image;
        image.name = "picture " + std::to_string(picture.pictureNumber);
        image.mimeType = "image/png";
        if (binary) {
            // In a .glb the PNG bytes live in the shared buffer. Otherwise each picture becomes
            // its own file next to the output path, and the JSON names it by a relative URI.
            image.bufferView = AddView(png.data(), png.size(), 0);
        } else {
            const std::string name = PictureFileName(path, picture.pictureNumber);
            image.uri = UriOf(name);
            pictureFiles_.push_back(
                {(std::filesystem::path(path).parent_path() / name).string(), std::move(png)});
        }
        gltf_.images.push_back(image);
    }

    int TextureFor(const ExportMaterial& material) {
        tinygltf::Sampler sampler;
        // min and mag filter always match, and wrapS always equals wrapT, so the search below
        // compares only magFilter and wrapS.
        const int filter =
            material.linearFilter ? TINYGLTF_TEXTURE_FILTER_LINEAR : TINYGLTF_TEXTURE_FILTER_NEAREST;
        sampler.magFilter = filter;
        sampler.minFilter = filter;
        sampler.wrapS = sampler.wrapT =
            material.repeat ? TINYGLTF_TEXTURE_WRAP_REPEAT : TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
        int s = 0;
        while (s < static_cast<int>(gltf_.samplers.size()) &&
               !(gltf_.samplers[static_cast<std::size_t>(s)].magFilter == sampler.magFilter &&
                 gltf_.samplers[static_cast<std::size_t>(s)].wrapS == sampler.wrapS))
            ++s;
        // When no existing sampler matches, s equals the old count, which is the index the new
        // sampler gets.
        if (s == static_cast<int>(gltf_.samplers.size())) gltf_.samplers.push_back(sampler);
        // Materials that share a picture and sampler share one texture.
        for (std::size_t t = 0; t < gltf_.textures.size(); ++t)
            if (gltf_.textures[t].source == material.picture && gltf_.textures[t].sampler == s)
                return static_cast<int>(t);
        tinygltf::Texture texture;
        texture.source = material.picture;
        texture.sampler = s;
        gltf_.textures.push_back(texture);
        return static_cast<int>(gltf_.textures.size() - 1);
    }

    void AddMaterial(const ExportMaterial& material) {
        tinygltf::Material m;
        m.name = "material " + std::to_string(gltf_.materials.size());
        auto& pbr = m.pbrMetallicRoughness;
        pbr.baseColorFactor.assign(material.baseColour.begin(), material.baseColour.end());
        // Every material is written as non-metallic; only roughness comes from the model.
        pbr.metallicFactor = 0.0;
        pbr.roughnessFactor = material.roughness;
        if (material.picture >= 0) pbr.baseColorTexture.index = TextureFor(material);
        m.emissiveFactor.assign(material.emissive.begin(), material.emissive.end());
        // Any alpha below 1 switches to blending, and an alpha of exactly 1 stays opaque.
        m.alphaMode = material.baseColour[3] < 1.f ? "BLEND" : "OPAQUE";
        m.doubleSided = material.twoSided;
        gltf_.materials.push_back(m);
    }

    void Attach(int parent, int child) {
        gltf_.nodes[static_cast<std::size_t>(parent)].children.push_back(child);
    }

    int AddNode(const ExportNode& node) {
        tinygltf::Node n;
        n.name = std::to_string(node.id);
        n.mesh = node.mesh;
        gltf_.nodes.push_back(n);
        // The index is taken before the children are added, so children always get later indices
        // than their parent.
        const int index = static_cast<int>(gltf_.nodes.size() - 1);
        for (const ExportNode& child : node.children) Attach(index, AddNode(child));
        return index;
    }

    // Infinite coordinates (a broken camera) have no place in JSON.
    std::vector<double> Metres(const Point3d& fileUnits) const {
        const double k = options_.metresPerUnit;
        const auto finite = [](double v) { return std::isfinite(v) ? v : 0.0; };
        // Each non-finite product becomes 0 instead of reaching the JSON.
        return {finite(fileUnits.x * k), finite(fileUnits.y * k), finite(fileUnits.z * k)};
    }

    int AddLight(const ExportLight& light) {
        tinygltf::Light l;
        // Lamp names count from 1 while light.index counts from 0.
        l.name = "lamp " + std::to_string(light.index + 1);
        l.color.assign(light.colour.begin(), light.colour.end());
        l.intensity = light.intensity;
        tinygltf::Node n;
        n.name = l.name;
        switch (light.type) {
            case ExportLightType::Directional:
                l.type = "directional";
                break;
            case ExportLightType::Point:
                l.type = "point";
                break;
            case ExportLightType::Spot:
                l.type = "spot";
                l.spot.innerConeAngle = 0.0;
                // Converts the cutoff to radians and keeps it in [0.001, pi/2]: 30 degrees gives
                // about 0.524, and 120 degrees gives pi/2.
                l.spot.outerConeAngle =
                    std::clamp(light.cutoffDegrees * std::numbers::pi / 180.0, 1e-3, std::numbers::pi / 2);
                break;
        }
        // Point lights have no direction, so they get no rotation. The rotation is in the scene's
        // z-up frame, which the root node turns to y up.
        if (light.type != ExportLightType::Point) {
            Quaternion q;
            if (LookingTurn(light.direction, {0, 0, 1}, q)) n.rotation.assign(q.begin(), q.end());
        }
        // Directional lights have no position, so they get no translation.
        if (light.type != ExportLightType::Directional) n.translation = Metres(light.position);
        gltf_.lights.push_back(l);
        tinygltf::Value::Object reference;
        // The node points to the light through the extension object, by the light's index in
        // gltf_.lights.
        reference["light"] = tinygltf::Value(static_cast<int>(gltf_.lights.size() - 1));
        n.extensions[kLightsExtension] = tinygltf::Value(reference);
        gltf_.nodes.push_back(n);
        return static_cast<int>(gltf_.nodes.size() - 1);
    }

    int AddCamera(const ExportCamera& camera) {
        const double s = model_.sceneScale;
        // The eye is scaled by sceneScale here, and Metres then applies metresPerUnit. The
        // direction passed to LookingTurn is left unscaled, because a uniform scale does not
        // change it.
        const Point3d eye = camera.eye * s;
        Quaternion q;
        if (!LookingTurn(camera.target - camera.eye, camera.up, q)) return -1;
        const double aspect = options_.aspectRatio > 0 ? options_.aspectRatio : 1.0;
        // A non-finite field of view falls back to 50 degrees, and the clamp keeps it within 0.1
        // to 179 degrees.
        const double degrees = std::isfinite(camera.fieldOfView) ? camera.fieldOfView : 50.0;
        double fov = std::clamp(degrees, 0.1, 179.0) * std::numbers::pi / 180.0;
        // The view's angle spans the shorter side; glTF's the height.
        if (aspect < 1) fov = 2 * std::atan(std::tan(fov / 2) / aspect);
        const double k = s * options_.metresPerUnit;
        tinygltf::Camera c;
        c.type = "perspective";
        c.name = camera.name;
        c.perspective.aspectRatio = aspect;
        c.perspective.yfov = fov;
        const double near = camera.nearDistance * k;
        // A missing, non-finite or non-positive near distance becomes 0.01 scene units in metres.
        c.perspective.znear = std::isfinite(near) && near > 0 ? near : 0.01 * k;
        const double far = camera.farDistance * k;
        c.perspective.zfar =
            std::isfinite(far) ? std::max(far, c.perspective.znear * 2) : c.perspective.znear * 1000;
        gltf_.cameras.push_back(c);
        tinygltf::Node n;
        n.name = camera.name;
        n.camera = static_cast<int>(gltf_.cameras.size() - 1);
        n.translation = Metres(eye);
        n.rotation.assign(q.begin(), q.end());
        gltf_.nodes.push_back(n);
        return static_cast<int>(gltf_.nodes.size() - 1);
    }

    const ExportModel& model_;
    const ExportOptions& options_;
    tinygltf::Model gltf_;
    std::vector<FileToSave> pictureFiles_;
};

// Stores the text only when the caller asked for a reason; the result is always false.
bool Fail(std::string* reason, const std::string& text) {
    if (reason != nullptr) *reason = text;
    return false;
}

}  // namespace

std::vector<FileToSave> GltfFiles(const ExportModel& model, const std::string& path, bool binary,
                                  const ExportOptions& options, std::string* reason) {
    GltfBuilder builder(model, options);
    builder.Build(path, binary);
    tinygltf::Model& gltf = builder.Model();
    // A .glb counts its length in 32 bits; the JSON and headers fit in the rest.
    const std::size_t size = gltf.buffers[0].data.size();
    // Keeps 64 MiB, that is 67108864 bytes, of the 32-bit range free, so the buffer may be at most
    // 4227858431 bytes.
    if (size > std::numeric_limits<uint32_t>::max() - (64u << 20)) {
        Fail(reason, kTooLarge);
        // Failure is reported as an empty list of files, with the reason filled in when one was
        // asked for.
        return {};
    }
    // A scene without bodies has no buffer: glTF allows none of length 0.
    if (size == 0) gltf.buffers.clear();
    tinygltf::TinyGLTF writer;
    writer.SetImageWriter(nullptr, nullptr);  // the pictures are written here, already encoded
    std::vector<FileToSave> files;
    std::ostringstream out;
    if (binary) {
        // Arguments three and four ask for compact output in glTF's binary container, which
        // carries the buffer inside the same file.
        writer.WriteGltfSceneToStream(&gltf, out, false, true);
        const std::string bytes = out.str();
        files.push_back({path, std::vector<uint8_t>(bytes.begin(), bytes.end())});
        return files;
    }
    if (gltf.buffers.empty()) {
        // With no buffer the JSON refers to no data file, so it is the only file written.
        writer.WriteGltfSceneToStream(&gltf, out, true, false);
        const std::string text = out.str();
        files.push_back({path, std::vector<uint8_t>(text.begin(), text.end())});
        return files;
    }
    // The buffer goes to its own file: the JSON names it instead of carrying it.
    const std::string binName = std::filesystem::path(path).stem().string() + ".bin";
    // Moving the bytes out leaves the buffer empty, so the serialised JSON carries none of them.
    std::vector<unsigned char> data = std::move(gltf.buffers[0].data);
    gltf.buffers[0].data.clear();
    writer.WriteGltfSceneToStream(&gltf, out, true, false);
    nlohmann::json json = nlohmann::json::parse(out.str(), nullptr, false);
    if (json.is_discarded()) {
        Fail(reason, "glTF");
        return {};
    }
    // The buffer entry is then rewritten to give the real length and the relative name of the .bin
    // file.
    json["buffers"][0] = {{"byteLength", data.size()}, {"uri", UriOf(binName)}};
    // Indented by two spaces, with a final newline.
    const std::string text = json.dump(2) + "\n";
    files.push_back({path, std::vector<uint8_t>(text.begin(), text.end())});
    files.push_back({(std::filesystem::path(path).parent_path() / binName).string(), std::move(data)});
    // Picture files follow the .gltf and the .bin; in binary mode they were placed in the buffer
    // instead.
    for (FileToSave& picture : builder.Pictures()) files.push_back(std::move(picture));
    return files;
}

}  // namespace q8
