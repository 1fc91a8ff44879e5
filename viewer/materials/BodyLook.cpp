// SPDX-License-Identifier: MIT
#include "materials/BodyLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "materials/COrviMaterial.h"
#include "scene/CBrepObj.h"
#include "scene/SceneData.h"

namespace q8 {

namespace {

// The library material applies when one is wanted, attached and bound.
const MAT_PARAM* LibraryMaterial(const CBrepObj& body) {
    // Null when the record asks for no material or the document has no library, even if a binding
    // is still held; otherwise whatever BoundMaterial gives, which may itself be null.
    return body.Record().material != 0 && body.Document()->materialLibrary != nullptr ? body.BoundMaterial()
                                                                                      : nullptr;
}

}  // namespace

// Only the material values are compared, not twoSided. Two looks that set no material never match,
// so a body that keeps the material in effect is never merged by this test.
bool BodyLook::SameMaterialAs(const BodyLook& other) const {
    return setsMaterial && other.setsMaterial && ambient == other.ambient && diffuse == other.diffuse &&
           specular == other.specular && emission == other.emission && shininess == other.shininess;
}

BodyLook LookOf(const CBrepObj& body) {
    const NodeRecord& record = body.Record();
    BodyLook look;
    // One-sided, and the types that carry no triangles or are unknown, cull.
    look.twoSided = record.bodyType == kBodyTwoSided;
    // A usable library material wins outright: the record's own colour and factors are then not
    // read at all.
    if (const MAT_PARAM* m = LibraryMaterial(body)) {
        const auto rgba = [](const MaterialColour& c, float alpha) {
            return std::array{c[0], c[1], c[2], alpha};
        };
        look.setsMaterial = true;
        // Ambient alpha carries the transparency itself, while diffuse alpha is its complement,
        // the same split as the own-colour branch below.
        look.ambient = rgba(m->ambient(), m->transparency());
        look.diffuse = rgba(m->diffuse(), 1.f - m->transparency());
        look.specular = rgba(m->specular(), 1.f);
        look.shininess = m->shininess();
        look.emission = rgba(m->emission(), 1.f);
        return look;
    }
    // The colour is packed with red in the low byte, green next, blue above. For example, 0x0000FF
    // gives rgb (1, 0, 0).
    const int c = record.colour;
    const float d = record.diffuse, s = record.specular, t = record.transparency, e = record.emission;
    if ((c & 0xFFFFFF) == 0 && d == 0.f && s == 0.f) return look;
    const float rgb[3] = {static_cast<float>(c & 0xFF) / 255.f, static_cast<float>((c >> 8) & 0xFF) / 255.f,
                          static_cast<float>((c >> 16) & 0xFF) / 255.f};
    // Diffuse and specular are scaled by the brightest channel. For 0x404080 (red 128, green and
    // blue 64), largest is about 0.502, and d = 1 gives diffuse (1, 0.5, 0.5). A black colour with
    // a nonzero factor divides by 0.001 instead of zero.
    float largest = std::max({rgb[0], rgb[1], rgb[2]});
    if (!(largest > 0.f)) largest = 0.001f;
    look.setsMaterial = true;
    look.ambient = {rgb[0], rgb[1], rgb[2], t};
    look.diffuse = {rgb[0], rgb[1], rgb[2], 1.f - t};
    // With d zero, the diffuse stays the plain colour set just above.
    if (d != 0.f)
        for (int i = 0; i < 3; ++i) look.diffuse[static_cast<std::size_t>(i)] = d * rgb[i] / largest;
    // Specular is grey at s relative to the brightest channel. Shininess and a grey emission of e
    // are fixed for every own-colour body.
    look.specular = {s / largest, s / largest, s / largest, 1.f - t};
    look.shininess = 128.f;
    look.emission = {e, e, e, 1.f};
    return look;
}

// The rotation is in degrees and counterclockwise. The shift is applied before turning, and the
// scale after it. For example, rotation 90 with no shift and scale 1 takes (1, 0) to (0, 1).
std::array<float, 2> BodyTexture::Place(float u, float v) const {
    const double angle = rotation * std::numbers::pi / 180.0;
    const double cs = std::cos(angle), sn = std::sin(angle);
    // A scale the matrix cannot use (a zero repeat length) leaves the axis unscaled.
    const auto scale = [](double w) { return std::isfinite(w) && w != 0.0 ? w : 1.0; };
    const double x = u + shiftU, y = v + shiftV;
    const double pu = scale(scaleU) * (cs * x - sn * y), pv = scale(scaleV) * (sn * x + cs * y);
    // A non-finite result, or one of magnitude 1e30 or more, becomes 0 so the float never
    // overflows.
    const auto usable = [](double w) {
        return std::isfinite(w) && std::fabs(w) < 1e30 ? static_cast<float>(w) : 0.f;
    };
    return {usable(pu), usable(pv)};
}

BodyTexture TextureOf(const CBrepObj& body) {
    BodyTexture texture;
    const NodeRecord& record = body.Record();
    const int n = record.material;
    const COrviMaterial* library = body.Document()->materialLibrary;
    if (body.BoundMaterial() == nullptr && body.OwnPicture() != nullptr) {
        // A picture of the body's own (from a model of another program):
        // smooth and repeated, with its coordinates as the file gives them.
        texture.picture = body.OwnPicture();
        texture.pictureNumber = 1;
        texture.linearFilter = true;
        texture.repeat = true;
        return texture;
    }
    // A default texture, without a picture, means the body is drawn untextured.
    if (body.BoundMaterial() == nullptr || n == 0 || library == nullptr) return texture;
    // A number past the library's count uses its last material. An empty library gives slot -1,
    // for which Material returns null.
    const int slot = std::min(n, library->MaterialCount()) - 1;
    const MAT_PARAM* m = library->Material(slot);
    const RgbPicture* picture = library->MaterialPicture(slot);
    if (m == nullptr || m->pictureNumber() <= 0 || picture == nullptr || picture->empty()) return texture;
    texture.picture = picture;
    texture.pictureNumber = m->pictureNumber();
    // The repeat length is divided by the record's scale. For example, record scale 2 and repeat
    // length 500 give 0.001 per unit. A zero product gives infinity, which Place treats as 1.
    texture.scaleU = 1.0 / (static_cast<double>(record.textureScaleU) * m->repeatLengthU());
    texture.scaleV = 1.0 / (static_cast<double>(record.textureScaleV) * m->repeatLengthV());
    texture.rotation = record.textureRotation;
    // The record's offset and the material's own shift add up.
    texture.shiftU = static_cast<double>(record.textureOffsetU) + m->shiftU();
    texture.shiftV = static_cast<double>(record.textureOffsetV) + m->shiftV();
    texture.linearFilter = (record.flags & kFlagLinearFilter) != 0;
    texture.repeat = (record.flags & kFlagRepeatTexture) != 0;
    texture.combine = record.textureCombine;
    return texture;
}

}  // namespace q8
