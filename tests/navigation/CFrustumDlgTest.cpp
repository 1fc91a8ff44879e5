// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "navigation/CFrustumDlg.h"

namespace q8 {
namespace {

// The near distance every view uses: 0.01 in single precision.
constexpr double kNear = static_cast<double>(0.01f);

double Tan(double degrees) {
    return std::tan(degrees * std::numbers::pi / 180.0);
}

LensState Lens(double fov, double shiftX = 0.0, double shiftY = 0.0) {
    return {fov, kNear, 10.0, shiftX, shiftY};
}

TEST(FrustumDlg, HalfRangesAndStartingPositions) {
    struct Case {
        double fov, aspect;
        int hh, hv;
    } cases[] = {
        {45.0, 1.0, 65, 65},   // trunc(90 - 22.5) - 2
        {45.0, 2.0, 48, 65},   // horizontal half-aperture atan(2 tan 22.5°) = 39.6°
        {35.0, 0.5, 79, 70},   // a tall view turns further sideways
        {120.0, 1.0, 27, 27},  // near slightly below 0.01: the half-aperture is just over 60°
        {120.0, 20.0, 0, 27},  // nearly 180° wide: no sideways turn at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fov);
        SCOPED_TRACE(c.aspect);
        const CFrustumDlg dlg(Lens(c.fov), c.aspect);
        EXPECT_EQ(dlg.HalfRangeH(), c.hh);
        EXPECT_EQ(dlg.HalfRangeV(), c.hv);
        const auto& h = dlg.State(CFrustumDlg::kHorizontal);
        const auto& v = dlg.State(CFrustumDlg::kVertical);
        EXPECT_EQ(h.minimum, 0);
        EXPECT_EQ(h.maximum, 2 * c.hh);
        EXPECT_EQ(h.position, c.hh);
        EXPECT_EQ(h.text, "0");
        EXPECT_EQ(v.maximum, 2 * c.hv);
        EXPECT_EQ(v.position, c.hv);
        EXPECT_EQ(v.text, "0");
    }
}

TEST(FrustumDlg, ShiftsAndApertureShowAsWholeDegrees) {
    const CFrustumDlg dlg(Lens(38.7, Tan(10.5) * kNear, Tan(-10.5) * kNear), 1.0);
    ASSERT_EQ(dlg.HalfRangeV(), 68);
    EXPECT_EQ(dlg.State(CFrustumDlg::kHorizontal).position, 68 + 10);
    EXPECT_EQ(dlg.State(CFrustumDlg::kHorizontal).text, "10");
    EXPECT_EQ(dlg.State(CFrustumDlg::kVertical).position, 57);  // trunc(-10.5 + 68)
    EXPECT_EQ(dlg.State(CFrustumDlg::kVertical).text, "-10");
    const auto& a = dlg.State(CFrustumDlg::kAperture);
    EXPECT_EQ(a.minimum, 20);
    EXPECT_EQ(a.maximum, 120);
    EXPECT_EQ(a.position, 38);
    EXPECT_EQ(a.text, "38");
}

TEST(FrustumDlg, MovedSlidersGiveTheLensOnOk) {
    CFrustumDlg dlg(Lens(45.0, 0.003, 0.001), 1.0);
    dlg.Move(CFrustumDlg::kHorizontal, -5);  // kept at the left end
    EXPECT_EQ(dlg.State(CFrustumDlg::kHorizontal).position, 0);
    EXPECT_EQ(dlg.State(CFrustumDlg::kHorizontal).text, "-65");
    dlg.Move(CFrustumDlg::kVertical, 75);
    EXPECT_EQ(dlg.State(CFrustumDlg::kVertical).text, "10");
    dlg.Move(CFrustumDlg::kAperture, 150);
    EXPECT_EQ(dlg.State(CFrustumDlg::kAperture).position, 120);
    EXPECT_EQ(dlg.State(CFrustumDlg::kAperture).text, "120");

    const LensState lens = dlg.Ok();
    EXPECT_DOUBLE_EQ(lens.shiftX, Tan(-65) * kNear);
    EXPECT_DOUBLE_EQ(lens.shiftY, Tan(10) * kNear);
    EXPECT_EQ(lens.fieldOfView, 120.0);
    EXPECT_EQ(lens.nearDistance, kNear);
    EXPECT_EQ(lens.farDistance, 10.0);
}

// OK takes every slider as it stands, moved or not: shifts and aperture come
// back in the whole degrees the dialog shows, the aperture within 20 ... 120.
TEST(FrustumDlg, OkTakesTheSlidersAsTheyStand) {
    CFrustumDlg dlg(Lens(38.7, Tan(10.5) * kNear, Tan(-10.5) * kNear), 1.6);
    dlg.Move(CFrustumDlg::kAperture, 50);
    LensState after = dlg.Ok();
    EXPECT_DOUBLE_EQ(after.shiftX, Tan(10) * kNear);
    EXPECT_DOUBLE_EQ(after.shiftY, Tan(-11) * kNear);  // trunc(-10.5 + Hv) - Hv
    EXPECT_EQ(after.fieldOfView, 50.0);

    // No turn and a whole aperture come back exactly.
    const LensState plain = Lens(45.0);
    after = CFrustumDlg(plain, 1.0).Ok();
    EXPECT_EQ(after.shiftX, 0.0);
    EXPECT_EQ(after.shiftY, 0.0);
    EXPECT_EQ(after.fieldOfView, 45.0);

    const struct { double fov, result; } apertures[] = {{38.7, 38.0}, {150.0, 120.0}, {10.0, 20.0}};
    for (const auto& a : apertures) {
        CFrustumDlg untouched(Lens(a.fov), 1.0);
        EXPECT_EQ(untouched.State(CFrustumDlg::kAperture).text, std::to_string(static_cast<int>(a.fov)));
        EXPECT_EQ(untouched.Ok().fieldOfView, a.result) << a.fov;
    }
}

TEST(FrustumDlg, ResetDiscardsTheMoves) {
    CFrustumDlg dlg(Lens(60.0, 0.004, 0.002), 1.0);
    dlg.Move(CFrustumDlg::kHorizontal, 3);
    dlg.Move(CFrustumDlg::kAperture, 90);
    const LensState lens = dlg.Reset();
    EXPECT_EQ(lens.fieldOfView, 35.0);
    EXPECT_EQ(lens.shiftX, 0.0);
    EXPECT_EQ(lens.shiftY, 0.0);
    EXPECT_EQ(lens.nearDistance, kNear);
    EXPECT_EQ(dlg.Result().fieldOfView, 35.0);
}

// Lenses no view makes (from a damaged viewpoint file) still give usable sliders.
TEST(FrustumDlg, DegenerateLensesStayInRange) {
    const LensState odd[] = {{std::nan(""), kNear, 10.0, 0.0, 0.0},
                             {45.0, 0.0, 10.0, 0.0, 0.0},
                             {45.0, kNear, 10.0, 1e300, -std::numeric_limits<double>::infinity()}};
    for (const LensState& lens : odd) {
        const CFrustumDlg dlg(lens, 1.0);
        for (const auto slider : {CFrustumDlg::kHorizontal, CFrustumDlg::kVertical, CFrustumDlg::kAperture}) {
            const auto& s = dlg.State(slider);
            EXPECT_LE(s.minimum, s.position);
            EXPECT_LE(s.position, s.maximum);
        }
    }
}

}  // namespace
}  // namespace q8
