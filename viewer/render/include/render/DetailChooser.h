// SPDX-License-Identifier: MIT
#pragma once

#include <span>

namespace q8 {

// The time one frame may take while the view moves: 30 frames a second.
inline constexpr double kFrameBudgetMs = 33.0;

// Picks the level of detail of each frame while the view moves, so that the
// frame holds its budget, from what the last frames cost: the drawing is taken
// to cost a fixed part (clearing the window) plus a part per triangle, and it
// gets what the budget leaves beside the time between frames (showing the
// frame, handling the input). At rest, and whenever nothing was measured yet,
// it is full detail.
class DetailChooser {
  public:
    explicit DetailChooser(double budgetMs = kFrameBudgetMs) : budgetMs_(budgetMs) {}

    void SetBudget(double ms) { budgetMs_ = ms; }
    // A frame of `triangles` just took `ms` to draw.
    void Measured(double ms, long long triangles);
    // `ms` passed between the end of one moving frame and the start of the next.
    void Between(double ms);
    // The level of the next frame: 0 (every triangle) at rest, else the
    // finest of `levelTriangles` (what each level draws, finest first) whose
    // cost fits the budget, or the coarsest when none does.
    int Choose(bool moving, std::span<const long long> levelTriangles) const;
    // True when even the coarsest level would not fit: more has to be left out.
    bool OverBudget(std::span<const long long> levelTriangles) const;

  private:
    double Predict(long long triangles) const;
    double DrawingBudget() const;

    double budgetMs_;
    double msPerTriangle_ = -1;  // unknown until measured
    double betweenShare_ = -1;   // of the budget, unknown until measured
};

}  // namespace q8
