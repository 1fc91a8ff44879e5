// SPDX-License-Identifier: MIT
#include "formats/WrlMesh.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "formats/WrlReasons.h"

namespace q8 {

namespace {

// One polygon of coordIndex: where its corners start and how many.
struct Polygon {
    // Offset in coordIndex of the polygon's first corner.
    std::size_t start;
    // Number of corners; only polygons of at least three are stored.
    std::size_t count;
};

// A per-vertex or per-face attribute of the face set: its values and how a
// corner finds its entry.
struct Attribute {
    const std::vector<float>* values = nullptr;  // null: the file gives none
    std::size_t width = 3;
    const std::vector<int32_t>* index = nullptr;  // null: by coordIndex (per vertex) or face number
    bool perVertex = true;
    // The reason reported when a corner's entry falls outside values.
    const char* outOfRange = nullptr;

    // Number of tuples in values; zero when the file gives none.
    std::size_t count() const { return values ? values->size() / width : 0; }
    // By coordIndex itself: then vertices may be shared.
    bool followsCoords() const { return !values || (perVertex && index->empty()); }
};

// Builds the attribute from link slot `link`: values are taken only when the linked node exists,
// has the expected kind and is not empty, otherwise the attribute counts as absent.
Attribute Linked(const WrlNode& faces, int link, WrlKind kind, std::size_t width,
                 const std::vector<int32_t>& index, bool perVertex, const char* outOfRange) {
    Attribute a;
    const WrlNodePtr& node = faces.links[link];
    if (node && node->kind == kind && !node->values.empty()) a.values = &node->values;
    a.width = width;
    a.index = &index;
    a.perVertex = perVertex;
    a.outOfRange = outOfRange;
    return a;
}

class FaceSetMaker {
  public:
    // The Coordinate link must be set; MakeWrlMesh checks it before constructing. Texture
    // coordinates are always treated as per vertex.
    FaceSetMaker(const WrlNode& node, const ForeignLimits& limits, WrlMeshBudget& budget, ForeignMesh& mesh)
        : faces_(node.faces), limits_(limits), budget_(budget), mesh_(mesh) {
        coords_ = &node.links[kCoordLink]->values;
        normals_ = Linked(node, kNormalLink, WrlKind::Normal, 3, faces_.normalIndex, faces_.normalPerVertex,
                          kWrlNormalIndex);
        colours_ = Linked(node, kColorLink, WrlKind::Color, 3, faces_.colorIndex, faces_.colorPerVertex,
                          kWrlColourIndex);
        texCoords_ = Linked(node, kTexCoordLink, WrlKind::TextureCoordinate, 2, faces_.texCoordIndex, true,
                            kWrlTexCoordIndex);
    }

    // Polygons must run first, because Check and both builders read polygons_, faceNumbers_ and
    // corners_.
    bool Make(const char*& why) {
        why_ = &why;
        if (!Polygons()) return false;
        // A face set with no drawable polygon succeeds and leaves the mesh empty.
        if (polygons_.empty()) return true;
        for (Attribute* a : {&normals_, &colours_, &texCoords_})
            if (a->values && !Check(*a)) return false;
        // Without normals of the file, creaseAngle 0 asks for flat faces; a
        // larger one is taken as smooth shading over shared corners.
        flat_ = !normals_.values && !(faces_.creaseAngle > 0);
        // Shared points are used only for smooth shading with every attribute following
        // coordIndex; otherwise each corner becomes its own vertex.
        return !flat_ && normals_.followsCoords() && colours_.followsCoords() && texCoords_.followsCoords()
                   ? Shared()
                   : Unrolled();
    }

  private:
    // Stores the reason in the caller's why and returns false, so callers can return its result
    // directly.
    bool Fail(const char* reason) {
        *why_ = reason;
        return false;
    }

    std::size_t PointCount() const { return coords_->size() / 3; }

