// SPDX-License-Identifier: MIT
// Platforms whose windows cannot show GL: window mode falls back to drawing in
// memory and says so, and displays that can keep it.
#include <QLabel>
#include <QOpenGLWidget>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CQ8OrviApp.h"
#include "CQ8OrviViewWidget.h"
#include "GuiSupport.h"
#include "QtArguments.h"

using namespace q8;
using namespace q8::test;

namespace {

const QString kNote = "Трёхмерная графика в окне недоступна: изображение рисуется в памяти";

// Pixels that differ from the top right corner: a scene drawn shows many.
int Differing(const QImage& picture) {
    const QRgb corner = picture.pixel(picture.width() - 1, 0);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) != corner;
    return count;
}

}  // namespace

class GlFallbackGuiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CQ8OrviApp> app_;

    CChildFrame& OpenRoom() {
        app_ = std::make_unique<CQ8OrviApp>();
        [&] {
            QVERIFY(app_->InitInstance({"Q8Orvi", Q8_SAMPLE_DIR "/room.q8l"}));
            QVERIFY(QTest::qWaitForWindowExposed(&app_->MainFrame()));
            QCOMPARE(app_->MainFrame().Children().size(), 1);
        }();
        return *app_->MainFrame().Children().value(0);
    }
    QLabel* Note() { return Named<QLabel>(app_->MainFrame().statusBar(), "Режим изображения"); }

  private slots:
    void init() { QSettings("Q8Orvi Applications", "Q8Orvi").clear(); }
    void cleanup() { app_.reset(); }

    // Run where window GL is missing: the offscreen platform, an 8-bit display.
    void fallsBackToTheBitmapWithANote() {
        CChildFrame& child = OpenRoom();
        QVERIFY(child.ViewWidget().Canvas().IsBitmap());
        QVERIFY(app_->MainFrame().findChildren<QOpenGLWidget*>().isEmpty());
        QVERIFY(Note() != nullptr && Note()->isVisible());
        QCOMPARE(Note()->text(), kNote);
        const QImage picture = Picture(child);
        QVERIFY(!picture.isNull());
        QVERIFY2(Differing(picture) > picture.width() * picture.height() / 20, "nothing drawn");
        // The widget paints it (the screen itself may not be read back here).
        QVERIFY(Differing(child.ViewWidget().grab().toImage()) > picture.width() * picture.height() / 20);
        // Turning the camera draws anew through the same bitmap.
        QTest::keyClick(&child.ViewWidget(), Qt::Key_Left);
        QVERIFY(Picture(child) != picture);
        // Bitmap mode asked for: nothing to tell.
        app_.reset();
        QSettings("Q8Orvi Applications", "Q8Orvi").setValue("Prefer/EnAcs", 0);
        OpenRoom();
        QVERIFY(Note() == nullptr);
    }

    void windowModeStaysOnATrueColourDisplay() {
        CChildFrame& child = OpenRoom();
        QVERIFY(!child.ViewWidget().Canvas().IsBitmap());
        QVERIFY(Note() == nullptr);
        QTRY_VERIFY(!Picture(child).isNull());
        const QImage picture = Picture(child);
        QVERIFY(Differing(picture) > picture.width() * picture.height() / 20);
    }
};

int main(int argc, char* argv[]) {
    GlFallbackGuiTest test;
    // As the program starts: an 8-bit screen is painted through a gray-scale visual.
    QtArguments arguments(argc, argv);
    return RunGuiTests(test, arguments.Count(), arguments.Values());
}

#include "GlFallbackGuiTest.moc"
