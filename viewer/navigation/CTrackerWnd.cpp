// SPDX-License-Identifier: MIT
#include "navigation/CTrackerWnd.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace q8 {

namespace {

// Matrices are column-major, as in OpenGL, so the element at (row, column) lives at index 4 ×
// column + row.
constexpr Matrix4d kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

Matrix4d Product(const Matrix4d& l, const Matrix4d& r) {
    Matrix4d out{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            // This computes out = l × r, so r acts on a point before l does.
            for (int k = 0; k < 4; ++k) sum += l[4 * k + row] * r[4 * c + k];
            out[4 * c + row] = sum;
        }
    return out;
}

Matrix4d Scale(double s) {
    Matrix4d m = kIdentity;
    // Only the diagonal changes, giving a uniform scale in x, y and z.
    m[0] = m[5] = m[10] = s;
    return m;
}

Matrix4d Translation(const Point3d& t) {
    Matrix4d m = kIdentity;
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
    return m;
}

// The viewing matrix of gluLookAt.
Matrix4d LookAt(const Point3d& eye, const Point3d& centre, const Point3d& up) {
    const CMatrix math;
    Point3d f = centre - eye;
    math.Normalize(f);
    Point3d s;
    math.Cross(f, up, &s);
    math.Normalize(s);
    Point3d u;
    math.Cross(s, f, &u);
    Matrix4d m = kIdentity;
    // The rows hold s, u and -f, and the translation by -eye is applied first, as in gluLookAt.
    m[0] = s.x, m[4] = s.y, m[8] = s.z;
    m[1] = u.x, m[5] = u.y, m[9] = u.z;
    m[2] = -f.x, m[6] = -f.y, m[10] = -f.z;
    return Product(m, Translation(-eye));
}

// glOrtho over x, y in [-2, 2] and z in [-200, 2000].
Matrix4d Ortho() {
    constexpr double kHalf = 2.0, kNear = -200.0, kFar = 2000.0;
    Matrix4d m = kIdentity;
    // x and y in [-2, 2] map to [-1, 1]. z keeps the sign-flipped mapping of glOrtho, with near
    // -200 and far 2000.
    m[0] = 1.0 / kHalf;
    m[5] = 1.0 / kHalf;
    m[10] = -2.0 / (kFar - kNear);
    m[14] = -(kFar + kNear) / (kFar - kNear);
    return m;
}

// The pan translation of each button in each projection.
Point3d PanTranslation(CTrackerWnd::Pan pan, int projection) {
    const double d = CTrackerWnd::kPanStep;
    // In the side view kYZ, left and right move along y. In the top view kXY, up and down move
    // along y. Otherwise these buttons move along x and z.
    const bool side = projection == CTrackerWnd::kYZ;
    const bool top = projection == CTrackerWnd::kXY;
    switch (pan) {
        case CTrackerWnd::kPanLeft:
            return side ? Point3d{0, -d, 0} : Point3d{d, 0, 0};
        case CTrackerWnd::kPanRight:
            return side ? Point3d{0, d, 0} : Point3d{-d, 0, 0};
        case CTrackerWnd::kPanUp:
            return top ? Point3d{0, -d, 0} : Point3d{0, 0, d};
        case CTrackerWnd::kPanDown:
            return top ? Point3d{0, d, 0} : Point3d{0, 0, -d};
        case CTrackerWnd::kPanNone:
            break;
    }
    return {};
}

}  // namespace

bool CTrackerWnd::Init(const Point3d& a, const Point3d& b, const std::vector<_GAB_OBJ>& boxes, int width,
                       int height) {
    // A non-positive size returns false before any state is set.
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    a_ = a;
    b_ = b;
    boxes_ = boxes;
    projectionMatrix_ = Ortho();
    factor_ = 1.0;
    zoomScale_ = 1.0;
    pan_ = kPanNone;
    projection_ = kXY;
    // The tracker starts in the top view, with the eye on +z and up along -y, at a zoom scale of
    // 1.
    modelView_ = Product(LookAt({0, 0, kEyeDistance}, {}, {0, -1, 0}), Scale(zoomScale_));
    Draw();
    return true;
}

void CTrackerWnd::SelectProjection(int projection) {
    // ReadBack runs before the matrix changes, so drags made in the old projection are converted
    // with the matrix they were made in.
    if (!Ready() || projection < kXY || projection > kYZ) return;
    ReadBack();
    projection_ = projection;
    // Both tables are indexed by the projection value directly.
    static constexpr Point3d kEyes[] = {{0, 0, kEyeDistance}, {0, kEyeDistance, 0}, {kEyeDistance, 0, 0}};
    static constexpr Point3d kUps[] = {{0, -1, 0}, {0, 0, 1}, {0, 0, 1}};
    // The model-view is rebuilt, which discards earlier pans and zoom factors except the total
    // kept in zoomScale_.
    modelView_ = Product(LookAt(kEyes[projection], {}, kUps[projection]), Scale(zoomScale_));
    Draw();
}

