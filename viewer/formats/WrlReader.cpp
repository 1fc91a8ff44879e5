// SPDX-License-Identifier: MIT
#include "formats/WrlReader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "formats/WrlMesh.h"
#include "formats/WrlParser.h"
#include "formats/WrlReasons.h"

namespace q8 {

namespace {

using Matrix = std::array<double, 16>;  // column-major

// Column-major product a × b: element (row, column) sits at column * 4 + row, so the result
// applied to a point equals applying b first and then a.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) m[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
    return m;
}

// The offset goes in the last column (elements 12 to 14), as column-major order needs.
Matrix Translation(double x, double y, double z) {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

Matrix Scale(const std::array<float, 3>& s) {
    return {s[0], 0, 0, 0, 0, s[1], 0, 0, 0, 0, s[2], 0, 0, 0, 0, 1};
}

// A right-handed turn by r[3] radians about the axis r[0..2]; none for a
// zero axis.
Matrix Rotation(const std::array<float, 4>& r, double sign) {
    // The axis is normalised so that any non-zero length gives the same turn; a sign of -1 gives
    // the inverse turn.
    double x = r[0], y = r[1], z = r[2];
    const double length = std::sqrt(x * x + y * y + z * z);
    // The negated test also catches a NaN length, and an identity matrix is returned for it as for
    // zero.
    if (!(length > 0)) return Translation(0, 0, 0);
    x /= length, y /= length, z /= length;
    const double c = std::cos(sign * r[3]), s = std::sin(sign * r[3]), t = 1 - c;
    // Rodrigues' rotation matrix, written one column of four at a time.
    return {t * x * x + c,
            t * x * y + s * z,
            t * x * z - s * y,
            0,  //
            t * x * y - s * z,
            t * y * y + c,
            t * y * z + s * x,
            0,  //
            t * x * z + s * y,
            t * y * z - s * x,
            t * z * z + c,
            0,  //
            0,
            0,
            0,
            1};
}

// translation × center × rotation × scaleOrientation × scale × their inverses.
Matrix TransformMatrix(const WrlTransform& t) {
    // Reading right to left, a point loses the center, is turned into the scale axes, scaled,
    // turned back, rotated, and then gets the center and translation back. For example, center
    // (1,0,0) and scale (2,2,2) take the point (2,0,0) to (1,0,0), then (2,0,0), then (3,0,0).
    const auto& c = t.center;
    // Translation and center are added into one step because both are plain offsets applied last.
    Matrix m = Translation(t.translation[0] + c[0], t.translation[1] + c[1], t.translation[2] + c[2]);
    m = Multiply(m, Rotation(t.rotation, 1));
    m = Multiply(m, Rotation(t.scaleOrientation, 1));
    m = Multiply(m, Scale(t.scale));
    m = Multiply(m, Rotation(t.scaleOrientation, -1));
    return Multiply(m, Translation(-c[0], -c[1], -c[2]));
}

// Turns parsed VRML nodes into a ForeignModel, appending meshes and materials to the model as it
// walks. Nodes, depth and mesh size are checked against the limits on the way, and the first
// failure's reason is kept for why().
class ModelMaker {
  public:
    ModelMaker(const ForeignLimits& limits, ForeignModel& model) : limits_(limits), model_(model) {}

    // Children are appended to `into` in input order. Nodes other than shapes, groups and
    // transforms add nothing but still count toward maxNodes.
    bool Children(const std::vector<WrlNodePtr>& children, ForeignNode& into, int depth) {
        for (const WrlNodePtr& child : children) {
            // A USE repeats a subtree, so the tree is counted as it is made.
            if (++nodes_ > limits_.maxNodes) return Fail(kWrlTooManyNodes);
            if (child->kind == WrlKind::Shape) {
                if (!Shape(*child, into)) return false;
            } else if (child->kind == WrlKind::Group || child->kind == WrlKind::Transform) {
                // The roots are at depth 0, so a group at depth d puts its children at depth d +
                // 1.
                if (depth + 1 > limits_.maxNodeDepth) return Fail(kWrlTooDeep);
                ForeignNode node;
                node.name = child->name;
                if (child->kind == WrlKind::Transform) node.transform = TransformMatrix(child->transform);
                // A node is added to its parent only after its whole subtree has been built, and a
                // failure stops the walk at once.
                if (!Children(child->children, node, depth + 1)) return false;
                into.children.push_back(std::move(node));
            }
        }
        return true;
    }

    const char* why() const { return why_; }

  private:
    bool Fail(const char* reason) {
        why_ = reason;
        return false;
    }

    // Adds the shape's mesh index to `into`. A shape without geometry adds nothing and does not
    // fail.
    bool Shape(const WrlNode& shape, ForeignNode& into) {
        const WrlNode* geometry = shape.links[kGeometryLink].get();
        if (!geometry) return true;
        // Only an IndexedFaceSet whose solid field is false is drawn from both sides.
        const bool twoSided = geometry->kind == WrlKind::IndexedFaceSet && !geometry->faces.solid;
        const int material = Material(shape.links[kAppearanceLink].get(), twoSided);
        // Keyed by geometry node and material, so a geometry reached again through USE with the
        // same look reuses one mesh.
        const auto key = std::make_pair(geometry, material);
        auto found = meshes_.find(key);
        if (found == meshes_.end()) {
            ForeignMesh mesh;
            // budget_ is shared by every mesh of the model, and MakeWrlMesh writes the failure
            // reason into why_.
            if (!MakeWrlMesh(*geometry, limits_, budget_, mesh, why_)) return false;
            int index = -1;
            // A mesh with no indices is cached as -1, so it is neither built again nor referenced
            // by any node.
            if (!mesh.indices.empty()) {
                mesh.name = geometry->name.empty() ? shape.name : geometry->name;
                mesh.material = material;
                index = static_cast<int>(model_.meshes.size());
                model_.meshes.push_back(std::move(mesh));
            }
            found = meshes_.emplace(key, index).first;
        }
        if (found->second >= 0) into.meshes.push_back(found->second);
        return true;
    }

    // One material per appearance node and sidedness, so a USE shares it.
    int Material(const WrlNode* appearance, bool twoSided) {
        // Returns -1 when there is no Appearance node, and the mesh then gets material -1.
        if (!appearance || appearance->kind != WrlKind::Appearance) return -1;
        const auto key = std::make_pair(appearance, twoSided);
        if (const auto found = materials_.find(key); found != materials_.end()) return found->second;
        ForeignMaterial material;
        material.twoSided = twoSided;
        material.name = appearance->name;
        const WrlNode* look = appearance->links[kMaterialLink].get();
        if (look && look->kind == WrlKind::Material) {
            if (material.name.empty()) material.name = look->name;
            const WrlMaterial& m = look->material;
            // Alpha is 1 minus the transparency clamped to [0, 1]; for example, a transparency of
            // 1.5 gives alpha 0.
            material.diffuse = {m.diffuse[0], m.diffuse[1], m.diffuse[2],
                                1 - std::clamp(m.transparency, 0.f, 1.f)};
            material.emissive = m.emissive;
        } else {
            material.diffuse = {1, 1, 1, 1};  // no Material: the texture or white, unlit
        }
        const WrlNode* texture = appearance->links[kTextureLink].get();
        if (texture && texture->kind == WrlKind::ImageTexture) material.texturePath = texture->texturePath;
        // The index is taken before the push, so it is the new material's position.
        const int index = static_cast<int>(model_.materials.size());
        model_.materials.push_back(std::move(material));
        materials_.emplace(key, index);
        return index;
    }

    const ForeignLimits& limits_;
    ForeignModel& model_;
    WrlMeshBudget budget_;
    std::size_t nodes_ = 0;
    // Keyed by geometry node and material index, where the material index may be -1.
    std::map<std::pair<const WrlNode*, int>, int> meshes_;
    std::map<std::pair<const WrlNode*, bool>, int> materials_;
    const char* why_ = nullptr;
};

}  // namespace

// Fills `model` from the bytes, with `folder` passed to the parser. On any failure it returns
// false with the reason in `why` and an empty model.
bool ReadWrl(std::span<const uint8_t> bytes, const std::string& folder, const ForeignLimits& limits,
             ForeignModel& model, std::string& why) {
    model = ForeignModel();
    std::vector<WrlNodePtr> roots;
    if (!ParseWrl(bytes, folder, limits, roots, why)) return false;
    ModelMaker maker(limits, model);
    if (maker.Children(roots, model.root, 0)) return true;
    why = maker.why();
    // Meshes and nodes built before the failure are dropped, so no partial model is left.
    model = ForeignModel();
    return false;
}

}  // namespace q8
