// SPDX-License-Identifier: MIT
// The camera sector dialog: its sliders' ranges and what each button gives.
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <cmath>

#include "CFrustumDlgWidget.h"
#include "DialogHost.h"
#include "navigation/CFrustumDlg.h"

using namespace q8;

namespace {

// Returns the first push button whose accessible name equals `name`, or nullptr when none does, so
// callers must check before clicking.
QPushButton* Button(const QWidget& dialog, const QString& name) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->accessibleName() == name) return b;
    return nullptr;
}

// Pi to double precision, used to turn degrees into radians for `std::tan`.
constexpr double kPi = 3.14159265358979323846;

}  // namespace

class SectorDialogTest : public QObject {
    Q_OBJECT
  private slots:
    // Each row gives a lens and the vertical slider it must produce. With fov 45 the half range is
    // trunc(90 - 22.5) - 2 = 65, so the slider spans 0..130 and rests at 65 for no shift. For fov
    // 100 it is trunc(40) - 2 = 38, giving 0..76 at 38.
    void slidersShowTheLens_data() {
        QTest::addColumn<double>("fieldOfView");
        QTest::addColumn<double>("aspect");
        QTest::addColumn<double>("shiftY");
        QTest::addColumn<int>("verticalMaximum");
        QTest::addColumn<int>("verticalPosition");
        QTest::addColumn<QString>("verticalText");
        QTest::addColumn<int>("aperture");
        // Hv = trunc(90 - fov / 2) - 2; a shift of tan(10.5°) × near turns 10.5° up.
        QTest::newRow("45 degrees, square") << 45.0 << 1.0 << 0.0 << 130 << 65 << "0" << 45;
        // A shift of tan(10.5°) × 0.01 moves the slider 10 steps past centre, to 75. The edit
        // shows "10", the whole degrees of 10.5.
        QTest::newRow("turned up 10.5 degrees")
            << 45.0 << 1.0 << std::tan(10.5 * kPi / 180) * 0.01 << 130 << 75 << "10" << 45;
        QTest::newRow("wide lens") << 100.0 << 1.5 << 0.0 << 76 << 38 << "0" << 100;
    }
    void slidersShowTheLens() {
        QFETCH(double, fieldOfView);
        QFETCH(double, aspect);
        QFETCH(double, shiftY);
        QFETCH(int, verticalMaximum);
        QFETCH(int, verticalPosition);
        QFETCH(QString, verticalText);
        QFETCH(int, aperture);
        // The fifth lens value is the vertical shift the slider reads. Near is 0.01, matching the
        // near distance in the shift data above.
        CFrustumDlg model({fieldOfView, 0.01, 10.0, 0.0, shiftY}, aspect);
        CFrustumDlgWidget dialog(model);
        QSlider* vertical = dialog.Slider(CFrustumDlg::kVertical);
        QCOMPARE(vertical->minimum(), 0);
        QCOMPARE(vertical->maximum(), verticalMaximum);
        QCOMPARE(vertical->value(), verticalPosition);
        QCOMPARE(dialog.Edit(CFrustumDlg::kVertical)->text(), verticalText);
        // The vertical angle is shown but cannot be typed, unlike a free edit.
        QVERIFY(dialog.Edit(CFrustumDlg::kVertical)->isReadOnly());
        QSlider* apertureSlider = dialog.Slider(CFrustumDlg::kAperture);
        // The aperture slider's range is fixed at 20..120 whatever the lens, and its value is the
        // field of view itself.
        QCOMPARE(apertureSlider->minimum(), 20);
        QCOMPARE(apertureSlider->maximum(), 120);
        QCOMPARE(apertureSlider->value(), aperture);
        // Every one of the three sliders must carry an accessible name, for screen readers and for
        // lookups by name.
        for (int i = 0; i < 3; ++i) QVERIFY(!dialog.Slider(i)->accessibleName().isEmpty());
    }