void CTrackerWnd::ZoomIn() {
    if (!Ready()) return;
    // factor_ is applied once by the Draw below, while zoomScale_ keeps the running total for
    // SelectProjection.
    factor_ = kZoomInFactor;
    zoomScale_ += kZoomStep;
    pan_ = kPanNone;
    // Handles are read back against the old matrix before Draw changes it and projects the ends
    // anew.
    ReadBack();
    Draw();
}

void CTrackerWnd::ZoomOut() {
    if (!Ready()) return;
    factor_ = kZoomOutFactor;
    zoomScale_ -= kZoomStep;
    pan_ = kPanNone;
    ReadBack();
    Draw();
}

void CTrackerWnd::PanBy(Pan pan) {
    if (!Ready()) return;
    factor_ = 1.0;
    pan_ = pan;
    ReadBack();
    Draw();
}

ClientPoint CTrackerWnd::Inside(const ClientPoint& p) const {
    // Handles stay kHandleInset pixels inside the client area. The max keeps the clamp bounds
    // ordered when the window is narrower than twice the inset.
    const int right = std::max(kHandleInset, width_ - kHandleInset);
    const int bottom = std::max(kHandleInset, height_ - kHandleInset);
    return {std::clamp(p.x, kHandleInset, right), std::clamp(p.y, kHandleInset, bottom)};
}

void CTrackerWnd::MoveHandleA(const ClientPoint& p) {
    handleA_ = Inside(p);
}

void CTrackerWnd::MoveHandleB(const ClientPoint& p) {
    handleB_ = Inside(p);
}

void CTrackerWnd::StartLine(const ClientPoint& p) {
    handleA_ = handleB_ = Inside(p);
}

void CTrackerWnd::MoveLine(int dx, int dy) {
    // The move both ends can make: each end's room to the edges bounds it.
    const auto limit = [](int d, int a, int b, int low, int high) {
        // For example, with a.x = 10, b.x = 50, low = 5, high = 100 and dx = -20, the bounds are
        // max(-5, -45) = -5 and min(90, 50) = 50. So dx becomes -5: A stops at the edge and the
        // line keeps its length.
        return std::clamp(d, std::max(low - a, low - b), std::min(high - a, high - b));
    };
    // Clamping the extreme integers yields the lowest and highest allowed client positions.
    const ClientPoint low = Inside({INT_MIN, INT_MIN}), high = Inside({INT_MAX, INT_MAX});
    const ClientPoint a = Inside(handleA_), b = Inside(handleB_);
    dx = limit(dx, a.x, b.x, low.x, high.x);
    dy = limit(dy, a.y, b.y, low.y, high.y);
    handleA_ = {a.x + dx, a.y + dy};
    handleB_ = {b.x + dx, b.y + dy};
}

void CTrackerWnd::Multiply(const Matrix4d& m) {
    // Right-multiplying applies m to model coordinates before the existing view.
    modelView_ = Product(modelView_, m);
}

Point3d CTrackerWnd::Project(const Point3d& p) const {
    const Matrix4d m = Product(projectionMatrix_, modelView_);
    const double x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const double y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const double z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const double w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // A zero w is treated as 1 instead of being divided by.
    const double iw = w != 0.0 ? 1.0 / w : 1.0;
    // As in gluProject with the viewport at (0, 0), normalized coordinates in [-1, 1] map to [0,
    // width] and [0, height], and depth maps to [0, 1].
    return {(x * iw + 1.0) / 2.0 * width_, (y * iw + 1.0) / 2.0 * height_, (z * iw + 1.0) / 2.0};
}

Point3d CTrackerWnd::Unproject(const Point3d& window) const {
    Matrix4d inverse{};
    // A singular matrix unprojects every point to the origin.
    if (!CMatrix().Invert(Product(projectionMatrix_, modelView_), inverse)) return {};
    const double x = window.x / width_ * 2.0 - 1.0;
    const double y = window.y / height_ * 2.0 - 1.0;
    const double z = window.z * 2.0 - 1.0;
    const double w = inverse[3] * x + inverse[7] * y + inverse[11] * z + inverse[15];
    const double iw = w != 0.0 ? 1.0 / w : 1.0;
    return {(inverse[0] * x + inverse[4] * y + inverse[8] * z + inverse[12]) * iw,
            (inverse[1] * x + inverse[5] * y + inverse[9] * z + inverse[13]) * iw,
            (inverse[2] * x + inverse[6] * y + inverse[10] * z + inverse[14]) * iw};
}