    // Splits coordIndex at -1, checks its indices and counts the triangles.
    bool Polygons() {
        const std::vector<int32_t>& index = faces_.coordIndex;
        std::size_t triangles = 0, corners = 0, start = 0, face = 0;
        // Runs one step past the end so a last polygon without a closing -1 is still taken. For [0
        // 1 2 3 -1 4 5 -1 6 7 8], (0,4) is face 0, "4 5" is too small but counts as face 1, and
        // (8,3) is face 2: 3 triangles, 7 corners.
        for (std::size_t i = 0; i <= index.size(); ++i) {
            if (i < index.size() && index[i] != -1) {
                // Point indices are checked here, so the builders can index coords_ without
                // further checks.
                if (index[i] < 0 || static_cast<std::size_t>(index[i]) >= PointCount())
                    return Fail(kWrlCoordIndex);
                continue;
            }
            // A polygon of n corners fans into n - 2 triangles; two -1 in a row give an empty run
            // that is neither kept nor counted.
            if (i - start >= 3) {
                polygons_.push_back({start, i - start});
                faceNumbers_.push_back(face);
                triangles += i - start - 2;
                corners += i - start;
            }
            if (i > start) ++face;  // per-face lists count faces too small to draw
            start = i + 1;
        }
        // The room left is computed so it cannot underflow, even when the budget already exceeds
        // the limit.
        if (triangles > limits_.maxTriangles - std::min(budget_.triangles, limits_.maxTriangles))
            return Fail(kWrlTooManyTriangles);
        budget_.triangles += triangles;
        corners_ = corners;
        return true;
    }

    // The entry of attribute `a` for corner `corner` of face `face`; -1 for
    // an index list too short.
    int64_t Entry(const Attribute& a, std::size_t face, std::size_t corner) const {
        if (a.perVertex) {
            // Per vertex with no index list: the point number itself, as coordIndex gives it at
            // that corner.
            if (a.index->empty()) return faces_.coordIndex[corner];
            return corner < a.index->size() ? (*a.index)[corner] : -1;
        }
        // Per face with no index list: the face number, which also counts faces too small to draw.
        if (a.index->empty()) return static_cast<int64_t>(face);
        return face < a.index->size() ? (*a.index)[face] : -1;
    }

    // Every entry a triangle uses lies in the attribute's list.
    bool Check(const Attribute& a) {
        for (std::size_t f = 0; f < polygons_.size(); ++f) {
            const Polygon& p = polygons_[f];
            for (std::size_t c = p.start; c < p.start + p.count; ++c) {
                const int64_t entry = Entry(a, faceNumbers_[f], c);
                // Negative entries and the -1 of a short list both fail here, so the builders can
                // use entries unchecked.
                if (entry < 0 || static_cast<std::size_t>(entry) >= a.count()) return Fail(a.outOfRange);
            }
        }
        return true;
    }

    bool Reserve(std::size_t vertices) {
        // Mesh indices are uint32_t, so no more vertices than that can be addressed.
        if (vertices > limits_.maxVertices - std::min(budget_.vertices, limits_.maxVertices) ||
            vertices > std::numeric_limits<uint32_t>::max())
            return Fail(kWrlTooManyVertices);
        budget_.vertices += vertices;
        mesh_.positions.reserve(vertices * 3);
        // Flat faces get computed normals, so normals are reserved for them as well.
        if (normals_.values || flat_) mesh_.normals.reserve(vertices * 3);
        // Colours take four floats a vertex: the file's three and an alpha of 1.
        if (colours_.values) mesh_.colours.reserve(vertices * 4);
        if (texCoords_.values) mesh_.texCoords.reserve(vertices * 2);
        // corners minus twice the polygon count is the triangle count, the sum of n - 2 over
        // polygons.
        mesh_.indices.reserve((corners_ - 2 * polygons_.size()) * 3);
        return true;
    }

