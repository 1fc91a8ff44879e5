// SPDX-License-Identifier: MIT
// The view vector dialog: the projection window's view arithmetic and what
// OK and "Отказ" do to the camera or a lamp.
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "CNavigateDlgWidget.h"
#include "DialogHost.h"
#include "navigation/CNavigateDlg.h"
#include "scene/SceneData.h"

using namespace q8;

namespace {

// A scene box of 0..4 × 0..2 × 0..1 file units in scale 2 and a camera
// looking from above the box's corner at its middle, tilted.
SceneData Scene() {
    // Corners, scale, eye, target and a tilted up vector (x 0.3) are set;
    // okCommitsAndCancelKeepsTheCamera expects Cancel to keep the 0.3 and OK to make up vertical.
    SceneData doc;
    doc.extents.set(0, Point3d{0, 0, 0});
    doc.extents.set(24, Point3d{4, 2, 1});
    doc.extents.setScale(2.0);
    doc.extents.setEye({-0.5, -0.5, 0.8});
    doc.extents.setTarget({1, 0.5, 0.25});
    doc.extents.setUp({0.3, 0, 0.95});
    return doc;
}

// The boxes the camera dialogs show.
std::vector<_GAB_OBJ> Boxes() {
    // Two boxes, each given by a low and a high corner; with the scene box they make the three
    // boxes drawsTheSceneBoxLast counts.
    return {{{0, 0, 0}, {0.5, 0.5, 0.5}}, {{1, 0.5, 0}, {1.5, 1, 0.25}}};
}

// Straight-line distance between two points, used for tolerances on moved camera ends.
double Distance(const Point3d& a, const Point3d& b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

// The uniform scale the model-view matrix holds.
double ViewScale(const CTrackerWnd& t) {
    // The length of the first three elements: for a rotation times a uniform scale this is that
    // scale, whatever the rotation.
    const Matrix4d& m = t.ModelView();
    return std::hypot(m[0], m[1], m[2]);
}

// Returns the first descendant of type Button whose accessible name matches, or nullptr if there
// is none, so presence can be checked.
template <class Button>
Button* Named(const QWidget& dialog, const QString& name) {
    for (Button* b : dialog.findChildren<Button*>())
        if (b->accessibleName() == name) return b;
    return nullptr;
}

// Press, a move to the midpoint, a move to the end, then release, so the window sees a move
// between press and release.
void Drag(QWidget* window, QPoint from, QPoint to) {
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, (from + to) / 2);
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
}

// Turns a tracker client point into a QPoint for comparisons and drags.
QPoint At(const ClientPoint& p) {
    return {p.x, p.y};
}

// A camera looking level along y, as in the room sample: eye and target
// have the same height.
SceneData LevelScene() {
    // Eye and target share z 0.5, and their x values differ by 0.01, so the line runs nearly, but
    // not exactly, along y.
    SceneData doc = Scene();
    doc.extents.setEye({0.3, -0.4, 0.5});
    doc.extents.setTarget({0.31, 0.4, 0.5});
    return doc;
}

// Exact comparison on purpose: with no move, OK must keep every coordinate to the last bit.
void ExpectSame(const Point3d& actual, const Point3d& expected, const char* what) {
    QVERIFY2(actual.x == expected.x && actual.y == expected.y && actual.z == expected.z, what);
}

// Answers the next message box with OK and keeps its text.
class MessageAnswer : public QObject {
  public:
    // Polling starts on construction, so it must be created before the click that opens the box:
    // the modal box runs its own event loop and the click does not return until it closes.
    MessageAnswer() { Poll(); }
    QString text;

  private:
    // Checks every 10 ms on the running event loop; when a modal QMessageBox is active it keeps
    // its text and accepts it, ending the polling.
    void Poll() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
            return;
        }
        // The timer is tied to this object, so a pending poll is dropped when the object is
        // destroyed at the end of its block.
        QTimer::singleShot(10, this, [this] { Poll(); });
    }
};

}  // namespace

