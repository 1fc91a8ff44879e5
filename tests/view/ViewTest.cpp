// SPDX-License-Identifier: MIT
// The view driven by event sequences and commands, as the host window drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "RecordingPlatform.h"
#include "SceneWriter.h"
#include "app/CQ8OrviDoc.h"
#include "navigation/CFrustumDlg.h"
#include "navigation/CStoreVpDlg.h"
#include "navigation/InputCodes.h"
#include "navigation/VectorView.h"
#include "platform/EglSurface.h"
#include "view/CQ8OrviView.h"
#include "view/ViewContext.h"

namespace q8 {
namespace {

using test::MakeRecord;
using test::SceneWriter;

// The client size of every surface in these tests; its 4:3 shape (200 by 150) is what the
// rubber-band frames in RubberBandZoomAndInitialView copy, so that they map back onto the zoom
// window with no aspect correction.
constexpr int kW = 200, kH = 150;

// Builds a scene of `bodies` boxes of unit size in a row along x: body i spans x from 2i to 2i+1,
// so the default two boxes sit at [0,1] and [2,3] with a one-unit gap. The camera looks from y =
// -10 towards the origin.
SceneWriter Stage(int bodies = 2) {
    SceneWriter w;
    w.corner1 = {2, 0, 0};
    w.eye = {0, -10, 2};
    w.target = {0, 0, 0};
    w.up = {0, 1, 0};  // the view resets it to +z
    w.linearStep = 1;
    for (int i = 0; i < bodies; ++i) {
        // Each body gets its own record built from its index, with a single face.
        NodeRecord r = MakeRecord(i, kKindBrep);
        r.faceCount = 1;
        w.item(r, test::BrepData({test::BoxFace({2.0 * i, 0, 0}, {2.0 * i + 1, 1, 1})}));
    }
    return w;
}

// Each test gets one view over one document and a 200 by 150 surface. The platform records what
// the view hands to the host. Members are constructed in declaration order, so `doc` and
// `platform` exist before `view` is constructed with them; `view` has to stay declared last.
class ViewTest : public ::testing::Test {
  protected:
    test::RecordingPlatform platform;
    CQ8OrviDoc doc;
    EglSurface surface{kW, kH};
    CQ8OrviView view{doc, platform, PreferSettings{}};

