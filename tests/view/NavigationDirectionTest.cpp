// SPDX-License-Identifier: MIT
// Which way the camera goes for each arrow key and drag direction, in both
// navigation modes, driven through the view as the host window drives it.
// A turn the wrong way round passes every test of amounts; this one pins
// the directions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RecordingPlatform.h"
#include "SceneWriter.h"
#include "app/CQ8OrviDoc.h"
#include "navigation/InputCodes.h"
#include "platform/EglSurface.h"
#include "view/CQ8OrviView.h"

namespace q8 {
namespace {

constexpr int kW = 200, kH = 150;
constexpr int kRotation = 0, kWalk = 1;

// Directions in the frame of the camera before the input: to the right of
// the picture, up in it, and ahead along the view.
struct CameraFrame {
    int right = 0, up = 0, ahead = 0;
};

struct Input {
    const char* name;
    int key = 0;         // a key press, or else
    int dx = 0, dy = 0;  // a drag by this many pixels
};

struct Case {
    Input input;
    int mode;
    CameraFrame eye;   // where the eye goes
    CameraFrame view;  // where the view direction turns
};

constexpr Input kLeft{"Left", VK_LEFT}, kRight{"Right", VK_RIGHT}, kUp{"Up", VK_UP}, kDown{"Down", VK_DOWN},
    kPageUp{"PageUp", VK_PRIOR}, kPageDown{"PageDown", VK_NEXT}, kDragRight{"drag +x", 0, 20},
    kDragLeft{"drag -x", 0, -20}, kDragDown{"drag +y", 0, 0, 15}, kDragUp{"drag -y", 0, 0, -15};

// Rotation mode turns the scene about the target: the eye goes round it the
// opposite way to the scene. Walk mode turns the viewer's head about the eye
// and walks along the view.
const Case kCases[] = {
    {kLeft, kRotation, {.right = 1}, {.right = -1}},
    {kRight, kRotation, {.right = -1}, {.right = 1}},
    {kUp, kRotation, {.up = -1}, {.up = 1}},
    {kDown, kRotation, {.up = 1}, {.up = -1}},
    {kPageUp, kRotation, {.ahead = 1}, {}},
    {kPageDown, kRotation, {.ahead = -1}, {}},
    {kDragRight, kRotation, {.right = -1}, {.right = 1}},
    {kDragLeft, kRotation, {.right = 1}, {.right = -1}},
    {kDragDown, kRotation, {.up = 1}, {.up = -1}},
    {kDragUp, kRotation, {.up = -1}, {.up = 1}},

    {kLeft, kWalk, {}, {.right = -1}},
    {kRight, kWalk, {}, {.right = 1}},
    {kUp, kWalk, {.ahead = 1}, {}},
    {kDown, kWalk, {.ahead = -1}, {}},
    {kPageUp, kWalk, {}, {.up = 1}},
    {kPageDown, kWalk, {}, {.up = -1}},
    {kDragRight, kWalk, {}, {.right = -1}},
    {kDragLeft, kWalk, {}, {.right = 1}},
    {kDragDown, kWalk, {}, {.up = -1}},
    {kDragUp, kWalk, {}, {.up = 1}},
};

Point3d Unit(const Point3d& a) {
    return a / Length(a);
}

// A move, `tolerance` small when it is expected to be none, has the expected
// direction when it points within about 25 degrees of it.
::testing::AssertionResult Goes(const Point3d& move, const CameraFrame& expected, const Point3d& right,
                                const Point3d& up, const Point3d& ahead) {
    const Point3d want = right * expected.right + up * expected.up + ahead * expected.ahead;
    const double length = Length(move);
    const auto got = [&] {
        return "(right " + std::to_string(Dot(move, right)) + ", up " + std::to_string(Dot(move, up)) +
               ", ahead " + std::to_string(Dot(move, ahead)) + ")";
    };
    if (Dot(want, want) == 0)
        return length < 1e-9 ? ::testing::AssertionSuccess()
                             : ::testing::AssertionFailure() << "moved " << got() << ", expected to stay";
    if (length > 1e-6 && Dot(move, want) / length > 0.9) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "moved " << got() << ", expected right " << expected.right
                                         << ", up " << expected.up << ", ahead " << expected.ahead;
}

TEST(NavigationDirection, KeysAndDragsMoveTheCameraTheWayTheModeSays) {
    test::SceneWriter w;
    w.corner0 = {-1, -1, -1};
    w.corner1 = {1, 1, 1};
    w.eye = {0, -10, 0};  // level, so that walking and turning the head keep to the frame's axes
    w.target = {0, 0, 0};
    w.pivot = 1;  // the target
    w.linearStep = 0.5;
    NodeRecord body = test::MakeRecord(1, kKindBrep);
    body.faceCount = 1;
    w.item(body, test::BrepData({test::BoxFace({-1, -1, -1}, {1, 1, 1})}));
    const auto bytes = w.bytes();

    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.input.name) +
                     (c.mode == kRotation ? " in rotation mode" : " in walk mode"));
        test::RecordingPlatform platform;
        CQ8OrviDoc doc;
        EglSurface surface{kW, kH};
        CQ8OrviView view{doc, platform, PreferSettings{}};
        SceneSource source(bytes);
        ASSERT_EQ(view.InitScene(source, 1, &surface, kW, kH), 1);
        ASSERT_TRUE(view.Paint());
        view.SetNavigationMode(c.mode);

        const Point3d eye0 = doc.extents.eye();
        const Point3d ahead = Unit(doc.extents.target() - eye0);
        const Point3d right{ahead.y, -ahead.x, 0};  // level view: ahead x (0, 0, 1)
        const Point3d up{0, 0, 1};
        if (c.input.key != 0) {
            view.KeyDown(c.input.key, 1, 0);
            view.KeyUp();
        } else {
            view.LeftDown(kW / 2, kH / 2, MK_LBUTTON);
            view.MouseMove(kW / 2 + c.input.dx, kH / 2 + c.input.dy, MK_LBUTTON);
            view.LeftUp(kW / 2 + c.input.dx, kH / 2 + c.input.dy, 0);
        }
        const Point3d eye1 = doc.extents.eye();
        const Point3d turn = Unit(doc.extents.target() - eye1) - ahead;
        EXPECT_TRUE(Goes(eye1 - eye0, c.eye, right, up, ahead)) << "eye";
        EXPECT_TRUE(Goes(turn, c.view, right, up, ahead)) << "view";
    }
}

}  // namespace
}  // namespace q8
