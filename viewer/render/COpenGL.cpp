// SPDX-License-Identifier: MIT
#include "render/COpenGL.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <numbers>
#include <span>
#include <system_error>

#include "platform/FrameLog.h"
#include "platform/GlCurrent.h"
#include "render/DrawPass.h"
#include "render/FitTextureSize.h"
#include "render/GL.h"
#include "scene/SceneData.h"
#include "scene/SceneReader.h"

namespace q8 {

// The zoom history is built from settings.stUndo. No GL work happens here; the context comes later
// from Create or AttachSurface.
COpenGL::COpenGL(IPlatform& platform, const PreferSettings& settings)
    : platform_(platform), settings_(settings), zoomHistory_(settings.stUndo) {}

// Destroy stops the motion_ work before the GL resources are released and the drawer is dropped.
// The work reads the drawer's tree, so it must end first.
COpenGL::~COpenGL() {
    Destroy();
}

// Ok and any value outside the listed cases both yield an empty string.
const char* ContextResultText(ContextResult result) {
    switch (result) {
        case ContextResult::Ok:
            return "";
        case ContextResult::PaletteDisplay:
            return "Работа с палитрой не предусмотрена";
        case ContextResult::ChoosePixelFormat:
            return "ChoosePixelFormat::Error";
        case ContextResult::SetPixelFormat:
            return "SetPixelFormat::Error";
        case ContextResult::CreateContext:
            return "wglCreateContext::Error";
        case ContextResult::MakeCurrent:
            return "wglMakeCurrent::Error";
    }
    return "";
}

// The loader holds `file` by reference. That is sound only because the other overload waits on the
// load before it returns.
bool COpenGL::Create(SceneSource& file, IGlSurface* surface, SceneData* document) {
    return Create([&file](SceneData& doc, CZovNode& root) { return q8::LoadScene(file, doc, root); }, surface,
                  document);
}

bool COpenGL::Create(const SceneLoader& loader, IGlSurface* surface, SceneData* document) {
    document_ = document;
    // The drawer stays local until both the context and the scene have succeeded. A failed Create
    // therefore leaves drawer_ as it was.
    auto drawer = std::make_unique<CFeDrawer>(document, settings_.stUndo);
    // Reading the scene needs no GL: it runs while the context starts, which
    // takes as long as reading a scene of a million triangles.
    const auto load = [&drawer, &loader] { return drawer->LoadScene(loader); };
    std::future<bool> loaded;
    try {
        // std::async throws std::system_error when it cannot start a thread.
        loaded = std::async(std::launch::async, load);
    } catch (const std::system_error&) {
        // A deferred load runs on this thread inside loaded.get(), after the context is set up.
        loaded = std::async(std::launch::deferred, load);  // no thread to be had
    }
    // contextResult_ keeps the outcome so that ContextResultText can report it.
    contextResult_ = SetUpContext(surface);
    // The load is waited on before the result is checked. The task captures `drawer` and `loader`
    // by reference and so must end while both still exist.
    const bool read = loaded.get();
    if (contextResult_ != ContextResult::Ok || !read) return false;
    drawer_ = std::move(drawer);
    // The drawer is handed resources_, which ReleaseGlResources empties while the context is
    // current.
    drawer_->UseGlResources(&resources_);
    return true;
}

bool COpenGL::AttachSurface(IGlSurface* surface) {
    // Only one surface can be attached at a time. ReleaseGlResources clears surface_ so that
    // another one can be attached.
    if (surface_ != nullptr) return false;
    contextResult_ = SetUpContext(surface);
    if (contextResult_ != ContextResult::Ok) return false;
    // The projection is loaded anew by every frame; the viewport is the context's own.
    if (width_ > 0 && height_ > 0) glViewport(0, 0, width_, height_);
    glMatrixMode(GL_MODELVIEW);
    return true;
}

ContextResult COpenGL::SetUpContext(IGlSurface* surface) {
    // Surfaces of 8 bits of colour or fewer are refused before any setup step runs.
    if (surface->ColourDepth() <= 8) return ContextResult::PaletteDisplay;
    // Each failing setup step maps to its own result. surface_ is only recorded when setup reaches
    // Ok.
    switch (surface->Setup()) {
        case GlSetupStep::ChoosePixelFormat:
            return ContextResult::ChoosePixelFormat;
        case GlSetupStep::SetPixelFormat:
            return ContextResult::SetPixelFormat;
        case GlSetupStep::CreateContext:
            return ContextResult::CreateContext;
        case GlSetupStep::MakeCurrent:
            return ContextResult::MakeCurrent;
        case GlSetupStep::Ok:
            break;
    }
    surface_ = surface;
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // GL_LEQUAL lets a fragment at exactly the stored depth pass. A second drawing of the same
    // geometry, such as a pick pass, therefore still shows.
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    return ContextResult::Ok;
}

void COpenGL::Destroy() {
    motion_.Stop();
    ReleaseGlResources();
    drawer_.reset();
}

void COpenGL::ReleaseGlResources() {
    // Without a surface there is no context to delete the objects in.
    if (surface_ == nullptr) return;
    {
        // GL objects can only be deleted in the context that made them; the
        // holders are emptied even when it is gone already.
        const GlCurrent current{surface_};
        resources_.Release();
    }
    surface_ = nullptr;
    // Zeroing the drawn size makes the next DrawFrame on a bitmap surface draw rather than skip.
    drawnWidth_ = drawnHeight_ = 0;
}

void COpenGL::Resize(int width, int height, bool recreate) {
    if (surface_ == nullptr) return;
    // The size is clamped to at least 1 so the aspect never divides by zero: a 0×0 window becomes
    // 1×1 with aspect 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Only a bitmap surface is given a new size here, and only when `recreate` is set.
    if (surface_->IsBitmap() && recreate) surface_->Resize(width, height);
    width_ = width;
    height_ = height;
    drawnWidth_ = drawnHeight_ = 0;
    aspect_ = static_cast<double>(width) / height;
    // When the context cannot be made current, the GL state is left alone, but the perspective
    // below is still recomputed.
    if (const GlCurrent current{surface_}) {
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    }
    const double t = document_->extents.viewAngleTangent();
    // 2·atan(t) turns the tangent of the half angle into the full angle. For example, t = 1 gives
    // 90 degrees.
    SetPerspective(2.0 * std::atan(t) * 180.0 / std::numbers::pi, kNearPlane, kFarPlane);
}

void COpenGL::SetPerspective(double angle, double nearDistance, double farDistance) {
    angle_ = angle;
    near_ = nearDistance;
    far_ = farDistance;
    // c is half the side of the frustum window on the near plane. With a 90-degree angle and near
    // = 1, c = 1 and base_ = {-1, -1, 1, 1}.
    const double c = std::tan(angle * std::numbers::pi / 180.0 * 0.5) * nearDistance;
    base_ = {-c, -c, c, c};
    // zoom_ is rebuilt from base_ plus the frustum shift. Any window chosen by ZoomToFrame is
    // discarded.
    zoom_ = {base_.x0 + shiftX_, base_.y0 + shiftY_, base_.x1 + shiftX_, base_.y1 + shiftY_};
}

void COpenGL::ResetPerspective() {
    // This drops the zoom window and applies the current frustum shift, keeping the angle and
    // planes.
    SetPerspective(angle_, near_, far_);
}

void COpenGL::GetPerspective(RectD& zoomWindow, double& nearDistance, double& farDistance,
                             double& angle) const {
    zoomWindow = zoom_;
    nearDistance = near_;
    farDistance = far_;
    angle = angle_;
}

void COpenGL::SetFrustumShift(double x, double y) {
    // The shift only reaches zoom_ at the next SetPerspective, ResetPerspective or Resize.
    shiftX_ = x;
    shiftY_ = y;
}

void COpenGL::GetFrustumShift(double& x, double& y) const {
    x = shiftX_;
    y = shiftY_;
}

void COpenGL::ZoomToFrame(const PixelRect& client, const PixelRect& chosen) {
    CWV map;
    map.SetWindow(zoom_);
    map.SetViewport({static_cast<double>(client.left), static_cast<double>(client.top),
                     static_cast<double>(client.right), static_cast<double>(client.bottom)});
    // The chosen pixels are mapped back into the coordinates of the current zoom window, so zooms
    // nest.
    const double xa = map.BackX(chosen.left), xb = map.BackX(chosen.right);
    const double ya = map.BackY(chosen.top), yb = map.BackY(chosen.bottom);
    // min and max order the corners whichever direction the mapping runs in.
    zoom_ = {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
}

// Builds a 2D scale and translation that make the zoom window fill the base window. The same
// factor is kept on both axes relative to `aspect`.
Matrix4d COpenGL::ZoomMatrix(double aspect, double vx, double vy, double vw, double vh) const {
    const double size = base_.x1 - base_.x0;
    const double half = size / 2;
    const double sx = size / (zoom_.x1 - zoom_.x0);
    const double sy = size / (zoom_.y1 - zoom_.y0);
    // The smaller fitting scale wins, so the whole zoom window stays in view. With base size 2, a
    // zoom window of 1 × 0.5 and aspect 1: sx = 2, sy = 4, so kx = ky = 2.
    const double kx = sx * aspect <= sy ? sx : sy / aspect;
    const double ky = kx * aspect;
    const double cx = (zoom_.x0 + zoom_.x1) / 2, cy = (zoom_.y0 + zoom_.y1) / 2;
    const double px = ((cx + half) * vw) / size + vx;
    const double py = ((cy + half) * vh) / size + vy;
    // This moves the zoom window's centre to the middle of the viewport. A centred window gives tx
    // = 0. With cx = 0.5, vx = 0, vw = 100 and kx = 2: px = 75 and tx = -1.
    const double tx = ((vx - px) * 2 + vw) / (vw / kx);
    const double ty = ((vy - py) * 2 + vh) / (vh / ky);
    // The matrix is column-major as glMultMatrixd reads it, so the translation sits in elements 12
    // and 13.
    return {kx, 0, 0, 0, 0, ky, 0, 0, 0, 0, 1, 0, tx, ty, 0, 1};
}

void COpenGL::ApplyProjection(const PixelRect& client) {
    // The height is clamped to 1 so an empty client area cannot divide by zero.
    const double aspect = static_cast<double>(client.Width()) / std::max(client.Height(), 1);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    const Matrix4d m = ZoomMatrix(aspect, vp[0], vp[1], vp[2], vp[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The zoom is multiplied in before glFrustum, so it acts on the clip coordinates the frustum
    // produces.
    glMultMatrixd(m.data());
    glFrustum(base_.x0, base_.x1, base_.y0, base_.y1, near_, far_);
    LoadCamera();
    glClearDepth(1.0);
}

void COpenGL::LoadCamera() const {
    // With no rotator, the model-view matrix keeps whatever it held.
    if (rotator_ == nullptr) return;
    Matrix4d view;
    rotator_->ViewMatrix(view);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(view.data());
}

// Builds, without any GL call, the projection that ApplyProjection would load for a viewport of
// this size at origin 0,0. The frustum is spelled out as glFrustum defines it.
Matrix4d COpenGL::ProjectionMatrix(int width, int height) const {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const Matrix4d zoom = ZoomMatrix(static_cast<double>(width) / height, 0, 0, width, height);
    const double l = base_.x0, r = base_.x1, b = base_.y0, t = base_.y1, n = near_, f = far_;
    const Matrix4d frustum{2 * n / (r - l),
                           0,
                           0,
                           0,
                           0,
                           2 * n / (t - b),
                           0,
                           0,
                           (r + l) / (r - l),
                           (t + b) / (t - b),
                           -(f + n) / (f - n),
                           -1,
                           0,
                           0,
                           -2 * f * n / (f - n),
                           0};
    Matrix4d m;
    CMatrix().Multiply(zoom, frustum, m);
    return m;
}

void COpenGL::PrepareMotionDetail(bool wait) {
    // Without a drawer there is no tree to build levels from. With `wait`, the call blocks until
    // the motion work is done.
    if (!drawer_) return;
    motion_.Start(drawer_->Root());
    if (wait) motion_.Wait();
}

bool COpenGL::DrawFrame(bool force, Thinning thinning) {
    if (surface_ == nullptr || !drawer_) return false;
    // A bitmap already drawn at its current size is not drawn again unless `force` is set. Resize
    // and ReleaseGlResources clear the drawn size.
    if (surface_->IsBitmap() && width_ == drawnWidth_ && height_ == drawnHeight_ && !force) return false;
    const GlCurrent current{surface_};
    if (!current) return false;
    const auto start = FrameLog::Clock::now();
    ApplyProjection({0, 0, width_, height_});
    const Vec4f background = ColourFromRef(document_->options.background(), 1.f);
    glClearColor(background[0], background[1], background[2], background[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Thinning and the level of detail are decided once a frame from what
    // the user is doing now.
    const bool moving = thinning == Thinning::WhileInteracting && platform_.UserIsInteracting();
    // The gap between frames is only measured when both this frame and the last were moving, so a
    // pause at rest never counts.
    if (moving && lastFrameMoved_)
        chooser_.Between(std::chrono::duration<double, std::milli>(start - lastFrameEnd_).count());
    std::shared_ptr<const DetailData> detail = motion_.Data();
    // A negative sceneTriangles_ means not yet counted. The whole tree is counted once and then
    // reused.
    if (sceneTriangles_ < 0) sceneTriangles_ = drawer_->Root().TotalTriangles();
    const long long full[] = {sceneTriangles_};
    const std::span<const long long> levels =
        detail && detail->levelsReady ? std::span<const long long>(detail->levelTriangles) : std::span(full);
    level_ = chooser_.Choose(moving, levels);
    // Where simplified bodies lighten the frame, a large scene is thinned out
    // only when even the coarsest level cannot keep up.
    const bool simplified = levels.back() < levels.front();
    // Thinning needs motion, more objects than maxObj, and maxEvery above 1. With simplified
    // levels it also needs the coarsest level to be over budget.
    thinned_ = moving && document_->objectCount > settings_.maxObj && settings_.maxEvery > 1 &&
               (!simplified || chooser_.OverBudget(levels));
    drawer_->SetThinning(thinned_, settings_.maxEvery);
    // lightened_ records that this frame may have drawn less than the full scene.
    lightened_ = thinned_ || moving;
    drawer_->SetDetail(std::move(detail), level_, moving);
    drawer_->DrawScene(kModeNormal);
    drawer_->DrawAxes(width_, height_);
    drawer_->DrawLampSymbols(kModeNormal);
    glFlush();
    // A window's frame is timed to its end, which the driver may otherwise
    // still be working on; a picture in memory is read back anyway.
    if (!surface_->IsBitmap()) glFinish();
    const auto end = FrameLog::Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    // The cost is taken over the triangles actually drawn, so thinned and simplified frames still
    // refine the per-triangle estimate.
    chooser_.Measured(ms, drawer_->DrawnTriangles());
    drawnWidth_ = width_;
    drawnHeight_ = height_;
    // Presenting comes after the timing, so showing the frame counts toward the time between
    // frames rather than the drawing time.
    surface_->Present();
    lastFrameEnd_ = end;  // what follows, showing the frame included, is time between frames
    lastFrameMoved_ = moving;
    if (FrameLog* log = platform_.Frames()) log->Record(end, ms, drawer_->DrawnTriangles(), sceneTriangles_);
    // The simplified levels are made once the first picture is up, so that
    // opening never waits for them.
    if (!surface_->IsBitmap()) motion_.Start(drawer_->Root());
    return true;
}

// Returns the name of the nearest object under (x, y), or -1 when nothing is hit or the context
// cannot be made current.
int COpenGL::Pick(int x, int y) {
    if (!drawer_) return -1;
    const GlCurrent current{surface_};
    if (!current) return -1;
    constexpr int kBufferSize = 512;
    GLuint buffer[kBufferSize] = {};
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_PROJECTION);
    // The current projection is pushed and restored afterwards, so the pick leaves the view
    // unchanged.
    glPushMatrix();
    glSelectBuffer(kBufferSize, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    // The stack starts with one placeholder entry, which each glLoadName in the drawing replaces.
    glPushName(0xFFFFFFFFu);
    glLoadIdentity();
    // The pick region is 2×2 pixels. Window y runs downward while the GL viewport runs upward, so
    // y is flipped against the viewport height.
    gluPickMatrix(x, vp[3] - y, 2, 2, vp);
    glMultMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
    LoadCamera();
    drawer_->DrawScene(kModeSelect);
    drawer_->DrawLampSymbols(kModeSelect);
    const GLint hits = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    // An overflowing buffer reports -1 hits: read what fits.
    const int records = hits < 0 ? kBufferSize : hits;
    int result = -1;
    GLuint best = 0xFFFFFFFFu;
    // Each hit record is: name count, minimum depth, maximum depth, then the names. The loop stops
    // at the first record that would run past the buffer.
    for (int i = 0, at = 0; i < records && at + 3 <= kBufferSize; ++i) {
        const GLuint names = buffer[at];
        const GLuint minDepth = buffer[at + 1];
        if (names > static_cast<GLuint>(kBufferSize - at - 3)) break;
        if (names > 0 && minDepth < best) {
            best = minDepth;
            // Among hits the smallest minimum depth wins, and that record's last name, the top of
            // the name stack, is taken.
            result = static_cast<int>(buffer[at + 3 + names - 1]);
        }
        at += 3 + static_cast<int>(names);
    }
    return result;
}

// nullopt when the context cannot be made current. A string the driver does not return becomes
// empty.
std::optional<GlDriver> COpenGL::Driver() {
    const GlCurrent current{surface_};
    if (!current) return std::nullopt;
    const auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s != nullptr ? s : "");
    };
    return GlDriver{text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION), text(GL_EXTENSIONS)};
}

void COpenGL::FitPicture(RgbPicture& picture) {
    // FitTextureSize runs only while the surface's context is current; otherwise the picture is
    // left untouched.
    if (const GlCurrent current{surface_}) FitTextureSize(picture);
}

}  // namespace q8
