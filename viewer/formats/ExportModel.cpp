// SPDX-License-Identifier: MIT
#include "formats/ExportModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "materials/BodyLook.h"
#include "math/NormalTurn.h"
#include "scene/ForEachBody.h"
#include "scene/SceneData.h"

namespace q8 {

namespace {

// A broken placement may give infinities: no format can carry them.
double Finite(double v) {
    // Anything non-finite or of magnitude 1e30 or more becomes 0: 1e31 gives 0, while -5 stays -5.
    return std::isfinite(v) && std::fabs(v) < 1e30 ? v : 0.0;
}

// NaN and infinities give 0, and finite values are clamped: 1.3 gives 1 and -0.2 gives 0.
float Unit(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

// Shininess and specular strength as a metal-free roughness: a dull body
// (no specular light) is fully rough, a strong highlight with a high
// exponent nearly smooth.
float Roughness(const BodyLook& look) {
    // Example: with shininess 98, smooth = 1 - sqrt(2/100) ≈ 0.86, so a full specular gives
    // roughness ≈ 0.14. With shininess 0, smooth is 0 and roughness is 1 whatever the specular.
    const float specular = Unit(std::max({look.specular[0], look.specular[1], look.specular[2]}));
    // A negative exponent is taken as 0, which keeps the root's argument at 1 or below.
    const float shininess = std::max(look.shininess, 0.f);
    const float smooth = 1.f - std::sqrt(2.f / (shininess + 2.f));
    return Unit(1.f - specular * smooth);
}

// Without setsMaterial, the colours and roughness keep ExportMaterial's defaults. A picture index
// of -1 means the body is exported untextured.
ExportMaterial MaterialOf(const CBrepObj& body, const BodyTexture& texture, int picture) {
    const BodyLook look = LookOf(body);
    ExportMaterial m;
    m.twoSided = look.twoSided;
    if (look.setsMaterial) {
        m.baseColour = {Unit(look.diffuse[0]), Unit(look.diffuse[1]), Unit(look.diffuse[2]),
                        Unit(look.diffuse[3])};
        m.emissive = {Unit(look.emission[0]), Unit(look.emission[1]), Unit(look.emission[2])};
        m.roughness = Roughness(look);
    }
    if (picture >= 0) {
        m.picture = picture;
        m.linearFilter = texture.linearFilter;
        m.repeat = texture.repeat;
        // A decal replaces the colour by the picture's.
        if (texture.combine & 1) m.baseColour = {1.f, 1.f, 1.f, m.baseColour[3]};
    }
    return m;
}

// Equal items share one index, found by linear search with T's operator==. Bodies with identical
// materials therefore point at one material entry.
template <class T>
int IndexOf(std::vector<T>& list, const T& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) return static_cast<int>(found - list.begin());
    list.push_back(item);
    return static_cast<int>(list.size() - 1);
}

// A picture is matched by its pointer. A new one starting at number 1 while 1 and 2 are taken is
// stored as 3.
int PictureIndex(std::vector<ExportPicture>& pictures, const BodyTexture& texture) {
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i].picture == texture.picture) return static_cast<int>(i);
    // A library picture keeps its number in the file names; the pictures of a
    // model of another program, all numbered 1, take the next free ones.
    int number = texture.pictureNumber;
    while (std::any_of(pictures.begin(), pictures.end(),
                       [&](const ExportPicture& p) { return p.pictureNumber == number; }))
        ++number;
    pictures.push_back({number, texture.picture});
    return static_cast<int>(pictures.size() - 1);
}

// A normal turned with its body, of unit length; +z when it has none.
Point3d TurnedNormal(const NormalTurn& turn, const Point3f& n) {
    const Point3d out = turn(n.x, n.y, n.z);
    const double length = Length(out);
    // The negated test also sends a NaN length to +z.
    if (!(length > 1e-30) || !std::isfinite(length)) return {0, 0, 1};
    return out / length;
}

// Walks the drawer's tree into the model, appending meshes, materials and pictures and growing the
// bounding box as points are placed.
class Walker {
  public:
    explicit Walker(ExportModel& model) : model_(model) {}

