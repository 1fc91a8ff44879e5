// SPDX-License-Identifier: MIT
#include "formats/ForeignScene.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <system_error>
#include <thread>
#include <vector>

#include "formats/ForeignReader.h"
#include "formats/StlReader.h"
#include "pictures/PngDecoder.h"
#include "platform/FileBytes.h"
#include "scene/CBrepObj.h"
#include "scene/CZovNode.h"
#include "scene/SceneData.h"
#include "scene/SceneReader.h"

namespace q8 {

namespace {

using Matrix = std::array<double, 16>;  // column order, like ForeignNode::transform

// The camera's lens at opening: 35 degrees, the "Исходное" aperture.
constexpr double kViewAngleDegrees = 35.0;
// The direction the model is seen from: from the front, right and above.
constexpr Point3d kViewDirection{0.33, 0.87, 0.38};
constexpr float kAmbient = 0.2f;
// Below this many triangles a second thread costs more than it saves.
constexpr std::size_t kTrianglesForTwoThreads = 100000;

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[static_cast<std::size_t>(4 * k + r)] * b[static_cast<std::size_t>(4 * c + k)];
            m[static_cast<std::size_t>(4 * c + r)] = sum;
        }
    return m;
}

bool Mirrors(const Matrix& m) {
    const double det = m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
                       m[8] * (m[1] * m[6] - m[5] * m[2]);
    return det < 0;
}

bool Finite(const Matrix& m) {
    return std::all_of(m.begin(), m.end(), [](double v) { return std::isfinite(v); });
}

// A given normal made a unit vector; false for none of use: a zero one (STL
// writers leave many) or one that is not a number has no direction.
bool UnitNormal(double x, double y, double z, Point3d& n) {
    const double length = std::sqrt(x * x + y * y + z * z);
    if (!std::isfinite(length) || !(length > 1e-12)) return false;
    n = {x / length, y / length, z / length};
    return true;
}

// Runs make(from, to) over [0, count), a big count in two halves at once,
// as a scene's bodies are made.
template <class Make>
void OnTwoThreads(std::size_t count, const Make& make) {
    std::thread second;
    const std::size_t half = count >= kTrianglesForTwoThreads ? count / 2 : count;
    if (half < count) {
        try {
            second = std::thread(make, half, count);
        } catch (const std::system_error&) {
            // No thread to be had: this one does it all.
        }
    }
    make(std::size_t{0}, second.joinable() ? half : count);
    if (second.joinable()) second.join();
}

// Facets of a binary STL read a run at a time into a buffer of this size,
// small enough to stay in the cache: the file is never held whole.
constexpr std::size_t kStlRuns = 4096;
constexpr std::size_t kStlRunBytes = kStlRuns * kStlFacetBytes;

// Calls use(t, facet) for the facets [from, to) of the binary STL open as
// `file`, read through `run` (kStlRunBytes); false when the file ends sooner.
template <class Use>
bool ForEachStlFacet(int file, std::size_t from, std::size_t to, uint8_t* run, const Use& use) {
    for (std::size_t first = from; first < to; first += kStlRuns) {
        const std::size_t n = std::min(kStlRuns, to - first);
        const std::size_t length = n * kStlFacetBytes;
        if (ReadFullyAt(file, run, length, kStlHeaderBytes + first * kStlFacetBytes) !=
            static_cast<ssize_t>(length))
            return false;
        for (std::size_t i = 0; i < n; ++i) {
            float facet[12];
            ReadStlFacet(run + i * kStlFacetBytes, facet);
            use(first + i, facet);
        }
    }
    return true;
}

// The checks every mesh must pass, whichever reader made it.
bool MeshHoldsTogether(const ForeignMesh& mesh, std::size_t materials) {
    const std::size_t n = mesh.positions.size() / 3;
    if (mesh.positions.size() % 3 != 0 || mesh.indices.size() % 3 != 0) return false;
    if (!mesh.normals.empty() && mesh.normals.size() != 3 * n) return false;
    if (!mesh.texCoords.empty() && mesh.texCoords.size() != 2 * n) return false;
    if (!mesh.colours.empty() && mesh.colours.size() != 4 * n) return false;
    if (mesh.material < -1 || (mesh.material >= 0 && static_cast<std::size_t>(mesh.material) >= materials))
        return false;
    if (!std::all_of(mesh.positions.begin(), mesh.positions.end(), [](float v) { return std::isfinite(v); }))
        return false;
    return std::all_of(mesh.indices.begin(), mesh.indices.end(), [n](uint32_t i) { return i < n; });
}