class NavigateDialogTest : public QObject {
    Q_OBJECT
  private slots:
    // Zooms multiply onto the view; a new projection starts from the zoom
    // scale and applies the last step once more.
    void zoomsAccumulate_data() {
        // Steps: '+' zoom in, '-' zoom out, 'p' pan left, 'z' and 'y' switch to XZ and YZ.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("zoomScale");
        QTest::newRow("none") << "" << 1.0 << 1.0;
        // Each zoom in multiplies the view by 1.2 (1.2 × 1.2 = 1.44), while the zoom scale adds
        // 0.2 each time (1 + 0.2 + 0.2 = 1.4).
        QTest::newRow("in twice") << "++" << 1.44 << 1.4;
        // A zoom out multiplies by 0.8 (1.44 × 0.8 = 1.152) and takes 0.2 off the zoom scale (1.4
        // − 0.2 = 1.2).
        QTest::newRow("in twice, out once") << "++-" << 1.152 << 1.2;
        // The new projection starts from the zoom scale 1.2 and applies the last step, 0.8, once
        // more: 0.96.
        QTest::newRow("in twice, out once, then XZ") << "++-z" << 0.96 << 1.2;
        // Zoom scale 1.2 times the last step 1.2 gives 1.44.
        QTest::newRow("in, then YZ") << "+y" << 1.44 << 1.2;
        // After a pan the last step counts as 1, so the new projection shows just the zoom scale,
        // 1.2.
        QTest::newRow("in, pan, then XZ") << "+pz" << 1.2 << 1.2;
    }
    void zoomsAccumulate() {
        QFETCH(QString, steps);
        QFETCH(double, scale);
        QFETCH(double, zoomScale);
        SceneData doc = Scene();
        CNavigateDlg dialog(doc, Boxes());
        // The tracker is set up with a 300 × 200 client area and must report success before it is
        // used.
        QVERIFY(dialog.InitTracker(300, 200));
        CTrackerWnd& t = dialog.Tracker();
        for (QChar step : steps) {
            switch (step.toLatin1()) {
                case '+':
                    t.ZoomIn();
                    break;
                case '-':
                    t.ZoomOut();
                    break;
                case 'p':
                    t.PanBy(CTrackerWnd::kPanLeft);
                    break;
                case 'z':
                    t.SelectProjection(CTrackerWnd::kXZ);
                    break;
                case 'y':
                    t.SelectProjection(CTrackerWnd::kYZ);
                    break;
            }
        }
        // On failure the message prints the actual scale.
        QVERIFY2(std::fabs(ViewScale(t) - scale) < 1e-9, qPrintable(QString::number(ViewScale(t))));
        QVERIFY(std::fabs(t.ZoomScale() - zoomScale) < 1e-9);
    }

    // Pans move the picture by the same step each time, in the direction of their button.
    void pansStepEvenly() {
        SceneData doc = Scene();
        CNavigateDlg dialog(doc, Boxes());
        QVERIFY(dialog.InitTracker(300, 200));
        CTrackerWnd& t = dialog.Tracker();
        // HandleB is in whole client pixels, so the spacing checks allow one pixel of rounding.
        const ClientPoint start = t.HandleB();
        t.PanBy(CTrackerWnd::kPanLeft);
        const ClientPoint once = t.HandleB();
        t.PanBy(CTrackerWnd::kPanLeft);
        const ClientPoint twice = t.HandleB();
        QVERIFY(once.x != start.x);
        // The second pan moves the handle as far as the first, within a pixel.
        QVERIFY(std::abs((twice.x - once.x) - (once.x - start.x)) <= 1);
        t.PanBy(CTrackerWnd::kPanRight);
        // One pan right undoes one pan left.
        QVERIFY(std::abs(t.HandleB().x - once.x) <= 1);
    }

