// SPDX-License-Identifier: MIT
#include "navigation/CNavigateDlg.h"

#include <cmath>
#include <utility>

namespace q8 {

namespace {

Point3d ToPoint(const Vec4f& v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

CNavigateDlg::CNavigateDlg(SceneData& document, std::vector<_GAB_OBJ> boxes)
    : document_(document), boxes_(std::move(boxes)) {}

CNavigateDlg::CNavigateDlg(SceneData& document, int lamp)
    : document_(document), lamp_(lamp >= 0 && lamp < kMaxLamps ? lamp : -1) {}

bool CNavigateDlg::InitTracker(int width, int height) {
    Point3d a = document_.extents.eye(), b = document_.extents.target();
    if (EditsLamp()) {
        const COpenGLLamp& lamp = document_.lamps[static_cast<std::size_t>(lamp_)];
        a = ToPoint(lamp.Position());
        b = ToPoint(lamp.Target());
    }
    // The copy keeps the scene box appended below out of boxes_, so repeated InitTracker calls do
    // not pile up extra boxes.
    std::vector<_GAB_OBJ> boxes = boxes_;
    // A zero scale falls back to 1 so the corners are never divided by zero; with scale 2, a
    // corner at (10, 0, 0) becomes (5, 0, 0).
    const double scale = document_.scale() != 0.0 ? document_.scale() : 1.0;
    const Point3d c0 = document_.extents.corner(0), c1 = document_.extents.corner(1);
    // The scene box goes last, and the tracker draws its last box in yellow and the others in
    // white.
    boxes.push_back({c0 / scale, c1 / scale});
    return tracker_.Init(a, b, boxes, width, height);
}

bool CNavigateDlg::Commit() {
    // With no tracker set up there is nothing to read back, so the commit reports success and
    // leaves the document unchanged.
    if (!tracker_.Ready()) return true;
    tracker_.ReadBack();
    const Point3d a = tracker_.A(), b = tracker_.B();
    // Ends closer than one pixel at A's depth are refused, and the document keeps its old eye and
    // target.
    if (std::hypot(b.x - a.x, b.y - a.y, b.z - a.z) < tracker_.PixelSize()) return false;
    if (EditsLamp()) {
        COpenGLLamp& lamp = document_.lamps[static_cast<std::size_t>(lamp_)];
        // Only x, y and z come from the tracker; the fourth components of position and target keep
        // their old values.
        lamp.SetPosition(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.z),
                         lamp.Position()[3]);
        lamp.SetTarget(static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.z),
                       lamp.Target()[3]);
        return true;
    }
    document_.extents.setEye(a);
    document_.extents.setTarget(b);
    // The up vector is reset to world z to match the new eye and target.
    document_.extents.setUp({0, 0, 1});
    return true;
}

}  // namespace q8
