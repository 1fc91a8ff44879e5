// SPDX-License-Identifier: MIT
#include "photo/PhotoScene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "materials/BodyLook.h"
#include "materials/COrviMaterial.h"
#include "math/NormalTurn.h"
#include "scene/ForEachBody.h"
#include "scene/SceneData.h"

namespace q8 {

namespace {

// The lighting model's own ambient light, which the view leaves at its default.
constexpr float kModelAmbient = 0.2f;
// The view's spot exponent.
constexpr float kSpotExponent = 4.f;

// Drops the fourth (alpha) component.
PhotoColour Part3(const std::array<float, 4>& v) {
    return {v[0], v[1], v[2]};
}

// Copies the pixels into the photo's own texture, so the tracer does not read the scene's picture
// afterwards.
PhotoTexture CopyPicture(const RgbPicture& picture) {
    PhotoTexture t;
    t.width = picture.width;
    t.height = picture.height;
    t.rgb.assign(picture.pixels.get(), picture.pixels.get() + picture.byteCount());
    return t;
}

// Texture coordinates of a body as the view's texture matrix turns them:
// shifted, turned, then scaled.
class SceneCopier {
  public:
    // Flattens each shown body into world-space triangles with one material per body, split into
    // an opaque and a see-through mesh.
    SceneCopier(const SceneData& scene, PhotoScene& out) : scene_(scene), out_(out) {}

    void Walk(const CZovNode& root) {
        const auto add = [this](const CBrepObj& body) { AddBody(body); };
        ForEachBody(root, add, BodyFilter::kShown);
    }

  private:
    // Keyed by the picture's address, so bodies sharing one picture share a single copy: two such
    // bodies both get the index the first one was given.
    int TextureIndex(const RgbPicture& picture) {
        const auto [at, added] = textures_.try_emplace(&picture, static_cast<int>(out_.textures.size()));
        if (added) out_.textures.push_back(CopyPicture(picture));
        return at->second;
    }

    // Without a material of its own, the body keeps PhotoMaterial's defaults. Its transparency
    // comes from the bound material when the record names one and it is bound, otherwise from the
    // record, clamped to 0…1.
    void AddBody(const CBrepObj& body) {
        const NodeRecord& record = body.Record();
        const BodyLook look = LookOf(body);
        PhotoMaterial material;
        if (look.setsMaterial) {
            material.ambient = Part3(look.ambient);
            material.diffuse = Part3(look.diffuse);
            material.specular = Part3(look.specular);
            material.emission = Part3(look.emission);
            material.shininess = look.shininess;
        }
        float t = record.transparency;
        if (record.material != 0 && body.BoundMaterial() != nullptr) t = body.BoundMaterial()->transparency();
        material.transparency = std::clamp(t, 0.f, 1.f);
        // The picture the view would put on the body.
        BodyTexture texture;
        // In outline rendering, or without texture coordinates, the body stays untextured.
        if (!(scene_.options.renderFlags() & kRenderOutlines) && body.TexCoords() != nullptr)
            texture = TextureOf(body);
        const bool textured = texture.picture != nullptr;
        if (textured) {
            material.texture = TextureIndex(*texture.picture);
            material.repeat = texture.repeat;
            material.linear = texture.linearFilter;
            // Bit 1 wins over bit 2: a combine of 3 gives Decal, 2 gives Blend, 0 gives Modulate.
            material.combine = (texture.combine & 1)   ? TextureCombine::Decal
                               : (texture.combine & 2) ? TextureCombine::Blend
                                                       : TextureCombine::Modulate;
        }
        // The material's index is taken before the push, and every triangle of this body will
        // refer to it.
        const auto index = static_cast<uint32_t>(out_.materials.size());
        out_.materials.push_back(material);

        // Any transparency above zero puts the body in the see-through mesh, whose shadow rays the
        // tracer filters.
        PhotoMesh& mesh = material.transparency > 0.f ? out_.seeThrough : out_.opaque;
        const Matrix4d& m = record.transform;
        const NormalTurn turn(m);
        // Meshes are unindexed: every triangle has three corners of its own, each with a position,
        // a normal and two texture coordinates.
        const std::size_t corners = 3 * static_cast<std::size_t>(body.TriangleCount());
        const Point3f* v = body.Vertices();
        const Point3f* n = body.Normals();
        const float* uv = textured ? body.TexCoords() : nullptr;
        // The single trailing padding float is removed before appending and put back at the end,
        // so the vertex array always ends in exactly one.
        if (!mesh.vertices.empty()) mesh.vertices.pop_back();  // the padding goes to the end
        for (std::size_t i = 0; i < corners; ++i) {
            Point3d p;
            CMatrix().TransformPoint(m, {v[i].x, v[i].y, v[i].z}, p);
            mesh.vertices.push_back(static_cast<float>(p.x));
            mesh.vertices.push_back(static_cast<float>(p.y));
            mesh.vertices.push_back(static_cast<float>(p.z));
            Point3d w = turn(n[i].x, n[i].y, n[i].z);
            const double length = Length(w);
            // A normal that turns to zero length is left as zero rather than divided.
            if (length > 0) w = w / length;
            mesh.normals.push_back(static_cast<float>(w.x));
            mesh.normals.push_back(static_cast<float>(w.y));
            mesh.normals.push_back(static_cast<float>(w.z));
            // Untextured corners still get (0, 0), so texCoords keeps two floats per corner in
            // step with the vertices.
            const auto placed =
                uv != nullptr ? texture.Place(uv[2 * i], uv[2 * i + 1]) : std::array<float, 2>{};
            mesh.texCoords.push_back(placed[0]);
            mesh.texCoords.push_back(placed[1]);
        }
        mesh.vertices.push_back(0.f);
        // One material index per triangle, in the order the triangles were appended.
        mesh.materials.insert(mesh.materials.end(), static_cast<std::size_t>(body.TriangleCount()), index);
    }

