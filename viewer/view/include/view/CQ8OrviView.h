// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "math/PixelRect.h"
#include "navigation/CRRotator.h"
#include "navigation/CWRotator.h"
#include "navigation/LensState.h"
#include "navigation/ViewpointList.h"
#include "photo/PhotoScene.h"
#include "platform/GlSurface.h"
#include "platform/Platform.h"
#include "platform/PreferSettings.h"
#include "render/CFeDrawer.h"
#include "render/ContextResult.h"
#include "view/FillCommands.h"

namespace q8 {

class COpenGL;
struct RgbPicture;
struct SceneData;

// Cursor resources of the view: at rest, while the left button drags, and
// while a fill or sample tool or the hide tool waits for its click.
inline constexpr int kCursorRest = 186;
inline constexpr int kCursorDrag = 187;
inline constexpr int kCursorTool = 188;
inline constexpr int kCursorHideTool = 189;
// The status bar pane of the tool's prompt.
inline constexpr int kToolPromptPane = 0;

// The rubber-band frame for zooming: none, being dragged, finished.
enum class TrackerState { None = 0, Dragging = 1, Finished = 2 };

// The view of one open scene as the host drives it: client-pixel mouse and
// key events (Windows key codes and MK_ flags), command ids and paints. The
// host window only translates its events, repaints when asked, shows the
// snapshot while the view is frozen, and draws the tracker rectangle.
class CQ8OrviView {
  public:
    CQ8OrviView(SceneData& document, IPlatform& platform, const PreferSettings& settings);
    virtual ~CQ8OrviView();
    CQ8OrviView(const CQ8OrviView&) = delete;
    CQ8OrviView& operator=(const CQ8OrviView&) = delete;

    // Creates the context on `surface`, reads the scene and sets up the camera;
    // 1 when the scene is shown, 0 otherwise.
    int InitScene(SceneSource& file, int ok, IGlSurface* surface, int clientWidth, int clientHeight);
    // The same for a scene read by `load` (a model of another program).
    int InitScene(const SceneLoader& load, IGlSurface* surface, int clientWidth, int clientHeight);
    // Draws a frame unless frozen or not ready; true when one was drawn. A
    // window that keeps no picture of its own across shows and resizes draws
    // `evenWhenFrozen`: nothing in the scene changes while the view is frozen.
    bool Paint(bool evenWhenFrozen = false);
    // A frozen view at a new size draws once more and freezes that picture.
    void Resize(int width, int height);
    // The host's context is about to be destroyed (a window reparented): its
    // GL objects go with it; the scene, the camera and the zoom stay.
    void ReleaseContext();
    // The host made a new context on the same surface: drawing goes on in it.
    void AttachContext();

    void LeftDown(int x, int y, int flags);
    void MouseMove(int x, int y, int flags);
    void LeftUp(int x, int y, int flags);
    void LeftDoubleClick(int x, int y, int flags);
    void RightDown(int x, int y, int flags);
    void RightUp();
    void KeyDown(int key, int repeat, int flags);
    void KeyUp();
    void FocusLost();
    void FocusGained();

    void Command(int id);
    bool CommandEnabled(int id) const;
    // Asks the host for a repaint (the document changed the scene's look).
    void Invalidate() { Redraw(true); }
    // The program-wide current material-library path: the initial folder of
    // the viewpoint file dialogs.
    void SetLibraryPath(const std::string* path) { libraryPath_ = path; }
    void SetNavigationMode(int index);
    // Camera, perspective and window shift of a stored viewpoint, as "Перейти к..." sets them.
    void GoToViewpoint(const _VECTOR_VIEW& viewpoint);
    void ShowStandardView(int kind);