    // The last box drawn is the scene box in scene units, in yellow.
    void drawsTheSceneBoxLast() {
        SceneData doc = Scene();
        CNavigateDlg dialog(doc, Boxes());
        QVERIFY(dialog.InitTracker(300, 200));
        const auto& lines = dialog.Tracker().Lines();
        // Three lines come first, then 12 edges for each of the two boxes and the scene box: 3 + 3
        // × 12 = 39, with the first box edge at index 3.
        QCOMPARE(lines.size(), std::size_t{3 + 3 * 12});
        QCOMPARE(lines.back().colour, CTrackerWnd::kYellow);
        QCOMPARE(lines[3].colour, CTrackerWnd::kWhite);
    }

    void okCommitsAndCancelKeepsTheCamera() {
        struct Case {
            const char* button;
            bool committed;
        };
        // Each case builds its own scene, so what OK writes cannot leak into the Cancel case.
        for (const Case c : {Case{"OK", true}, Case{"Отказ", false}}) {
            SceneData doc = Scene();
            const Point3d eye = doc.extents.eye(), target = doc.extents.target();
            CNavigateDlg model(doc, Boxes());
            CNavigateDlgWidget dialog(model);
            dialog.show();
            CTrackerWnd& t = model.Tracker();
            const QPoint target0 = At(t.HandleB());
            // Drags the target handle 30 pixels right and 20 up in the XY projection, which is
            // checked by default.
            Drag(dialog.TrackerWindow(), target0, target0 + QPoint(30, -20));
            QCOMPARE(At(t.HandleB()), target0 + QPoint(30, -20));
            QTest::mouseClick(Named<QPushButton>(dialog, QString::fromUtf8(c.button)), Qt::LeftButton);
            if (c.committed) {
                QCOMPARE(dialog.result(), int(QDialog::Accepted));
                // The eye handle was not dragged; reading it back from pixels can shift it only
                // slightly.
                QVERIFY(Distance(doc.extents.eye(), eye) < 0.02);  // only pixel rounding
                QVERIFY(Distance(doc.extents.target(), target) > 0.2);
                QVERIFY(std::fabs(doc.extents.target().z - target.z) <
                        1e-9);  // seen from above: the depth stays
                // OK replaces the tilted up vector with x 0 and z 1.
                QCOMPARE(doc.extents.up().x, 0.0);
                QCOMPARE(doc.extents.up().z, 1.0);
            } else {
                // Cancel leaves eye, target and the 0.3 tilt of up untouched.
                QCOMPARE(dialog.result(), int(QDialog::Rejected));
                QCOMPARE(doc.extents.eye().x, eye.x);
                QCOMPARE(doc.extents.target().y, target.y);
                QCOMPARE(doc.extents.up().x, 0.3);
            }
        }
    }

    void createVectorDrawsANewLine() {
        SceneData doc = Scene();
        CNavigateDlg model(doc, Boxes());
        CNavigateDlgWidget dialog(model);
        dialog.show();
        // With vector creation on, a drag on empty space draws a new vector: A where the button is
        // pressed, B where it is released.
        dialog.CreateVectorBox()->click();
        Drag(dialog.TrackerWindow(), {100, 80}, {200, 150});
        QCOMPARE(At(model.Tracker().HandleA()), QPoint(100, 80));
        QCOMPARE(At(model.Tracker().HandleB()), QPoint(200, 150));
        // Switching the projection keeps the vector: it is read back first.
        dialog.ProjectionRadio(CTrackerWnd::kXZ)->click();
        dialog.ProjectionRadio(CTrackerWnd::kXY)->click();
        // Within one pixel, since the vector goes through scene coordinates and back.
        QVERIFY(std::abs(model.Tracker().HandleA().x - 100) <= 1);
        QVERIFY(std::abs(model.Tracker().HandleB().y - 150) <= 1);
    }