// One body to make: a mesh under its node, all its triangles or those of one colour.
struct BodyPlan {
    const ForeignNode* node = nullptr;
    CZovNode* group = nullptr;
    int mesh = -1;
    // The node's placement in the model: groups place nothing when drawn,
    // so the body carries it.
    Matrix world{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool mirrored = false;
    std::vector<uint32_t> triangles;  // empty: all of the mesh
    std::array<float, 4> colour{};
    bool vertexColour = false;
    std::size_t triangleCount = 0;
    std::size_t firstCorner = 0;
};

class Builder {
  public:
    Builder(const ForeignModel& model, const ForeignLimits& limits, SceneData& doc, std::string& why)
        : model_(model), limits_(limits), doc_(doc), why_(why) {}

    bool Build(CZovNode& root) {
        for (const ForeignMesh& mesh : model_.meshes)
            if (!MeshHoldsTogether(mesh, model_.materials.size())) return Fail("модель повреждена");
        const Matrix identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        if (!(model_.unitScale > 0) || !std::isfinite(model_.unitScale)) return Fail("модель повреждена");
        if (!Measure(model_.root, identity, 0)) return false;
        SetSceneBlocks();
        if (!Plan(model_.root, root, identity, 0)) return false;
        if (!MakeBodies()) return false;
        doc_.objectCount = lastId_;
        return true;
    }

    // A binary STL that IsSoundBinaryStl found sound, open as `file`, with
    // the `count` triangles it announces: the scene the general path would
    // build from ReadBinaryStl's mesh, made straight from the file into the
    // body's corners, with no copy of the file or of the mesh on the way.
    bool BuildBinaryStl(int file, std::size_t count, CZovNode& root) {
        if (count == 0) return Fail("в модели нет треугольников");
        if (count > limits_.maxTriangles) return Fail("слишком много треугольников");
        if (count > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 3))
            return Fail("слишком много треугольников в одной сетке");
        std::vector<uint8_t> runs(2 * kStlRunBytes);  // one for each thread
        Box box;
        bool finite = true;
        if (!StlBox(file, count, runs.data(), box, finite)) return Fail("файл не читается");
        if (!finite) return Fail("модель повреждена");
        const Matrix identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        AddBox(box, identity);
        SetSceneBlocks();
        CZovNode* group = root.AddGroup(Record(kKindGroup, identity));
        group->SetName({});
        auto block = std::make_shared<MallocArray<Point3f>>(AllocateUninitialised<Point3f>(6 * count));
        if (!*block) return Fail("не хватает памяти");
        Point3f* corners = block->get();
        const double f = model_.unitScale / scale_;
        bool read[2] = {true, true};
        OnTwoThreads(count, [&](std::size_t from, std::size_t to) {
            const std::size_t part = from == 0 ? 0 : 1;
            read[part] = ForEachStlFacet(
                file, from, to, runs.data() + part * kStlRunBytes,
                [&](std::size_t t, const float(&facet)[12]) {
                    Point3d p[3];
                    for (std::size_t k = 0; k < 3; ++k) {
                        p[k] = {f * facet[3 + 3 * k], f * facet[4 + 3 * k], f * facet[5 + 3 * k]};
                        corners[3 * t + k] = ToFloat(p[k]);
                    }
                    Point3d n;
                    if (!UnitNormal(facet[0], facet[1], facet[2], n))
                        CMatrix().TriangleNormal(p[0], p[1], p[2], n);
                    const Point3f normal = ToFloat(n);
                    for (std::size_t k = 0; k < 3; ++k) corners[3 * (count + t) + k] = normal;
                });
        });
        // The file changed under the reader since it was measured.
        if (!read[0] || !read[1]) return Fail("файл не читается");
        static const ForeignMaterial kNoMaterial;
        auto body = std::make_unique<CBrepObj>();
        body->Adopt(BodyRecord(kNoMaterial, BodyPlan{}), group, &doc_, block, corners, count);
        body->SetName({});
        group->AddObject(std::move(body));
        doc_.objectCount = lastId_;
        return true;
    }

