// SPDX-License-Identifier: MIT
#include "scene/CBrepObj.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "math/CMatrix.h"
#include "scene/RgbPicture.h"
#include "scene/SceneData.h"
#include "scene/TexCoords.h"

namespace q8 {

namespace {

// How a face stores its normals: one per vertex, one per triangle corner, or none, in which case
// MakeFaceCorners computes one per triangle.
enum NormalMode : uint8_t { kPerVertexNormals = 0, kPerCornerNormals = 1, kFlatNormals = 2 };

// 3T corners must fit the int count of one glDrawArrays call.
constexpr int64_t kMaxTriangles = std::numeric_limits<int32_t>::max() / 3;

// Copies the index-th point out of raw file bytes with memcpy, so the bytes need no alignment for
// Point3d; the caller keeps the index in range.
Point3d PointAt(std::span<const uint8_t> bytes, std::size_t index) {
    Point3d p;
    std::memcpy(&p, bytes.data() + index * sizeof(Point3d), sizeof(Point3d));
    return p;
}

// Triangle t's three 16-bit vertex indices sit back to back, so its bytes start at t times the
// size of the three.
void CornerIndices(std::span<const uint8_t> triangles, std::size_t t, int16_t (&index)[3]) {
    std::memcpy(index, triangles.data() + t * sizeof(index), sizeof(index));
}

}  // namespace

// Reads one face after its start byte: the normal mode, a reserved byte, the two counts, then the
// vertex, index and normal bytes and the end byte. It returns false on a short read, a negative
// count, a wrong end byte or any index outside the face's vertices.
bool CBrepObj::ReadFace(SceneSource& file, FaceView& face) {
    uint8_t reserved = 0;
    if (!file.read(face.normalMode) || !file.read(reserved) || !file.read(face.vertexCount) ||
        !file.read(face.triangleCount))
        return false;
    if (face.vertexCount < 0 || face.triangleCount < 0) return false;
    // Modes above 2 store no normals either: computed ones serve, as for mode 2.
    if (face.normalMode > kFlatNormals) face.normalMode = kFlatNormals;
    const auto nv = static_cast<std::size_t>(face.vertexCount);
    const auto nt = static_cast<std::size_t>(face.triangleCount);
    // Mode 0 stores one normal per vertex and mode 1 one per corner, so 10 vertices and 4
    // triangles need 10 or 12 points; mode 2 stores none.
    const std::size_t normalBytes = face.normalMode == kPerVertexNormals   ? nv * sizeof(Point3d)
                                    : face.normalMode == kPerCornerNormals ? nt * 3 * sizeof(Point3d)
                                                                           : 0;
    uint8_t end = 0;
    if (!file.take(nv * sizeof(Point3d), face.vertices) ||
        !file.take(nt * 3 * sizeof(int16_t), face.triangles) || !file.take(normalBytes, face.normals) ||
        !file.read(end) || end != CBrepObj::kFaceEnd)
        return false;
    // Every index is checked here once, so MakeFaceCorners can use them without checks.
    for (std::size_t t = 0; t < nt; ++t) {
        int16_t index[3];
        CornerIndices(face.triangles, t, index);
        for (int16_t i : index)
            if (i < 0 || i >= face.vertexCount) return false;
    }
    return true;
}

// Keeps a view of every face for MakeCorners; the scale goes unused because corners are divided by
// the scene scale only when they are made.
bool CBrepObj::ReadData(SceneSource& file, double /*scale*/) {
    faces_.clear();
    int64_t total = 0;
    for (int32_t i = 0; i < record_.faceCount; ++i) {
        uint8_t start = 0;
        if (!file.read(start) || start != kFaceStart) return false;
        if (record_.bodyType == kBodyNoTriangles) {
            // Such a body holds one empty face whatever its face count says.
            uint8_t end = 0;
            if (!file.read(end) || end != kFaceEnd) return false;
            // Any further faces the count claims are not read.
            break;
        }
        FaceView face;
        if (!ReadFace(file, face)) return false;
        total += face.triangleCount;
        // The running total is checked after each face, so counts that add past the int limit of
        // one draw call fail the whole read.
        if (total > kMaxTriangles) return false;
        faces_.push_back(face);
    }
    // Kept until PlaceCorners takes it as the drawn triangle count.
    faceTriangles_ = static_cast<std::size_t>(total);
    // The transform is still as the file holds it: converting it may change
    // the mirroring test's arithmetic, so it is asked now.
    mirrored_ = CMatrix().IsMirroring(record_.transform) != 0;
    InheritHiddenFlag();
    return true;
}

// Points the body at its share of the scene's shared block; the shared pointer keeps the block
// alive while any body uses it, and the read triangle count becomes the drawn count, which
// kMaxTriangles keeps within an int.
void CBrepObj::PlaceCorners(std::shared_ptr<MallocArray<Point3f>> block, Point3f* vertices,
                            Point3f* normals) {
    block_ = std::move(block);
    vertices_ = vertices;
    normals_ = normals;
    triangleCount_ = static_cast<int>(faceTriangles_);
}

// Makes the body's triangles [first, first + count) by clipping that range against each face's run
// of triangles. Example: with faces of 4 and 6 triangles, first 2 and count 5, face 0 makes its
// triangles 2 to 3 at corner 6, and face 1 makes its triangles 0 to 2 at corner 12. Two threads
// may make disjoint ranges of one body, since each call writes only its own corners.
void CBrepObj::MakeCorners(std::size_t first, std::size_t count) {
    std::size_t faceFirst = 0;  // the body's index of the face's first triangle
    for (const FaceView& face : faces_) {
        const auto n = static_cast<std::size_t>(face.triangleCount);
        const std::size_t from = std::max(first, faceFirst), to = std::min(first + count, faceFirst + n);
        if (from < to) MakeFaceCorners(face, from - faceFirst, to - faceFirst, 3 * from);
        faceFirst += n;
    }
    // A mirroring transform turns faces inside out, so the normals just made are negated to keep
    // them pointing the way the faces do once the transform is applied.
    if (mirrored_)
        for (std::size_t i = 3 * first; i < 3 * (first + count); ++i)
            normals_[i] = {-normals_[i].x, -normals_[i].y, -normals_[i].z};
}

// Writes triangles [from, to) of one face, starting at corner c of the body's arrays. Every vertex
// of the face is divided by the scene scale first, even when only part of the face is made.
void CBrepObj::MakeFaceCorners(const FaceView& face, std::size_t from, std::size_t to, std::size_t c) {
    const double scale = document_->scale();
    std::vector<Point3d> faceVertices(static_cast<std::size_t>(face.vertexCount));
    for (std::size_t v = 0; v < faceVertices.size(); ++v) {
        const Point3d p = PointAt(face.vertices, v);
        faceVertices[v] = p / scale;
    }
    const CMatrix math;
    for (std::size_t t = from; t < to; ++t, c += 3) {
        int16_t index[3];  // checked while reading
        CornerIndices(face.triangles, t, index);
        for (int k = 0; k < 3; ++k)
            vertices_[c + k] = ToFloat(faceVertices[static_cast<std::size_t>(index[k])]);
        switch (face.normalMode) {
            case kPerVertexNormals:
                for (int k = 0; k < 3; ++k)
                    normals_[c + k] = ToFloat(PointAt(face.normals, static_cast<std::size_t>(index[k])));
                break;
            case kPerCornerNormals:
                for (int k = 0; k < 3; ++k) normals_[c + k] = ToFloat(PointAt(face.normals, 3 * t + k));
                break;
            default: {
                // From the double corners, as exact as the file allows.
                Point3d n;
                math.TriangleNormal(faceVertices[static_cast<std::size_t>(index[0])],
                                    faceVertices[static_cast<std::size_t>(index[1])],
                                    faceVertices[static_cast<std::size_t>(index[2])], n);
                // All three corners share the one face normal, which shades the triangle flat.
                normals_[c] = normals_[c + 1] = normals_[c + 2] = ToFloat(n);
                break;
            }
        }
    }
}

// The face views are dropped in either case; when made is false, the block is also released and
// the count set to 0, so the body draws nothing.
void CBrepObj::FinishCorners(bool made) {
    faces_.clear();
    faces_.shrink_to_fit();
    faceTriangles_ = 0;
    if (made) return;
    block_.reset();
    vertices_ = normals_ = nullptr;
    triangleCount_ = 0;
}

// Takes an already made block of corners, whose normals follow the 3 × triangles vertices.
// faceTriangles_ is set only so PlaceCorners takes the count from it, then cleared as
// FinishCorners would clear it.
void CBrepObj::Adopt(const NodeRecord& record, CZovNode* parent, SceneData* document,
                     std::shared_ptr<MallocArray<Point3f>> block, Point3f* corners, std::size_t triangles) {
    record_ = record;
    parent_ = parent;
    document_ = document;
    ConvertTransform(record_.transform, document->scale());
    faceTriangles_ = triangles;
    PlaceCorners(std::move(block), corners, corners + 3 * triangles);
    faceTriangles_ = 0;
}

void CBrepObj::SetOwnTexture(std::shared_ptr<const RgbPicture> picture, MallocArray<float> texCoords) {
    ownPicture_ = std::move(picture);
    ownTexCoords_ = std::move(texCoords);
}

// A null material drops the coordinates whatever textured says.
void CBrepObj::SetBinding(const MAT_PARAM* material, bool textured) {
    bound_ = material;
    ComputeTexCoords(material != nullptr && textured);
}

// Only bodies that show a picture carry coordinates: most bodies are plain
// colour, and the array would cost as much memory as the vertices.
void CBrepObj::ComputeTexCoords(bool wanted) {
    texCoords_.reset();
    if (!wanted) return;
    // Six floats per triangle, one (u, v) pair for each of its three corners; if allocation fails,
    // the body simply has no coordinates.
    texCoords_ = AllocateUninitialised<float>(6 * static_cast<std::size_t>(triangleCount_));
    if (texCoords_)
        MakeTexCoords(triangleCount_, record_, vertices_, normals_, texCoords_.get(), document_->scale());
}

}  // namespace q8
