// SPDX-License-Identifier: MIT
// The "Вид" dialog as the user works it: clicks, typing and its buttons.
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "CStoreVpDlgWidget.h"
#include "DialogHost.h"
#include "RecordingPlatform.h"
#include "ViewpointTestFiles.h"
#include "navigation/CStoreVpDlg.h"

using namespace q8;
using namespace q8::test;

namespace {

// Renders each row as "number|name" for whole-list comparisons. It assumes both cells of every row
// hold an item.
QStringList Rows(const QTableWidget& list) {
    QStringList rows;
    for (int row = 0; row < list.rowCount(); ++row)
        rows << list.item(row, 0)->text() + QLatin1Char('|') + list.item(row, 1)->text();
    return rows;
}

// Finds a tool button by its accessible name, or returns nullptr.
QToolButton* Button(const QWidget& dialog, const QString& name) {
    for (QToolButton* b : dialog.findChildren<QToolButton*>())
        if (b->accessibleName() == name) return b;
    return nullptr;
}

// `visualItemRect` is in viewport coordinates, so the click goes to the viewport at the cell's
// centre.
void ClickCell(QTableWidget& list, int row, int column) {
    const QRect cell = list.visualItemRect(list.item(row, column));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
}

// Types any text, Cyrillic included, key by key.
void Type(QWidget* widget, const QString& text) {
    // Each character is sent as text with no key code, so characters missing from the test
    // keyboard layout, such as Cyrillic, still arrive as typed input.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A view's list after set-up and two "Запомнить вектор".
ViewpointList RememberedTwice() {
    // Yields three entries: the initial viewpoint and two remembered ones. The last uses a 30°
    // lens with a horizontal shift, so its record differs from the others beyond position.
    ViewpointList list;
    RecordInitialViewpoint(list, {1, 2, 3}, {0, 0, 0}, {0, 0, 1}, {45, 0.01, 10, 0, 0});
    RememberViewpoint(list, {4, 5, 6}, {0, 0, 0}, {0, 0, 1}, {45, 0.01, 10, 0, 0});
    RememberViewpoint(list, {7, 8, 9}, {0, 0, 0}, {0, 0, 1}, {30, 0.01, 10, 0.001, 0});
    return list;
}

}  // namespace

class ViewpointDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void buttonsCarryTheirTooltipsAsNames() {
        ViewpointList list = RememberedTwice();
        RecordingPlatform platform;
        CStoreVpDlg model(list, platform);
        CStoreVpDlgWidget dialog(model);
        // Each of the four tool buttons is found by accessible name, carries that same text as its
        // tooltip, and shows an icon.
        for (const char* name : {"Открыть", "Сохранить", "Удалить", "Удалить все"}) {
            QToolButton* b = Button(dialog, QString::fromUtf8(name));
            QVERIFY2(b != nullptr, name);
            QCOMPARE(b->toolTip(), QString::fromUtf8(name));
            QVERIFY(!b->icon().isNull());
        }
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Вид"));
        QCOMPARE(dialog.List()->horizontalHeaderItem(0)->text(), QStringLiteral("№"));
        QCOMPARE(dialog.List()->horizontalHeaderItem(1)->text(), QStringLiteral("Имя"));
    }

    // Remembered rows, a delete that keeps the numbers, and the renumbering on reopening.
    void rowsAfterRememberDeleteAndReopen() {
        ViewpointList list = RememberedTwice();
        // A fourth entry, so a middle row can be deleted with rows on both sides.
        RememberViewpoint(list, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, {45, 0.01, 10, 0, 0});
        RecordingPlatform platform;
        {
            CStoreVpDlg model(list, platform);
            CStoreVpDlgWidget dialog(model);
            dialog.show();
            QCOMPARE(Rows(*dialog.List()),
                     (QStringList{"1|Исходный вектор", "2|Вектор 1", "3|Вектор 2", "4|Вектор 3"}));
            // Row 1 is "Вектор 1". After the delete the remaining rows keep their numbers 1, 3 and
            // 4, leaving a gap.
            ClickCell(*dialog.List(), 1, 0);
            QTest::mouseClick(Button(dialog, QStringLiteral("Удалить")), Qt::LeftButton);
            QCOMPARE(Rows(*dialog.List()), (QStringList{"1|Исходный вектор", "3|Вектор 2", "4|Вектор 3"}));
            // The initial row is never deleted.
            ClickCell(*dialog.List(), 0, 0);
            QTest::mouseClick(Button(dialog, QStringLiteral("Удалить")), Qt::LeftButton);
            // Still three rows: clicking row 0 and deleting had no effect.
            QCOMPARE(dialog.List()->rowCount(), 3);
        }
        CStoreVpDlg reopened(list, platform);
        CStoreVpDlgWidget dialog(reopened);
        // A new dialog numbers the rows 1..3 afresh but keeps the names, so numbers come from
        // position and names from the entries.
        QCOMPARE(Rows(*dialog.List()), (QStringList{"1|Исходный вектор", "2|Вектор 2", "3|Вектор 3"}));
        QTest::mouseClick(Button(dialog, QStringLiteral("Удалить все")), Qt::LeftButton);
        QCOMPARE(Rows(*dialog.List()), QStringList{"1|Исходный вектор"});
        // "Удалить все" empties the list down to the initial entry, which always stays.
        QCOMPARE(list.size(), 1u);
    }