    // What the host shows and asks.
    bool Ready() const { return ready_; }
    // After InitScene failed: true when the context was made and the scene could not be read.
    bool SceneReadFailed() const { return sceneReadFailed_; }
    // After InitScene failed: why no context was made, Ok when one was.
    ContextResult ContextFailure() const { return contextFailure_; }
    bool Frozen() const { return frozen_; }
    const RgbaImage& Snapshot() const { return snapshot_; }
    // True while the host shows the snapshot in place of the surface: only a
    // bitmap is replaced by it, a window keeps its own picture while frozen.
    bool ShowsSnapshot() const { return frozen_ && surface_ != nullptr && surface_->IsBitmap(); }
    // True once after anything asked for a repaint.
    bool TakeRedrawRequest();
    bool ForceRedraw() const { return forceRedraw_; }
    TrackerState Tracker() const { return tracker_ ? trackerState_ : TrackerState::None; }
    bool HasTracker() const { return tracker_; }
    PixelRect TrackerRect() const;
    // The cursor resource to show: a tool's while one waits for its click,
    // else kCursorDrag while dragging and kCursorRest at rest.
    int CursorShape() const;

    // The drawer of the shown scene, or null before the context is made.
    CFeDrawer* Drawer() const;
    // The drawn picture's width over its height; 0 before there is a picture.
    double AspectRatio() const;
    // Fits a library picture for a texture in the view's own context, which
    // need not be current; without a context, as any context would.
    void FitPicture(RgbPicture& picture);
    // What the context's driver says of itself (vendor, renderer, version and
    // one extension a line), for the extensions box; empty without a context.
    std::string DriverReport() const;
    // The entries of the fill and hide undo stacks; 0 before the context is made.
    int FillUndoCount() const;
    int HideUndoCount() const;
    CRotator& CurrentRotator() { return current_ == 0 ? static_cast<CRotator&>(rotation_) : walk_; }
    int CurrentRotatorIndex() const { return current_; }
    ViewpointList& Viewpoints() { return viewpoints_; }
    // Fills, samples and hides; the fill panel shows and sets its sample.
    FillCommands& Fills() { return fills_; }
    LensState Lens() const;
    // A copy of the scene for a photo of what the view shows, at its size
    // or the one given; null before the scene is shown or when it does not fit in memory.
    std::shared_ptr<const PhotoScene> TakePhotoScene(int width = 0, int height = 0);

  private:
    void Redraw(bool force);
    void Freeze();
    void Release();
    void DeleteTracker();
    void RememberView();
    void GoToView();
    void CameraSector();
    void InitialView();
    void ShowAll();
    // Ends a waiting tool, and says so in the status bar.
    void EndTool();
    // Puts the waiting tool's prompt into the status bar when it changed.
    void PromptTool();
    void ApplyLens(const LensState& lens);
    PixelRect Client() const { return {0, 0, width_, height_}; }
    friend COpenGL* ViewContext(CQ8OrviView& view);

    SceneData& document_;  // the shown scene of the document (not owned)
    IPlatform& platform_;
    PreferSettings settings_;
    std::unique_ptr<COpenGL> gl_;
    IGlSurface* surface_ = nullptr;
    int current_ = 0;
    CRRotator rotation_;
    CWRotator walk_;
    bool ready_ = false;
    bool sceneReadFailed_ = false;
    ContextResult contextFailure_ = ContextResult::Ok;
    int width_ = 0, height_ = 0;
    int lastX_ = 0, lastY_ = 0;
    bool leftDrag_ = false;
    bool rightButton_ = false;
    bool keyHeld_ = false;
    bool forceRedraw_ = false;
    bool redrawRequested_ = false;
    bool redrawPending_ = false;
    bool tracker_ = false;
    TrackerState trackerState_ = TrackerState::None;
    int anchorX_ = 0, anchorY_ = 0, pointX_ = 0, pointY_ = 0;
    ViewpointList viewpoints_;
    FillCommands fills_;
    PickAction prompted_ = PickAction::None;  // the tool the status bar speaks of
    bool frozen_ = false;
    RgbaImage snapshot_;
    const std::string* libraryPath_ = nullptr;
};

}  // namespace q8
