// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "math/CWV.h"
#include "math/PixelRect.h"
#include "platform/FrameLog.h"
#include "platform/GlSurface.h"
#include "platform/Platform.h"
#include "platform/PreferSettings.h"
#include "render/BoundedStack.h"
#include "render/CFeDrawer.h"
#include "render/CameraView.h"
#include "render/ContextResult.h"
#include "render/DetailChooser.h"
#include "render/GlResources.h"
#include "render/MotionDetail.h"

namespace q8 {

struct RgbPicture;
struct SceneData;

// Near distance of every resize: 0.01 in single precision.
inline constexpr double kNearPlane = static_cast<double>(0.01f);
inline constexpr double kFarPlane = 10.0;

// What the context's driver says of itself.
struct GlDriver {
    std::string vendor, renderer, version, extensions;
};

// Whether a frame may be lightened while the user interacts (thinned out in
// a large scene, simplified, tiny bodies left out), or must show everything.
enum class Thinning { WhileInteracting, Never };

// What ties one view to OpenGL: the context on its surface, the perspective,
// the zoom window and its history, the frame sequence, picking, and the
// scene's drawer. Every GL call of a view goes through here: each public
// call that needs the context makes it current for its own scope (GlCurrent),
// so a host only paints and hands over its events.
class COpenGL {
  public:
    COpenGL(IPlatform& platform, const PreferSettings& settings);
    virtual ~COpenGL();
    COpenGL(const COpenGL&) = delete;
    COpenGL& operator=(const COpenGL&) = delete;

    // Sets up the context on `surface` (not owned) while a second thread
    // reads the scene, and waits for the reading to end; true when both
    // worked. After a failure ContextFailure tells whether the context did.
    bool Create(SceneSource& file, IGlSurface* surface, SceneData* document);
    bool Create(const SceneLoader& load, IGlSurface* surface, SceneData* document);
    void Destroy();
    // The context is about to be destroyed (a window host reparenting its
    // widget, say): its GL objects are deleted in it and the surface is
    // forgotten. The scene, the camera and the zoom stay.
    void ReleaseGlResources();
    // Takes a new context on `surface` (not owned) after ReleaseGlResources,
    // at the size, zoom and lens the view had; the GL objects are made again
    // by the frames that need them.
    bool AttachSurface(IGlSurface* surface);
    void Resize(int width, int height, bool recreate);

    void SetPerspective(double angle, double nearDistance, double farDistance);
    void ResetPerspective();
    void GetPerspective(RectD& zoomWindow, double& nearDistance, double& farDistance, double& angle) const;
    void SetFrustumShift(double x, double y);
    void GetFrustumShift(double& x, double& y) const;
    const RectD& BaseFrustum() const { return base_; }
    const RectD& ZoomWindow() const { return zoom_; }

    void ZoomToFrame(const PixelRect& client, const PixelRect& chosen);
    void PushZoom(const PixelRect& rect) { zoomHistory_.Push(rect); }
    int PopZoom(PixelRect& rect) { return zoomHistory_.Pop(rect); }
    int ZoomCount() const { return zoomHistory_.Count(); }

    void ApplyProjection(const PixelRect& client);
    // The projection ApplyProjection sets for a picture of this size, as a matrix.
    Matrix4d ProjectionMatrix(int width, int height) const;
    // Draws one frame and presents it; a bitmap of unchanged size is only
    // re-presented unless `force`. True when a frame was drawn.
    bool DrawFrame(bool force, Thinning thinning = Thinning::WhileInteracting);
    // True when the last frame drawn left bodies out.
    bool LastFrameThinned() const { return thinned_; }
    // True when the last frame may have shown less than the full picture:
    // thinned out, simplified or without tiny bodies.
    bool LastFrameLightened() const { return lightened_; }
    // Makes the bodies' boxes and simplified levels on a thread of its own
    // (a window does so after its first frame); `wait` waits for them.
    void PrepareMotionDetail(bool wait);
    // Where the bodies' corners are drawn from after the first frame.
    void SetBodyStorage(BodyStorage storage) { resources_.Meshes().SetStorage(storage); }
    // The time a frame may take while the view moves.
    void SetFrameBudget(double ms) { chooser_.SetBudget(ms); }
    // The level of detail of the last frame (0 for every triangle).
    int LastFrameLevel() const { return level_; }
    // The selection name of the nearest object under (x, y), or -1.
    int Pick(int x, int y);
    void SetRotator(const ICameraView* rotator) { rotator_ = rotator; }
    // The driver of the context; nothing while there is none.
    std::optional<GlDriver> Driver();
    // Brings a material picture to a size this context's textures take.
    void FitPicture(RgbPicture& picture);

    // After a failed Create: true when the context was made and the scene read failed.
    bool HasContext() const { return surface_ != nullptr; }
    // Why the last Create or AttachSurface made no context; Ok when it made one.
    ContextResult ContextFailure() const { return contextResult_; }
    CFeDrawer* Drawer() { return drawer_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    ContextResult SetUpContext(IGlSurface* surface);
    // Loads the rotator's camera into the model-view matrix.
    void LoadCamera() const;
    // The zoom window's part of the projection for a viewport; the frustum follows it.
    Matrix4d ZoomMatrix(double aspect, double vx, double vy, double vw, double vh) const;

    IPlatform& platform_;
    PreferSettings settings_;
    SceneData* document_ = nullptr;
    ContextResult contextResult_ = ContextResult::Ok;
    GlResources resources_;  // before the drawer, which borrows it
    std::unique_ptr<CFeDrawer> drawer_;
    IGlSurface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    int drawnWidth_ = 0, drawnHeight_ = 0;
    bool thinned_ = false;
    bool lightened_ = false;
    int level_ = 0;
    long long sceneTriangles_ = -1;  // counted at the first frame
    DetailChooser chooser_;
    // When the last frame was shown, and whether the view was moving then.
    FrameLog::Clock::time_point lastFrameEnd_{};
    bool lastFrameMoved_ = false;
    MotionDetail motion_;  // after the drawer: its work reads the drawer's bodies
    const ICameraView* rotator_ = nullptr;
    double aspect_ = 1.0;
    RectD base_;
    RectD zoom_;
    double angle_ = 0, near_ = 0, far_ = 0;
    double shiftX_ = 0, shiftY_ = 0;
    BoundedStack<PixelRect> zoomHistory_;
};

}  // namespace q8