    // Fans the polygon from its first corner. With coordIndex the vertices are the file's point
    // numbers, without it first, first + 1 and so on. A pentagon gives (0,1,2), (0,2,3), (0,3,4);
    // with ccw FALSE the last two of each swap.
    void Triangles(const Polygon& p, uint32_t first, const std::vector<int32_t>* coordIndex) {
        auto vertex = [&](std::size_t k) {
            return coordIndex ? static_cast<uint32_t>((*coordIndex)[p.start + k])
                              : first + static_cast<uint32_t>(k);
        };
        for (std::size_t k = 1; k + 1 < p.count; ++k) {
            mesh_.indices.push_back(vertex(0));
            mesh_.indices.push_back(vertex(faces_.ccw ? k : k + 1));
            mesh_.indices.push_back(vertex(faces_.ccw ? k + 1 : k));
        }
    }

    static void Append(std::vector<float>& out, const Attribute& a, int64_t entry) {
        const float* v = a.values->data() + static_cast<std::size_t>(entry) * a.width;
        out.insert(out.end(), v, v + a.width);
    }

    // Vertices are the file's points: smooth shading over shared corners.
    bool Shared() {
        // Every file point becomes a vertex, used or not, so coordIndex can serve directly as the
        // mesh's indices.
        const std::size_t n = PointCount();
        if (!Reserve(n)) return false;
        mesh_.positions.assign(coords_->begin(), coords_->begin() + n * 3);
        auto copy = [n](const Attribute& a, std::vector<float>& out, std::size_t width) {
            if (!a.values) return;
            out.assign(n * width, 1.f);  // points no face uses keep a placeholder
            // Copying stops at the shorter of the point count and the attribute's tuples; for
            // colours, width 4 leaves the fourth float at 1 as alpha.
            for (std::size_t i = 0; i < std::min(n, a.count()); ++i)
                for (std::size_t k = 0; k < a.width; ++k) out[i * width + k] = (*a.values)[i * a.width + k];
        };
        copy(normals_, mesh_.normals, 3);
        copy(colours_, mesh_.colours, 4);
        copy(texCoords_, mesh_.texCoords, 2);
        // first is not used when coordIndex is given.
        for (const Polygon& p : polygons_) Triangles(p, 0, &faces_.coordIndex);
        return true;
    }

    // A vertex per polygon corner; flat faces get each polygon's own normal.
    bool Unrolled() {
        if (!Reserve(corners_)) return false;
        const std::vector<int32_t>& index = faces_.coordIndex;
        for (std::size_t f = 0; f < polygons_.size(); ++f) {
            const Polygon& p = polygons_[f];
            // Mesh index of this polygon's first vertex, which Triangles adds corner offsets to.
            const auto first = static_cast<uint32_t>(mesh_.positions.size() / 3);
            std::array<float, 3> normal{0, 0, 0};
            for (std::size_t c = p.start; c < p.start + p.count; ++c) {
                const float* v = coords_->data() + static_cast<std::size_t>(index[c]) * 3;
                mesh_.positions.insert(mesh_.positions.end(), v, v + 3);
                if (flat_) {  // Newell's normal, right for any simple polygon
                    // The last corner pairs with the first, closing the polygon for the normal
                    // sum.
                    const std::size_t next = c + 1 < p.start + p.count ? c + 1 : p.start;
                    const float* w = coords_->data() + static_cast<std::size_t>(index[next]) * 3;
                    normal[0] += (v[1] - w[1]) * (v[2] + w[2]);
                    normal[1] += (v[2] - w[2]) * (v[0] + w[0]);
                    normal[2] += (v[0] - w[0]) * (v[1] + w[1]);
                }
                const std::size_t face = faceNumbers_[f];
                if (normals_.values) Append(mesh_.normals, normals_, Entry(normals_, face, c));
                if (texCoords_.values) Append(mesh_.texCoords, texCoords_, Entry(texCoords_, face, c));
                if (colours_.values) {
                    Append(mesh_.colours, colours_, Entry(colours_, face, c));
                    // Alpha for the colour, since the file's colours have three channels.
                    mesh_.colours.push_back(1.f);
                }
            }
            if (flat_) {
                const float length =
                    std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
                // With ccw FALSE the corners run clockwise, so the sum is negated to face the
                // front; a degenerate polygon gets a zero normal.
                const float s = length > 0 ? (faces_.ccw ? 1.f : -1.f) / length : 0.f;
                // Every corner of the polygon gets the same normal, which is what makes the face
                // flat.
                for (std::size_t c = 0; c < p.count; ++c)
                    mesh_.normals.insert(mesh_.normals.end(), {normal[0] * s, normal[1] * s, normal[2] * s});
            }
            Triangles(p, first, nullptr);
        }
        return true;
    }