    const SceneData& scene_;
    PhotoScene& out_;
    std::map<const RgbPicture*, int> textures_;
};

// A zero or NaN length gives (0, 0, -1) instead of a division by zero.
std::array<float, 3> Normalized(float x, float y, float z) {
    const float length = std::sqrt(x * x + y * y + z * z);
    if (!(length > 0.f)) return {0.f, 0.f, -1.f};
    return {x / length, y / length, z / length};
}

// A w of zero makes the lamp directional and its position a direction. Otherwise the position is
// divided by w. Colours are the lamp colour scaled by its diffuse and specular intensities.
PhotoLamp CopyLamp(const COpenGLLamp& lamp, double scale) {
    PhotoLamp out;
    const Vec4f& p = lamp.Position();
    const Vec4f& t = lamp.Target();
    out.directional = p[3] == 0.f;
    if (out.directional)
        out.position = Normalized(p[0], p[1], p[2]);
    else
        out.position = {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
    const Vec4f& c = lamp.Colour();
    const auto d = static_cast<float>(lamp.Diffuse()), s = static_cast<float>(lamp.Specular());
    out.diffuse = {c[0] * d, c[1] * d, c[2] * d};
    out.specular = {c[0] * s, c[1] * s, c[2] * s};
    // The view sets a cut-off outside 0...90 nowhere but at 180: no spot.
    const int cutoff = lamp.Cutoff();
    // A cut-off of 30 degrees gives a cosine of about 0.866; the tracer skips points outside that
    // cone.
    if (cutoff >= 0 && cutoff <= 90) {
        out.spot = true;
        out.spotAxis = Normalized(t[0] - p[0], t[1] - p[1], t[2] - p[2]);
        out.cosCutoff = static_cast<float>(std::cos(cutoff * std::numbers::pi / 180.0));
        out.spotExponent = kSpotExponent;
    }
    // The constant attenuation is the inverse of the range; the view keeps
    // GL's 1 for a range it cannot take, and lamps at infinity have none.
    const double range = lamp.AttenuationRange();
    // The tracer multiplies light by this value, which divides it by the constant attenuation
    // 1/range. A range of 2 therefore doubles the light.
    out.attenuation = !out.directional && range > 0 && std::isfinite(range) ? static_cast<float>(range) : 1.f;
    const double radius = lamp.Size() / scale;
    // Lamp size is divided by the scene scale. A radius of 0 leaves a point lamp with hard
    // shadows.
    out.radius = !out.directional && radius > 0 && std::isfinite(radius) ? static_cast<float>(radius) : 0.f;
    return out;
}

// A lamp that goes with the eye is given in the eye's space: the camera
// places it in the scene, where the view's GL puts it too.
void PlaceWithTheEye(PhotoLamp& lamp, const Matrix4d& view) {
    // A view matrix without an inverse leaves the lamp in eye space.
    Matrix4d toScene;
    if (!CMatrix().Invert(view, toScene)) return;
    // Multiplies by the column-major matrix, element row + 4·column. A w of 0 turns directions
    // without moving them, and a w of 1 moves points; no perspective divide is needed.
    const auto turn = [&](const std::array<float, 3>& v, double w) {
        std::array<float, 3> out{};
        for (int row = 0; row < 3; ++row)
            out[static_cast<std::size_t>(row)] =
                static_cast<float>(toScene[static_cast<std::size_t>(row)] * v[0] +
                                   toScene[static_cast<std::size_t>(4 + row)] * v[1] +
                                   toScene[static_cast<std::size_t>(8 + row)] * v[2] +
                                   toScene[static_cast<std::size_t>(12 + row)] * w);
        return out;
    };
    if (lamp.directional) {
        const auto d = turn(lamp.position, 0.0);
        lamp.position = Normalized(d[0], d[1], d[2]);
    } else {
        lamp.position = turn(lamp.position, 1.0);
    }
    if (lamp.spot) {
        const auto a = turn(lamp.spotAxis, 0.0);
        lamp.spotAxis = Normalized(a[0], a[1], a[2]);
    }
}

}  // namespace

// Lamps that are off are skipped, so photo lamp indices need not match the scene's lamp numbers.
PhotoScene MakePhotoScene(const SceneData& scene, const CZovNode& root, const PhotoCamera& camera) {
    PhotoScene out;
    out.camera = camera;
    SceneCopier(scene, out).Walk(root);
    // A lamp count outside 0…kMaxLamps is clamped before indexing scene.lamps.
    const int count = std::clamp(scene.options.lampCount(), 0, kMaxLamps);
    for (int i = 0; i < count; ++i) {
        const COpenGLLamp& lamp = scene.lamps[static_cast<std::size_t>(i)];
        if (!lamp.IsOn()) continue;
        out.lamps.push_back(CopyLamp(lamp, scene.scale()));
        if (lamp.AtEye()) PlaceWithTheEye(out.lamps.back(), camera.view);
    }
    out.ambient = {kModelAmbient, kModelAmbient, kModelAmbient};
    // The scene's ambient is added without clamping: 0.2 plus 0.3 gives 0.5 per channel.
    if (scene.options.renderFlags() & kRenderAmbient)
        for (int i = 0; i < 3; ++i)
            out.ambient[static_cast<std::size_t>(i)] += scene.ambient[static_cast<std::size_t>(i)];
    const Vec4f background = ColourFromRef(scene.options.background(), 1.f);
    PhotoBackground& b = out.background;
    b.colour = {background[0], background[1], background[2]};
    if (!scene.backgroundPicture.empty()) {
        const BackgroundPicture& picture = scene.backgroundPicture;
        b.picture = CopyPicture(picture.picture);
        // The options' zoom multiplies the picture's own, and the offsets are scaled by the
        // result. A zoom of 2 and an offset of 10 place the picture 20 pixels in.
        const double base = scene.options.pictureZoom();
        b.zoomX = base * picture.zoomX;
        b.zoomY = base * picture.zoomY;
        b.offsetX = scene.options.pictureOffsetX() * b.zoomX;
        b.offsetY = scene.options.pictureOffsetY() * b.zoomY;
        b.tiled = (scene.options.renderFlags() & kRenderTiledPicture) != 0;
    }
    return out;
}

}  // namespace q8

namespace q8 {

// x and y are window pixels with y upwards; j grows with y, so the first stored row lies at the
// bottom edge.
PhotoColour BackgroundAt(const PhotoBackground& b, float x, float y) {
    const PhotoTexture& p = b.picture;
    if (p.rgb.empty() || p.width <= 0 || p.height <= 0) return b.colour;
    double dx = x - b.offsetX, dy = y - b.offsetY;
    const double stepX = b.zoomX * p.width, stepY = b.zoomY * p.height;
    // Tiling applies only when a tile spans at least one pixel each way.
    if (b.tiled && stepX >= 1.0 && stepY >= 1.0) {
        // Tiles overlap by a pixel, as the view lays them; none lie before the first.
        if (dx < 0 || dy < 0) return b.colour;
        // The period is one pixel short of a tile. With width 100 and zoom 1, dx = 150 becomes 150
        // − 99 = 51.
        dx -= std::floor(dx / (stepX - 1)) * (stepX - 1);
        dy -= std::floor(dy / (stepY - 1)) * (stepY - 1);
    }
    // Outside the single (untiled) picture, the plain colour shows through.
    const double i = std::floor(dx / b.zoomX), j = std::floor(dy / b.zoomY);
    if (!(i >= 0 && i < p.width && j >= 0 && j < p.height)) return b.colour;
    const uint8_t* c =
        p.rgb.data() + (static_cast<std::size_t>(j) * p.width + static_cast<std::size_t>(i)) * 3;
    return {c[0] / 255.f, c[1] / 255.f, c[2] / 255.f};
}

}  // namespace q8
