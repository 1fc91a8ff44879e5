// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "math/CMatrix.h"
#include "scene/SceneData.h"

namespace q8 {

// A point of the tracker window in client pixels, y downwards.
struct ClientPoint {
    int x = 0, y = 0;
    bool operator==(const ClientPoint&) const = default;
};

// The projection window of the view vector dialog: an orthographic view of
// the object boxes from above, the front or the side, and the vector from
// A (the eye) to B (the target) whose two ends the user drags. It keeps the
// matrices the graphics library would hold for the picture, so that the
// handles map back to scene points through the depths of A and B; the
// widget draws `Lines()` and lets the user move `HandleA`/`HandleB`.
class CTrackerWnd {
  public:
    enum Projection { kXY = 0, kXZ = 1, kYZ = 2 };
    enum Pan { kPanNone = -1, kPanLeft = 0, kPanRight, kPanUp, kPanDown };
    enum LineColour { kRed, kGreen, kBlue, kWhite, kYellow };

    struct Line {
        ClientPoint a, b;
        LineColour colour = kWhite;
    };

    static constexpr double kEyeDistance = 4.0;
    static constexpr double kZoomInFactor = 1.2;
    static constexpr double kZoomOutFactor = 0.8;
    static constexpr double kZoomStep = 0.2;
    static constexpr double kPanStep = 0.1;
    // The green line tracker: handle size and the inset of its bounds.
    static constexpr unsigned kTrackerColour = 0x00FF00;
    static constexpr int kHandleSize = 8;
    static constexpr int kHandleInset = 10 + 30;

    // Sets up a window of `width` × `height` pixels on the vector A → B and
    // the boxes of `boxes` (the last one drawn in yellow), in projection XY.
    // False (and an empty window) for a size without pixels.
    bool Init(const Point3d& a, const Point3d& b, const std::vector<_GAB_OBJ>& boxes, int width, int height);

    // The radios: reads the vector back from the handles, then views from
    // the new side at the zoom scale with the last zoom or pan once more.
    void SelectProjection(int projection);
    // "Приблизить" / "Удалить" (zoom out) and the four pan buttons: each
    // multiplies its step onto the current view, so they accumulate.
    void ZoomIn();
    void ZoomOut();
    void PanBy(Pan pan);

    // The user drags (client pixels). The handles stay inside the window
    // inset by kHandleInset: a handle or a new line's ends are held at the
    // edge, and a moved line stops where one end meets it, keeping its length.
    void MoveHandleA(const ClientPoint& p);
    void MoveHandleB(const ClientPoint& p);
    void StartLine(const ClientPoint& p);
    void MoveLine(int dx, int dy);
    ClientPoint HandleA() const { return handleA_; }
    ClientPoint HandleB() const { return handleB_; }
    // The handles' moves since they were last drawn or read, mapped back to
    // the scene, move A and B. Coordinates a move does not reach keep their
    // exact values, so an untouched vector stays as it was.
    void ReadBack();
    // The length in the scene of one pixel at the depth of A.
    double PixelSize() const;
    const Point3d& A() const { return a_; }
    const Point3d& B() const { return b_; }

    double ZoomScale() const { return zoomScale_; }
    const Matrix4d& ModelView() const { return modelView_; }
    const std::vector<Line>& Lines() const { return lines_; }
    bool Ready() const { return width_ > 0 && height_ > 0; }

  private:
    void Draw();
    void Multiply(const Matrix4d& m);
    // Window coordinates (x, y up, depth) of a scene point.
    Point3d Project(const Point3d& p) const;
    Point3d Unproject(const Point3d& window) const;
    ClientPoint ToClient(const Point3d& window) const;
    double FlipY(double y) const;
    ClientPoint Inside(const ClientPoint& p) const;
    Point3d Moved(const Point3d& p, const ClientPoint& from, const ClientPoint& to, double depth) const;

    Point3d a_, b_;
    std::vector<_GAB_OBJ> boxes_;
    int width_ = 0, height_ = 0;
    int projection_ = kXY;
    double depthA_ = 0.0, depthB_ = 0.0;
    double originY_ = 0.0;
    double factor_ = 1.0;
    double zoomScale_ = 1.0;
    Pan pan_ = kPanNone;
    Matrix4d modelView_{};
    Matrix4d projectionMatrix_{};
    ClientPoint handleA_, handleB_;
    // Where the handles stood when A and B were last drawn or read back.
    ClientPoint drawnA_, drawnB_;
    std::vector<Line> lines_;
};

}  // namespace q8
