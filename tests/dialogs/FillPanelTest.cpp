// SPDX-License-Identifier: MIT
// Fills, samples and hides on the room sample, through the fill panel and
// clicks in the view, checked in the picture; and the library browser.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <optional>

#include "CBkgFormWidget.h"
#include "CListWallDlgWidget.h"
#include "DialogHost.h"
#include "EglView.h"
#include "LibraryPreviews.h"
#include "render/CFeDrawer.h"
#include "scene/CZovNode.h"
#include "view/FillCommands.h"
#include "view/ViewContext.h"

using namespace q8;
using namespace q8::test;

namespace {

// Sample folder set by the build; room.q8l and its library room.iml are read from it.
const std::string kSamples = Q8_SAMPLE_DIR;
// Size of the off-screen surface; Find searches it with a 12-pixel margin on every side.
constexpr int kWidth = 320, kHeight = 240;

using Rgb = std::array<int, 3>;

// Each of the three channels must be within tolerance; (100,50,20) against (103,47,24) fails
// because blue differs by 4 and the default tolerance is 3.
bool Near(const Rgb& a, const Rgb& b, int tolerance = 3) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

// Formats a colour as "(r,g,b)" for failure messages.
QString Show(const Rgb& c) {
    return QStringLiteral("(%1,%2,%3)").arg(c[0]).arg(c[1]).arg(c[2]);
}

// A point of the view and the id picked there; id -1 means nothing has been picked.
struct Spot {
    int x = 0, y = 0, id = -1;
};

// The room in the view with its library attached, the fill panel beside it.
struct Room {
    // When the scene fails to load, construction stops here, leaving attached false and panel
    // null, so tests check ready before using either.
    Room() : scene(FileBytes(kSamples + "/room.q8l"), kWidth, kHeight) {
        if (!scene.ready) return;
        // The surface's context is made current before the library is attached, so the drawer's GL
        // work goes to this view's context.
        scene.surface.MakeCurrent();
        attached = scene.doc.AttachLibrary(kSamples + "/room.iml", scene.platform, Drawer(), false) == 1;
        panel = std::make_unique<CBkgFormWidget>(scene.view, scene.doc,
                                                 [this](int id) { scene.view.Command(id); });
        // Draws one frame so that Find's picks and Pixel reads start from a finished picture.
        scene.Draw();
    }
    CFeDrawer& Drawer() { return *scene.view.Drawer(); }
    NodeRecord Record(int id) {
        NodeRecord r;
        // If the id is not found, the default NodeRecord is returned unchanged.
        Drawer().Root().FindRecord(id, r);
        return r;
    }
    // An object that covers the pixels around a spot, chosen by `wanted`.
    template <class Wanted>
    std::optional<Spot> Find(Wanted wanted) {
        COpenGL& gl = *ViewContext(scene.view);
        // Searches a grid with a 6-pixel step, starting at (12, 12), row by row, and returns the
        // first match in that order.
        for (int y = 12; y < kHeight - 12; y += 6)
            for (int x = 12; x < kWidth - 12; x += 6) {
                const int id = gl.Pick(x, y);
                if (id < 0 || !wanted(Record(id))) continue;
                // The four diagonal points 4 pixels away must pick the same object, so the spot
                // lies well inside it and its colour is not blended with an edge.
                if (gl.Pick(x - 4, y - 4) == id && gl.Pick(x + 4, y + 4) == id &&
                    gl.Pick(x - 4, y + 4) == id && gl.Pick(x + 4, y - 4) == id)
                    return Spot{x, y, id};
            }
        return std::nullopt;
    }
    void Press(const char* name) {
        QPushButton* button = nullptr;
        for (QPushButton* b : panel->findChildren<QPushButton*>())
            if (b->accessibleName() == QString::fromUtf8(name)) button = b;
        QVERIFY2(button != nullptr, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void Click(const Spot& s) {
        // A down and up at the same point form a click that the view takes as a pick for the
        // pending panel action.
        scene.view.LeftDown(s.x, s.y, 0);
        scene.view.LeftUp(s.x, s.y, 0);
        // The panel is refreshed so its undo counts and sample text reflect the click, and the
        // scene is redrawn so Pixel reads the new frame.
        panel->Refresh();
        scene.Draw();
    }
    Rgb Pixel(const Spot& s) const { return scene.Pixel(s.x, s.y); }

    // Declared before panel, so the panel, which holds references to this view and document, is
    // destroyed first.
    EglView scene;
    bool attached = false;
    std::unique_ptr<CBkgFormWidget> panel;
};

// A unit box body as an item of the scene file.
void AddBody(SceneWriter& w, int id) {
    NodeRecord r = MakeRecord(id, kKindBrep);
    r.faceCount = 1;
    // One box face from (0,0,0) to (1,1,1), enough for the fill and hide commands to treat the
    // item as a body.
    w.item(r, BrepData({BoxFace({0, 0, 0}, {1, 1, 1})}));
}

// The table top, a body with a library material.
bool TableTop(const NodeRecord& r) {
    // Picks the table top by its id in the room sample.
    return r.id == 201;
}

}  // namespace

class FillPanelTest : public QObject {
    Q_OBJECT
  private slots:
    void hideAndItsUndo() {
        Room room;
        QVERIFY(room.scene.ready && room.attached);
        const auto spot = room.Find(TableTop);
        QVERIFY(spot);
        const Rgb before = room.Pixel(*spot);
        // Nothing has been hidden yet, so undoing a hide is disabled; after one hide, undoing a
        // fill stays disabled because hides and fills are undone separately.
        QVERIFY(!room.scene.view.CommandEnabled(kCmdUndoHide));

        room.Press("Скрыть");
        room.Click(*spot);
        QVERIFY(room.Record(spot->id).hidden());
        QVERIFY(room.scene.view.CommandEnabled(kCmdUndoHide));
        QVERIFY(!room.scene.view.CommandEnabled(kCmdUndoFill));
        // The hidden table's place must now show something clearly different, more than 20 off in
        // some channel, and picking there must no longer return its id.
        QVERIFY2(!Near(room.Pixel(*spot), before, 20), qPrintable(Show(room.Pixel(*spot))));
        QVERIFY(ViewContext(room.scene.view)->Pick(spot->x, spot->y) != spot->id);
        QCOMPARE(room.panel->HideUndoCount()->text(), QStringLiteral("Отмена скрытия: 1"));
        // The next click rotates again: picking ended with the hit.
        QCOMPARE(room.scene.view.Fills().Picking(), PickAction::None);

        room.Press("Отмена скрытия");
        room.scene.Draw();
        QVERIFY2(Near(room.Pixel(*spot), before), qPrintable(Show(room.Pixel(*spot)) + Show(before)));
        QCOMPARE(room.panel->HideUndoCount()->text(), QStringLiteral("Отмена скрытия: 0"));

        room.Press("Скрыть");
        room.Click(*spot);
        // Showing everything restores the picture and also empties the hide undo stack.
        room.Press("Показать все");
        room.scene.Draw();
        QVERIFY(Near(room.Pixel(*spot), before));
        QCOMPARE(room.Drawer().HideUndo().Count(), 0);
    }