    const WrlFaceSet& faces_;
    const ForeignLimits& limits_;
    WrlMeshBudget& budget_;
    ForeignMesh& mesh_;
    const std::vector<float>* coords_ = nullptr;
    Attribute normals_, colours_, texCoords_;
    std::vector<Polygon> polygons_;
    std::vector<std::size_t> faceNumbers_;  // per polygon kept: its number among all polygons
    std::size_t corners_ = 0;
    bool flat_ = false;
    const char** why_ = nullptr;
};

bool MakeBox(const WrlNode& box, const ForeignLimits& limits, WrlMeshBudget& budget, ForeignMesh& mesh,
             const char*& why) {
    // A box always adds 6 faces of 2 triangles and 4 corners, 12 triangles and 24 vertices, both
    // checked before anything is added.
    if (12 > limits.maxTriangles - std::min(budget.triangles, limits.maxTriangles)) {
        why = kWrlTooManyTriangles;
        return false;
    }
    if (24 > limits.maxVertices - std::min(budget.vertices, limits.maxVertices)) {
        why = kWrlTooManyVertices;
        return false;
    }
    budget.triangles += 12;
    budget.vertices += 24;
    const std::array<float, 3> half{box.boxSize[0] / 2, box.boxSize[1] / 2, box.boxSize[2] / 2};
    // Each face: its axis and side; corners go anticlockwise seen from outside.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {1.f, -1.f}) {
            // The other two axes in cyclic order: axis 0 uses y and z, axis 2 uses x and y.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const auto first = static_cast<uint32_t>(mesh.positions.size() / 3);
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int c = 0; c < 4; ++c) {
                std::array<float, 3> p{}, n{};
                p[axis] = side * half[axis];
                // Mirroring u on the negative side keeps the winding anticlockwise from outside:
                // for axis 2 and side 1 the corners are (-x,-y), (x,-y), (x,y), (-x,y) seen from
                // +z; side -1 flips x, so they read anticlockwise from -z.
                p[u] = su[c] * half[u] * side;
                p[v] = sv[c] * half[v];
                n[axis] = side;
                mesh.positions.insert(mesh.positions.end(), p.begin(), p.end());
                mesh.normals.insert(mesh.normals.end(), n.begin(), n.end());
            }
            // Two triangles over the quad, (0,1,2) and (0,2,3).
            mesh.indices.insert(mesh.indices.end(),
                                {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    return true;
}

}  // namespace

bool MakeWrlMesh(const WrlNode& geometry, const ForeignLimits& limits, WrlMeshBudget& budget,
                 ForeignMesh& mesh, const char*& why) {
    if (geometry.kind == WrlKind::Box) return MakeBox(geometry, limits, budget, mesh, why);
    const WrlNodePtr& coord = geometry.links[kCoordLink];
    // Other geometry, and face sets without a Coordinate node, add nothing and are no error.
    if (geometry.kind != WrlKind::IndexedFaceSet || !coord || coord->kind != WrlKind::Coordinate) return true;
    FaceSetMaker maker(geometry, limits, budget, mesh);
    return maker.Make(why);
}

}  // namespace q8
