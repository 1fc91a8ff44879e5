// SPDX-License-Identifier: MIT
#include "render/DetailChooser.h"

#include <algorithm>

namespace q8 {

namespace {

// The fixed cost of a frame, in the time it takes to draw this many triangles.
constexpr double kFixedTriangles = 20000;
// The share of the budget left between frames, for the window to show the
// frame and for the next input to be handled: assumed until measured, and
// held within bounds so that neither a pause of the user's hand nor a quick
// event loop throws the drawing's share.
constexpr double kBetweenShareAssumed = 0.3;
constexpr double kBetweenShareLeast = 0.2;
constexpr double kBetweenShareMost = 0.55;
// How much of the estimate each new frame replaces: enough to follow a load
// that changes, little enough that a single slow frame does not throw it.
constexpr double kFollow = 0.5;

}  // namespace

void DetailChooser::Measured(double ms, long long triangles) {
    if (ms <= 0 || triangles < 0) return;
    const double sample = ms / (static_cast<double>(triangles) + kFixedTriangles);
    msPerTriangle_ = msPerTriangle_ < 0 ? sample : msPerTriangle_ + kFollow * (sample - msPerTriangle_);
}

void DetailChooser::Between(double ms) {
    if (!(ms >= 0) || budgetMs_ <= 0) return;
    const double share = std::clamp(ms / budgetMs_, kBetweenShareLeast, kBetweenShareMost);
    betweenShare_ = betweenShare_ < 0 ? share : betweenShare_ + kFollow * (share - betweenShare_);
}

double DetailChooser::DrawingBudget() const {
    return (1.0 - (betweenShare_ < 0 ? kBetweenShareAssumed : betweenShare_)) * budgetMs_;
}

double DetailChooser::Predict(long long triangles) const {
    return msPerTriangle_ * (static_cast<double>(triangles) + kFixedTriangles);
}

int DetailChooser::Choose(bool moving, std::span<const long long> levelTriangles) const {
    if (!moving || msPerTriangle_ < 0 || levelTriangles.empty()) return 0;
    const int levels = static_cast<int>(levelTriangles.size());
    for (int level = 0; level < levels; ++level)
        if (Predict(levelTriangles[static_cast<std::size_t>(level)]) <= DrawingBudget()) return level;
    return levels - 1;
}

bool DetailChooser::OverBudget(std::span<const long long> levelTriangles) const {
    return msPerTriangle_ >= 0 && !levelTriangles.empty() && Predict(levelTriangles.back()) > DrawingBudget();
}

}  // namespace q8
