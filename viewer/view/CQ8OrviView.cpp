// SPDX-License-Identifier: MIT
#include "view/CQ8OrviView.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "navigation/CFrustumDlg.h"
#include "navigation/CStoreVpDlg.h"
#include "navigation/InputCodes.h"
#include "navigation/VectorView.h"
#include "render/COpenGL.h"
#include "render/FitTextureSize.h"
#include "scene/SceneData.h"
#include "scene/SceneReader.h"
#include "view/ViewContext.h"

namespace q8 {

namespace {
// Above this many objects the view vector dialog gets every tenth box.
constexpr int kManyObjects = 1000;
}  // namespace

CQ8OrviView::CQ8OrviView(SceneData& document, IPlatform& platform, const PreferSettings& settings)
    : document_(document), platform_(platform), settings_(settings) {}

CQ8OrviView::~CQ8OrviView() {
    if (gl_) gl_->Destroy();
}

// Returns 0 at once when `ok` is not 1; otherwise wraps LoadScene in a loader, so the GL object
// reads the file into the document and below the root while it is being created.
int CQ8OrviView::InitScene(SceneSource& file, int ok, IGlSurface* surface, int clientWidth,
                           int clientHeight) {
    if (ok != 1) return 0;
    return InitScene([&file](SceneData& doc, CZovNode& root) { return LoadScene(file, doc, root); }, surface,
                     clientWidth, clientHeight);
}

// The new COpenGL is kept only when Create succeeds; on failure it is destroyed and the view stays
// not ready. sceneReadFailed_ is set when a context did exist, meaning the failure lay in reading
// the scene rather than in making the context.
int CQ8OrviView::InitScene(const SceneLoader& load, IGlSurface* surface, int clientWidth, int clientHeight) {
    auto gl = std::make_unique<COpenGL>(platform_, settings_);
    if (!gl->Create(load, surface, &document_)) {
        sceneReadFailed_ = gl->HasContext();
        contextFailure_ = gl->ContextFailure();
        gl->Destroy();
        return 0;
    }
    gl_ = std::move(gl);
    surface_ = surface;
    // Sizes are clamped to at least 1, so later divisions by the height (aspect ratio, camera
    // sector dialog) never see zero.
    width_ = std::max(clientWidth, 1);
    height_ = std::max(clientHeight, 1);
    gl_->Resize(width_, height_, true);
    // Both navigators work on the document's camera, and current_ 0 picks the rotating one; the up
    // vector is reset to +z before the rotator is handed to the GL object.
    rotation_.SetCamera(&document_);
    walk_.SetCamera(&document_);
    current_ = 0;
    document_.extents.setUp({0, 0, 1});
    gl_->SetRotator(&CurrentRotator());
    ready_ = true;
    const SceneExtents& c = document_.extents;
    // Records the camera as loaded, together with the current lens, in the viewpoint list.
    RecordInitialViewpoint(viewpoints_, c.eye(), c.target(), c.up(), Lens());
    return 1;
}

CFeDrawer* CQ8OrviView::Drawer() const {
    return gl_ ? gl_->Drawer() : nullptr;
}

// Without a GL object the picture is still fitted through FitTextureSize, so a picture can be
// prepared before a context exists.
void CQ8OrviView::FitPicture(RgbPicture& picture) {
    if (gl_)
        gl_->FitPicture(picture);
    else
        FitTextureSize(picture);
}

double CQ8OrviView::AspectRatio() const {
    // 0 stands for an unknown aspect when there is no GL object or its size is not positive; an
    // 800 by 600 surface gives 1.333.
    if (!gl_ || gl_->Width() <= 0 || gl_->Height() <= 0) return 0;
    return static_cast<double>(gl_->Width()) / gl_->Height();
}

int CQ8OrviView::FillUndoCount() const {
    CFeDrawer* drawer = Drawer();
    return drawer != nullptr ? drawer->FillUndo().Count() : 0;
}

int CQ8OrviView::HideUndoCount() const {
    CFeDrawer* drawer = Drawer();
    return drawer != nullptr ? drawer->HideUndo().Count() : 0;
}

COpenGL* ViewContext(CQ8OrviView& view) {
    return view.gl_.get();
}

// Without a GL object a default LensState is returned. The zoom rectangle filled by GetPerspective
// is read and then dropped.
LensState CQ8OrviView::Lens() const {
    LensState lens;
    if (!gl_) return lens;
    RectD zoom;
    gl_->GetPerspective(zoom, lens.nearDistance, lens.farDistance, lens.fieldOfView);
    gl_->GetFrustumShift(lens.shiftX, lens.shiftY);
    return lens;
}

// A width or height of 0 or less falls back to the view's own size, at least 1. A bad_alloc while
// the photo scene is built gives null instead of reaching the caller.
std::shared_ptr<const PhotoScene> CQ8OrviView::TakePhotoScene(int width, int height) {
    if (!ready_ || !gl_ || gl_->Drawer() == nullptr) return nullptr;
    PhotoCamera camera;
    camera.width = width > 0 ? width : std::max(width_, 1);
    camera.height = height > 0 ? height : std::max(height_, 1);
    camera.projection = gl_->ProjectionMatrix(camera.width, camera.height);
    CurrentRotator().ViewMatrix(camera.view);
    try {
        return std::make_shared<const PhotoScene>(MakePhotoScene(document_, gl_->Drawer()->Root(), camera));
    } catch (const std::bad_alloc&) {
        return nullptr;  // a copy of a huge scene may not fit beside it
    }
}

// Needs a GL object; every caller reaches this only once a scene is ready.
void CQ8OrviView::ApplyLens(const LensState& lens) {
    gl_->SetFrustumShift(lens.shiftX, lens.shiftY);
    gl_->SetPerspective(lens.fieldOfView, lens.nearDistance, lens.farDistance);
}

// Returns false without drawing while frozen (unless the caller insists) or before a scene is
// ready. The frame is forced while the left button drags, the right button is held, or a
// Redraw(true) is waiting.
bool CQ8OrviView::Paint(bool evenWhenFrozen) {
    if ((frozen_ && !evenWhenFrozen) || !ready_) return false;
    // Only the frames of a drag or a held key in this view may be thinned: the
    // host may paint later, while a double-click's button is still held.
    const bool drawn = gl_->DrawFrame(leftDrag_ || rightButton_ || forceRedraw_,
                                      leftDrag_ || keyHeld_ ? Thinning::WhileInteracting : Thinning::Never);
    // Both flags clear after each paint, so a forced redraw covers one frame. A pending flag still
    // set at LeftUp means no frame was painted since the press.
    forceRedraw_ = false;
    redrawPending_ = false;
    return drawn;
}

void CQ8OrviView::ReleaseContext() {
    if (gl_) gl_->ReleaseGlResources();
}

void CQ8OrviView::AttachContext() {
    if (gl_ && surface_ != nullptr) gl_->AttachSurface(surface_);
}

void CQ8OrviView::Resize(int width, int height) {
    // Zero or negative sizes, as from a minimised window, are ignored, so width_ and height_ stay
    // usable as divisors.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    if (!ready_) return;
    gl_->Resize(width, height, true);
    // The snapshot of the old size would show cropped or stale: the new size gets its own.
    if (frozen_ && gl_->DrawFrame(true, Thinning::Never)) snapshot_ = surface_->Snapshot();
}

// Read and clear: several Redraw calls before one poll merge into a single request.
bool CQ8OrviView::TakeRedrawRequest() {
    const bool requested = redrawRequested_;
    redrawRequested_ = false;
    return requested;
}

void CQ8OrviView::Redraw(bool force) {
    forceRedraw_ = force;
    redrawRequested_ = true;
}

// The snapshot stands in for the live picture while frozen, and Paint draws nothing unless forced.
void CQ8OrviView::Freeze() {
    if (surface_ != nullptr) snapshot_ = surface_->Snapshot();
    frozen_ = true;
}

// Drops the snapshot and lets Paint draw again.
void CQ8OrviView::Release() {
    snapshot_ = {};
    frozen_ = false;
}

// Normalises the corners: a frame dragged up and left, from (50,40) to (10,20), gives the
// rectangle (10,20,50,40).
PixelRect CQ8OrviView::TrackerRect() const {
    return {std::min(anchorX_, pointX_), std::min(anchorY_, pointY_), std::max(anchorX_, pointX_),
            std::max(anchorY_, pointY_)};
}

void CQ8OrviView::DeleteTracker() {
    // Starting a frame froze the picture; once the frame is gone nothing else would thaw it.
    if (tracker_ && trackerState_ != TrackerState::None) Release();
    tracker_ = false;
    trackerState_ = TrackerState::None;
}

// A waiting pick tool decides the cursor first: hiding has its own cursor, and the fill and sample
// tools share one. Otherwise the cursor shows whether a drag is under way.
int CQ8OrviView::CursorShape() const {
    switch (fills_.Picking()) {
        case PickAction::None:
            break;
        case PickAction::Hide:
            return kCursorHideTool;
        default:
            return kCursorTool;
    }
    return leftDrag_ ? kCursorDrag : kCursorRest;
}

void CQ8OrviView::EndTool() {
    fills_.EndPicking();
    PromptTool();
}

// Writes the status pane only when the waiting action has changed, so repeated calls leave it
// alone.
void CQ8OrviView::PromptTool() {
    if (fills_.Picking() == prompted_) return;
    prompted_ = fills_.Picking();
    platform_.SetStatusText(kToolPromptPane, FillCommands::Prompt(prompted_));
}

// While a pick tool waits, the click goes only to that tool. In frame mode a finished frame
// ignores further presses until the frame is removed; otherwise the press freezes the picture and
// anchors the frame. Without frame mode the press starts a navigation drag.
void CQ8OrviView::LeftDown(int x, int y, int) {
    if (ready_ && fills_.Picking() != PickAction::None) {
        // The click names the object of a pending fill or hide.
        if (fills_.Picked(gl_->Pick(x, y), *gl_->Drawer(), platform_)) Redraw(true);
        PromptTool();
        return;
    }
    redrawPending_ = true;
    if (tracker_) {
        if (trackerState_ == TrackerState::Finished) return;
        Freeze();
        anchorX_ = pointX_ = x;
        anchorY_ = pointY_ = y;
        trackerState_ = TrackerState::Dragging;
        Redraw(false);
    } else if (!leftDrag_) {
        leftDrag_ = true;
        lastX_ = x;
        lastY_ = y;
    }
}

void CQ8OrviView::MouseMove(int x, int y, int flags) {
    if (leftDrag_ && (flags & MK_CONTROL)) {
        // Ctrl-drag moves the background picture, and only that.
        if (!document_.backgroundPicture.empty()) {
            SceneOptions& o = document_.options;
            // The picture's y offset grows upward, against window y: moving the mouse from y 100
            // to y 90 adds 10 to the offset.
            o.setPictureOffset(o.pictureOffsetX() + (x - lastX_), o.pictureOffsetY() + (lastY_ - y));
            lastX_ = x;
            lastY_ = y;
            Redraw(false);
        }
        return;
    }
    if (tracker_ && trackerState_ == TrackerState::Dragging) {
        pointX_ = x;
        pointY_ = y;
        Redraw(false);
    }
    if (leftDrag_ && (x != lastX_ || y != lastY_)) {
        // The movement since the last position goes to the current navigator together with the
        // view size, and the position is then updated, so each later delta is relative to it.
        if (ready_) CurrentRotator().Drag(x - lastX_, y - lastY_, width_, height_);
        lastX_ = x;
        lastY_ = y;
        Redraw(true);
    }
}

void CQ8OrviView::LeftUp(int x, int y, int) {
    // The drag's own paints cleared the pending flag, and may have been lightened.
    if (redrawPending_ || (ready_ && gl_->LastFrameLightened())) Redraw(true);
    redrawPending_ = false;
    if (tracker_ && trackerState_ == TrackerState::Dragging) {
        pointX_ = x;
        pointY_ = y;
        // A release on the anchor point leaves the frame in Dragging, so it keeps following the
        // mouse until a release somewhere else finishes it.
        if (x != anchorX_ || y != anchorY_) trackerState_ = TrackerState::Finished;
        Redraw(false);
    }
    leftDrag_ = false;
}

void CQ8OrviView::LeftDoubleClick(int x, int y, int flags) {
    if (!ready_) return;
    if (tracker_) {
        const PixelRect r = TrackerRect();
        // Frames narrower or lower than 3 pixels are ignored. The frame is pushed after zooming so
        // that InitialView can step back out of it.
        if (r.Width() < 3 || r.Height() < 3) return;
        gl_->ZoomToFrame(Client(), r);
        gl_->PushZoom(r);
        DeleteTracker();
        Release();
        Redraw(true);
    } else if (current_ == 1) {
        // Walk mode turns toward the click as an offset from the centre: in an 800 by 600 view a
        // click at (500,200) gives (100,-100).
        walk_.TurnToPoint(x - width_ / 2, y - height_ / 2, width_, height_, flags);
        lastX_ = x;
        lastY_ = y;
        Redraw(true);
    }
}

void CQ8OrviView::RightDown(int, int, int) {
    // rightButton_ stays set until RightUp, so every paint in the meantime is forced.
    rightButton_ = true;
    if (fills_.Picking() != PickAction::None) {
        EndTool();  // the right button cancels a waiting tool instead of opening the menu
        return;
    }
    if (tracker_) {
        DeleteTracker();
        Redraw(false);
    }
    if (!ready_) return;
    // A nonzero choice from the navigator's context menu runs as the command of that id.
    const int command = CurrentRotator().ContextMenu(platform_);
    if (command != 0) Command(command);
}

void CQ8OrviView::RightUp() {
    rightButton_ = false;
}

void CQ8OrviView::KeyDown(int key, int, int flags) {
    if (!ready_) return;
    if (key == VK_ESCAPE && fills_.Picking() != PickAction::None) {
        EndTool();
        return;
    }
    CurrentRotator().KeyDown(key, flags, width_, height_);
    // keyHeld_ lets Paint thin frames while the key repeats; KeyUp clears it and forces a full
    // frame.
    keyHeld_ = true;
    redrawPending_ = true;
    Redraw(true);
}

void CQ8OrviView::KeyUp() {
    keyHeld_ = false;
    redrawPending_ = false;
    Redraw(true);
}

void CQ8OrviView::FocusLost() {
    keyHeld_ = false;  // its release goes wherever the focus went
    Freeze();
}

void CQ8OrviView::FocusGained() {
    Release();
    Redraw(true);
}

// The initial view needs at least one pushed zoom. Other ids defer to FillCommands once a drawer
// exists; without one every id is enabled.
bool CQ8OrviView::CommandEnabled(int id) const {
    if (id == kCmdInitialView) return gl_ && gl_->ZoomCount() > 0;
    if (gl_ && gl_->Drawer() != nullptr) return FillCommands::CommandEnabled(id, *gl_->Drawer());
    return true;
}

void CQ8OrviView::Command(int id) {
    // The motion and frame commands work even before a scene is ready, and each cancels a waiting
    // pick tool. The frame command toggles frame mode, starting a new frame at (0,0) with no drag.
    switch (id) {
        case kCmdWalkForward:
        case kCmdMoveForward:
            EndTool();
            CurrentRotator().SetMotionKind(kMotionForward);
            return;
        case kCmdHeadTurn:
        case kCmdTurnPart:
            EndTool();
            CurrentRotator().SetMotionKind(kMotionRotate);
            return;
        case kCmdParallelShift:
            EndTool();
            CurrentRotator().SetMotionKind(kMotionShift);
            return;
        case kCmdFrame:
            EndTool();
            if (tracker_) {
                DeleteTracker();
                Redraw(false);
            } else {
                tracker_ = true;
                trackerState_ = TrackerState::None;
                anchorX_ = anchorY_ = pointX_ = pointY_ = 0;
            }
            return;
        default:
            break;
    }
    if (!ready_) return;
    // FillCommands gets the next chance; the commands it claims start a pick tool or undo a
    // change, then repaint.
    if (fills_.Command(id, *gl_->Drawer())) {
        PromptTool();
        Redraw(true);
        return;
    }
    switch (id) {
        case kCmdRememberView:
            RememberView();
            break;
        case kCmdGoToView:
            GoToView();
            break;
        case kCmdCameraSector:
            CameraSector();
            break;
        case kCmdInitialView:
            InitialView();
            break;
        case kCmdShowAll:
            ShowAll();
            break;
        case kCmdPhoto:
            platform_.ShowPhoto([this](int width, int height) { return TakePhotoScene(width, height); },
                                std::max(width_, 1), std::max(height_, 1));
            break;
        case kCmdCopyToClipboard:
            if (surface_ != nullptr) platform_.CopyPicture(surface_->Snapshot());
            break;
        case kCmdCopyToFile:
            // Freezing takes a fresh snapshot of the surface, and that snapshot is what gets
            // saved.
            Freeze();
            platform_.SavePicture(snapshot_);
            Release();
            break;
        default:
            break;
    }
}

void CQ8OrviView::RememberView() {
    _VECTOR_VIEW v;
    CurrentRotator().GetViewVector(v);
    RememberViewpoint(viewpoints_, v.eye, v.target, v.up, Lens());
    EndTool();
}

void CQ8OrviView::GoToView() {
    DeleteTracker();
    Freeze();
    // An empty library path is passed when libraryPath_ is unset; a chosen index outside the list
    // applies nothing.
    CStoreVpDlg dialog(viewpoints_, platform_, libraryPath_ ? *libraryPath_ : std::string());
    if (platform_.RunViewpointDialog(dialog) && dialog.ChosenIndex() >= 0 &&
        dialog.ChosenIndex() < static_cast<int>(viewpoints_.size()))
        GoToViewpoint(viewpoints_[static_cast<std::size_t>(dialog.ChosenIndex())]);
    Release();
}

// Sets eye, target and up directly on the document's camera, then the stored lens, before
// resetting the perspective.
void CQ8OrviView::GoToViewpoint(const _VECTOR_VIEW& viewpoint) {
    if (!ready_) return;
    SceneExtents& c = document_.extents;
    c.setEye(viewpoint.eye);
    c.setTarget(viewpoint.target);
    c.setUp(viewpoint.up);
    ApplyLens(LensOf(viewpoint));
    gl_->ResetPerspective();
    Redraw(true);
    EndTool();
}

void CQ8OrviView::CameraSector() {
    DeleteTracker();
    Freeze();
    CFrustumDlg dialog(Lens(), static_cast<double>(width_) / height_);
    if (platform_.RunSectorDialog(dialog)) {
        ApplyLens(dialog.Result());
        Redraw(true);
    }
    Release();
}

void CQ8OrviView::InitialView() {
    PixelRect popped;
    // PopZoom reports the depth before popping: with 2 or more the window widens back through the
    // popped frame, with exactly 1 the full frustum is rebuilt, and with 0 only a repaint follows.
    const int before = gl_->PopZoom(popped);
    if (before >= 2)
        gl_->ZoomToFrame(popped, Client());  // widens the window back through the popped frame
    else if (before == 1)
        gl_->Resize(width_, height_, true);  // the full frustum again
    Redraw(true);
}

void CQ8OrviView::ShowAll() {
    CFeDrawer& drawer = *gl_->Drawer();
    drawer.Root().ShowAll();
    // Pops every hide undo record until UndoHide returns false, leaving the stack empty, so Undo
    // Hide is disabled afterwards.
    while (FillCommands::UndoHide(drawer)) {
    }
    Redraw(true);
}

std::string CQ8OrviView::DriverReport() const {
    if (!gl_) return {};
    std::optional<GlDriver> driver = gl_->Driver();
    if (!driver) return {};
    std::string& extensions = driver->extensions;
    // The extension list, separated by spaces, is reformatted with one extension per line. The
    // report is empty without a GL object or driver information.
    std::replace(extensions.begin(), extensions.end(), ' ', '\n');
    return "Vendor: " + driver->vendor + "\n\nRenderer: " + driver->renderer +
           "\n\nVersion: " + driver->version + "\n\n" + extensions;
}

void CQ8OrviView::SetNavigationMode(int index) {
    // Only indices 0 and 1 are accepted. The up vector is reset to +z, as InitScene does.
    if (!ready_ || index < 0 || index > 1) return;
    document_.extents.setMode(index);
    current_ = index;
    gl_->SetRotator(&CurrentRotator());
    document_.extents.setUp({0, 0, 1});
}

void CQ8OrviView::ShowStandardView(int kind) {
    if (!ready_) return;
    // Nonzero kinds pick a standard view; kind 0 opens the view vector dialog with object boxes.
    // Above 1000 objects only ids 0, 10, 20 and so on are looked up, so 2500 objects give at most
    // 250 boxes; ids without a body box are skipped.
    if (kind != 0) {
        gl_->ResetPerspective();
        CurrentRotator().SetStandardView(kind);
        Redraw(true);
        return;
    }
    Freeze();
    const int step = document_.objectCount > kManyObjects ? 10 : 1;
    CZovNode& root = gl_->Drawer()->Root();
    std::vector<_GAB_OBJ> boxes;
    for (int id = 0; id < document_.objectCount; id += step) {
        _GAB_OBJ box;
        if (root.FindBodyBox(id, box.first, box.second)) boxes.push_back(box);
    }
    platform_.RunViewVectorDialog(document_, boxes);
    Release();
    Redraw(true);
}

}  // namespace q8
