// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/MallocArray.h"
#include "scene/CZovObj.h"

namespace q8 {

struct MAT_PARAM;
struct RgbPicture;

// A triangle mesh body, kept as flat per-corner float arrays so that it draws
// with one call: three vertices and three normals per triangle, and three
// (u, v) pairs while a material with a picture is bound.
class CBrepObj : public CZovObj {
  public:
    // Face bytes of the file.
    static constexpr uint8_t kFaceStart = 1;
    static constexpr uint8_t kFaceEnd = 11;

    // The library material the body is bound to (null for none). A `textured`
    // one (it has a picture) recomputes the texture coordinates from the
    // record's mapping; any other drops them.
    void SetBinding(const MAT_PARAM* material, bool textured);
    // Forgets the library material (its library is going away).
    void Unbind() {
        bound_ = nullptr;
        texCoords_.reset();
    }
    const MAT_PARAM* BoundMaterial() const { return bound_; }

    // A body of a model from another program's file, its corners made by the
    // caller: `triangles` triangles at `corners`, a slice of `block` holding
    // their vertices followed by as many normals. The record's transform is
    // as a scene file holds it and is converted here.
    void Adopt(const NodeRecord& record, CZovNode* parent, SceneData* document,
               std::shared_ptr<MallocArray<Point3f>> block, Point3f* corners, std::size_t triangles);
    // The body's own picture, with six texture coordinates a triangle, drawn
    // while no library material is bound.
    void SetOwnTexture(std::shared_ptr<const RgbPicture> picture, MallocArray<float> texCoords);
    const RgbPicture* OwnPicture() const { return ownPicture_.get(); }

    int TriangleCount() const { return triangleCount_; }
    const Point3f* Vertices() const { return vertices_; }
    const Point3f* Normals() const { return normals_; }
    // The start of the block that holds the corners, so that bodies of one
    // block can be drawn from the same arrays; the vertices themselves if
    // they have no block.
    const Point3f* CornerBlock() const { return block_ ? block_->get() : vertices_; }
    // Null unless the bound material, or with none bound the body's own
    // picture, gives the body a texture.
    const float* TexCoords() const { return bound_ != nullptr ? texCoords_.get() : ownTexCoords_.get(); }

    // Reading checks the faces and keeps where they stand in the file bytes;
    // the corners are made afterwards, for all bodies at once, while those
    // bytes are still there. Triangles of the body read but not yet made:
    std::size_t PendingTriangles() const { return faceTriangles_; }
    // Gives them their place in `block`: room for 3 × PendingTriangles()
    // vertices at `vertices` and as many normals at `normals`.
    void PlaceCorners(std::shared_ptr<MallocArray<Point3f>> block, Point3f* vertices, Point3f* normals);
    // Makes the corners of the pending triangles [first, first + count) into
    // that place; separate runs of one body may be made on separate threads.
    void MakeCorners(std::size_t first, std::size_t count);
    // Forgets the faces, and unless the corners were `made`, the corners too.
    void FinishCorners(bool made);

  protected:
    bool ReadData(SceneSource& file, double scale) override;

  private:
    // One face as it stands in the file; the spans point into the file bytes.
    struct FaceView {
        uint8_t normalMode = 0;
        int32_t vertexCount = 0;
        int32_t triangleCount = 0;
        std::span<const uint8_t> vertices;
        std::span<const uint8_t> triangles;
        std::span<const uint8_t> normals;
    };
    static bool ReadFace(SceneSource& file, FaceView& face);
    // Triangles [from, to) of the face, their corners written from corner `c` on.
    void MakeFaceCorners(const FaceView& face, std::size_t from, std::size_t to, std::size_t c);
    void ComputeTexCoords(bool wanted);

    std::vector<FaceView> faces_;  // until the corners are made
    std::size_t faceTriangles_ = 0;
    bool mirrored_ = false;
    int triangleCount_ = 0;
    std::shared_ptr<MallocArray<Point3f>> block_;  // shared with other bodies of the scene
    Point3f* vertices_ = nullptr;
    Point3f* normals_ = nullptr;
    MallocArray<float> texCoords_;
    const MAT_PARAM* bound_ = nullptr;  // in the attached library, not owned
    std::shared_ptr<const RgbPicture> ownPicture_;
    MallocArray<float> ownTexCoords_;
};

}  // namespace q8