    void renameInPlace_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QString longName = QStringLiteral("Очень длинное имя точки зрения камеры");
        QTest::newRow("short name") << 1 << 1 << QStringLiteral("Кухня") << QStringLiteral("Кухня");
        // Typed names are cut to their first 31 characters. Row 2 is used so a short rename on row
        // 1 is not needed first.
        QTest::newRow("cut at 31 characters") << 2 << 1 << longName << longName.left(31);
        // Clicking the number column or the initial row opens no editor, so the name shown must
        // stay as it was.
        QTest::newRow("number column opens no editor")
            << 1 << 0 << QStringLiteral("x") << QStringLiteral("Вектор 1");
        QTest::newRow("initial row is not renamed")
            << 0 << 1 << QStringLiteral("x") << QStringLiteral("Исходный вектор");
    }
    void renameInPlace() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        ViewpointList list = RememberedTwice();
        RecordingPlatform platform;
        CStoreVpDlg model(list, platform);
        CStoreVpDlgWidget dialog(model);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ClickCell(*dialog.List(), row, column);
        // The editor only opens for the name column of a row other than 0. In the other cases
        // nothing is typed.
        if (dialog.RenameEditor()->isVisible()) {
            dialog.RenameEditor()->selectAll();
            Type(dialog.RenameEditor(), typed);
            // Moving the focus away is what commits the edit and hides the editor.
            dialog.List()->setFocus();  // the editor loses the focus
        }
        QVERIFY(!dialog.RenameEditor()->isVisible());
        QCOMPARE(dialog.List()->item(row, 1)->text(), shown);
        // With no row deleted, table row and list index coincide. Row 0 is skipped because its
        // name is not among the entries checked here.
        if (row > 0) QCOMPARE(QString::fromStdString(ViewpointNameUtf8(list[row])), shown);
    }

    void enterAndDoubleClickChoose() {
        ViewpointList list = RememberedTwice();
        RecordingPlatform platform;
        CStoreVpDlg model(list, platform);
        CStoreVpDlgWidget dialog(model);
        dialog.show();
        // Enter with no row selected must not choose anything.
        QTest::keyClick(&dialog, Qt::Key_Return);  // nothing selected: stays open
        QVERIFY(dialog.isVisible());
        const QRect cell = dialog.List()->visualItemRect(dialog.List()->item(2, 0));
        // A single click first selects row 2, then the double-click accepts it.
        QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(dialog.List()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The chosen index is the row's position, 2 for "Вектор 2".
        QCOMPARE(model.ChosenIndex(), 2);
    }

    // The highlight moved by the arrow keys is what "Удалить", Delete and Enter act on,
    // after a click or with the keyboard alone.
    void keysMoveTheRowThatIsActedOn() {
        ViewpointList list = RememberedTwice();
        // Four entries: initial, "Вектор 1", "Вектор 2", "Вектор 3".
        RememberViewpoint(list, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, {45, 0.01, 10, 0, 0});
        RecordingPlatform platform;
        CStoreVpDlg model(list, platform);
        CStoreVpDlgWidget dialog(model);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTableWidget* rows = dialog.List();
        ClickCell(*rows, 1, 0);
        // Down moves the highlight from row 1 to row 2, and "Удалить" deletes that row, not the
        // one clicked.
        QTest::keyClick(rows, Qt::Key_Down);
        QTest::mouseClick(Button(dialog, QStringLiteral("Удалить")), Qt::LeftButton);
        QCOMPARE(Rows(*rows), (QStringList{"1|Исходный вектор", "2|Вектор 1", "4|Вектор 3"}));

        rows->setFocus();
        // The check below shows that Up and Delete removed "2|Вектор 1". The Delete key acts on
        // the highlight just as the button does.
        QTest::keyClick(rows, Qt::Key_Up);
        QTest::keyClick(rows, Qt::Key_Delete);
        QCOMPARE(Rows(*rows), (QStringList{"1|Исходный вектор", "4|Вектор 3"}));
        QTest::keyClick(rows, Qt::Key_Up);
        // Up reaches row 0, and Delete there leaves the initial row in place.
        QTest::keyClick(rows, Qt::Key_Delete);  // the initial row stays
        QCOMPARE(rows->rowCount(), 2);
        QTest::keyClick(rows, Qt::Key_Down);
        QTest::keyClick(rows, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Index 1 counts rows after the deletions. `list[1]` is now "Вектор 3", so the deletions
        // shrank the list itself.
        QCOMPARE(model.ChosenIndex(), 1);
        QCOMPARE(QString::fromStdString(ViewpointNameUtf8(list[1])), QStringLiteral("Вектор 3"));
    }

    // Saved rows come back from the file; row 0 then reads "Исходное".
    void saveAndLoadRoundTrip() {
        TempDir dir;
        const std::string file = dir.file("views.lvp");
        ViewpointList list = RememberedTwice();
        const ViewpointList saved = list;
        RecordingPlatform platform;
        // The platform answers the next two file prompts in order, for the save and then for the
        // open.
        platform.fileAnswers = {file, file};
        CStoreVpDlg model(list, platform);
        CStoreVpDlgWidget dialog(model);
        QTest::mouseClick(Button(dialog, QStringLiteral("Сохранить")), Qt::LeftButton);
        // Three entries give 88 + 3 × 144 = 520 bytes.
        QCOMPARE(ReadBytes(file).size(), std::size_t{88 + 3 * 144});
        QTest::mouseClick(Button(dialog, QStringLiteral("Удалить все")), Qt::LeftButton);
        // After "Удалить все" only the initial entry is left. Opening the file must restore every
        // saved entry.
        QTest::mouseClick(Button(dialog, QStringLiteral("Открыть")), Qt::LeftButton);
        QVERIFY(SameRecords(list, saved));
        // Row 0's name after loading is "Исходное", while the others keep their saved names.
        QCOMPARE(Rows(*dialog.List()), (QStringList{"1|Исходное", "2|Вектор 1", "3|Вектор 2"}));
        // The first prompt, the save's, offers this filter string.
        QCOMPARE(platform.fileRequests.at(0).filter,
                 std::string("Точка зрения (*.lvp)|*.lvp|All Files|*.*||"));
    }

    void rejectsAFileOfAnotherKind() {
        TempDir dir;
        const std::string file = dir.file("bad.lvp");
        // The file is built with a different first argument to `ViewpointFileBytes`, and opening
        // it must be refused.
        WriteBytes(file, ViewpointFileBytes("ORVILVP_V1.0x", 1, SampleList(1)));
        ViewpointList list = RememberedTwice();
        RecordingPlatform platform;
        platform.fileAnswers = {file};
        CStoreVpDlg model(list, platform);
        CStoreVpDlgWidget dialog(model);
        QTest::mouseClick(Button(dialog, QStringLiteral("Открыть")), Qt::LeftButton);
        // The refusal is reported once, through the platform's message call.
        QCOMPARE(platform.messages, std::vector<std::string>{"Неверныйй формат файла векторов!"});
        // A refused file leaves the three rows as they were.
        QCOMPARE(dialog.List()->rowCount(), 3);
    }

    void f1AsksForItsTopic() {
        QStringList topics;
        // Cleared again before the end, because the handler writes into this function's local
        // list.
        SetHelpHandler([&topics](const QString& topic) { topics << topic; });
        ViewpointList list = RememberedTwice();
        RecordingPlatform platform;
        CStoreVpDlg model(list, platform);
        CStoreVpDlgWidget dialog(model);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // F1 on the list must reach the dialog's help with the dialog's topic.
        QTest::keyClick(dialog.List(), Qt::Key_F1);
        SetHelpHandler({});
        QCOMPARE(topics, QStringList{"Savesc.htm"});
    }
};

QTEST_MAIN(ViewpointDialogTest)
#include "ViewpointDialogTest.moc"
