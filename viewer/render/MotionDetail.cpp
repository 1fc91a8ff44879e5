// SPDX-License-Identifier: MIT
#include "render/MotionDetail.h"

#include <meshoptimizer.h>

#include <cmath>

#include "render/MeshBuffers.h"
#include "scene/CBrepObj.h"

namespace q8 {

namespace {

// The share of triangles each level keeps of the one before.
constexpr std::size_t kLevelDivisor = 4;
// Borders stay where they are, so that neighbouring bodies that meet there
// show no cracks between them; the count alone limits the simplifier.
constexpr float kCarefulError = 1.f;
// Where the careful simplifier keeps more than this share (a soup of loose
// triangles, borders everywhere), the sloppy one, which ignores the surface,
// takes over.
constexpr double kCarefulEnough = 0.75;
constexpr float kSloppyError = 1.f;

// Welds corners of one position into one vertex whose normal is the mean of
// theirs, so that the simplifier sees a connected surface.
void Weld(const Point3f* vertices, const Point3f* normals, std::size_t corners, SimplifiedBody& out,
          std::vector<uint32_t>& indices) {
    std::vector<unsigned> remap(corners);
    const std::size_t unique = meshopt_generateVertexRemap(
        remap.data(), static_cast<const unsigned*>(nullptr), corners, vertices, corners, sizeof(Point3f));
    out.vertices.assign(unique, {});
    std::vector<Point3f> sums(unique), first(unique);
    std::vector<bool> seen(unique, false);
    for (std::size_t c = 0; c < corners; ++c) {
        const unsigned v = remap[c];
        out.vertices[v] = vertices[c];
        if (!seen[v]) first[v] = normals[c];
        seen[v] = true;
        sums[v].x += normals[c].x;
        sums[v].y += normals[c].y;
        sums[v].z += normals[c].z;
    }
    out.normals.resize(unique);
    for (std::size_t v = 0; v < unique; ++v) {
        const Point3f& s = sums[v];
        const float length = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
        // Opposite faces of a thin wall cancel out: such a vertex keeps one of them.
        out.normals[v] = length > 1e-6f ? Point3f{s.x / length, s.y / length, s.z / length} : first[v];
    }
    indices.assign(remap.begin(), remap.end());
}

std::vector<uint32_t> Simplify(const std::vector<uint32_t>& from, const std::vector<Point3f>& vertices) {
    const std::size_t target = std::max<std::size_t>(from.size() / 3 / kLevelDivisor, 1) * 3;
    std::vector<uint32_t> to(from.size());
    const auto* positions = &vertices[0].x;
    float error = 0;
    std::size_t count =
        meshopt_simplify(to.data(), from.data(), from.size(), positions, vertices.size(), sizeof(Point3f),
                         target, kCarefulError, meshopt_SimplifyLockBorder, &error);
    if (static_cast<double>(count) > kCarefulEnough * static_cast<double>(from.size()))
        count = meshopt_simplifySloppy(to.data(), from.data(), from.size(), positions, vertices.size(),
                                       sizeof(Point3f), target, kSloppyError, &error);
    // A level that loses everything, or saves nothing, is the one before.
    if (count == 0 || count >= from.size()) return from;
    to.resize(count);
    return to;
}

// Keeps only the vertices some level uses: the sloppy simplifier may pick
// any vertex of the body, not only those of the level it starts from.
void Compact(SimplifiedBody& body) {
    // Coarsest first: the vertices of a coarse level then lie together at the
    // start instead of strewn among the finer ones'.
    std::vector<uint32_t> all;
    for (auto level = body.levels.rbegin(); level != body.levels.rend(); ++level)
        all.insert(all.end(), level->begin(), level->end());
    std::vector<unsigned> remap(body.vertices.size());
    const std::size_t used =
        meshopt_optimizeVertexFetchRemap(remap.data(), all.data(), all.size(), body.vertices.size());
    std::vector<Point3f> vertices(used), normals(used);
    for (std::size_t v = 0; v < remap.size(); ++v) {
        if (remap[v] == ~0u) continue;
        vertices[remap[v]] = body.vertices[v];
        normals[remap[v]] = body.normals[v];
    }
    body.vertices.swap(vertices);
    body.normals.swap(normals);
    for (int level = 1; level < kDetailLevels; ++level)
        for (uint32_t& index : body.levels[static_cast<std::size_t>(level)]) index = remap[index];
}

}  // namespace

const DetailData::Body* DetailData::Find(const CBrepObj& body) const {
    const auto found = order.find(&body);
    return found != order.end() ? &bodies[static_cast<std::size_t>(found->second)] : nullptr;
}

SimplifiedBody SimplifyBody(const Point3f* vertices, const Point3f* normals, int triangles) {
    SimplifiedBody body;
    if (triangles < kMinSimplifiedTriangles || vertices == nullptr || normals == nullptr) return body;
    std::vector<uint32_t> level;
    Weld(vertices, normals, 3 * static_cast<std::size_t>(triangles), body, level);
    for (int i = 1; i < kDetailLevels; ++i) {
        level = Simplify(level, body.vertices);
        body.levels[static_cast<std::size_t>(i)] = level;
    }
    Compact(body);
    return body;
}

void MotionDetail::Start(const CZovNode& root) {
    if (started_) return;
    started_ = true;
    cancel_ = false;
    try {
        worker_ = std::thread(&MotionDetail::Build, this, BodiesInDrawingOrder(root));
    } catch (const std::system_error&) {
        // No thread to be had: frames go on at full detail.
    }
}

void MotionDetail::Wait() {
    if (worker_.joinable()) worker_.join();
}

void MotionDetail::Stop() {
    cancel_ = true;
    Wait();
}

std::shared_ptr<const DetailData> MotionDetail::Data() const {
    std::lock_guard lock(mutex_);
    return data_;
}

void MotionDetail::Publish(std::shared_ptr<const DetailData> data) {
    std::lock_guard lock(mutex_);
    data_ = std::move(data);
}

void MotionDetail::Build(std::vector<const CBrepObj*> bodies) {
    auto data = std::make_shared<DetailData>();
    data->bodies.resize(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const CBrepObj& body = *bodies[i];
        DetailData::Body& d = data->bodies[i];
        d.triangles = body.TriangleCount();
        const std::size_t corners = 3 * static_cast<std::size_t>(std::max(d.triangles, 0));
        if (body.Vertices() != nullptr)
            for (std::size_t c = 0; c < corners; ++c) d.box.Add(body.Vertices()[c]);
        data->order.emplace(&body, static_cast<int>(i));
        data->levelTriangles[0] += d.triangles;
    }
    Publish(std::make_shared<DetailData>(*data));

    std::vector<SimplifiedBody> simplified(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (cancel_) return;
        simplified[i] = SimplifyBody(bodies[i]->Vertices(), bodies[i]->Normals(), bodies[i]->TriangleCount());
    }
    // One vertex array, and the indices level by level in drawing order.
    std::vector<uint32_t> base(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        base[i] = static_cast<uint32_t>(data->vertices.size());
        SimplifiedBody& s = simplified[i];
        data->vertices.insert(data->vertices.end(), s.vertices.begin(), s.vertices.end());
        data->normals.insert(data->normals.end(), s.normals.begin(), s.normals.end());
        s.vertices = {};
        s.normals = {};
    }
    for (int level = 1; level < kDetailLevels; ++level) {
        const auto l = static_cast<std::size_t>(level);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            DetailData::Body& d = data->bodies[i];
            const std::vector<uint32_t>& indices = simplified[i].levels[l];
            d.simplified = !indices.empty();
            if (!d.simplified) {
                data->levelTriangles[l] += d.triangles;
                continue;
            }
            d.first[l] = static_cast<int>(data->indices.size());
            d.count[l] = static_cast<int>(indices.size());
            for (uint32_t index : indices) data->indices.push_back(base[i] + index);
            data->levelTriangles[l] += static_cast<long long>(indices.size() / 3);
        }
    }
    data->levelsReady = true;
    Publish(std::move(data));
}

}  // namespace q8