  private:
    bool Fail(const std::string& reason) {
        why_ = reason;
        return false;
    }

    // The box of the model in scene-file units and its triangle count, each
    // mesh counted as often as nodes hold it.
    bool Measure(const ForeignNode& node, const Matrix& parent, int depth) {
        if (depth > limits_.maxNodeDepth || ++nodes_ > limits_.maxNodes)
            return Fail("слишком много или слишком глубоко вложенных узлов");
        if (!Finite(node.transform)) return Fail("модель повреждена");
        const Matrix world = Multiply(parent, node.transform);
        for (int m : node.meshes) {
            if (m < 0 || static_cast<std::size_t>(m) >= model_.meshes.size())
                return Fail("модель повреждена");
            const ForeignMesh& mesh = model_.meshes[static_cast<std::size_t>(m)];
            totalTriangles_ += mesh.indices.size() / 3;
            if (totalTriangles_ > limits_.maxTriangles) return Fail("слишком много треугольников");
            // The corners of the mesh's own box, placed: a box that holds
            // the placed mesh, exact unless the placement turns it.
            AddBox(LocalBox(static_cast<std::size_t>(m)), world);
        }
        for (const ForeignNode& child : node.children)
            if (!Measure(child, world, depth + 1)) return false;
        return true;
    }

    using Box = std::pair<std::array<double, 3>, std::array<double, 3>>;

    // Widens the model's box to hold a mesh's own box, placed by `world`:
    // exact unless the placement turns it.
    void AddBox(const Box& box, const Matrix& world) {
        const auto& [low, high] = box;
        if (!(low[0] <= high[0])) return;
        for (int corner = 0; corner < 8; ++corner) {
            const double p[3] = {(corner & 1) ? high[0] : low[0], (corner & 2) ? high[1] : low[1],
                                 (corner & 4) ? high[2] : low[2]};
            for (std::size_t r = 0; r < 3; ++r) {
                const double x = model_.unitScale * (world[r] * p[0] + world[4 + r] * p[1] +
                                                     world[8 + r] * p[2] + world[12 + r]);
                low_[r] = std::min(low_[r], x);
                high_[r] = std::max(high_[r], x);
            }
        }
    }

    // The box of a binary STL's corners, `finite` false when a coordinate is
    // not a finite number (the general path refuses such a mesh); false when
    // the file cannot be read.
    static bool StlBox(int file, std::size_t count, uint8_t* runs, Box& box, bool& finite) {
        struct Part {
            std::array<float, 3> low, high;
            bool finite = true, read = true;
        };
        const float inf = std::numeric_limits<float>::infinity();
        Part parts[2] = {{{inf, inf, inf}, {-inf, -inf, -inf}}, {{inf, inf, inf}, {-inf, -inf, -inf}}};
        OnTwoThreads(count, [&](std::size_t from, std::size_t to) {
            const std::size_t part = from == 0 ? 0 : 1;
            // Each in a variable of its own, where it stays in a register.
            float lowX = inf, lowY = inf, lowZ = inf, highX = -inf, highY = -inf, highZ = -inf;
            bool allFinite = true;
            const bool read = ForEachStlFacet(
                file, from, to, runs + part * kStlRunBytes, [&](std::size_t, const float(&facet)[12]) {
                    float zero = 0.f;  // NaN after an infinity or a NaN
                    for (std::size_t k = 3; k < 12; k += 3) {
                        lowX = std::min(lowX, facet[k]);
                        lowY = std::min(lowY, facet[k + 1]);
                        lowZ = std::min(lowZ, facet[k + 2]);
                        highX = std::max(highX, facet[k]);
                        highY = std::max(highY, facet[k + 1]);
                        highZ = std::max(highZ, facet[k + 2]);
                        zero += facet[k] * 0.f + facet[k + 1] * 0.f + facet[k + 2] * 0.f;
                    }
                    allFinite &= zero == 0.f;
                });
            parts[part] = {{lowX, lowY, lowZ}, {highX, highY, highZ}, allFinite, read};
        });
        finite = parts[0].finite && parts[1].finite;
        for (std::size_t r = 0; r < 3; ++r) {
            box.first[r] = std::min(parts[0].low[r], parts[1].low[r]);
            box.second[r] = std::max(parts[0].high[r], parts[1].high[r]);
        }
        return parts[0].read && parts[1].read;
    }