    void buttonsEndTheDialog() {
        struct Case {
            const char* button;  // nullptr: the aperture slider has the focus
            bool enter;          // Enter with the focus there, else a click
            int result;
            double fieldOfView, shiftX;
        };
        const double near = 0.01;
        CFrustumDlg probe({45, near, 10, 0, 0}, 1.0);
        // The horizontal half range comes from a throwaway model with the same lens, so the
        // expected shift follows the dialog's own rule rather than a copied number.
        const int hh = probe.HalfRangeH();
        // The horizontal slider at its left end, the aperture moved to 60.
        const double moved = std::tan(-hh * kPi / 180) * near;
        // Three buttons are each tried by click and by Enter with the focus on them. A last case
        // presses Enter on the aperture slider, where the default button, OK, must act.
        const Case cases[] = {
            {"OK", false, QDialog::Accepted, 60.0, moved},
            {"Исходное", false, QDialog::Accepted, 35.0, 0.0},
            {"Отказ", false, QDialog::Rejected, 45.0, 0.0},
            // Enter presses the button with the focus, elsewhere OK.
            {"OK", true, QDialog::Accepted, 60.0, moved},
            {"Исходное", true, QDialog::Accepted, 35.0, 0.0},
            {"Отказ", true, QDialog::Rejected, 45.0, 0.0},
            {nullptr, true, QDialog::Accepted, 60.0, moved},
        };
        for (const Case& c : cases) {
            // A readable label for failure messages, since the slider case has no button name.
            const char* name = c.button != nullptr ? c.button : "slider";
            // A fresh model and dialog per case, so one case's accept or reset cannot leak into
            // the next.
            CFrustumDlg model({45, near, 10, 0, 0}, 1.0);
            CFrustumDlgWidget dialog(model);
            dialog.show();
            // Focus and key events reach the dialog only once its window is active.
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            dialog.Slider(CFrustumDlg::kHorizontal)->setValue(0);
            dialog.Slider(CFrustumDlg::kAperture)->setValue(60);
            // Both edits must already show the moved values before any button is pressed. The
            // buttons then act on state the user could see.
            QCOMPARE(dialog.Edit(CFrustumDlg::kHorizontal)->text(), QString::number(-hh));
            QCOMPARE(dialog.Edit(CFrustumDlg::kAperture)->text(), QStringLiteral("60"));
            QWidget* target = c.button != nullptr
                                  ? static_cast<QWidget*>(Button(dialog, QString::fromUtf8(c.button)))
                                  : dialog.Slider(CFrustumDlg::kAperture);
            // A missing button would otherwise crash on the click below.
            QVERIFY2(target != nullptr, name);
            if (c.enter) {
                target->setFocus();
                QTest::keyClick(target, Qt::Key_Return);
            } else {
                QTest::mouseClick(target, Qt::LeftButton);
            }
            // Every case, Cancel included, must close the dialog.
            QVERIFY2(!dialog.isVisible(), name);
            QCOMPARE(dialog.result(), c.result);
            // The model's result is only checked when accepted. "Исходное" must give fov 35 with
            // no shift, while OK keeps the moved sliders.
            if (c.result == QDialog::Accepted) {
                QCOMPARE(model.Result().fieldOfView, c.fieldOfView);
                // The shift goes through tan and back, so it is compared with a small tolerance
                // instead of exactly.
                QVERIFY(std::fabs(model.Result().shiftX - c.shiftX) < 1e-12);
                // Only the horizontal slider moved, so the vertical shift stays exactly zero.
                QCOMPARE(model.Result().shiftY, 0.0);
            }
        }
    }

    void f1AsksForItsTopic() {
        QStringList topics;
        // The handler captures `topics` by reference, so it is cleared before the function returns
        // and a later help request cannot write to a dead list.
        SetHelpHandler([&topics](const QString& topic) { topics << topic; });
        CFrustumDlg model({45, 0.01, 10, 0, 0}, 1.0);
        CFrustumDlgWidget dialog(model);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // F1 pressed on a child slider must still reach the dialog's help with its own topic.
        QTest::keyClick(dialog.Slider(0), Qt::Key_F1);
        SetHelpHandler({});
        QCOMPARE(topics, QStringList{"Camara.htm"});
    }
};

QTEST_MAIN(SectorDialogTest)
#include "SectorDialogTest.moc"