    void controlsAreNamed() {
        SceneData doc = Scene();
        CNavigateDlg model(doc, Boxes());
        CNavigateDlgWidget dialog(model);
        for (const char* name : {"Приблизить", "Удалить", "Влево", "Вправо", "Вверх", "Вниз"})
            QVERIFY2(Named<QToolButton>(dialog, QString::fromUtf8(name)) != nullptr, name);
        for (const char* name : {"XY", "XZ", "YZ"})
            QVERIFY2(Named<QRadioButton>(dialog, QString::fromUtf8(name)) != nullptr, name);
        // XY is the projection checked when the dialog opens.
        QVERIFY(dialog.ProjectionRadio(CTrackerWnd::kXY)->isChecked());
        QCOMPARE(dialog.ProjectionRadio(CTrackerWnd::kXZ)->toolTip(), QStringLiteral("Вид спереди"));
        QCOMPARE(dialog.CreateVectorBox()->accessibleName(), QStringLiteral("Создать вектор"));
    }

    // OK without a move keeps eye and target to the last bit, whatever the
    // projection, zoom or pan: the handles are whole pixels.
    void okWithoutAMoveKeepsTheCamera_data() {
        // The steps are done through the dialog's own buttons, not the tracker, so the widget's
        // handling is covered too.
        QTest::addColumn<QString>("steps");
        QTest::newRow("at once") << "";
        QTest::newRow("after XZ and a zoom") << "z+";
        QTest::newRow("after YZ and a pan") << "yp";
    }
    void okWithoutAMoveKeepsTheCamera() {
        QFETCH(QString, steps);
        SceneData doc = LevelScene();
        const Point3d eye = doc.extents.eye(), target = doc.extents.target();
        CNavigateDlg model(doc, Boxes());
        CNavigateDlgWidget dialog(model);
        dialog.show();
        for (QChar step : steps) {
            if (step == 'z') dialog.ProjectionRadio(CTrackerWnd::kXZ)->click();
            if (step == 'y') dialog.ProjectionRadio(CTrackerWnd::kYZ)->click();
            if (step == '+') Named<QToolButton>(dialog, QStringLiteral("Приблизить"))->click();
            if (step == 'p') Named<QToolButton>(dialog, QStringLiteral("Влево"))->click();
        }
        // No handle is dragged before OK.
        QTest::mouseClick(Named<QPushButton>(dialog, QStringLiteral("OK")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        ExpectSame(doc.extents.eye(), eye, "eye");
        ExpectSame(doc.extents.target(), target, "target");
        // A sideways move of the eye from above changes its x alone.
        CNavigateDlg moved(doc, Boxes());
        CNavigateDlgWidget again(moved);
        again.show();
        const QPoint handle = At(moved.Tracker().HandleA());
        Drag(again.TrackerWindow(), handle, handle + QPoint(20, 0));
        QTest::mouseClick(Named<QPushButton>(again, QStringLiteral("OK")), Qt::LeftButton);
        QVERIFY(std::fabs(doc.extents.eye().x - eye.x) > 0.1);
        ExpectSame({eye.x, doc.extents.eye().y, doc.extents.eye().z}, eye, "eye y and z");
        ExpectSame(doc.extents.target(), target, "target after moving the eye");
    }

    // Dragging the whole line against an edge stops it there at its length.
    void aDraggedLineKeepsItsLength() {
        // The level scene keeps the eye height fixed, so the check on eye z below is exact.
        SceneData doc = LevelScene();
        const Point3d eye = doc.extents.eye(), target = doc.extents.target();
        CNavigateDlg model(doc, Boxes());
        CNavigateDlgWidget dialog(model);
        dialog.show();
        CTrackerWnd& t = model.Tracker();
        const QPoint a = At(t.HandleA()), b = At(t.HandleB());
        // Grabbing the midpoint moves the whole line; 400 pixels left and 300 down carries it past
        // the window's edges.
        Drag(dialog.TrackerWindow(), (a + b) / 2, (a + b) / 2 + QPoint(-400, 300));
        // Both handles moved by the same amount, so the on-screen vector is unchanged.
        QCOMPARE(At(t.HandleB()) - At(t.HandleA()), b - a);
        // The leftmost handle stops at the inset from the left edge instead of leaving the window.
        QCOMPARE(std::min(t.HandleA().x, t.HandleB().x), CTrackerWnd::kHandleInset);
        QTest::mouseClick(Named<QPushButton>(dialog, QStringLiteral("OK")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The 3D distance between eye and target stays the same within 1e-9.
        QVERIFY(std::fabs(Distance(doc.extents.eye(), doc.extents.target()) - Distance(eye, target)) < 1e-9);
        QCOMPARE(doc.extents.eye().z, eye.z);
    }

    // Ends dragged onto each other are refused with a message; the dialog stays.
    void okRefusesAnEyeOnItsTarget() {
        // Starts from the level scene so the eye can be compared exactly while OK is refused.
        SceneData doc = LevelScene();
        const Point3d eye = doc.extents.eye();
        CNavigateDlg model(doc, Boxes());
        CNavigateDlgWidget dialog(model);
        dialog.show();
        CTrackerWnd& t = model.Tracker();
        // Drops the eye handle exactly on the target handle.
        Drag(dialog.TrackerWindow(), At(t.HandleA()), At(t.HandleB()));
        QCOMPARE(At(t.HandleA()), At(t.HandleB()));
        {
            // Scoped so the answerer and its polling end before the next OK, which must not meet a
            // message box.
            MessageAnswer message;
            QTest::mouseClick(Named<QPushButton>(dialog, QStringLiteral("OK")), Qt::LeftButton);
            QCOMPARE(message.text, QStringLiteral("Начало и конец вектора совпадают!"));
        }
        // The refused OK leaves the dialog open and the eye unchanged.
        QVERIFY(dialog.isVisible());
        ExpectSame(doc.extents.eye(), eye, "eye while refused");
        const QPoint end = At(t.HandleA());
        // Moving the eye 40 pixels down separates the ends, and OK then succeeds.
        Drag(dialog.TrackerWindow(), end, end + QPoint(0, 40));
        QTest::mouseClick(Named<QPushButton>(dialog, QStringLiteral("OK")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(Distance(doc.extents.eye(), doc.extents.target()) > 0.1);
    }

    // Placing a lamp: its position and target move, the camera stays, F1 asks for its own topic.
    void placesALamp() {
        QStringList topics;
        SetHelpHandler([&topics](const QString& topic) { topics << topic; });
        SceneData doc = Scene();
        // Position and target are given with a fourth component of 1; the test expects that
        // component to stay 1 after OK.
        doc.lamps[2].SetPosition(0.5f, 0.5f, 0.5f, 1.0f);
        doc.lamps[2].SetTarget(1.0f, 0.0f, 0.0f, 1.0f);
        const Point3d eye = doc.extents.eye();
        // Built with lamp index 2 instead of boxes, so the handles edit that lamp rather than the
        // camera.
        CNavigateDlg model(doc, 2);
        CNavigateDlgWidget dialog(model);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // F1 goes to the tracker window; the lamp dialog asks for its own help topic.
        QTest::keyClick(dialog.TrackerWindow(), Qt::Key_F1);
        const QPoint lamp = At(model.Tracker().HandleA());
        Drag(dialog.TrackerWindow(), lamp, lamp + QPoint(-25, 10));
        QTest::mouseClick(Named<QPushButton>(dialog, QStringLiteral("OK")), Qt::LeftButton);
        // Reset before comparing, for the same reason as in the move form test: a failing compare
        // would leave the capturing handler installed.
        SetHelpHandler({});
        QCOMPARE(topics, QStringList{"Koordlamp.htm"});
        // The drag moves the lamp's x, keeps its z since the view is from above, and the camera
        // eye stays where it was.
        QVERIFY(std::fabs(doc.lamps[2].Position()[0] - 0.5f) > 0.1f);
        QVERIFY(std::fabs(doc.lamps[2].Position()[2] - 0.5f) < 1e-6f);
        QCOMPARE(doc.lamps[2].Position()[3], 1.0f);
        QCOMPARE(doc.extents.eye().x, eye.x);
    }
};

QTEST_MAIN(NavigateDialogTest)
#include "NavigateDialogTest.moc"
