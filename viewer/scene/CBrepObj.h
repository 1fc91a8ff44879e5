#pragma once

#include <cstdint>

#include "platform/MallocArray.h"
#include "scene/CZovObj.h"

namespace q8 {

struct MAT_PARAM;

// A triangle mesh body, kept as flat per-corner arrays so that it draws with
// one call: three vertices, three normals and three (u, v) pairs per triangle.
class CBrepObj : public CZovObj {
  public:
    // Face bytes of the file.
    static constexpr uint8_t kFaceStart = 1;
    static constexpr uint8_t kFaceEnd = 11;

    // The library material the body is bound to (null for none); binding one
    // recomputes the texture coordinates from the record's mapping.
    void SetBinding(const MAT_PARAM* material);
    // Forgets the library material (its library is going away).
    void Unbind() { bound_ = nullptr; }
    const MAT_PARAM* BoundMaterial() const { return bound_; }

    int TriangleCount() const { return triangleCount_; }
    const Point3d* Vertices() const { return vertices_.get(); }
    const Point3d* Normals() const { return normals_.get(); }
    const double* TexCoords() const { return texCoords_.get(); }

  protected:
    bool ReadData(SceneSource& file, double scale) override;

  private:
    void ComputeTexCoords();

    int triangleCount_ = 0;
    MallocArray<Point3d> vertices_;
    MallocArray<Point3d> normals_;
    MallocArray<double> texCoords_;
    const MAT_PARAM* bound_ = nullptr;  // in the attached library, not owned
};

}  // namespace q8