    void Walk(const CZovNode& group, ExportNode& node) {
        for (const auto& child : group.Children()) {
            ExportNode item;
            if (child.group) {
                item.id = child.group->Record().id;
                Walk(*child.group, item);
                // A group whose children were all skipped is dropped, so empty branches do not
                // reach the file.
                if (item.children.empty()) continue;
            } else if (child.kind == kKindBrep) {
                const auto& body = static_cast<const CBrepObj&>(*child.object);
                if (!IsShownBody(body) || body.Vertices() == nullptr) continue;
                item.id = body.Record().id;
                item.mesh = AddMesh(body);
            } else {
                continue;  // drawing aids (lines, arcs, texts, points) are not exported
            }
            node.children.push_back(std::move(item));
        }
    }

  private:
    // The mesh is unindexed: every triangle corner gets its own position and normal. Two triangles
    // give 6 corners, 18 position floats, 18 normal floats and 12 texture floats.
    int AddMesh(const CBrepObj& body) {
        const NodeRecord& record = body.Record();
        const BodyTexture texture = TextureOf(body);
        // Texture coordinates are taken only when the texture has a picture. The picture index
        // then stays -1 when there are none.
        const float* texCoords = texture.picture != nullptr ? body.TexCoords() : nullptr;
        const int picture = texCoords != nullptr ? PictureIndex(model_.pictures, texture) : -1;

        ExportMesh mesh;
        mesh.id = record.id;
        mesh.material = IndexOf(model_.materials, MaterialOf(body, texture, picture));
        const std::size_t corners = 3 * static_cast<std::size_t>(body.TriangleCount());
        mesh.positions.resize(3 * corners);
        mesh.normals.resize(3 * corners);
        if (texCoords != nullptr) mesh.texCoords.resize(2 * corners);

        const Matrix4d& t = record.transform;
        const NormalTurn turn(t);
        // Loading turned the normals of a mirrored body round; the file's own
        // normals turn with the placement like the surface does.
        const float flip = CMatrix().IsMirroring(t) ? -1.f : 1.f;
        // A mirroring placement reverses the corners' turn: swapping two
        // corners keeps the front faces outside.
        const bool reverse = turn.Determinant() < 0;
        const double scale = model_.sceneScale;

        const Point3f* vertices = body.Vertices();
        const Point3f* normals = body.Normals();
        for (std::size_t c = 0; c < corners; ++c) {
            // Under reversal, corners 1 and 2 of each triangle swap while corner 0 stays: c = 4
            // reads corner 5 and c = 5 reads corner 4.
            const std::size_t from = reverse && c % 3 != 0 ? (c % 3 == 1 ? c + 1 : c - 1) : c;
            const Point3f& v = vertices[from];
            Point3d p;
            // Each point is placed by the body's transform, then scaled to the scene's unit and
            // made finite before it extends the box.
            CMatrix().TransformPoint(t, {v.x, v.y, v.z}, p);
            p = {Finite(p.x * scale), Finite(p.y * scale), Finite(p.z * scale)};
            Extend(p);
            const Point3f& n = normals[from];
            // The mirror flip is applied to the stored normal before it is turned, so a mirrored
            // body's normals end up facing the same side as its placed surface.
            const Point3d wn = TurnedNormal(turn, {flip * n.x, flip * n.y, flip * n.z});
            for (int k = 0; k < 3; ++k) {
                mesh.positions[3 * c + static_cast<std::size_t>(k)] = static_cast<float>(k == 0   ? p.x
                                                                                         : k == 1 ? p.y
                                                                                                  : p.z);
                mesh.normals[3 * c + static_cast<std::size_t>(k)] = static_cast<float>(k == 0   ? wn.x
                                                                                       : k == 1 ? wn.y
                                                                                                : wn.z);
            }
            if (texCoords != nullptr) {
                // The texture's own placement is applied to each stored coordinate pair.
                const auto placed = texture.Place(texCoords[2 * from], texCoords[2 * from + 1]);
                mesh.texCoords[2 * c] = placed[0];
                mesh.texCoords[2 * c + 1] = placed[1];
            }
        }
        model_.meshes.push_back(std::move(mesh));
        // The index is the mesh's place in model.meshes, which the node refers to.
        return static_cast<int>(model_.meshes.size() - 1);
    }

