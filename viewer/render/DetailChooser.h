// SPDX-License-Identifier: MIT
#pragma once

#include <span>

namespace q8 {

// The time one frame may take while the view moves: 30 frames a second.
inline constexpr double kFrameBudgetMs = 33.0;

// Picks the level of detail of each frame while the view moves, so that the
// frame holds its budget, from what the last frames cost: a frame is taken to
// cost a fixed part (clearing and showing the window) plus a part per
// triangle. At rest, and whenever nothing was measured yet, it is full detail.
class DetailChooser {
  public:
    explicit DetailChooser(double budgetMs = kFrameBudgetMs) : budgetMs_(budgetMs) {}

    void SetBudget(double ms) { budgetMs_ = ms; }
    // A frame of `triangles` just took `ms` to draw.
    void Measured(double ms, long long triangles);
    // The level of the next frame: 0 (every triangle) at rest, else the
    // finest of `levelTriangles` (what each level draws, finest first) whose
    // cost fits the budget, or the coarsest when none does.
    int Choose(bool moving, std::span<const long long> levelTriangles) const;
    // True when even the coarsest level would not fit: more has to be left out.
    bool OverBudget(std::span<const long long> levelTriangles) const;

  private:
    double Predict(long long triangles) const;

    double budgetMs_;
    double msPerTriangle_ = -1;  // unknown until measured
};

}  // namespace q8