    void fillWithColourAndItsUndo() {
        Room room;
        QVERIFY(room.scene.ready);
        const auto spot = room.Find(TableTop);
        QVERIFY(spot);
        const Rgb before = room.Pixel(*spot);

        // A cancelled colour dialog must leave the record, the picture and the fill undo stack
        // unchanged.
        room.scene.platform.colourAnswer = std::nullopt;  // the user cancels the colour dialog
        room.Press("Цвет");
        room.Click(*spot);
        QCOMPARE(room.Drawer().FillUndo().Count(), 0);
        QVERIFY(Near(room.Pixel(*spot), before));

        // The low byte is red: 0x0000FF is shown as red and as "#ff0000" in the sample text.
        room.scene.platform.colourAnswer = 0x0000FF;  // red
        room.Press("Цвет");
        room.Click(*spot);
        QCOMPARE(room.Record(spot->id).colour, 0x0000FF);
        // The colour fill clears the library material to 0, so the record's own colour is what is
        // drawn.
        QCOMPARE(room.Record(spot->id).material, 0);  // its own colour shows
        const Rgb red = room.Pixel(*spot);
        // The red channel must exceed both green and blue by more than 40.
        QVERIFY2(red[0] > red[1] + 40 && red[0] > red[2] + 40, qPrintable(Show(red)));
        QCOMPARE(room.panel->SampleText()->text(), QStringLiteral("#ff0000"));
        QCOMPARE(room.panel->FillUndoCount()->text(), QStringLiteral("Отмена заливки: 1"));

        room.Press("Отмена заливки");
        room.scene.Draw();
        QVERIFY2(Near(room.Pixel(*spot), before), qPrintable(Show(room.Pixel(*spot)) + Show(before)));
    }