    // The bytes are kept in a local so they outlive InitScene, which reads them through `source`.
    // The 1 is the confirmation that InitSceneRefusesAnUnconfirmedFileAndABadScene shows to be
    // required. An ASSERT here only leaves Open; the calling test goes on after a failure here.
    void Open(const SceneWriter& w) {
        const auto bytes = w.bytes();
        SceneSource source(bytes);
        ASSERT_EQ(view.InitScene(source, 1, &surface, kW, kH), 1);
        ASSERT_TRUE(view.Paint());
    }
    // Navigation writes the camera into the document's extents, so the tests watch the view's
    // effect by comparing this point before and after input.
    Point3d Eye() const { return doc.extents.eye(); }
};

// Stage gives an eye at y = -10, but the stored viewpoint reads -5.
TEST_F(ViewTest, OpeningStoresTheInitialViewpointWithTheUpReset) {
    Open(Stage());
    ASSERT_EQ(view.Viewpoints().size(), 1u);
    const _VECTOR_VIEW& v = view.Viewpoints()[0];
    EXPECT_EQ(v.up.z, 1);
    EXPECT_EQ(v.eye.y, -5);  // scene units
    EXPECT_EQ(ViewpointName(v), "");
    // A tolerance of 0 asks for an exact match of the stored field of view with the lens.
    EXPECT_NEAR(v.fieldOfView, view.Lens().fieldOfView, 0);
    EXPECT_EQ(doc.extents.up().z, 1);

    // Each remembered view is appended after the unnamed initial one and numbered from 1, so two
    // of them make three entries.
    view.Command(kCmdRememberView);
    view.Command(kCmdRememberView);
    ASSERT_EQ(view.Viewpoints().size(), 3u);
    EXPECT_EQ(ViewpointNameUtf8(view.Viewpoints()[1]), "Вектор 1");
    EXPECT_EQ(ViewpointNameUtf8(view.Viewpoints()[2]), "Вектор 2");
}

// Two refusals are checked. The first is a confirmation flag of 0 on a good scene. The second is a
// confirmed scene that also carries tag 99. After both, the view is neither ready nor able to
// paint.
TEST_F(ViewTest, InitSceneRefusesAnUnconfirmedFileAndABadScene) {
    const auto bytes = Stage().bytes();
    SceneSource source(bytes);
    EXPECT_EQ(view.InitScene(source, 0, &surface, kW, kH), 0);
    SceneWriter bad = Stage();
    bad.tag(99);
    const auto badBytes = bad.bytes();
    SceneSource badSource(badBytes);
    EXPECT_EQ(view.InitScene(badSource, 1, &surface, kW, kH), 0);
    EXPECT_FALSE(view.Ready());
    EXPECT_FALSE(view.Paint());
}

TEST_F(ViewTest, DragTurnsTheCameraAndCtrlDragMovesOnlyThePicture) {
    Open(Stage());
    const Point3d eye = Eye();
    // A 20-pixel horizontal drag turns the camera, so the eye's x changes and a redraw is
    // requested.
    view.LeftDown(100, 70, MK_LBUTTON);
    view.MouseMove(120, 72, MK_LBUTTON);
    EXPECT_NE(Eye().x, eye.x);
    EXPECT_TRUE(view.TakeRedrawRequest());
    EXPECT_TRUE(view.ForceRedraw());
    view.LeftUp(120, 72, 0);

    // Without a background picture a Ctrl-drag changes nothing at all.
    const Point3d turned = Eye();
    // Clears any pending request, so that the check below sees only what the Ctrl-drag asks for.
    view.TakeRedrawRequest();
    view.LeftDown(100, 70, MK_LBUTTON | MK_CONTROL);
    view.TakeRedrawRequest();
    view.MouseMove(130, 60, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(Eye().x, turned.x);
    EXPECT_FALSE(view.TakeRedrawRequest());
    view.LeftUp(130, 60, 0);

    // A 2 by 2 picture with 12 bytes (3 per pixel) makes a background picture present, so the same
    // Ctrl-drag now moves it.
    doc.backgroundPicture.picture.width = doc.backgroundPicture.picture.height = 2;
    doc.backgroundPicture.picture.pixels = AllocateZeroed<uint8_t>(12);
    view.LeftDown(100, 70, MK_LBUTTON | MK_CONTROL);
    // The drag from (100,70) to (130,60) moves 30 right and 10 up on screen. This gives offsets of
    // +30 and +10, because picture y grows upwards.
    view.MouseMove(130, 60, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(doc.options.pictureOffsetX(), 30);
    EXPECT_EQ(doc.options.pictureOffsetY(), 10);  // screen y runs down, picture y up
    EXPECT_EQ(Eye().x, turned.x);
}

TEST_F(ViewTest, RubberBandZoomAndInitialView) {
    Open(Stage());
    // With no zoom history the command is disabled, and running it changes nothing.
    EXPECT_FALSE(view.CommandEnabled(kCmdInitialView));
    view.Command(kCmdInitialView);  // empty history: nothing
    const RectD full = ViewContext(view)->ZoomWindow();

    // One framing: toggle the frame tool, press (which freezes the picture), drag, release (which
    // finishes the tracker), then double-click to apply it.
    const auto frame = [this](int x0, int y0, int x1, int y1) {
        view.Command(kCmdFrame);
        view.LeftDown(x0, y0, MK_LBUTTON);
        EXPECT_TRUE(view.Frozen());
        view.MouseMove(x1, y1, MK_LBUTTON);
        view.LeftUp(x1, y1, 0);
        EXPECT_EQ(view.Tracker(), TrackerState::Finished);
        view.LeftDoubleClick(x1, y1, 0);
    };
    // A frame only 2 pixels wide is not applied. The tracker survives, which is why the next
    // kCmdFrame turns it off instead of starting one.
    frame(50, 40, 52, 90);  // 2 pixels wide: ignored, the tracker stays
    EXPECT_TRUE(view.HasTracker());
    EXPECT_EQ(ViewContext(view)->ZoomCount(), 0);
    view.Command(kCmdFrame);  // toggles the tracker off
    EXPECT_FALSE(view.HasTracker());

    // The frame is 80 by 60, which has the same 4:3 shape as the 200 by 150 client.
    frame(50, 40, 130, 100);  // frames of the client's 4:3 shape map back exactly
    EXPECT_FALSE(view.HasTracker());
    EXPECT_FALSE(view.Frozen());
    const RectD first = ViewContext(view)->ZoomWindow();
    EXPECT_LT(first.x1 - first.x0, full.x1 - full.x0);
    // The second frame is 80 by 60 again, and it zooms further inside the first.
    frame(20, 20, 100, 80);
    EXPECT_EQ(ViewContext(view)->ZoomCount(), 2);
    EXPECT_TRUE(view.CommandEnabled(kCmdInitialView));

    // The initial-view command steps back one zoom at a time. After two zooms the first press
    // restores the first window, up to rounding in the recomputed values. The second press gives
    // the full window and leaves a zoom count of 0.
    view.Command(kCmdInitialView);  // back to the first zoom
    const RectD back = ViewContext(view)->ZoomWindow();
    EXPECT_NEAR(back.x0, first.x0, 1e-12);
    EXPECT_NEAR(back.x1, first.x1, 1e-12);
    EXPECT_NEAR(back.y0, first.y0, 1e-12);
    view.Command(kCmdInitialView);  // the full picture
    EXPECT_DOUBLE_EQ(ViewContext(view)->ZoomWindow().x0, full.x0);
    EXPECT_EQ(ViewContext(view)->ZoomCount(), 0);
}

// A frame begun or drawn and then cancelled, by the right button or by the
// "Рамка" toggle, thaws the picture so that navigation shows again.
TEST_F(ViewTest, CancellingAFrameReleasesTheFreeze) {
    Open(Stage());
    // Four combinations run: a frame that is fully drawn or still being dragged, cancelled either
    // by the right button or by the toggle.
    for (const bool finished : {true, false}) {
        for (const bool byRightButton : {true, false}) {
            SCOPED_TRACE(std::string(finished ? "drawn" : "being drawn") +
                         (byRightButton ? ", right button" : ", toggle"));
            view.Command(kCmdFrame);
            view.LeftDown(50, 40, MK_LBUTTON);
            view.MouseMove(130, 100, MK_LBUTTON);
            if (finished) view.LeftUp(130, 100, 0);
            ASSERT_TRUE(view.Frozen());
            if (byRightButton) {
                view.RightDown(60, 60, 0);
                view.RightUp();
            } else {
                view.Command(kCmdFrame);
            }
            // A stray release after the cancel must not bring back a tracker or the freeze.
            view.LeftUp(130, 100, 0);
            EXPECT_FALSE(view.HasTracker());
            EXPECT_FALSE(view.Frozen());
            const Point3d before = Eye();
            // A left-arrow key that visibly moves the camera shows that navigation is live again.
            view.KeyDown(VK_LEFT, 1, 0);
            EXPECT_TRUE(view.Paint());
            EXPECT_NE(Eye().x, before.x);
        }
    }
}

TEST_F(ViewTest, GoToAStoredViewpointAndTheCameraSector) {
    Open(Stage());
    view.Command(kCmdRememberView);
    // Moves the camera away from the remembered view, so that going back to it is observable.
    view.ShowStandardView(5);  // move away
    // Index 1 is the view just remembered; index 0 is the initial one.
    _VECTOR_VIEW& stored = view.Viewpoints()[1];
    stored.fieldOfView = 30;
    // The stored horizontal shift of 0.001 is expected to offset the zoom window's x0 from the
    // base frustum by exactly that amount.
    stored.shiftX = 0.001;
    // The stubbed dialog picks entry 1, as if the user chose it.
    platform.viewpointDialog = [](CStoreVpDlg& dialog) { return dialog.Choose(1); };
    view.Command(kCmdGoToView);
    EXPECT_DOUBLE_EQ(Eye().y, -5);
    EXPECT_DOUBLE_EQ(view.Lens().fieldOfView, 30);
    EXPECT_DOUBLE_EQ(ViewContext(view)->ZoomWindow().x0, ViewContext(view)->BaseFrustum().x0 + 0.001);
    EXPECT_FALSE(view.Frozen());

    // A cancelled dialog leaves camera and lens alone.
    platform.viewpointDialog = nullptr;
    view.ShowStandardView(1);
    const Point3d eye = Eye();
    view.Command(kCmdGoToView);
    EXPECT_EQ(Eye().y, eye.y);

    platform.sectorDialog = [](CFrustumDlg& dialog) {
        dialog.Reset();
        return true;
    };
    view.Command(kCmdFrame);
    // With a frame tracker active, the camera-sector command first removes it. The stub dialog
    // resets the sector and confirms.
    view.Command(kCmdCameraSector);  // cancels the rubber band first
    EXPECT_FALSE(view.HasTracker());
    EXPECT_EQ(platform.dialogsRun, 3);
    EXPECT_FALSE(view.Frozen());
}

TEST_F(ViewTest, WalkDoubleClickTurnsTowardsThePoint) {
    Open(Stage());
    // Mode 1 is the walk mode; setting it is reflected in the document's extents.
    view.SetNavigationMode(1);
    EXPECT_EQ(doc.extents.mode(), 1);
    const Point3d target = doc.extents.target();
    // A double-click at the client centre lies on the line of sight, so the target does not move.
    view.LeftDoubleClick(kW / 2, kH / 2, 0);  // the centre: nothing turns
    EXPECT_EQ(doc.extents.target().x, target.x);
    // With Ctrl, the double-click walks towards the point: the eye's y rises from -5 towards the
    // scene.
    view.LeftDoubleClick(kW / 2, kH / 2, MK_CONTROL);  // with Ctrl it walks
    EXPECT_GT(Eye().y, -5);
    // A double-click at the right edge (x = 200) turns the target towards +x.
    view.LeftDoubleClick(kW, kH / 2, 0);
    EXPECT_GT(doc.extents.target().x, target.x);
}

TEST_F(ViewTest, ContextMenuCommandsReachTheCurrentRotator) {
    Open(Stage());
    // The stub answers the popup menu with this command, as if it were chosen.
    platform.menuAnswer = kCmdParallelShift;
    view.RightDown(10, 10, 0);
    view.RightUp();
    EXPECT_EQ(view.CurrentRotator().GetMotionKind(), kMotionShift);
    platform.menuAnswer = kCmdMoveForward;
    // The menu is already shown on the press, so the rotator changes with no RightUp.
    view.RightDown(10, 10, 0);
    EXPECT_EQ(view.CurrentRotator().GetMotionKind(), kMotionForward);
}

// A fill, sample or hide that waits for its click shows in the cursor and
// the status bar; Escape or the right button cancels it (without the menu),
// and the next press turns the camera instead of changing an object.
TEST_F(ViewTest, AWaitingToolShowsItselfAndEscapeOrTheRightButtonCancelsIt) {
    Open(Stage());
    // Scans the middle row every 2 pixels for the first hit on object 0, then steps 4 pixels
    // inside it. The click point then lies within the body rather than on its edge; the ASSERT
    // confirms the hit.
    int x = -1, y = kH / 2;
    for (int at = 0; at < kW && x < 0; at += 2)
        if (ViewContext(view)->Pick(at, y) == 0) x = at + 4;
    ASSERT_GE(x, 0);
    ASSERT_EQ(ViewContext(view)->Pick(x, y), 0);
    const std::string hide = "Щёлкните объект, чтобы скрыть его. Esc — отмена";
    const std::string fill = "Щёлкните объект, чтобы залить его. Esc — отмена";
    struct Case {
        int command;
        int cursor;
        std::string prompt;
        bool byEscape;  // else by the right button
    };
    const Case cases[] = {
        {kCmdHideObject, kCursorHideTool, hide, true},
        {kCmdHideObject, kCursorHideTool, hide, false},
        {kCmdFillColour, kCursorTool, fill, true},
        {kCmdFillMaterial, kCursorTool, fill, false},
        {kCmdFillSample, kCursorTool, fill, true},
        {kCmdTakeSample, kCursorTool, "Щёлкните объект, чтобы взять его образец. Esc — отмена", false},
    };
    // For each tool, the test starts it, checks its cursor and prompt, and cancels it. It then
    // checks that no menu opened, no pick is pending, and the cursor and prompt are back at rest.
    // A drag on the same body must then turn the camera and leave both undo counts at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << (c.byEscape ? " Esc" : " right"));
        view.Command(c.command);
        EXPECT_EQ(view.CursorShape(), c.cursor);
        EXPECT_EQ(platform.statusTexts[kToolPromptPane], c.prompt);
        if (c.byEscape) {
            view.KeyDown(VK_ESCAPE, 1, 0);
            view.KeyUp();
        } else {
            view.RightDown(x, y, 0);
            view.RightUp();
        }
        EXPECT_TRUE(platform.menus.empty());
        EXPECT_EQ(view.Fills().Picking(), PickAction::None);
        EXPECT_EQ(view.CursorShape(), kCursorRest);
        EXPECT_EQ(platform.statusTexts[kToolPromptPane], "");

        const Point3d eye = Eye(), target = doc.extents.target();
        view.LeftDown(x, y, MK_LBUTTON);
        EXPECT_EQ(view.CursorShape(), kCursorDrag);
        view.MouseMove(x + 20, y, MK_LBUTTON);
        view.LeftUp(x + 20, y, 0);
        EXPECT_NE(Eye().x, eye.x);
        // Restoring the camera keeps x over body 0 for the next case.
        doc.extents.setEye(eye);  // back to where the spot shows the body
        doc.extents.setTarget(target);
        EXPECT_EQ(view.HideUndoCount() + view.FillUndoCount(), 0);
    }

    // The tool's own click ends it and its prompt.
    view.Command(kCmdHideObject);
    // A click on the body while hiding is armed hides it; this leaves exactly one hide to undo.
    view.LeftDown(x, y, MK_LBUTTON);
    view.LeftUp(x, y, 0);
    EXPECT_EQ(view.HideUndoCount(), 1);
    EXPECT_EQ(view.CursorShape(), kCursorRest);
    EXPECT_EQ(platform.statusTexts[kToolPromptPane], "");
    // Without a tool the right button opens the menu as before.
    view.RightDown(x, y, 0);
    EXPECT_EQ(platform.menus.size(), 1u);
}

TEST_F(ViewTest, ViewVectorDialogGetsObjectBoxes) {
    std::size_t boxes = 0;
    // The stub records how many object boxes the dialog receives and moves the eye to (1,1,1).
    // This shows that the dialog's edits reach the document.
    platform.viewVectorDialog = [&boxes](SceneData& d, const std::vector<_GAB_OBJ>& shown) {
        boxes = shown.size();
        d.extents.setEye({1, 1, 1});
        return true;
    };
    Open(Stage(3));
    view.ShowStandardView(0);
    EXPECT_EQ(boxes, 3u);
    EXPECT_EQ(Eye().x, 1);

    // Above a thousand objects only every tenth is asked for.
    CQ8OrviDoc bigDoc;
    EglSurface bigSurface{kW, kH};
    CQ8OrviView big{bigDoc, platform, PreferSettings{}};
    // 1005 bodies give indices 0 to 1004. Taking every tenth gives 0, 10, …, 1000, which is 101
    // boxes.
    const auto bytes = Stage(1005).bytes();
    SceneSource source(bytes);
    ASSERT_EQ(big.InitScene(source, 1, &bigSurface, kW, kH), 1);
    big.ShowStandardView(0);
    EXPECT_EQ(boxes, 101u);  // ids 0, 10, ..., 1000
}

TEST_F(ViewTest, ShowAllUndoesHidingAndKeysRedraw) {
    Open(Stage());
    // A hidden state is built by hand. The unhidden record is pushed onto the hide-undo stack,
    // then replaced by a recoloured copy that is flagged hidden.
    CFeDrawer& drawer = *view.Drawer();
    NodeRecord r;
    drawer.Root().FindRecord(1, r);
    drawer.HideUndo().Push(r);
    r.colour = 0x123;
    r.flags |= kFlagHidden;
    drawer.Root().ReplaceRecord(1, r);
    // The pushed copy still has its old colour. So the colour 0x123 surviving shows that Show All
    // clears only the hidden flag, and it also empties the hide-undo stack.
    view.Command(kCmdShowAll);
    drawer.Root().FindRecord(1, r);
    EXPECT_FALSE(r.hidden());
    EXPECT_EQ(r.colour, 0x123);  // undoing a hide leaves the colours alone
    EXPECT_EQ(drawer.HideUndo().Count(), 0);

    // Drops any pending request, so that only the key press can raise the one checked next.
    view.TakeRedrawRequest();
    view.KeyDown(VK_LEFT, 1, 0);
    EXPECT_TRUE(view.TakeRedrawRequest());
    EXPECT_TRUE(view.ForceRedraw());
    EXPECT_TRUE(view.Paint());
}

TEST_F(ViewTest, FocusFreezesAndReleases) {
    Open(Stage());
    // Losing focus takes a snapshot at the client width, and Paint then returns false.
    view.FocusLost();
    EXPECT_TRUE(view.Frozen());
    EXPECT_EQ(view.Snapshot().width, kW);
    EXPECT_FALSE(view.Paint());
    view.FocusGained();
    EXPECT_FALSE(view.Frozen());
    EXPECT_TRUE(view.Paint());
}

TEST_F(ViewTest, AFrozenViewResizedDrawsAndFreezesThePictureOfItsNewSize) {
    Open(Stage());
    view.FocusLost();
    EXPECT_TRUE(view.ShowsSnapshot());  // the bitmap is replaced by the snapshot
    // A window manager resizes windows that have no focus: the picture follows the size at once.
    view.Resize(kW + 40, kH + 20);
    EXPECT_TRUE(view.Frozen());
    EXPECT_EQ(view.Snapshot().width, kW + 40);
    EXPECT_EQ(view.Snapshot().height, kH + 20);
    EXPECT_EQ(view.Snapshot().pixels, surface.Image().pixels);
}

// A scene of more bodies than "MaxObj", each in its own colour, in a view
// that draws every fourth body while the user drags or holds a key.
class ThinningTest : public ::testing::Test {
  protected:
    // With three as the object limit and four as the step, the view is expected to draw a subset
    // of the bodies during interaction. The tests below count 2.
    static PreferSettings Thinned() {
        PreferSettings s;
        s.maxObj = 3;
        s.maxEvery = 4;
        return s;
    }
    void SetUp() override {
        // The row's bodies each have a distinct colour, so BodiesShown can tell them apart in the
        // pixels.
        const auto bytes = test::ChannelColouredRow().bytes();
        SceneSource source(bytes);
        ASSERT_EQ(view.InitScene(source, 1, &surface, kW, kH), 1);
        // The host may tell that the user interacts at any paint: a button or
        // key may still be held when it gets round to painting.
        platform.interacting = true;
    }
    // Walks the RGBA image 4 bytes at a time and maps each pixel's colour to a body index. The `at
    // + 3` bound stops before a partial pixel. A result of -1, for a colour that is no body's, is
    // dropped, and the distinct indices left are counted.
    int BodiesShown() const {
        const RgbaImage& image = surface.Image();
        std::set<int> shown;
        for (std::size_t at = 0; at + 3 < image.pixels.size(); at += 4)
            shown.insert(test::ChannelColourOf(image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]));
        shown.erase(-1);
        return static_cast<int>(shown.size());
    }

    // As in ViewTest, the view is declared after the document and platform it is constructed with.
    test::RecordingPlatform platform;
    CQ8OrviDoc doc;
    EglSurface surface{kW, kH};
    CQ8OrviView view{doc, platform, Thinned()};
};

TEST_F(ThinningTest, TheFrameAfterTheInputEndsShowsEveryBody) {
    constexpr int kAll = static_cast<int>(test::kChannelColours.size());
    struct Case {
        const char* input;
        std::function<void(CQ8OrviView&)> during, end;
        // Values seen below: 2 while thinned, kAll after only switching the mode (no input is
        // being made), and -1 for the frame tool, which freezes the view.
        int bodiesDuring;  // -1: the view is frozen meanwhile
    };
    const Case cases[] = {
        {"drag",
         [](CQ8OrviView& v) {
             v.LeftDown(100, 75, MK_LBUTTON);
             v.MouseMove(102, 75, MK_LBUTTON);
         },
         [](CQ8OrviView& v) { v.LeftUp(102, 75, 0); }, 2},
        {"held key", [](CQ8OrviView& v) { v.KeyDown(VK_LEFT, 1, 0); }, [](CQ8OrviView& v) { v.KeyUp(); }, 2},
        {"key held while the focus goes", [](CQ8OrviView& v) { v.KeyDown(VK_LEFT, 1, 0); },
         [](CQ8OrviView& v) {
             v.FocusLost();
             v.FocusGained();
         },
         2},
        {"walk turn by double-click", [](CQ8OrviView& v) { v.SetNavigationMode(1); },
         [](CQ8OrviView& v) {
             v.LeftDown(100, 75, MK_LBUTTON);
             v.LeftUp(100, 75, 0);
             v.LeftDoubleClick(104, 75, MK_LBUTTON);
         },
         kAll},
        {"frame zoom by double-click",
         [](CQ8OrviView& v) {
             v.Command(kCmdFrame);
             v.LeftDown(40, 30, MK_LBUTTON);
             v.MouseMove(160, 120, MK_LBUTTON);
             v.LeftUp(160, 120, 0);
         },
         [](CQ8OrviView& v) { v.LeftDoubleClick(160, 120, MK_LBUTTON); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        c.during(view);
        // A frozen view does not paint, so the during-input count is only checked when the view is
        // not frozen.
        if (c.bodiesDuring >= 0) {
            view.Invalidate();
            ASSERT_TRUE(view.Paint());
            EXPECT_EQ(BodiesShown(), c.bodiesDuring);
        }
        // Clears any pending request, so that the end of the input alone must ask for the full
        // redraw.
        view.TakeRedrawRequest();
        c.end(view);
        EXPECT_TRUE(view.TakeRedrawRequest());
        EXPECT_TRUE(view.Paint());
        EXPECT_EQ(BodiesShown(), kAll);
        // The very picture drawn at rest.
        const std::vector<uint8_t> drawn = surface.Image().pixels;
        platform.interacting = false;
        view.Invalidate();
        ASSERT_TRUE(view.Paint());
        EXPECT_EQ(surface.Image().pixels, drawn);
        // Turned back on for the next case, whose input again happens while interacting.
        platform.interacting = true;
    }
}

TEST_F(ViewTest, CopyCommandsHandThePictureToTheHost) {
    Open(Stage());
    // Both are reached from the view's menu, in either navigation mode.
    for (const int mode : {0, 1}) {
        view.SetNavigationMode(mode);
        // Mode 0 answers the clipboard command and mode 1 the file command. Each menu must still
        // list both commands.
        platform.menuAnswer = mode == 0 ? kCmdCopyToClipboard : kCmdCopyToFile;
        view.RightDown(10, 10, 0);
        view.RightUp();
        std::vector<int> commands;
        for (const MenuItem& item : platform.menus.back()) commands.push_back(item.command);
        EXPECT_NE(std::find(commands.begin(), commands.end(), kCmdCopyToClipboard), commands.end());
        EXPECT_NE(std::find(commands.begin(), commands.end(), kCmdCopyToFile), commands.end());
    }
    // After the two menus, exactly one picture was copied and one saved. Both are the view's
    // 200-pixel-wide picture with the same pixels, and the view is not left frozen.
    ASSERT_EQ(platform.copied.size(), 1u);
    ASSERT_EQ(platform.saved.size(), 1u);
    EXPECT_EQ(platform.copied[0].width, kW);
    EXPECT_EQ(platform.saved[0].pixels, platform.copied[0].pixels);
    EXPECT_FALSE(view.Frozen());
}

// "Фото..." from the view's menu asks the host for a photo window over copies
// of the scene at the view's size or another, with the view's camera.
TEST_F(ViewTest, PhotoCommandHandsTheHostCopiesOfTheScene) {
    Open(Stage());
    for (const int mode : {0, 1}) {
        view.SetNavigationMode(mode);
        platform.menuAnswer = kCmdPhoto;
        view.RightDown(10, 10, 0);
        view.RightUp();
        const std::vector<MenuItem>& menu = platform.menus.back();
        EXPECT_NE(
            std::find_if(menu.begin(), menu.end(), [](const MenuItem& i) { return i.command == kCmdPhoto; }),
            menu.end());
    }
    // One request is made per navigation mode, so there are two; the last one is examined.
    ASSERT_EQ(platform.photos.size(), 2u);
    const auto& request = platform.photos.back();
    EXPECT_EQ(request.width, kW);
    EXPECT_EQ(request.height, kH);
    // Taking the scene at double width gives a camera 400 pixels wide. Its projection is the
    // view's own for 400 by 150, and its view matrix is the current rotator's.
    const std::shared_ptr<const PhotoScene> scene = request.takeScene(kW * 2, kH);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->camera.width, kW * 2);
    EXPECT_EQ(scene->camera.projection, ViewContext(view)->ProjectionMatrix(kW * 2, kH));
    Matrix4d camera;
    view.CurrentRotator().ViewMatrix(camera);
    EXPECT_EQ(scene->camera.view, camera);
}

TEST_F(ViewTest, DriverReport) {
    // Before a scene is opened there is no drawing context, so the report is empty.
    EXPECT_EQ(view.DriverReport(), "");  // no context yet
    Open(Stage());
    const std::string report = view.DriverReport();
    EXPECT_EQ(report.rfind("Vendor: ", 0), 0u);
    EXPECT_NE(report.find("\n\nRenderer: "), std::string::npos);
    // Searching from two characters past the blank line before "Version: " finds the next blank
    // line, which opens the extensions block. No space may follow it, so each extension sits on
    // its own line.
    const std::size_t extensions = report.find("\n\n", report.find("\n\nVersion: ") + 2);
    ASSERT_NE(extensions, std::string::npos);
    EXPECT_EQ(report.find(' ', extensions), std::string::npos) << "one extension a line";
    EXPECT_TRUE(platform.messages.empty());
}

}  // namespace
}  // namespace q8
