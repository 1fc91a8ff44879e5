// SPDX-License-Identifier: MIT
#include "photo/PhotoTracer.h"

#include <embree3/rtcore.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <numbers>
#include <system_error>
#include <thread>

#include "photo/PhotoSampling.h"

namespace q8 {

namespace {

// Attach IDs of the two meshes; a hit's geomID is compared with them to find the mesh it hit.
constexpr unsigned kOpaqueGeometry = 0;
constexpr unsigned kSeeThroughGeometry = 1;
// See-through layers a camera ray passes before what lies behind counts no more.
constexpr int kMaxLayers = 8;
// Light left after see-through surfaces below which a shadow ray counts as blocked.
constexpr float kOpaqueEnough = 0.01f;
// Ambient occlusion reaches this part of the scene's size.
constexpr float kOcclusionReach = 0.1f;
// Rows a thread takes at a time.
constexpr int kRowsPerTask = 4;

struct Vec {
    float x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator*(Vec a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec Cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero or NaN length gives +z instead of NaN components.
Vec Unit(Vec a) {
    const float length = std::sqrt(Dot(a, a));
    return length > 0.f ? a * (1.f / length) : Vec{0, 0, 1};
}
Vec FromArray(const std::array<float, 3>& a) {
    return {a[0], a[1], a[2]};
}

PhotoColour Mul(const PhotoColour& a, const PhotoColour& b) {
    return {a[0] * b[0], a[1] * b[1], a[2] * b[2]};
}
void AddScaled(PhotoColour& to, const PhotoColour& a, float s) {
    for (std::size_t i = 0; i < 3; ++i) to[i] += a[i] * s;
}

// Two unit vectors across `n`.
void Basis(Vec n, Vec& t, Vec& b) {
    // The helper axis is chosen away from n so the cross product cannot vanish; for a unit n, b is
    // already unit length.
    t = Unit(std::fabs(n.x) > 0.5f ? Cross(n, {0, 1, 0}) : Cross(n, {1, 0, 0}));
    b = Cross(n, t);
}

// A shadow ray's context: how much light the see-through surfaces it met let pass.
struct ShadowContext {
    // context must come first: the filter casts the context pointer Embree hands it back to the
    // whole struct.
    RTCIntersectContext context;
    const PhotoScene* scene;
    float light;
};

// Each see-through hit multiplies the light left by its transparency. While more than
// kOpaqueEnough remains, the hit is rejected and the ray goes on. Two surfaces of 0.5 leave 0.25,
// while a single 0.005 surface blocks the ray. Order does not matter, since only the product
// counts.
void SeeThroughFilter(const RTCFilterFunctionNArguments* args) {
    auto* shadow = reinterpret_cast<ShadowContext*>(args->context);
    for (unsigned i = 0; i < args->N; ++i) {
        if (args->valid[i] == 0) continue;
        const unsigned prim = RTCHitN_primID(args->hit, args->N, i);
        const PhotoScene& s = *shadow->scene;
        shadow->light *= s.materials[s.seeThrough.materials[prim]].transparency;
        // Light still passing: the ray goes on to the next surface.
        if (shadow->light > kOpaqueEnough) args->valid[i] = 0;
    }
}

// Coordinates are shifted by half a pixel so pixel centres fall on whole numbers. With width 4 and
// u = 0.5, x is 1.5: nearest rounds to texel 2, and linear averages texels 1 and 2.
PhotoColour Texel(const PhotoTexture& t, float u, float v, bool repeat, bool linear) {
    const auto fetch = [&t, repeat](int x, int y) {
        if (repeat) {
            // Wrapping also covers x0 + 1 stepping past the last column.
            x %= t.width;
            y %= t.height;
            if (x < 0) x += t.width;
            if (y < 0) y += t.height;
        } else {
            x = std::clamp(x, 0, t.width - 1);
            y = std::clamp(y, 0, t.height - 1);
        }
        const uint8_t* p = t.rgb.data() + (static_cast<std::size_t>(y) * t.width + x) * 3;
        return PhotoColour{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
    };
    // Far coordinates would overflow the pixel numbers; their place repeats anyway.
    if (repeat) {
        u -= std::floor(u);
        v -= std::floor(v);
    } else {
        u = std::clamp(u, 0.f, 1.f);
        v = std::clamp(v, 0.f, 1.f);
    }
    const float x = u * static_cast<float>(t.width) - 0.5f, y = v * static_cast<float>(t.height) - 0.5f;
    if (!linear) return fetch(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float ax = x - fx, ay = y - fy;
    PhotoColour c{};
    AddScaled(c, fetch(x0, y0), (1 - ax) * (1 - ay));
    AddScaled(c, fetch(x0 + 1, y0), ax * (1 - ay));
    AddScaled(c, fetch(x0, y0 + 1), (1 - ax) * ay);
    AddScaled(c, fetch(x0 + 1, y0 + 1), ax * ay);
    return c;
}

}  // namespace

// Owns the Embree handles; the scene is released before the device that made it.
struct PhotoTracer::Impl {
    RTCDevice device = nullptr;
    RTCScene scene = nullptr;
    Matrix4d unproject{};  // from normalised device coordinates to the scene
    float epsilon = 1e-4f;
    float occlusionReach = 1.f;

    ~Impl() {
        if (scene != nullptr) rtcReleaseScene(scene);
        if (device != nullptr) rtcReleaseDevice(device);
    }

    // An empty mesh attaches nothing and counts as success, so its ID never appears in a hit.
    // Indices are 32-bit, hence the limit on corners.
    bool AddMesh(const PhotoMesh& mesh, unsigned id, bool seeThrough) {
        const std::size_t count = mesh.TriangleCount();
        if (count == 0) return true;
        if (3 * count > std::numeric_limits<uint32_t>::max()) return false;
        RTCGeometry g = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
        if (g == nullptr) return false;
        // The vertex array ends in a padding float: Embree reads the last corner 16 bytes wide.
        rtcSetSharedGeometryBuffer(g, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, mesh.vertices.data(), 0,
                                   3 * sizeof(float), 3 * count);
        auto* index = static_cast<uint32_t*>(rtcSetNewGeometryBuffer(
            g, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(uint32_t), count));
        if (index == nullptr) {
            rtcReleaseGeometry(g);
            return false;
        }
        // Triangle i uses corners 3i…3i+2, matching the unindexed mesh, so primID indexes
        // mesh.materials directly.
        for (uint32_t i = 0; i < 3 * count; ++i) index[i] = i;
        // The filter is set for occlusion only: camera rays stop at see-through surfaces and blend
        // layer by layer instead.
        if (seeThrough) rtcSetGeometryOccludedFilterFunction(g, SeeThroughFilter);
        rtcCommitGeometry(g);
        // The scene keeps its own reference, so releasing ours does not free the geometry.
        rtcAttachGeometryByID(scene, g, id);
        rtcReleaseGeometry(g);
        return rtcGetDeviceError(device) == RTC_ERROR_NONE;
    }
};

// Every failure stores a message and returns before scene_ is set, which is assigned only after
// all checks pass. The vertex buffer is shared, so photo_ must outlive the Embree scene.
PhotoTracer::PhotoTracer(std::shared_ptr<const PhotoScene> scene, int threads, const std::atomic<bool>* stop)
    : photo_(std::move(scene)), impl_(std::make_unique<Impl>()) {
    const PhotoCamera& camera = photo_->camera;
    width_ = std::max(camera.width, 1);
    height_ = std::max(camera.height, 1);
    // A thread count of 0 or below means one per hardware thread, at least one.
    threads_ = threads > 0 ? threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    try {
        sum_.assign(static_cast<std::size_t>(width_) * height_ * 3, 0.f);
        pass_.assign(sum_.size(), 0.f);
    } catch (const std::bad_alloc&) {
        error_ = "no memory for a picture of this size";
        return;
    }

    CMatrix math;
    Matrix4d camera4;
    // The inverse of projection × view maps normalised device coordinates back to scene points.
    math.Multiply(camera.projection, camera.view, camera4);
    if (!math.Invert(camera4, impl_->unproject)) {
        error_ = "the camera has no inverse";
        return;
    }
    impl_->device = rtcNewDevice(nullptr);
    if (impl_->device == nullptr) {
        error_ = "Embree cannot start";
        return;
    }
    impl_->scene = rtcNewScene(impl_->device);
    rtcSetSceneBuildQuality(impl_->scene, RTC_BUILD_QUALITY_MEDIUM);
    if (!impl_->AddMesh(photo_->opaque, kOpaqueGeometry, false) ||
        !impl_->AddMesh(photo_->seeThrough, kSeeThroughGeometry, true)) {
        error_ = "no memory for the ray-tracing scene";
        return;
    }
    if (stop != nullptr) {
        // A big scene takes a while to build: a stop ends it.
        const auto goOn = [](void* flag, double) {
            return !static_cast<const std::atomic<bool>*>(flag)->load(std::memory_order_relaxed);
        };
        // Returning false from the monitor aborts the build. The flag is only read; the cast just
        // fits the void* parameter.
        rtcSetSceneProgressMonitorFunction(impl_->scene, goOn, const_cast<std::atomic<bool>*>(stop));
    }
    rtcCommitScene(impl_->scene);
    // A build cancelled by a stop leaves an unusable scene, so it counts as a failure.
    if (stop != nullptr && stop->load()) {
        error_ = "stopped";
        return;
    }
    if (rtcGetDeviceError(impl_->device) != RTC_ERROR_NONE) {
        error_ = "no memory for the ray-tracing scene";
        return;
    }
    RTCBounds bounds;
    rtcGetSceneBounds(impl_->scene, &bounds);
    const Vec low{bounds.lower_x, bounds.lower_y, bounds.lower_z},
        high{bounds.upper_x, bounds.upper_y, bounds.upper_z};
    const Vec size = high - low;
    // Non-finite bounds fall back to 1 so the derived distances stay finite.
    const float diagonal = std::isfinite(Dot(size, size)) ? std::sqrt(Dot(size, size)) : 1.f;
    const float far = std::max({std::fabs(low.x), std::fabs(low.y), std::fabs(low.z), std::fabs(high.x),
                                std::fabs(high.y), std::fabs(high.z)});
    // Float precision is relative, so the offset grows with the coordinates. With far 1000 and
    // diagonal 500, epsilon is 2e-5 × 1000 + 1e-6 ≈ 0.02.
    impl_->epsilon = 2e-5f * (std::isfinite(far) ? std::max(far, diagonal) : 1.f) + 1e-6f;
    // A diagonal of 500 lets occlusion rays reach 50.
    impl_->occlusionReach = diagonal > 0.f ? kOcclusionReach * diagonal : 1.f;
    scene_ = impl_->scene;
}

PhotoTracer::~PhotoTracer() = default;

// Averages the accumulated passes per channel and rounds to bytes, with opaque alpha: 0.5 becomes
// lround(127.5) = 128. Before any pass, the picture is the background colour.
RgbaImage PhotoTracer::Image() const {
    RgbaImage image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
    const float scale = passes_ > 0 ? 1.f / static_cast<float>(passes_) : 0.f;
    const PhotoColour& background = photo_->background.colour;
    for (std::size_t i = 0, n = static_cast<std::size_t>(width_) * height_; i < n; ++i)
        for (std::size_t k = 0; k < 4; ++k) {
            const float v = k == 3 ? 1.f : passes_ > 0 ? sum_[3 * i + k] * scale : background[k];
            image.pixels[4 * i + k] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
        }
    return image;
}

// Threads take kRowsPerTask rows at a time from a shared counter, and the calling thread works
// too. A stopped pass is discarded, so sum_ only ever holds whole passes and passes_ counts them.
bool PhotoTracer::RenderPass(const std::atomic<bool>& stop) {
    if (!Ready()) return false;
    std::fill(pass_.begin(), pass_.end(), 0.f);
    std::atomic<int> nextRow{0};
    // One ray counter per thread, each written only by its own thread.
    std::vector<uint64_t> rays(static_cast<std::size_t>(threads_), 0);
    const auto work = [&](int t) {
        for (;;) {
            const int first = nextRow.fetch_add(kRowsPerTask);
            // fetch_add can overshoot the height; any start at or past it ends the thread.
            if (first >= height_ || stop.load(std::memory_order_relaxed)) return;
            RenderRows(first, std::min(first + kRowsPerTask, height_), stop,
                       rays[static_cast<std::size_t>(t)]);
        }
    };
    std::vector<std::thread> workers;
    try {
        for (int t = 1; t < threads_; ++t) workers.emplace_back(work, t);
    } catch (const std::system_error&) {
        // Fewer threads share the rows.
    }
    work(0);
    for (std::thread& w : workers) w.join();
    if (stop.load()) return false;
    for (std::size_t i = 0; i < sum_.size(); ++i) sum_[i] += pass_[i];
    for (uint64_t r : rays) rays_ += r;
    ++passes_;
    return true;
}

void PhotoTracer::RenderRows(int firstRow, int lastRow, const std::atomic<bool>& stop, uint64_t& raysCast) {
    uint64_t rays = 0;  // counted here: the threads' totals share a cache line
    const PhotoScene& s = *photo_;
    const Impl& im = *impl_;
    const Matrix4d& u = im.unproject;
    // Column-major matrix with a perspective divide by w.
    const auto unproject = [&u](double x, double y, double z) {
        const double w = u[3] * x + u[7] * y + u[11] * z + u[15];
        return Vec{static_cast<float>((u[0] * x + u[4] * y + u[8] * z + u[12]) / w),
                   static_cast<float>((u[1] * x + u[5] * y + u[9] * z + u[13]) / w),
                   static_cast<float>((u[2] * x + u[6] * y + u[10] * z + u[14]) / w)};
    };
    // One offset within the pixel per pass, the same for every pixel and changing with the pass
    // number, so averaged passes smooth the edges.
    const Point2 jitter = R2(static_cast<uint32_t>(passes_), 0.5f, 0.5f);
    RTCIntersectContext plain;
    rtcInitIntersectContext(&plain);

    // How much light passes from `from` along `dir` over `distance`.
    const auto lightPassing = [&](Vec from, Vec dir, float distance) {
        ShadowContext shadow;
        rtcInitIntersectContext(&shadow.context);
        shadow.scene = &s;
        shadow.light = 1.f;
        RTCRay ray{};
        ray.org_x = from.x, ray.org_y = from.y, ray.org_z = from.z;
        ray.dir_x = dir.x, ray.dir_y = dir.y, ray.dir_z = dir.z;
        ray.tnear = im.epsilon;
        ray.tfar = distance;
        ray.mask = 0xFFFFFFFFu;
        rtcOccluded1(im.scene, &shadow.context, &ray);
        ++rays;
        return ray.tfar < 0.f ? 0.f : shadow.light;
    };

    for (int y = firstRow; y < lastRow && !stop.load(std::memory_order_relaxed); ++y) {
        for (int x = 0; x < width_; ++x) {
            const uint32_t pixel =
                static_cast<uint32_t>(y) * static_cast<uint32_t>(width_) + static_cast<uint32_t>(x);
            const float px = static_cast<float>(x) + jitter.x, py = static_cast<float>(y) + jitter.y;
            // Rows run downwards, so y is flipped. With width 100, px = 50.5 gives ndcX = 0.01.
            const double ndcX = 2.0 * px / width_ - 1.0, ndcY = 1.0 - 2.0 * py / height_;
            // The ray runs from the near plane to the far plane and goes no further.
            const Vec nearPoint = unproject(ndcX, ndcY, -1.0), farPoint = unproject(ndcX, ndcY, 1.0);
            Vec dir = farPoint - nearPoint;
            const float reach = std::sqrt(Dot(dir, dir));
            dir = dir * (1.f / reach);
            Vec origin = nearPoint;
            float left = reach;
            PhotoColour colour{};
            float through = 1.f;  // of what lies behind, after the see-through layers
            for (int layer = 0;; ++layer) {
                RTCRayHit hit{};
                hit.ray.org_x = origin.x, hit.ray.org_y = origin.y, hit.ray.org_z = origin.z;
                hit.ray.dir_x = dir.x, hit.ray.dir_y = dir.y, hit.ray.dir_z = dir.z;
                // Later layers start at the previous hit and need the epsilon to avoid hitting it
                // again.
                hit.ray.tnear = layer == 0 ? 0.f : im.epsilon;
                hit.ray.tfar = left;
                hit.ray.mask = 0xFFFFFFFFu;
                hit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
                rtcIntersect1(im.scene, &plain, &hit);
                ++rays;
                // At kMaxLayers the hit is ignored and the background shows with whatever light is
                // left. Its y is flipped to window coordinates with y up.
                if (hit.hit.geomID == RTC_INVALID_GEOMETRY_ID || layer == kMaxLayers) {
                    AddScaled(colour, BackgroundAt(s.background, px, static_cast<float>(height_) - py),
                              through);
                    break;
                }
                const PhotoMesh& mesh = hit.hit.geomID == kSeeThroughGeometry ? s.seeThrough : s.opaque;
                const std::size_t prim = hit.hit.primID;
                const PhotoMaterial& m = s.materials[mesh.materials[prim]];
                // Barycentric weights. corner reads the three corners of triangle prim at 3·prim,
                // stride 3 for normals and 2 for texture coordinates.
                const float b1 = hit.hit.u, b2 = hit.hit.v, b0 = 1.f - b1 - b2;
                const auto corner = [&](const std::vector<float>& values, std::size_t width, std::size_t k) {
                    const float* a = values.data() + (3 * prim) * width + k;
                    return b0 * a[0] + b1 * a[width] + b2 * a[2 * width];
                };
                const Vec point = origin + dir * hit.ray.tfar;
                const Vec toEye = dir * -1.f;
                Vec normal = Unit(
                    {corner(mesh.normals, 3, 0), corner(mesh.normals, 3, 1), corner(mesh.normals, 3, 2)});
                Vec face = Unit({hit.hit.Ng_x, hit.hit.Ng_y, hit.hit.Ng_z});
                // Either side of a surface is lit as its front.
                if (Dot(face, toEye) < 0.f) face = face * -1.f;
                if (Dot(normal, face) < 0.f) normal = normal * -1.f;
                // Shadow and occlusion rays start this far off the surface so they do not hit it.
                const Vec lift = point + face * im.epsilon;

                PhotoColour ambient = m.ambient, diffuse = m.diffuse;
                PhotoColour texel{1.f, 1.f, 1.f};
                if (m.texture >= 0) {
                    texel =
                        Texel(s.textures[static_cast<std::size_t>(m.texture)], corner(mesh.texCoords, 2, 0),
                              corner(mesh.texCoords, 2, 1), m.repeat, m.linear);
                    // Decal replaces the material colours by the texel; Modulate and Blend act on
                    // the lit colour further down.
                    if (m.combine == TextureCombine::Decal) ambient = diffuse = texel;
                }
                PhotoColour lit = m.emission;
                // Ambient light, as much of it as the open part of the hemisphere lets in.
                {
                    // Each pass takes one cosine-weighted direction about the normal, rotated per
                    // pixel. A direction below the face lets in nothing.
                    const Point2 r =
                        R2(static_cast<uint32_t>(passes_), Rotation(pixel, 1), Rotation(pixel, 2));
                    const float radius = std::sqrt(r.x), angle = 2.f * std::numbers::pi_v<float> * r.y;
                    Vec t, b;
                    Basis(normal, t, b);
                    const Vec d = Unit(t * (radius * std::cos(angle)) + b * (radius * std::sin(angle)) +
                                       normal * std::sqrt(std::max(0.f, 1.f - r.x)));
                    const float open = Dot(d, face) > 0.f ? lightPassing(lift, d, im.occlusionReach) : 0.f;
                    AddScaled(lit, Mul(s.ambient, ambient), open);
                }
                for (std::size_t i = 0; i < s.lamps.size(); ++i) {
                    const PhotoLamp& lamp = s.lamps[i];
                    Vec toLamp = FromArray(lamp.position);
                    float distance = std::numeric_limits<float>::max();
                    Vec centreDir = toLamp;
                    // A directional lamp's position is its direction, with an unlimited distance.
                    if (!lamp.directional) {
                        const Point2 r = R2(static_cast<uint32_t>(passes_),
                                            Rotation(pixel, 3 + 2 * static_cast<uint32_t>(i)),
                                            Rotation(pixel, 4 + 2 * static_cast<uint32_t>(i)));
                        centreDir = Unit(toLamp - point);
                        Vec target = toLamp;
                        // With a radius, each pass aims at a different point of a disc across the
                        // lamp, which softens the shadows.
                        if (lamp.radius > 0.f) {
                            // A point of the lamp's disc as seen from here: soft shadows.
                            Vec t, b;
                            Basis(centreDir, t, b);
                            const float radius = lamp.radius * std::sqrt(r.x),
                                        angle = 2.f * std::numbers::pi_v<float> * r.y;
                            target = target + t * (radius * std::cos(angle)) + b * (radius * std::sin(angle));
                        }
                        toLamp = target - point;
                        distance = std::sqrt(Dot(toLamp, toLamp));
                        // The floor avoids dividing by zero when the point sits on the lamp.
                        toLamp = toLamp * (1.f / std::max(distance, 1e-30f));
                    }
                    float factor = lamp.attenuation;
                    if (lamp.spot) {
                        // The cosine between the lamp's axis and the lamp-to-point direction. With
                        // a cosCutoff of 0.866, an along of 0.9 passes and scales the light by
                        // 0.9⁴ ≈ 0.656.
                        const float along = -Dot(centreDir, FromArray(lamp.spotAxis));
                        if (along < lamp.cosCutoff) continue;
                        factor *= std::pow(std::max(along, 0.f), lamp.spotExponent);
                    }
                    const float facing = Dot(normal, toLamp);
                    // Light must reach the front of both the shading normal and the face.
                    if (facing <= 0.f || Dot(face, toLamp) <= 0.f) continue;
                    factor *= lightPassing(lift, toLamp, distance);
                    if (factor <= 0.f) continue;
                    AddScaled(lit, Mul(lamp.diffuse, diffuse), factor * facing);
                    // Blinn highlight, from the half vector between light and eye raised to the
                    // shininess.
                    const float half = Dot(normal, Unit(toLamp + toEye));
                    if (half > 0.f && m.specular != PhotoColour{})
                        AddScaled(lit, Mul(lamp.specular, m.specular), factor * std::pow(half, m.shininess));
                }
                if (m.combine == TextureCombine::Modulate) lit = Mul(lit, texel);
                if (m.combine == TextureCombine::Blend)
                    lit = Mul(lit, {1 - texel[0], 1 - texel[1], 1 - texel[2]});
                // Each layer is clamped before mixing, so no layer adds more than full brightness.
                for (float& c : lit) c = std::clamp(c, 0.f, 1.f);
                // With two layers of transparency 0.5, the first contributes half its colour and
                // the second a quarter.
                AddScaled(colour, lit, through * (1.f - m.transparency));
                through *= m.transparency;
                // An opaque surface leaves through at 0 and ends the ray.
                if (through <= kOpaqueEnough) break;
                origin = point;
                // The ray continues from the hit with the remaining distance, so it still stops at
                // the far plane.
                left -= hit.ray.tfar;
            }
            // Rows are disjoint, so each pixel of pass_ is written by one thread only.
            float* out = pass_.data() + 3 * static_cast<std::size_t>(pixel);
            for (std::size_t k = 0; k < 3; ++k) out[k] = colour[k];
        }
    }
    raysCast += rays;
}

}  // namespace q8