    // The box of a mesh's vertices in its own space; low above high for none.
    const Box& LocalBox(std::size_t mesh) {
        if (boxes_.empty()) {
            boxes_.resize(model_.meshes.size());
            for (std::size_t i = 0; i < model_.meshes.size(); ++i) {
                const double inf = std::numeric_limits<double>::infinity();
                Box box{{inf, inf, inf}, {-inf, -inf, -inf}};
                const std::vector<float>& p = model_.meshes[i].positions;
                for (std::size_t v = 0; v + 2 < p.size(); v += 3)
                    for (std::size_t r = 0; r < 3; ++r) {
                        box.first[r] = std::min(box.first[r], static_cast<double>(p[v + r]));
                        box.second[r] = std::max(box.second[r], static_cast<double>(p[v + r]));
                    }
                boxes_[i] = box;
            }
        }
        return boxes_[mesh];
    }

    // What a scene file would carry: the box, the scale and a camera that
    // shows it all, one lamp shining from the eye, some ambient light.
    void SetSceneBlocks() {
        std::copy_n(kSceneSignature, sizeof kSceneSignature, doc_.header.bytes.begin());
        if (!(low_[0] <= high_[0])) low_ = high_ = {0, 0, 0};  // nothing to show
        SceneExtents& e = doc_.extents;
        e.set(0, Point3d{low_[0], low_[1], low_[2]});
        e.set(24, Point3d{high_[0], high_[1], high_[2]});
        const double dx = high_[0] - low_[0], dy = high_[1] - low_[1], dz = high_[2] - low_[2];
        const double diagonal = std::sqrt(dx * dx + dy * dy + dz * dz);
        scale_ = std::isfinite(diagonal) && diagonal > 0 ? diagonal : 1.0;
        e.setScale(scale_);
        const double half = kViewAngleDegrees / 2 * std::numbers::pi / 180;
        e.set(80, std::tan(half));
        const Point3d centre{(low_[0] + high_[0]) / 2 / scale_, (low_[1] + high_[1]) / 2 / scale_,
                             (low_[2] + high_[2]) / 2 / scale_};
        // The whole box lies in a sphere of half a scene unit around its centre.
        const double distance = 0.5 / std::sin(half) * 1.05;
        const Point3d eye = centre + kViewDirection * distance / Length(kViewDirection);
        e.setEye(eye);
        e.setTarget(centre);
        e.setUp({0, 0, 1});
        e.setLoaded(1);
        e.setAngleStep(5);
        e.setLinearStep(0.01);

        SceneOptions& o = doc_.options;
        const auto ambient = static_cast<int32_t>(std::lround(kAmbient * 255));
        o.set(0, int32_t{0});                              // black background
        o.set(4, ambient | ambient << 8 | ambient << 16);  // ambient colour
        o.set(24, 1.0);                                    // picture zoom
        o.set(44, int32_t{kFilterNoLampSymbols});          // no symbol for the headlight
        o.set(48, int32_t{kRenderAmbient});
        o.set(56, int32_t{1});  // one lamp
        doc_.ambient = {kAmbient, kAmbient, kAmbient, 0.f};
        COpenGLLamp& lamp = doc_.lamps[0];
        lamp = COpenGLLamp{};
        // A directional lamp shining from the eye wherever it goes.
        lamp.SetAtEye(true);
        lamp.SetPosition(0.f, 0.f, 1.f, 0.f);
        lamp.SetTarget(0.f, 0.f, 0.f, 0.f);
        lamp.SetSpecular(0.3f);
    }