    void Extend(const Point3d& p) {
        model_.boxMin = {std::min(model_.boxMin.x, p.x), std::min(model_.boxMin.y, p.y),
                         std::min(model_.boxMin.z, p.z)};
        model_.boxMax = {std::max(model_.boxMax.x, p.x), std::max(model_.boxMax.y, p.y),
                         std::max(model_.boxMax.z, p.z)};
    }

    ExportModel& model_;
};

void AddLights(const SceneData& scene, ExportModel& model) {
    // A lamp count outside 0..kMaxLamps is clamped, so the loop never runs past the lamp array.
    const int count = std::clamp(scene.options.lampCount(), 0, kMaxLamps);
    for (int i = 0; i < count; ++i) {
        const COpenGLLamp& lamp = scene.lamps[static_cast<std::size_t>(i)];
        if (!lamp.IsOn()) continue;
        ExportLight light;
        // The lamp's slot is kept as its index, so a switched-off lamp leaves a gap rather than
        // renumbering the rest.
        light.index = i;
        light.colour = {Unit(lamp.Colour()[0]), Unit(lamp.Colour()[1]), Unit(lamp.Colour()[2])};
        // A negative diffuse strength becomes an intensity of 0.
        light.intensity = static_cast<float>(std::max(lamp.Diffuse(), 0.0));
        const Vec4f& p = lamp.Position();
        const Vec4f& t = lamp.Target();
        const double s = model.sceneScale;
        // A w of 0 marks a directional lamp. Its direction is the negated position and is left
        // unscaled, since a direction has no unit.
        if (p[3] == 0.f) {
            // A directional lamp shines from its position's direction.
            light.type = ExportLightType::Directional;
            light.direction = {-Finite(p[0]), -Finite(p[1]), -Finite(p[2])};
        } else {
            // Only the position is scaled. The direction, target minus position, is left in scene
            // units because only its heading matters.
            light.position = {Finite(p[0] * s), Finite(p[1] * s), Finite(p[2] * s)};
            light.direction = {Finite(t[0] - p[0]), Finite(t[1] - p[1]), Finite(t[2] - p[2])};
            // OpenGL takes cut-offs up to 90 degrees; others light all round.
            light.type =
                lamp.Cutoff() >= 0 && lamp.Cutoff() <= 90 ? ExportLightType::Spot : ExportLightType::Point;
            light.cutoffDegrees = lamp.Cutoff();
        }
        model.lights.push_back(light);
    }
}

}  // namespace

std::size_t ExportModel::TriangleCount() const {
    std::size_t n = 0;
    for (const ExportMesh& mesh : meshes) n += mesh.TriangleCount();
    return n;
}

// The field of view is 2·atan(t) in degrees: t = 1 gives 90°. A tangent that is non-finite or not
// above 0 leaves the camera's default.
ExportCamera SceneCamera(const SceneData& scene) {
    ExportCamera camera;
    camera.name = "camera";
    camera.eye = scene.extents.eye();
    camera.target = scene.extents.target();
    camera.up = scene.extents.up();
    const double t = scene.extents.viewAngleTangent();
    if (std::isfinite(t) && t > 0) camera.fieldOfView = 2.0 * std::atan(t) * 180.0 / std::numbers::pi;
    camera.nearDistance = static_cast<double>(0.01f);  // the view's lens
    // The far distance is fixed at 10, whatever the scene's size.
    camera.farDistance = 10.0;
    return camera;
}

ExportModel BuildExportModel(const CZovNode& root, const SceneData& scene) {
    ExportModel model;
    model.root.id = -1;
    const double scale = scene.scale();
    // A non-finite or non-positive scene scale falls back to 1, so positions are never multiplied
    // by 0 or NaN.
    model.sceneScale = std::isfinite(scale) && scale > 0 ? scale : 1.0;
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The box starts inverted, so the first placed point sets both corners.
    model.boxMin = {inf, inf, inf};
    model.boxMax = {-inf, -inf, -inf};
    Walker(model).Walk(root, model.root);
    // With no meshes the box would stay at the infinities, so both corners are zeroed instead.
    if (model.meshes.empty()) model.boxMin = model.boxMax = {};
    // Lights are added after the walk and use the same scene scale as the meshes.
    AddLights(scene, model);
    return model;
}

}  // namespace q8
