// SPDX-License-Identifier: MIT
// The movement form and its numeric edits over a view set up off screen.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "CMoveFormWidget.h"
#include "CNumEditWidget.h"
#include "DialogHost.h"
#include "EglView.h"
#include "view/CMoveForm.h"

using namespace q8;
using namespace q8::test;

namespace {

// A scene box of 10 × 2 × 3 file units.
Bytes BoxScene() {
    // The corners span 10 × 2 × 3, and one brep body has a single box face over the same corners;
    // firstUpdateFollowsTheSceneBox expects a step range of 0.1 to 10 and a pointing walk count of
    // 5 for this scene.
    SceneWriter w;
    w.corner0 = {0, 0, 0};
    w.corner1 = {10, 2, 3};
    w.eye = {5, -20, 1.5};
    w.target = {5, 1, 1.5};
    NodeRecord body = MakeRecord(1, kKindBrep);
    body.faceCount = 1;
    w.item(body, BrepData({BoxFace({0, 0, 0}, {10, 2, 3})}));
    return w.bytes();
}

// The form beside a stand-in for the scene view's window, in one shown window.
struct FormFixture {
    // Members are initialised in declaration order, so scene (120 × 90) exists before model takes
    // its view and doc. The lambda given to the form moves the focus to viewWindow, which is how
    // viewButtonsTurnTheCameraAndGiveBackTheFocus sees the focus come back. Refresh runs after
    // show so the edits are filled from the model.
    FormFixture() : scene(BoxScene(), 120, 90), model(scene.view, scene.doc) {
        auto* layout = new QVBoxLayout(&window);
        viewWindow = new QLineEdit(&window);
        viewWindow->setAccessibleName(QStringLiteral("view"));
        form = new CMoveFormWidget(
            model, [this] { viewWindow->setFocus(); }, &window);
        layout->addWidget(viewWindow);
        layout->addWidget(form);
        window.show();
        form->Refresh();
    }
    // Declared first because model reads it while being built. Members are destroyed in reverse
    // order, so window and its form go before model, which the form refers to.
    EglView scene;
    CMoveForm model;
    QWidget window;
    // Created with window as parent; Qt parenting owns them, so the fixture never deletes them.
    QLineEdit* viewWindow = nullptr;
    CMoveFormWidget* form = nullptr;
};

}  // namespace

class MoveFormTest : public QObject {
    Q_OBJECT
  private slots:
    void firstUpdateFollowsTheSceneBox() {
        FormFixture f;
        QVERIFY(f.scene.ready);
        float low = 0, high = 0;
        f.model.StepSpin().GetRange(low, high);
        QCOMPARE(low, 0.1f);
        QCOMPARE(high, 10.0f);
        QCOMPARE(f.model.StepSpin().GetDelta(), 0.1f);
        QCOMPARE(f.form->StepEdit()->text(), QStringLiteral("0.100"));
        QCOMPARE(f.form->AngleEdit()->text(), QStringLiteral("1.000"));
        QCOMPARE(f.form->PointingEdit()->text(), QStringLiteral("5.000"));
        const SceneExtents& c = f.scene.doc.extents;
        // linearStep is kept in scene units: the shown 0.100 divided by the scene's scale.
        QVERIFY(std::fabs(c.linearStep() - 0.1 / c.scale()) < 1e-7);
        QCOMPARE(c.angleStep(), 1);
        // Matches the 5.000 shown in PointingEdit.
        QCOMPARE(f.scene.doc.pointingWalkCount, 5);
        QVERIFY(f.form->RotateRadio()->isChecked());
        QVERIFY(!f.form->WalkRadio()->isChecked());
        QVERIFY(f.form->PivotRadio(f.model.Pivot())->isChecked());
    }

