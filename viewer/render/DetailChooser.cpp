// SPDX-License-Identifier: MIT
#include "render/DetailChooser.h"

#include <algorithm>

namespace q8 {

namespace {

// The fixed cost of a frame, in the time it takes to draw this many triangles.
constexpr double kFixedTriangles = 20000;
// The share of the budget the drawing may take: the window still has to show
// the frame, and the next input to be handled.
constexpr double kDrawingShare = 0.7;
// How much of the estimate each new frame replaces: enough to follow a load
// that changes, little enough that a single slow frame does not throw it.
constexpr double kFollow = 0.5;

}  // namespace

void DetailChooser::Measured(double ms, long long triangles) {
    if (ms <= 0 || triangles < 0) return;
    const double sample = ms / (static_cast<double>(triangles) + kFixedTriangles);
    msPerTriangle_ = msPerTriangle_ < 0 ? sample : msPerTriangle_ + kFollow * (sample - msPerTriangle_);
}

double DetailChooser::Predict(long long triangles) const {
    return msPerTriangle_ * (static_cast<double>(triangles) + kFixedTriangles);
}

int DetailChooser::Choose(bool moving, std::span<const long long> levelTriangles) const {
    if (!moving || msPerTriangle_ < 0 || levelTriangles.empty()) return 0;
    const int levels = static_cast<int>(levelTriangles.size());
    for (int level = 0; level < levels; ++level)
        if (Predict(levelTriangles[static_cast<std::size_t>(level)]) <= kDrawingShare * budgetMs_)
            return level;
    return levels - 1;
}

bool DetailChooser::OverBudget(std::span<const long long> levelTriangles) const {
    return msPerTriangle_ >= 0 && !levelTriangles.empty() &&
           Predict(levelTriangles.back()) > kDrawingShare * budgetMs_;
}

}  // namespace q8