    void fillWithMaterialSampleAndUndo() {
        Room room;
        QVERIFY(room.scene.ready && room.attached);
        // The room library offers four materials in the panel.
        QCOMPARE(room.panel->Materials()->count(), 4);
        const auto spot = room.Find(TableTop);
        const auto wall = room.Find([](const NodeRecord& r) { return r.id == 102; });
        QVERIFY(spot && wall);
        const Rgb before = room.Pixel(*spot);

        // A double-click on a material of the panel starts filling with it.
        QListWidget* list = room.panel->Materials();
        // Row 2 is the third entry and holds material 3: rows count from 0 and materials from 1.
        const QRect item = list->visualItemRect(list->item(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QCOMPARE(room.scene.view.Fills().Picking(), PickAction::FillMaterial);
        room.Click(*spot);
        QCOMPARE(room.Record(spot->id).material, 3);
        QVERIFY2(!Near(room.Pixel(*spot), before, 20), qPrintable(Show(room.Pixel(*spot))));
        room.Press("Отмена заливки");
        room.scene.Draw();
        // Undoing the fill puts back the table's original material, 2.
        QCOMPARE(room.Record(spot->id).material, 2);
        QVERIFY(Near(room.Pixel(*spot), before));

        // A sample of the plastered wall, then filling with it.
        room.Press("Получение образца");
        room.Click(*wall);
        // Sampling the wall yields a material sample, material 3 with colour 0, and adds nothing
        // to the fill undo stack.
        QCOMPARE(room.scene.view.Fills().Sample(), (FillSample{FillSample::Kind::Material, 0, 3}));
        QCOMPARE(room.Drawer().FillUndo().Count(), 0);
        room.Press("Образец");
        room.Click(*spot);
        QCOMPARE(room.Record(spot->id).material, 3);
        // Filling from the sample uses material 3 and names it "Material 3" in the panel.
        QCOMPARE(room.panel->SampleText()->text(), QStringLiteral("Material 3"));
        QVERIFY(!Near(room.Pixel(*spot), before, 20));
        room.Press("Отмена заливки");
        room.scene.Draw();
        QVERIFY(Near(room.Pixel(*spot), before));
    }

    // What each operation does with objects it cannot or may change; the
    // stacks keep "StUndo" + 1 records.
    void operationsOnRecords() {
        SceneWriter w;
        w.group(10);
        AddBody(w, 11);
        w.closeGroup();
        for (int id = 20; id < 25; ++id) AddBody(w, id);
        w.item(MakeRecord(30, kKindLine), LineData(0, 0, {0, 0, 0}, {1, 1, 1}));
        CQ8OrviDoc doc;
        CFeDrawer drawer(&doc, 2);
        const Bytes bytes = w.bytes();
        SceneSource source(bytes);
        QVERIFY(drawer.LoadScene(source));

        struct Case {
            const char* what;
            std::function<bool()> operation;
            bool done;
        };
        // Each case lists what the command is given and whether it must report a change: the name
        // and missing id are refused, a group refuses a fill, and a line takes a colour but no
        // material.
        const Case cases[] = {
            {"a lamp symbol's name",
             [&] { return FillCommands::Hide(drawer, static_cast<int>(0xFFFFC000u)); }, false},
            {"no object", [&] { return FillCommands::Hide(drawer, 999); }, false},
            {"a group", [&] { return FillCommands::FillColour(drawer, 10, 0x123456); }, false},
            {"a body in a group", [&] { return FillCommands::FillColour(drawer, 11, 0x123456); }, true},
            {"a line takes a colour", [&] { return FillCommands::FillColour(drawer, 30, 0x00FF00); }, true},
            {"a line takes no material", [&] { return FillCommands::FillMaterial(drawer, 30, 1); }, false},
            {"no library attached", [&] { return FillCommands::FillMaterial(drawer, 20, 1); }, false},
            {"no sample", [&] { return FillCommands::Fill(drawer, 20, {}); }, false},
            {"a colour sample",
             [&] {
                 return FillCommands::Fill(drawer, 21, {FillSample::Kind::Colour, 0xFF, 0});
             },
             true},
        };
        for (const Case& c : cases) QVERIFY2(c.operation() == c.done, c.what);
        NodeRecord line;
        drawer.Root().FindRecord(30, line);
        QCOMPARE(line.colour, 0x00FF00);
        QCOMPARE(drawer.FillUndo().Count(), 3);
        QCOMPARE(FillCommands::SampleOf(drawer, 21), (FillSample{FillSample::Kind::Colour, 0xFF, 0}));

        for (int id = 20; id < 25; ++id) QVERIFY(FillCommands::Hide(drawer, id));
        // Hiding body 20 again changes nothing, so it returns false and is not stacked; five hides
        // leave 3 records, the oldest two dropped.
        QVERIFY(!FillCommands::Hide(drawer, 20));  // already hidden: nothing to undo later
        QCOMPARE(drawer.HideUndo().Count(), 3);
        // Undoes until the stack is empty: bodies 24, 23 and 22 are shown again.
        while (FillCommands::UndoHide(drawer)) {
        }
        NodeRecord first, last;
        drawer.Root().FindRecord(20, first);
        drawer.Root().FindRecord(24, last);
        // Body 20's hide was dropped when the stack was full, so undo cannot bring it back; body
        // 24 was hidden last and undone first.
        QVERIFY(first.hidden());  // its copy was dropped from the full stack
        QVERIFY(!last.hidden());
    }

    void libraryBrowserShowsMaterialsAndPictures() {
        RecordingPlatform platform;
        LibraryPreviews library(platform);
        QVERIFY(library.Open(kSamples + "/room.iml"));
        CListWallDlgWidget dialog(library);
        QCOMPARE(dialog.Materials()->count(), 4);
        // The library holds four materials and three pictures; material entries read "number.
        // name" and carry an icon.
        QCOMPARE(dialog.Pictures()->count(), 3);
        QCOMPARE(dialog.Materials()->item(0)->text(), QStringLiteral("1. Material 1"));
        QVERIFY(!dialog.Materials()->item(0)->icon().isNull());
        // The floor shows its boards; the glass, without a picture, its colour.
        dialog.Materials()->setCurrentRow(0);
        QVERIFY(!dialog.Preview()->pixmap().isNull());
        QVERIFY(dialog.Details()->text().contains(QStringLiteral("picture: 1")));
        dialog.Materials()->setCurrentRow(3);
        const QImage glass = dialog.Preview()->pixmap().toImage();
        QVERIFY(!glass.isNull());
        // Glass has no picture, so its preview is filled with its swatch colour, checked at the
        // centre pixel.
        QCOMPARE(glass.pixelColor(glass.width() / 2, glass.height() / 2), library.Swatch(3));
        dialog.Pictures()->setCurrentRow(2);
        QVERIFY(!dialog.Preview()->pixmap().isNull());
        QVERIFY(platform.messages.empty());

        RecordingPlatform missing;
        // A missing library makes the dialog fail before showing, with exactly one message to the
        // platform.
        QVERIFY(!RunLibraryDialog(nullptr, missing, kSamples + "/none.iml"));
        QCOMPARE(missing.messages.size(), std::size_t{1});
    }
};

// Unlike the desktop tests, this one uses the standard Qt test entry point.
QTEST_MAIN(FillPanelTest)
#include "FillPanelTest.moc"
