#pragma once

#include <cstdint>

#include "platform/MallocArray.h"
#include "scene/CZovObj.h"

namespace q8 {

struct MAT_PARAM;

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

    int TriangleCount() const { return triangleCount_; }
    const Point3f* Vertices() const { return vertices_.get(); }
    const Point3f* Normals() const { return normals_.get(); }
    // Null unless the bound material has a picture.
    const float* TexCoords() const { return texCoords_.get(); }

  protected:
    bool ReadData(SceneSource& file, double scale) override;

  private:
    void ComputeTexCoords(bool wanted);

    int triangleCount_ = 0;
    MallocArray<Point3f> vertices_;
    MallocArray<Point3f> normals_;
    MallocArray<float> texCoords_;
    const MAT_PARAM* bound_ = nullptr;  // in the attached library, not owned
};

}  // namespace q8