    NodeRecord Record(int kind, const Matrix& transform) {
        NodeRecord r;
        r.id = ++lastId_;
        r.kind = kind;
        // As a scene file holds it: row order, translation in file units.
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                double v = transform[static_cast<std::size_t>(4 * c + row)];
                if (c == 3 && row < 3) v *= model_.unitScale;
                r.transform[static_cast<std::size_t>(4 * row + c)] = v;
            }
        return r;
    }

    bool Plan(const ForeignNode& node, CZovNode& parent, const Matrix& parentWorld, int depth) {
        CZovNode* group = parent.AddGroup(Record(kKindGroup, node.transform));
        group->SetName(node.name);
        const Matrix world = Multiply(parentWorld, node.transform);
        for (int m : node.meshes) PlanMesh(node, *group, m, world);
        for (const ForeignNode& child : node.children)
            if (!Plan(child, *group, world, depth + 1)) return false;
        return true;
    }

    static BodyPlan Planned(const ForeignNode& node, CZovNode& group, int mesh, const Matrix& world) {
        BodyPlan plan;
        plan.node = &node;
        plan.group = &group;
        plan.mesh = mesh;
        plan.world = world;
        plan.mirrored = Mirrors(world);
        return plan;
    }

    // A mesh with corner colours and no picture becomes a body per colour,
    // or one in their average when there are too many.
    void PlanMesh(const ForeignNode& node, CZovNode& group, int m, const Matrix& world) {
        const ForeignMesh& mesh = model_.meshes[static_cast<std::size_t>(m)];
        BodyPlan plan = Planned(node, group, m, world);
        plan.triangleCount = mesh.indices.size() / 3;
        if (mesh.colours.empty() || HasPicture(mesh)) {
            plans_.push_back(std::move(plan));
            return;
        }
        std::map<uint32_t, std::size_t> byColour;  // packed RGBA bytes to its plan
        std::vector<BodyPlan> split;
        for (std::size_t t = 0; t < plan.triangleCount && split.size() <= kMaxColourBodies; ++t) {
            std::array<float, 4> c{};
            for (int k = 0; k < 3; ++k)
                for (std::size_t i = 0; i < 4; ++i) c[i] += mesh.colours[4 * mesh.indices[3 * t + k] + i] / 3;
            uint32_t key = 0;
            for (float v : c)
                key = key << 8 | static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
            auto [at, added] = byColour.emplace(key, split.size());
            if (added) {
                split.push_back(Planned(node, group, m, world));
                for (std::size_t i = 0; i < 4; ++i)
                    split.back().colour[i] = static_cast<float>((key >> (24 - 8 * i)) & 0xFF) / 255.f;
                split.back().vertexColour = true;
            }
            split[at->second].triangles.push_back(static_cast<uint32_t>(t));
        }
        if (split.size() <= kMaxColourBodies) {
            for (BodyPlan& part : split) {
                part.triangleCount = part.triangles.size();
                plans_.push_back(std::move(part));
            }
            return;
        }
        std::array<double, 4> sum{};
        for (std::size_t i = 0; i < mesh.colours.size(); ++i) sum[i % 4] += mesh.colours[i];
        const double n = static_cast<double>(mesh.colours.size() / 4);
        for (std::size_t i = 0; i < 4; ++i) plan.colour[i] = static_cast<float>(sum[i] / n);
        plan.vertexColour = true;
        plans_.push_back(std::move(plan));
    }

    bool HasPicture(const ForeignMesh& mesh) {
        return !mesh.texCoords.empty() && Picture(mesh.material) != nullptr;
    }

    // The decoded picture of a material, once per material; null for none or
    // one that cannot be read.
    std::shared_ptr<const RgbPicture> Picture(int material) {
        if (material < 0) return nullptr;
        auto [at, added] = pictures_.emplace(material, nullptr);
        if (!added) return at->second;
        const ForeignMaterial& m = model_.materials[static_cast<std::size_t>(material)];
        if (m.texturePath.empty() && m.embeddedTexture.empty()) return nullptr;
        if (++pictureCount_ > limits_.maxPictures) return nullptr;
        RgbPicture picture;
        if (!m.embeddedTexture.empty()) {
            picture = DecodePicture(m.embeddedTexture, limits_.maxPicturePixels);
        } else {
            FileBytes bytes;
            if (ReadModelFile(m.texturePath, limits_.maxFileBytes, bytes))
                picture = DecodePicture(bytes.bytes(), limits_.maxPicturePixels);
        }
        if (picture.empty()) return nullptr;
        at->second = std::make_shared<const RgbPicture>(FitPicture(picture));
        return at->second;
    }

    // The picture at a power-of-two size no larger than the texture limit,
    // which every GL takes.
    static RgbPicture FitPicture(const RgbPicture& in) {
        const auto side = [](int n) {
            int s = 1;
            while (s < n && s < kMaxForeignTextureSide) s *= 2;
            return s;
        };
        const int w = side(in.width), h = side(in.height);
        if (w == in.width && h == in.height) {
            RgbPicture copy{w, h, AllocateUninitialised<uint8_t>(in.byteCount())};
            if (copy.pixels) std::copy_n(in.pixels.get(), in.byteCount(), copy.pixels.get());
            return copy;
        }
        RgbPicture out{w, h, AllocateUninitialised<uint8_t>(static_cast<std::size_t>(w) * h * 3)};
        if (!out.pixels) return {};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = in.pixel(static_cast<int>(static_cast<int64_t>(x) * in.width / w),
                                            static_cast<int>(static_cast<int64_t>(y) * in.height / h));
                std::copy_n(p, 3, out.pixels.get() + (static_cast<std::size_t>(y) * w + x) * 3);
            }
        return out;
    }

    bool MakeBodies() {
        std::size_t triangles = 0;
        for (BodyPlan& plan : plans_) {
            if (plan.triangleCount > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 3))
                return Fail("слишком много треугольников в одной сетке");
            plan.firstCorner = 6 * triangles;
            triangles += plan.triangleCount;
        }
        auto block = std::make_shared<MallocArray<Point3f>>(AllocateUninitialised<Point3f>(6 * triangles));
        if (!*block) return Fail("не хватает памяти");
        for (const BodyPlan& plan : plans_)
            if (!MakeBody(plan, block)) return Fail("не хватает памяти");
        return true;
    }

    bool MakeBody(const BodyPlan& plan, const std::shared_ptr<MallocArray<Point3f>>& block) {
        const ForeignMesh& mesh = model_.meshes[static_cast<std::size_t>(plan.mesh)];
        static const ForeignMaterial kNoMaterial;
        const ForeignMaterial& material =
            mesh.material >= 0 ? model_.materials[static_cast<std::size_t>(mesh.material)] : kNoMaterial;
        Point3f* corners = block->get() + plan.firstCorner;
        const std::size_t count = plan.triangleCount;
        const double f = model_.unitScale / scale_;
        std::shared_ptr<const RgbPicture> picture = mesh.texCoords.empty() ? nullptr : Picture(mesh.material);
        MallocArray<float> uv;
        if (picture) {
            uv = AllocateUninitialised<float>(6 * count);
            if (!uv) return false;
        }
        const auto fill = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) {
                const std::size_t t = plan.triangles.empty() ? i : plan.triangles[i];
                Point3d p[3];
                for (int k = 0; k < 3; ++k) {
                    const std::size_t v = mesh.indices[3 * t + static_cast<std::size_t>(k)];
                    p[k] = {f * mesh.positions[3 * v], f * mesh.positions[3 * v + 1],
                            f * mesh.positions[3 * v + 2]};
                    corners[3 * i + static_cast<std::size_t>(k)] = ToFloat(p[k]);
                    if (uv) {
                        uv[6 * i + 2 * static_cast<std::size_t>(k)] = mesh.texCoords[2 * v];
                        uv[6 * i + 2 * static_cast<std::size_t>(k) + 1] = mesh.texCoords[2 * v + 1];
                    }
                }
                // The face's normal, made only when a corner has none of its own.
                Point3d face;
                bool faceMade = false;
                const auto faceNormal = [&] {
                    if (!faceMade) CMatrix().TriangleNormal(p[0], p[1], p[2], face);
                    faceMade = true;
                    return face;
                };
                for (int k = 0; k < 3; ++k) {
                    const std::size_t v = mesh.indices[3 * t + static_cast<std::size_t>(k)];
                    Point3d n;
                    const bool given =
                        !mesh.normals.empty() &&
                        UnitNormal(mesh.normals[3 * v], mesh.normals[3 * v + 1], mesh.normals[3 * v + 2], n);
                    if (!given) n = faceNormal();
                    if (plan.mirrored) n = {-n.x, -n.y, -n.z};
                    corners[3 * (count + i) + static_cast<std::size_t>(k)] = ToFloat(n);
                }
            }
        };
        OnTwoThreads(count, fill);
        auto body = std::make_unique<CBrepObj>();
        body->Adopt(BodyRecord(material, plan), plan.group, &doc_, block, corners, count);
        body->SetName(mesh.name);
        if (picture) body->SetOwnTexture(std::move(picture), std::move(uv));
        plan.group->AddObject(std::move(body));
        return true;
    }

    NodeRecord BodyRecord(const ForeignMaterial& material, const BodyPlan& plan) {
        NodeRecord r = Record(kKindBrep, plan.world);
        // Files of other programs do not agree on which side of a triangle is
        // its front: both sides are drawn.
        r.bodyType = kBodyTwoSided;
        r.faceCount = 1;
        std::array<float, 4> c = material.diffuse;
        if (plan.vertexColour) c = {plan.colour[0], plan.colour[1], plan.colour[2], plan.colour[3] * c[3]};
        const auto byte = [](float v) {
            return static_cast<int32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
        };
        r.colour = byte(c[0]) | byte(c[1]) << 8 | byte(c[2]) << 16;
        // The drawn diffuse colour is the colour scaled to this largest part:
        // its own largest part keeps it as it is; black still sets a material.
        const float largest = std::max({c[0], c[1], c[2]});
        r.diffuse = largest > 0.f ? largest : 1e-6f;
        r.specular = 0.2f * largest;
        r.transparency = std::clamp(1.f - c[3], 0.f, 1.f);
        r.emission = (material.emissive[0] + material.emissive[1] + material.emissive[2]) / 3;
        return r;
    }

    const ForeignModel& model_;
    const ForeignLimits& limits_;
    SceneData& doc_;
    std::string& why_;
    std::size_t nodes_ = 0;
    std::size_t totalTriangles_ = 0;
    std::array<double, 3> low_{std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::infinity()};
    std::array<double, 3> high_{-std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
    double scale_ = 1.0;
    int lastId_ = 0;
    std::vector<BodyPlan> plans_;
    std::vector<Box> boxes_;
    std::map<int, std::shared_ptr<const RgbPicture>> pictures_;
    std::size_t pictureCount_ = 0;
};

}  // namespace