    // What typing leaves in an edit and in the camera.
    void typingInTheEdits_data() {
        // In every row the edit starts at 1.000 with all of it selected, so the first key replaces
        // the value.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("angleStep");
        // '^' stands for the Home key.
        QTest::newRow("2.9 truncates to 2 degrees") << "2.9"
                                                    << "2.9" << 2;
        // In refused rows the edit shows the last accepted value with three decimals ("7q" keeps 7
        // as "7.000"), while accepted rows keep the typed text ("2.9", "45").
        QTest::newRow("a letter is refused") << "7q"
                                             << "7.000" << 7;
        // Home puts the cursor before the typed "10", so the following "0x" would start a
        // hexadecimal prefix; it is refused and 10 stays.
        QTest::newRow("a hexadecimal number is refused") << "10^0x"
                                                         << "10.000" << 10;
        // 9 is accepted, then the 5 would make 95, beyond the 90 that spinsStopAtTheRange shows as
        // the top.
        QTest::newRow("above the maximum is refused") << "95"
                                                      << "9.000" << 9;
        QTest::newRow("a space is swallowed") << "4 5"
                                              << "45" << 45;
    }
    // Each character goes in as its own key press so that '^' can be sent as Home instead of
    // typed.
    void typingInTheEdits() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, angleStep);
        FormFixture f;
        CNumEditWidget* angle = f.form->AngleEdit();
        angle->setFocus();
        angle->selectAll();
        for (QChar c : typed) {
            if (c == QLatin1Char('^'))
                QTest::keyClick(angle, Qt::Key_Home);
            else
                QTest::keyClicks(angle, QString(c));
        }
        // Both the edit and the scene are checked: each accepted key writes through to the scene's
        // angle step, an int, so 2.9 leaves 2.
        QCOMPARE(angle->text(), shown);
        QCOMPARE(f.scene.doc.extents.angleStep(), angleStep);
    }

    // Text reaches the step edit (0.100 in [0.1, 10]) by keys over the
    // selected value, paste over it, a drop or an input method at the end.
    void textReachesTheStepOnlyAsANumber_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typing over the value") << "type"
                                               << "0.5"
                                               << "0.5";
        // "0" is below 0.1 but is only corrected when the focus leaves at the end of the test.
        QTest::newRow("a number below the minimum settles on leaving") << "type"
                                                                       << "0"
                                                                       << "0.100";
        QTest::newRow("a paste of a number") << "paste"
                                             << "2.5"
                                             << "2.5";
        QTest::newRow("a paste with spaces") << "paste"
                                             << " 2. 5 "
                                             << "2.5";
        QTest::newRow("a paste of letters") << "paste"
                                            << "abc"
                                            << "0.100";
        // The drop lands after the last character and does not replace the selection, so "5"
        // follows "0.100": 0.1005.
        QTest::newRow("a drop of a digit") << "drop"
                                           << "5"
                                           << "0.1005";
        QTest::newRow("a drop of letters") << "drop"
                                           << "abc"
                                           << "0.100";
        QTest::newRow("an input method's digit") << "input method"
                                                 << "5"
                                                 << "0.1005";
        // The whole commit string is refused when any character is not part of a number, so "x5"
        // adds nothing, not even the 5.
        QTest::newRow("an input method's letters") << "input method"
                                                   << "x5"
                                                   << "0.100";
    }
    void textReachesTheStepOnlyAsANumber() {
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        FormFixture f;
        // Waits for an active window so the focus moves below, including the final one to
        // viewWindow, take effect.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        CNumEditWidget* step = f.form->StepEdit();
        step->setFocus();
        step->selectAll();
        if (way == "type") {
            QTest::keyClicks(step, text);
        } else if (way == "paste") {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(step, Qt::Key_V, Qt::ControlModifier);
        } else if (way == "drop") {
            QMimeData data;
            data.setText(text);
            // Two pixels in from the right edge, at half height: a point past the last character,
            // so dropped text is appended.
            const QPointF end(step->width() - 2, step->height() / 2);
            // Enter, move and drop are sent in the order a real drag delivers them.
            QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(step, &enter);
            QDragMoveEvent move(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(step, &move);
            QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(step, &drop);
            QVERIFY(drop.isAccepted());
        } else {
            // Moves the cursor to the end and clears the selection made above, so the commit
            // string is appended to "0.100".
            step->end(false);
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(step, &commit);
        }
        // Leaving the edit is what settles a value below the minimum, as in the "0" row.
        f.viewWindow->setFocus();  // the user leaves the edit
        QCOMPARE(step->text(), shown);
        // The edit's model must hold the same text the widget shows.
        QCOMPARE(QString::fromStdString(step->Model().Text()), shown);
        const SceneExtents& c = f.scene.doc.extents;
        // Scene units times scale give back the shown number, e.g. 0.5 for "0.5".
        QVERIFY(std::fabs(c.linearStep() * c.scale() - shown.toDouble()) < 1e-6);
    }

    void spinsStopAtTheRange() {
        FormFixture f;
        // Sets the model directly; ShowModel then copies the value into the edit, since no key was
        // typed.
        f.model.AngleSpin().SetPos(90.0f);
        f.form->AngleEdit()->ShowModel();
        // At 90 the up arrow has nowhere to go, so the text stays "90.000".
        QTest::mouseClick(f.form->AngleSpin()->UpButton(), Qt::LeftButton);
        QCOMPARE(f.form->AngleEdit()->text(), QStringLiteral("90.000"));
        // One step of 1 down gives 89, and the scene's angle step follows.
        QTest::mouseClick(f.form->AngleSpin()->DownButton(), Qt::LeftButton);
        QCOMPARE(f.form->AngleEdit()->text(), QStringLiteral("89.000"));
        QCOMPARE(f.scene.doc.extents.angleStep(), 89);
    }

    void walkModeDisablesThePivots() {
        FormFixture f;
        // Pivot 2 is chosen first so the test can check that walk mode does not lose it.
        f.form->PivotRadio(2)->click();
        QCOMPARE(f.scene.doc.extents.pivot(), 2);
        // Walk mode selects rotator 1 and greys out all three pivots.
        f.form->WalkRadio()->click();
        QCOMPARE(f.scene.view.CurrentRotatorIndex(), 1);
        for (int p = 0; p < 3; ++p) QVERIFY(!f.form->PivotRadio(p)->isEnabled());
        // Back in rotate mode the pivots come back with pivot 2 still checked and still stored in
        // the scene.
        f.form->RotateRadio()->click();
        QCOMPARE(f.scene.view.CurrentRotatorIndex(), 0);
        for (int p = 0; p < 3; ++p) QVERIFY(f.form->PivotRadio(p)->isEnabled());
        QVERIFY(f.form->PivotRadio(2)->isChecked());
        QCOMPARE(f.scene.doc.extents.pivot(), 2);
    }

    // Each view button turns the camera and leaves the focus in the view.
    void viewButtonsTurnTheCameraAndGiveBackTheFocus() {
        // The focus checks need an active window.
        FormFixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        const char* names[] = {"Спереди", "Сзади", "Слева", "Справа", "Сверху", "Снизу", "Диметрия"};
        for (int kind = 1; kind <= 7; ++kind) {
            QToolButton* button = f.form->ViewButton(kind);
            QCOMPARE(button->accessibleName(), QString::fromUtf8(names[kind - 1]));
            // The focus is put in the step edit before each click, so finding it in viewWindow
            // afterwards shows the button's callback moved it.
            f.form->StepEdit()->setFocus();
            const Point3d before = f.scene.doc.extents.eye();
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), f.viewWindow);
            const Point3d after = f.scene.doc.extents.eye();
            // Each kind must place the eye somewhere other than where the previous kind left it.
            QVERIFY2(before.x != after.x || before.y != after.y || before.z != after.z, names[kind - 1]);
        }
        // Kind 0 is only checked for its name; it is not clicked.
        QCOMPARE(f.form->ViewButton(0)->accessibleName(), QStringLiteral("По вектору"));
    }

    void f1AsksForItsTopic() {
        QStringList topics;
        // The handler is installed before the fixture is built and collects every topic asked for.
        SetHelpHandler([&topics](const QString& topic) { topics << topic; });
        FormFixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.form->StepEdit()->setFocus();
        QTest::keyClick(f.form->StepEdit(), Qt::Key_F1);
        // Reset before comparing: a failing QCOMPARE returns at once and would leave installed a
        // handler that captures the local list.
        SetHelpHandler({});
        QCOMPARE(topics, QStringList{"Parammove.htm"});
    }
};

QTEST_MAIN(MoveFormTest)
#include "MoveFormTest.moc"