// Window y (upwards) to client y (downwards) and back: mirrored about the
// viewport's middle as the origin's projection rounds it.
double CTrackerWnd::FlipY(double y) const {
    // For example, with height 400 and originY_ 199.6, trunc(200 - 199.6) is 0, so y is mirrored
    // about 199.6.
    return 2.0 * (std::trunc(height_ / 2 - originY_) + originY_) - y;
}

ClientPoint CTrackerWnd::ToClient(const Point3d& window) const {
    return {static_cast<int>(std::trunc(window.x)), static_cast<int>(std::trunc(FlipY(window.y)))};
}

Point3d CTrackerWnd::Moved(const Point3d& p, const ClientPoint& from, const ClientPoint& to,
                           double depth) const {
    // An unmoved handle returns its point exactly, with no unprojection round-off.
    if (from == to) return p;
    // Both client positions are unprojected at the end's drawn depth, and their difference is the
    // move in world space.
    const Point3d was = Unproject({static_cast<double>(from.x), FlipY(from.y), depth});
    const Point3d now = Unproject({static_cast<double>(to.x), FlipY(to.y), depth});
    // What rounding leaves of an axis the move does not reach is no move.
    constexpr double kNoMove = 1e-12;
    const auto move = [](double v, double d) { return std::fabs(d) > kNoMove ? v + d : v; };
    return {move(p.x, now.x - was.x), move(p.y, now.y - was.y), move(p.z, now.z - was.z)};
}

void CTrackerWnd::ReadBack() {
    if (!Ready()) return;
    a_ = Moved(a_, drawnA_, handleA_, depthA_);
    b_ = Moved(b_, drawnB_, handleB_, depthB_);
    // The drawn positions catch up with the handles, so a later ReadBack does not apply the same
    // move twice.
    drawnA_ = handleA_;
    drawnB_ = handleB_;
}

double CTrackerWnd::PixelSize() const {
    // PixelSize is the world length of one horizontal pixel at A's depth. Commit uses it as the
    // smallest allowed distance between the ends.
    const Point3d p = Unproject({0.0, 0.0, depthA_}), q = Unproject({1.0, 0.0, depthA_});
    return std::hypot(q.x - p.x, q.y - p.y, q.z - p.z);
}

void CTrackerWnd::Draw() {
    // Each Draw multiplies in the pending zoom factor and pan. Every caller sets both before
    // drawing.
    Multiply(Scale(factor_));
    if (pan_ != kPanNone) Multiply(Translation(PanTranslation(pan_, projection_)));

    // originY_ must be set before any ToClient call, because FlipY reads it.
    originY_ = Project({}).y;
    lines_.clear();
    const auto line = [this](const Point3d& p, const Point3d& q, LineColour colour) {
        lines_.push_back({ToClient(Project(p)), ToClient(Project(q)), colour});
    };
    // The world axes are drawn as unit lines: x red, y green, z blue.
    line({}, {1, 0, 0}, kRed);
    line({}, {0, 1, 0}, kGreen);
    line({}, {0, 0, 1}, kBlue);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const LineColour colour = i + 1 == boxes_.size() ? kYellow : kWhite;
        const double x1 = boxes_[i].first.x, y1 = boxes_[i].first.y, z1 = boxes_[i].first.z;
        const double x2 = boxes_[i].second.x, y2 = boxes_[i].second.y, z2 = boxes_[i].second.z;
        const auto strip = [&](std::initializer_list<Point3d> points) {
            const Point3d* previous = nullptr;
            for (const Point3d& p : points) {
                if (previous != nullptr) line(*previous, p, colour);
                previous = &p;
            }
        };
        // The three strips draw 4, 3 and 2 edges, and the three lines from (x2, y2, z2) complete
        // the box's 12 edges.
        strip({{x1, y1, z1}, {x2, y1, z1}, {x2, y1, z2}, {x1, y1, z2}, {x1, y1, z1}});
        strip({{x1, y1, z1}, {x1, y2, z1}, {x1, y2, z2}, {x1, y1, z2}});
        strip({{x2, y1, z1}, {x2, y2, z1}, {x1, y2, z1}});
        line({x2, y2, z2}, {x2, y2, z1}, colour);
        line({x2, y2, z2}, {x1, y2, z2}, colour);
        line({x2, y2, z2}, {x2, y1, z2}, colour);
    }

    const Point3d wa = Project(a_), wb = Project(b_);
    // The ends' depths are kept so that ReadBack and PixelSize unproject at the depth each end was
    // drawn.
    depthA_ = wa.z;
    depthB_ = wb.z;
    // Both the handles and the drawn positions snap to the projected ends, so a ReadBack straight
    // after a Draw moves nothing.
    drawnA_ = handleA_ = ToClient(wa);
    drawnB_ = handleB_ = ToClient(wb);
}

}  // namespace q8