bool BuildForeignScene(const ForeignModel& model, const ForeignLimits& limits, SceneData& document,
                       CZovNode& root, std::string& why) {
    try {
        return Builder(model, limits, document, why).Build(root);
    } catch (const std::bad_alloc&) {
        why = "не хватает памяти";
        return false;
    }
}

bool LoadForeignScene(const std::string& path, SceneData& document, CZovNode& root, std::string& why) {
    const ForeignLimits limits;
    if (ModelExtension(path) == "stl") {
        // A sound binary STL is read straight into the scene; anything else
        // (text, a file that cannot be read or whose count lies) takes the
        // general path, which says why.
        const UniqueFd file = OpenRegularFile(path);
        struct stat st {};
        uint8_t header[kStlHeaderBytes];
        if (file && ::fstat(file.get(), &st) == 0 &&
            static_cast<uint64_t>(st.st_size) <= limits.maxFileBytes &&
            ReadFullyAt(file.get(), header, sizeof header, 0) == static_cast<ssize_t>(sizeof header) &&
            IsSoundBinaryStl(header, static_cast<uint64_t>(st.st_size), limits)) {
            ForeignModel none;
            try {
                return Builder(none, limits, document, why)
                    .BuildBinaryStl(file.get(), BinaryStlTriangles(header), root);
            } catch (const std::bad_alloc&) {
                why = "не хватает памяти";
                return false;
            }
        }
    }
    ForeignModel model;
    return ReadForeignModel(path, limits, model, why) &&
           BuildForeignScene(model, limits, document, root, why);
}

}  // namespace q8
